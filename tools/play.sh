#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it in a window. Without a display it says so
# and plays every replay in replays/ headless instead, writing screenshots to out/shots/.
# Extra arguments go to the game (see --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DBW_BUILD_TESTS=OFF -DBW_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target bengali-wedding
game="$root/build/app/bengali-wedding"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): playing the game's replays headless."
mkdir -p "$root/out/shots"
for replay in "$root"/replays/*.txt; do
  script="$(basename "$replay" .txt)"
  # Each replay starts from a fresh install: its own empty data folder.
  data="$(mktemp -d)"
  "$game" --headless --replay "$replay" --shots "$root/out/shots/$script" --data "$data" "$@"
  rm -rf "$data"
done
echo "Screenshots written to $root/out/shots/"
