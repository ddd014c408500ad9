#!/usr/bin/env bash
# Builds the page: the intro compiled for the browser by Debian's Emscripten,
# in a build tree of its own (NATIVE/web-tree), and the page folder OUT with
# index.html, velokin.js, velokin.wasm, the two data files, NOTICE.txt
# (the licences, with the versions of the libraries compiled in) and the
# greeting maker (make.html, make.js and its module), nothing else.
# The data files are the native build's (its asset tools make them), so the
# native build folder must be configured.
#
#   build_web.sh [OUT [NATIVE]]     defaults: build-web and build
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build-web}")
native=$(realpath -m "${2:-$root/build}")
tree="$native/web-tree"
jobs=${JOBS:-$(nproc)}

bash "$root/scripts/fetch_web_deps.sh" "$native/web-deps"
cmake --build "$native" -j "$jobs" --target velokin_picture velokin_tune

# Emscripten's compiler runs on Node and needs Debian's Node modules (acorn),
# which another Node on the PATH would not look for.
if [ -d /usr/share/nodejs ]; then
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
fi
emcmake cmake -S "$root/platform/web/emscripten" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DVELOKIN_WEB_DEPS="$native/web-deps" > /dev/null
cmake --build "$tree" -j "$jobs"

rm -rf "$out"
mkdir -p "$out"
cp "$root/platform/web/index.html" "$tree/velokin.js" "$tree/velokin.wasm" "$native/velokin.002" "$native/velokin.001" "$out/"
# The maker page and its module (docs/greeting.md).
cp "$root/platform/web/make.html" "$root/platform/web/make.js" "$tree/velokin_greeting_tools.js" \
   "$tree/velokin_greeting_tools.wasm" "$out/"
version() { dpkg-parsechangelog -l "$native/web-deps/$1/debian/changelog" -S Version; }
sed -e "s/@ADPLUG_VERSION@/$(version adplug)/g" -e "s/@LIBBINIO_VERSION@/$(version libbinio)/g" \
  "$root/platform/web/notice.txt" > "$out/NOTICE.txt"
echo "The page is in $out; serve it with: python3 -m http.server -d $out"
