#!/usr/bin/env bash
# make deb: the Debian source package (debian/) built as a packager builds
# it, from a clean copy of the source in OUT/deb-source/velokin, with the
# nocheck profile (make test runs the tests); its binary packages, velokin
# and velokin-record (and their -dbgsym), are then moved into OUT.
#
#   build_deb.sh [OUT]     default: build
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build}")
work="$out/deb-source"
jobs=${JOBS:-$(nproc)}

rm -rf "$work"
mkdir -p "$work/velokin"
# Everything but the version control's and the build trees (make's, the
# page's, debhelper's and this one).
excludes=(--exclude-vcs --exclude='./build*' --exclude='./obj-*')
case "$work" in
  "$root"/*) excludes+=(--exclude="./${work#"$root"/}") ;;
esac
tar -C "$root" "${excludes[@]}" -cf - . | tar -C "$work/velokin" -xf -

(cd "$work/velokin" &&
  DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -b -us -uc -Pnocheck)
rm -f "$out"/velokin*.deb
mv "$work"/*.deb "$out"/
rm -rf "$work"
ls "$out"/velokin*.deb
