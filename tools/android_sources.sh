#!/usr/bin/env bash
# Unpacks the sources of the native libraries that the Android build compiles
# (cmake/dependencies_from_sources.cmake) into android/third_party/<name>, or into OUT:
#
#   tools/android_sources.sh [--sdl SDL2-2.26.5.tar.gz] [OUT]
#
# A documented step before the first Gradle build, never part of it. SDL2_mixer, libpng,
# libjpeg-turbo, libtiff, FreeType and pugixml come from Debian's source packages (apt-get source:
# needs deb-src entries in apt's sources and dpkg-dev; apt checks each file against the signed
# index). SDL2 too, unless --sdl names SDL's own release archive: Debian's package leaves out SDL's
# Android project, whose Java activity the app is built on, so an APK needs the release archive
# (from libsdl.org or SDL's GitHub releases; check it with its .sig before use). Folders already
# there are kept.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sdl_archive=""
if [ "${1:-}" = "--sdl" ]; then
  sdl_archive="$(realpath -- "${2:?--sdl needs the path of the SDL release archive}")"
  shift 2
fi
out="${1:-$root/android/third_party}"
mkdir -p -- "$out"
out="$(cd -- "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf -- "$work"' EXIT

if [ -n "$sdl_archive" ] && [ ! -e "$out/SDL2/CMakeLists.txt" ]; then
  mkdir "$work/sdl"
  tar -xf "$sdl_archive" -C "$work/sdl" --no-same-owner
  unpacked=("$work"/sdl/*)
  if [ ${#unpacked[@]} -ne 1 ] || [ ! -f "${unpacked[0]}/android-project/app/src/main/java/org/libsdl/app/SDLActivity.java" ]; then
    echo "$sdl_archive is not an SDL2 release archive (no android-project/ inside)" >&2
    exit 1
  fi
  mv -- "${unpacked[0]}" "$out/SDL2"
  echo "SDL2: $out/SDL2 (from $sdl_archive)"
fi

# folder name, Debian source package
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
  mkdir "$work/$package"
  (cd "$work/$package" && apt-get source --download-only "$package" >/dev/null &&
    dpkg-source -x ./"$package"_*.dsc unpacked >/dev/null)
  mv -- "$work/$package/unpacked" "$out/$name"
  echo "$name: $out/$name (Debian's $package)"
done
if [ ! -f "$out/SDL2/android-project/app/src/main/java/org/libsdl/app/SDLActivity.java" ]; then
  echo "note: $out/SDL2 has no Android project (Debian's package leaves it out): it builds the"
  echo "      libraries, but an APK needs SDL's release archive: remove $out/SDL2 and run again"
  echo "      with --sdl SDL2-2.26.5.tar.gz"
fi
