#!/usr/bin/env bash
# Fetches the Debian source packages of the replay library (adplug), its
# stream library (libbinio) and the QR code library (qrencode) for the
# browser build, and unpacks them into DEST/adplug, DEST/libbinio and
# DEST/qrencode. apt runs with a sources list, state and cache
# of its own under DEST, made from the archive addresses this machine already
# uses, so the machine's apt configuration and lists are left as they were.
#
#   fetch_web_deps.sh DEST
set -euo pipefail

dest=$(realpath -m "${1:?usage: fetch_web_deps.sh DEST}")
if [ -f "$dest/adplug/src/rad2.cpp" ] && [ -f "$dest/libbinio/src/binio.h.in" ] && [ -f "$dest/qrencode/qrencode.c" ]; then
  exit 0
fi

apt_dir="$dest/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/download"

# The archive and suites of the Debian release this machine runs, from its
# own sources (deb822 or one-line form), as deb-src entries.
sources() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && uris != "" && suites != "") {
          n = split(uris, u, " "); m = split(suites, s, " ")
          for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
            printf "deb-src %s%s %s %s\n", opts, u[i], s[j], comps
        }
        types = uris = suites = comps = opts = ""
      }
      /^[ \t]*$/ { flush(); next }
      /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
      /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
      /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
      /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0 }
      /^Signed-By:/ { sub(/^Signed-By:[ \t]*/, ""); if ($0 ~ /^\//) opts = "[signed-by=" $0 "] " }
      END { flush() }
    ' "$file"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n 's/^[ \t]*deb[ \t]\+/deb-src /p' "$file"
  done
}
sources | sort -u > "$apt_dir/sources.list"
if [ ! -s "$apt_dir/sources.list" ]; then
  echo "fetch_web_deps.sh: no Debian archive found in /etc/apt" >&2
  exit 1
fi

apt_options=(
  -o "Dir::Etc::sourcelist=$apt_dir/sources.list"
  -o "Dir::Etc::sourceparts=-"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1"
)
# As root apt hands the download to its own user, which cannot write here.
if [ "$(id -u)" -eq 0 ]; then
  apt_options+=(-o "APT::Sandbox::User=root")
fi

# One suite that cannot be reached (an update or security mirror) need not
# stop the fetch: the packages are in the release itself, and apt-get source
# fails plainly if they cannot be found.
apt-get "${apt_options[@]}" -qq update || echo "fetch_web_deps.sh: some source indexes could not be fetched" >&2
# A mirror that lacks a package's small Debian part (its packaging) still
# serves its upstream tarball, which unpack checks against the .dsc.
(cd "$apt_dir/download" && apt-get "${apt_options[@]}" -qq source --download-only adplug libbinio qrencode) ||
  echo "fetch_web_deps.sh: some source files could not be fetched" >&2

unpack() {
  local name=$1 dsc orig sum
  dsc=$(ls "$apt_dir/download/${name}"_*.dsc | head -n 1)
  rm -rf "$dest/$name"
  if dpkg-source --no-check -x "$dsc" "$dest/$name" > /dev/null 2>&1; then
    return
  fi
  orig=$(ls "$apt_dir/download/${name}"_*.orig.tar.* | head -n 1)
  sum=$(awk '/^Checksums-Sha256:/ { on = 1; next } on && /^ / && $3 ~ /\.orig\.tar\./ { print $1; exit }' "$dsc")
  if [ -z "$sum" ] || [ "$(sha256sum "$orig" | cut -d' ' -f1)" != "$sum" ]; then
    echo "fetch_web_deps.sh: $name's source package could not be fetched whole" >&2
    exit 1
  fi
  echo "fetch_web_deps.sh: $name's Debian part is missing; unpacking its checked upstream tarball" >&2
  mkdir -p "$dest/$name"
  tar -xf "$orig" -C "$dest/$name" --strip-components=1
}
unpack adplug
unpack libbinio
unpack qrencode
