#!/usr/bin/env bash
# Installs the Debian packages that GOAL needs, and only those:
#
#   setup.sh run         build and run the program (make, make run, make install)
#   setup.sh video       that and what the recorder needs (make video)
#   setup.sh screenshot  that and what the README's pictures need (make screenshot)
#   setup.sh deb         that, the recorder's and what the Debian packages need (make deb)
#   setup.sh web         that and what the web page needs (make web)
#   setup.sh test        everything the tests need (make test), and axe-core,
#                        the accessibility check the page tests run, from npm
#                        (Debian packages none) into tests/web/axe/node_modules
#
# As root it runs apt-get itself; otherwise it prints the one line to run,
# as root or with sudo, and fails.
set -euo pipefail

goal=${1:-}
run=(build-essential cmake pkg-config libsdl2-dev libadplug-dev libx11-dev libasound2-dev libpulse-dev libqrencode-dev)
video=(libavformat-dev libavcodec-dev libavutil-dev)
screenshot=(imagemagick)
# debian/control's Build-Depends without the tests' (make deb builds with
# the nocheck profile): the program's, the recorder's and debhelper.
deb=(debhelper)
# Emscripten, dpkg-dev to unpack the replay library's source package,
# brotli for the page's compressed copies, and npm for the video maker's
# muxer (platform/web/package-lock.json) and the page tests' axe-core. An
# npm already installed (with a Node of its own, which Debian's npm
# conflicts with) is used as it is.
web=(emscripten dpkg-dev xz-utils imagemagick brotli)
command -v npm > /dev/null || web+=(npm)
test=(
  libgtest-dev libbenchmark-dev
  ffmpeg pulseaudio
  xvfb xauth xdotool x11-utils imagemagick libmagickcore-6.q16-6-extra sox python3 python3-numpy locales
  openbox xfwm4 dbus-daemon
  clang libclang-rt-14-dev
  lintian desktop-file-utils man-db weston debhelper appstream
  chromium brotli firefox-esr webkit2gtk-driver
  # WebKitGTK's H.264 decoder (a recommendation of its library, which
  # --no-install-recommends leaves out): without it a video plays its sound only.
  gstreamer1.0-libav
  zlib1g-dev zbar-tools
)
case "$goal" in
  run) wanted=("${run[@]}") ;;
  video) wanted=("${run[@]}" "${video[@]}") ;;
  screenshot) wanted=("${run[@]}" "${screenshot[@]}") ;;
  deb) wanted=("${run[@]}" "${video[@]}" "${deb[@]}") ;;
  web) wanted=("${run[@]}" "${web[@]}") ;;
  test) wanted=("${run[@]}" "${video[@]}" "${screenshot[@]}" "${deb[@]}" "${web[@]}" "${test[@]}") ;;
  *)
    sed -n '2,9p' "$0" >&2
    exit 2
    ;;
esac

# The page's npm packages, exactly as the lock file names them; installed
# into platform/web/node_modules, where scripts/build_web.sh copies from.
# The versions each package-lock.json pins, and nothing else.
install_page_packages() {
  local root
  root=$(cd "$(dirname "$0")/.." && pwd)
  case "$goal" in
    web | test) npm ci --prefix "$root/platform/web" --no-audit --no-fund > /dev/null ;;
  esac
  if [ "$goal" = test ]; then
    npm ci --prefix "$root/tests/web/axe" --no-audit --no-fund > /dev/null
  fi
}

missing=()
declare -A named=()
for package in "${wanted[@]}"; do
  [ -n "${named[$package]:-}" ] && continue
  named[$package]=1
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  install_page_packages
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
  install_page_packages
else
  echo "Missing packages for '$goal'. Run, as root or with sudo:" >&2
  echo "  apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
