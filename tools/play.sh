#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it in a window. Without a display it says so
# and plays every replay in replays/ headless instead, writing screenshots to out/shots/.
# Extra arguments go to the game (see --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DBW_BUILD_TESTS=OFF -DBW_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target bengali-wedding bengali-wedding-demo
game="$root/build/shell/bengali-wedding"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): playing the game's replays headless."
mkdir -p "$root/out/shots"
for replay in "$root"/replays/*.txt; do
  script="$(basename "$replay" .txt)"
  # A replay is the game's unless a comment line "# program: NAME" names another program.
  program="$(sed -n 's/^# program: *\([^ ]*\).*$/\1/p' "$replay" | head -n 1)"
  binary="$game"
  if [ -n "$program" ]; then binary="$(find "$root/build" -type f -name "$program" | head -n 1)"; fi
  # Each replay starts from a fresh install: its own empty data folder.
  data="$(mktemp -d)"
  "$binary" --headless --replay "$replay" --shots "$root/out/shots/$script" \
    --data "$data" "$@"
  rm -rf "$data"
done
echo "Screenshots written to $root/out/shots/"
