#!/usr/bin/env bash
# The game in a browser: builds the WebAssembly site in out/web/ and, with --serve, serves it.
#
#   tools/web.sh            install what is missing, build the libraries (once), the game and the site
#   tools/web.sh --serve    the same, then serve out/web/ on http://127.0.0.1:8080/ (PORT=... to change)
#   tools/web.sh --libs     only the libraries
#
# The libraries (zlib, libpng, libjpeg-turbo, libtiff, freetype, pugixml, SDL2, SDL2_mixer) are
# built with emscripten from Debian's own source packages (apt-get source) into a cache folder
# outside the tree, $BW_WEB_CACHE or ~/.cache/bengali-wedding/web, once; a later run reuses them.
# Nothing is downloaded during the build but from Debian's archive; emscripten's ports are not
# used. The browser tests' puppeteer-core goes into the same cache folder (tools/web_test.mjs runs
# them; CTest does when the site is there).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${BW_WEB_CACHE:-$HOME/.cache/bengali-wedding/web}"
prefix="$cache/prefix"
site="$root/out/web"
build="$root/out/web-build"
jobs="${BW_WEB_JOBS:-3}"

serve=0
libs_only=0
for arg in "$@"; do
  case "$arg" in
    --serve) serve=1 ;;
    --libs) libs_only=1 ;;
    -h|--help) sed -n '2,12p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option '$arg' (try --help)" >&2; exit 2 ;;
  esac
done

# Debian's emscripten runs its JS optimizer with the machine's node; where that node is not
# Debian's own, it still has to find Debian's acorn module.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

apt_install() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  ((${#missing[@]} == 0)) && return 0
  echo "web.sh: installing ${missing[*]}"
  # Other builds on the machine may hold apt's lock: wait for it rather than fail.
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    if $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq \
         --no-install-recommends -o DPkg::Lock::Timeout=120 "${missing[@]}"; then
      return 0
    fi
    echo "web.sh: apt failed (attempt $attempt); retrying in 15 s" >&2
    sleep 15
  done
  echo "web.sh: could not install ${missing[*]}" >&2
  return 1
}

# A deb-src entry beside each deb entry of the machine's deb822 sources (same URIs, suites,
# components and key), so that apt-get source fetches the sources of exactly the suite the
# machine installs from.
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/bengali-wedding-src.sources
  [ -f "$list" ] && return 0
  local entries
  entries="$(python3 - <<'EOF'
import glob, sys
out = []
for path in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')):
    if path.endswith('/bengali-wedding-src.sources'):
        continue
    for stanza in open(path, encoding='utf-8').read().split('\n\n'):
        fields, order = {}, []
        for line in stanza.splitlines():
            if not line.strip() or line.lstrip().startswith('#') or ':' not in line:
                continue
            key, value = line.split(':', 1)
            fields[key.strip()] = value.strip()
            order.append(key.strip())
        if 'deb' not in fields.get('Types', '').split() or fields.get('Enabled', 'yes') == 'no':
            continue
        fields['Types'] = 'deb-src'
        out.append('\n'.join(f'{k}: {fields[k]}' for k in order))
print('\n\n'.join(out))
EOF
)"
  if [ -z "$entries" ]; then
    echo "web.sh: no deb822 'Types: deb' entry in /etc/apt/sources.list.d/ to mirror as deb-src" >&2
    return 1
  fi
  echo "web.sh: adding $list"
  printf '# Added by bengali-wedding tools/web.sh: the sources of the suites the machine installs from.\n%s\n' \
    "$entries" | $sudo tee "$list" >/dev/null
  $sudo apt-get update -qq
}

# Debian source package -> the folder apt-get source unpacks it to is found by its dsc.
fetch_source() {
  local pkg="$1"
  mkdir -p "$cache/src"
  local dir
  dir="$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -1)"
  if [ -z "$dir" ]; then
    (cd "$cache/src" && apt-get source -qq --download-only "$pkg" >/dev/null &&
       dpkg-source -x --no-check "$(ls -t "$pkg"_*.dsc | head -1)" >/dev/null)
    dir="$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -1)"
  fi
  [ -n "$dir" ] || { echo "web.sh: apt-get source $pkg gave no folder" >&2; return 1; }
  echo "$dir"
}

# emcmake cmake configure + build + install of one library into the prefix, once.
build_lib() {
  local pkg="$1"; shift
  local stamp="$cache/stamps/$pkg"
  [ -f "$stamp" ] && return 0
  local src
  src="$(fetch_source "$pkg")"
  echo "web.sh: building $(basename "$src") for the web"
  local out="$cache/build/$pkg"
  rm -rf "$out"; mkdir -p "$cache/build"
  emcmake cmake -S "$src" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" >"$out.log" 2>&1 ||
    { tail -30 "$out.log" >&2; echo "web.sh: configuring $pkg failed (log: $out.log)" >&2; return 1; }
  emmake cmake --build "$out" -j "$jobs" >>"$out.log" 2>&1 &&
    cmake --install "$out" >>"$out.log" 2>&1 ||
    { tail -30 "$out.log" >&2; echo "web.sh: building $pkg failed (log: $out.log)" >&2; return 1; }
  mkdir -p "$cache/stamps"
  basename "$src" >"$stamp"
}

# zlib with its own configure script (Debian's source leaves out the files its CMake build
# wants), built in a copy of the source folder because it builds in place.
build_zlib() {
  local stamp="$cache/stamps/zlib"
  [ -f "$stamp" ] && return 0
  local src
  src="$(fetch_source zlib)"
  echo "web.sh: building $(basename "$src") for the web"
  local out="$cache/build/zlib"
  rm -rf "$out"; mkdir -p "$cache/build"
  cp -a "$src" "$out"
  (cd "$out" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a &&
     make install) >"$out.log" 2>&1 ||
    { tail -30 "$out.log" >&2; echo "web.sh: building zlib failed (log: $out.log)" >&2; return 1; }
  mkdir -p "$cache/stamps"
  basename "$src" >"$stamp"
}

build_libs() {
  build_zlib
  build_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix" -DPNG_HARDWARE_OPTIMIZATIONS=OFF
  # CMake's type-size check misreads a wasm object here (size_t came out as 9): the sizes of
  # wasm32 are given (libtiff too).
  build_lib libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JAVA=OFF -DREQUIRE_SIMD=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
  build_lib tiff -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Djbig=OFF -Dlzma=OFF \
    -Dzstd=OFF -Dwebp=OFF -Dlerc=OFF -Dlibdeflate=OFF -Djpeg12=OFF -Dcxx=OFF -Dold-jpeg=OFF \
    -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4 -DZLIB_ROOT="$prefix" -DJPEG_INCLUDE_DIR="$prefix/include" -DJPEG_LIBRARY="$prefix/lib/libjpeg.a"
  build_lib freetype -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
  build_lib pugixml -DPUGIXML_BUILD_TESTS=OFF
  build_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
  build_lib libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  # Its CMake build installs no pkg-config file, which the game's build looks for.
  if [ ! -f "$prefix/lib/pkgconfig/SDL2_mixer.pc" ]; then
    local version
    version="$(sed -n 's/^libsdl2-mixer-\([0-9.]*\).*/\1/p' "$cache/stamps/libsdl2-mixer")"
    cat >"$prefix/lib/pkgconfig/SDL2_mixer.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_mixer
Description: mixer library for SDL2 (built for the web)
Version: $version
Requires: sdl2
Libs: -L\${libdir} -lSDL2_mixer
Cflags: -I\${includedir}/SDL2
PC
  fi
}

# The browser tests' puppeteer-core (npm's, into the cache folder, never into the tree).
ensure_puppeteer() {
  [ -f "$cache/npm/node_modules/puppeteer-core/package.json" ] && return 0
  mkdir -p "$cache/npm"
  echo "web.sh: installing puppeteer-core 25 into $cache/npm"
  (cd "$cache/npm" && npm install --no-audit --no-fund --loglevel=error --prefix . puppeteer-core@25 >/dev/null)
}

apt_install emscripten dpkg-dev python3 cmake chromium
# Node may come from elsewhere than Debian (with its own npm); only a missing one is installed.
command -v node >/dev/null || apt_install nodejs
command -v npm >/dev/null || apt_install npm
ensure_puppeteer
ensure_deb_src
build_libs
[ "$libs_only" = 1 ] && exit 0

# The game, built with em++ against the libraries in the cache. A build folder made against
# another cache folder remembers that one's libraries: it starts again.
mkdir -p "$root/out"
if [ -f "$build/CMakeCache.txt" ] && [ "$(cat "$build/.bw-web-prefix" 2>/dev/null)" != "$prefix" ]; then
  rm -rf "$build"
fi
mkdir -p "$build"
echo "$prefix" >"$build/.bw-web-prefix"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
export PKG_CONFIG_PATH=""
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBW_BUILD_TESTS=OFF -DBW_BUILD_BENCH=OFF -DBW_WINDOW=OFF \
  ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >"$build.log" 2>&1 ||
  { tail -40 "$build.log" >&2; echo "web.sh: configuring the game failed (log: $build.log)" >&2; exit 1; }
cmake --build "$build" -j "$jobs" --target bengali-wedding >>"$build.log" 2>&1 ||
  { grep -E 'error|Error' "$build.log" | head -40 >&2; echo "web.sh: building the game failed (log: $build.log)" >&2; exit 1; }

# The site: the page and what it loads.
rm -rf "$site.new"
mkdir -p "$site.new"
cp "$root"/shell/web/index.html "$site.new/"
cp "$build"/shell/bengali-wedding.js "$build"/shell/bengali-wedding.wasm "$build"/shell/bengali-wedding.data "$site.new/"
rm -rf "$site"
mv "$site.new" "$site"
echo "web.sh: the site is in $site ($(du -sh "$site" | cut -f1))"

if [ "$serve" = 1 ]; then
  port="${PORT:-8080}"
  echo "web.sh: serving $site on http://127.0.0.1:$port/ (Ctrl-C ends)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
