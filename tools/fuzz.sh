#!/usr/bin/env bash
# Long runs of the fuzz targets (CTest runs each for a few seconds only):
#
#   bash tools/fuzz.sh SECONDS [TARGET...]
#
# runs each TARGET (default: all of them, one after another) for SECONDS on its seeds, with the
# fuzz build of the build folder (BW_FUZZ_BUILD, default build-test/fuzz-build: made by the
# fuzz_build test, or here when missing, with CMAKE_BUILD_PARALLEL_LEVEL jobs or 4). New inputs
# go to fuzz-build/fuzz/work/TARGET, findings to fuzz-build/fuzz/artifacts. Exit status 0 when no
# target found a fault, 1 otherwise, 2 for bad arguments.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
targets=(plist particle embedded_image store replay manifest png jpeg tiff)
if [[ $# -lt 1 || ! $1 =~ ^[0-9]+$ || $1 -eq 0 ]]; then
  echo "usage: tools/fuzz.sh SECONDS [TARGET...] (targets: ${targets[*]})" >&2
  exit 2
fi
seconds=$1
shift
(($# > 0)) && targets=("$@")
build=${BW_FUZZ_BUILD:-$root/build-test/fuzz-build}
for t in "${targets[@]}"; do
  if [[ ! -e $root/fuzz/${t}_fuzz.cpp ]]; then
    echo "fuzz: no target '$t'" >&2
    exit 2
  fi
done
if [[ ! -d $build/fuzz/seeds ]]; then
  cmake -DSOURCE="$root" -DBUILD="$build" -DJOBS=4 -P "$root/fuzz/build_fuzzers.cmake" || exit 1
fi
failed=0
for t in "${targets[@]}"; do
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 cmake -DPROGRAM="$build/fuzz/${t}_fuzz" \
    -DSEEDS="$build/fuzz/seeds/$t" -DWORK="$build/fuzz/work/$t" -DSECONDS="$seconds" \
    -P "$root/fuzz/run_fuzzer.cmake" || failed=1
done
exit $failed
