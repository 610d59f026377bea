#!/usr/bin/env bash
# Installs what is missing, builds the browser site (tools/web.sh), builds everything with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test (the browser's too); then
# builds the tree with clang-14 and libc++ (the compiler and standard library of Android's NDK;
# the clang-libcxx preset: Release, no sanitizers) and runs its tests but the fuzz smoke runs,
# which the first build already ran; one of them compares its replay shots with those of the
# first build's program. The browser tests (label web) run in the first build only.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup.sh"
# The browser build first, so that the suite plays it in chromium (tests/web).
BW_WEB_JOBS="$(nproc)" bash "$root/tools/web.sh"
build="$root/build-test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBW_SANITIZE=ON -DBW_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

cd "$root"
cmake --preset clang-libcxx -DBW_REFERENCE_PROGRAM="$build/shell/bengali-wedding" >/dev/null
cmake --build --preset clang-libcxx -j "$(nproc)"
ctest --preset clang-libcxx -j "$(nproc)"
