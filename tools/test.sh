#!/usr/bin/env bash
# Installs what is missing, builds the browser site (tools/web.sh), builds everything with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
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
