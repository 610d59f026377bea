#!/usr/bin/env bash
# Unpacks the sources of the Android build's native libraries from Debian's source packages into
# android/third_party/<name> (or the folder given as the first argument), the names that
# android/dependencies.cmake and android/app/build.gradle read. A documented step before the
# first Gradle build, never part of it. Needs deb-src entries in apt's sources (Debian 12:
# "Types: deb deb-src" in /etc/apt/sources.list.d/debian.sources) and dpkg-dev.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/android/third_party}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# folder name  Debian source package
packages=(
  "SDL2 libsdl2"
  "SDL2_mixer libsdl2-mixer"
  "libpng libpng1.6"
  "libjpeg-turbo libjpeg-turbo"
  "tiff tiff"
  "freetype freetype"
  "pugixml pugixml"
)
for entry in "${packages[@]}"; do
  read -r name package <<<"$entry"
  if [ -e "$out/$name/CMakeLists.txt" ]; then
    echo "$name: already in $out/$name"
    continue
  fi
  (cd "$work" && apt-get source --download-only "$package" >/dev/null && dpkg-source -x "$package"_*.dsc "$package" >/dev/null)
  rm -rf "${out:?}/$name"
  mv "$work/$package" "$out/$name"
  rm -rf "${work:?}"/*
  echo "$name: $out/$name"
done
