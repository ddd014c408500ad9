#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. As root it runs
# apt-get itself; otherwise it prints the one line to run and fails.
set -euo pipefail

packages=(
  build-essential make cmake pkg-config
  libsdl2-dev libadplug-dev libx11-dev libasound2-dev
  libavformat-dev libavcodec-dev libavutil-dev ffmpeg
  libgtest-dev libbenchmark-dev
  xvfb xdotool x11-utils imagemagick sox python3
  locales
  python3-numpy
  clang libclang-rt-14-dev
  lintian desktop-file-utils man-db dpkg-dev file weston
  emscripten dpkg-dev chromium
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
