#!/usr/bin/env bash
# Builds the page: the intro compiled for the browser by Debian's Emscripten,
# in a build tree of its own (NATIVE/web-tree), and the page folder OUT with
# index.html, velokin.js, velokin.wasm, the two data files, NOTICE.txt (the
# licences, with the versions of the libraries compiled in), the icon (32 and
# 180 pixels), the preview a shared link shows (preview.png, 1200x630: a
# frame of the intro, its pixels kept crisp), the greeting maker
# (make.html, make.js, make_qr.js and its module) and the video maker, nothing else. The data files, the icon
# and the frame are the native build's (its tools make them), so the native
# build folder must be configured. With PAGE_URL set (where the page will be
# served), the preview's address in the page is absolute, as some link
# previews want it. VELOKIN_PAGE_TEST_PARAMETERS=ON makes the tests' page.
#
#   [PAGE_URL=https://...] build_web.sh [OUT [NATIVE]]     defaults: build-web and build
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build-web}")
native=$(realpath -m "${2:-$root/build}")
tree="$native/web-tree"
jobs=${JOBS:-$(nproc)}

bash "$root/scripts/fetch_web_deps.sh" "$native/web-deps"
cmake --build "$native" -j "$jobs" --target velokin_picture velokin_tune velokin_icons velokin_screenshot
command -v convert > /dev/null || { echo "build_web.sh: the preview needs ImageMagick's convert (apt-get install imagemagick)" >&2; exit 1; }
command -v brotli > /dev/null || { echo "build_web.sh: the compressed copies need brotli (apt-get install brotli)" >&2; exit 1; }

# Emscripten's compiler runs on Node and needs Debian's Node modules (acorn),
# which another Node on the PATH would not look for.
if [ -d /usr/share/nodejs ]; then
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
fi
# A tree configured from another source folder (an older checkout's layout)
# cannot be configured again; it holds nothing but build products.
source_dir="$root"
if [ -f "$tree/CMakeCache.txt" ] &&
   ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$source_dir" "$tree/CMakeCache.txt"; then
  rm -rf "$tree"
fi
# The tests' page alone reads the test-only page parameters (page.js).
emcmake cmake -S "$source_dir" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DVELOKIN_WEB_DEPS="$native/web-deps" \
  -DVELOKIN_PAGE_TEST_PARAMETERS="${VELOKIN_PAGE_TEST_PARAMETERS:-OFF}" > /dev/null
cmake --build "$tree" -j "$jobs"

rm -rf "$out"
mkdir -p "$out"
cp "$root/platform/web/index.html" "$tree/velokin.js" "$tree/velokin.wasm" "$native/velokin.002" "$native/velokin.001" "$out/"
# The maker page and its module (docs/greeting.md).
cp "$root/platform/web/make.html" "$root/platform/web/make.js" "$root/platform/web/make_qr.js" \
   "$tree/velokin_greeting_tools.js" \
   "$tree/velokin_greeting_tools.wasm" "$out/"
# English first: the other languages fall back on it.
cat "$root/platform/web/strings/en.js" $(ls "$root"/platform/web/strings/*.js | grep -v '/en\.js$') \
  "$root/platform/web/page_language.js" > "$out/velokin_language.js"
# The video maker (docs/web.md): its script, its worker and module, and the
# muxer, from the node_modules that scripts/setup.sh installed (npm ci).
muxer="$root/platform/web/node_modules/mediabunny/dist/bundles/mediabunny.min.mjs"
[ -f "$muxer" ] || { echo "build_web.sh: the muxer is missing; run: npm ci --prefix platform/web (scripts/setup.sh web)" >&2; exit 1; }
cp "$root/platform/web/video_maker.js" "$root/platform/web/video_worker.js" "$tree/velokin_video_recording.js" \
   "$tree/velokin_video_recording.wasm" "$muxer" "$out/"
# The version its .dsc names (a package unpacked without its Debian part
# has no changelog).
version() { sed -n 's/^Version: //p' "$(ls "$native/web-deps/apt/download/$1"_*.dsc | head -n 1)"; }
muxer_version=$(sed -n 's/^  "version": "\(.*\)",$/\1/p' "$root/platform/web/node_modules/mediabunny/package.json")
sed -e "s/@ADPLUG_VERSION@/$(version adplug)/g" -e "s/@LIBBINIO_VERSION@/$(version libbinio)/g" \
  -e "s/@QRENCODE_VERSION@/$(version qrencode)/g" -e "s/@MEDIABUNNY_VERSION@/$muxer_version/g" \
  "$root/platform/web/notice.txt" > "$out/NOTICE.txt"
cp "$native/icons/hicolor/32x32/apps/velokin.png" "$out/icon-32.png"
# Home screens ask for 180 pixels.
convert "$native/icons/hicolor/256x256/apps/velokin.png" -resize 180x180 -strip "png24:$out/icon-180.png"
# The snowfall with a text line of no one's words, back at 320x200 and then
# 2.5 by 3 times, which is 4:3 again, nearest pixel only, between black bars.
printf '[scroll]\nMerry Christmas!\n' > "$tree/preview-greeting.txt"
"$native/tools/screenshot/velokin_screenshot" "$native/velokin.002" "$tree/frame.png" 1500 \
  "$tree/preview-greeting.txt" > /dev/null
convert "$tree/frame.png" -filter point -resize '320x200!' -resize '800x600!' \
  -background black -gravity center -extent 1200x630 -strip "png24:$out/preview.png"
if [ -n "${PAGE_URL:-}" ]; then
  base="${PAGE_URL%/}"
  for page in index.html make.html; do
    sed -i -e "s|property=\"og:image\" content=\"preview.png\"|property=\"og:image\" content=\"$base/preview.png\"|" \
      -e "s|property=\"og:url\" content=\"$page\"|property=\"og:url\" content=\"$base/$page\"|" "$out/$page"
  done
else
  echo "build_web.sh: without PAGE_URL (where the page will be served) a shared link shows no preview picture" >&2
fi
if [ -n "${GREETING:-}" ]; then
  cp "$GREETING" "$out/greeting.txt"
  sed -i 's|<meta name="theme-color"|<meta name="velokin-greeting" content="greeting.txt">\n&|' "$out/index.html"
fi
# For servers that send a precompressed copy to a browser that takes it.
for file in "$out"/*.html "$out"/*.js "$out"/*.mjs "$out"/*.wasm "$out"/velokin.00? "$out"/*.txt; do
  gzip -9 -n -k -f "$file"
  brotli -q 11 -k -f "$file"
done
echo "The page is in $out; serve it with: python3 -m http.server -d $out"
