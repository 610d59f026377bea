#!/usr/bin/env bash
# Plays every replay headless with the CPU renderer and with GLES2 (seed 1, fresh data folders)
# and compares their shots picture by picture (tests/engine/render/picture_diff.h says what
# passes). Exit status 0 when every replay passed with both renderers and every shot matched.
#
#   bash tools/compare_renderers.sh [BUILD_DIR] [OUT_DIR]     # defaults: build, a temporary folder
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
out="${2:-$(mktemp -d)}"
compare="$build/tests/engine/render/shot_compare"
[ -x "$compare" ] || { echo "no $compare: build the tests (BW_BUILD_TESTS=ON, BW_GLES2=ON)" >&2; exit 2; }
mkdir -p "$out"
play() {
  local replay=$1 renderer=$2 name prog data pictures status
  name=$(basename "$replay" .txt)
  prog="$build/shell/bengali-wedding"
  grep -q "^# program: bengali-wedding-demo" "$replay" && prog="$build/demo/bengali-wedding-demo"
  data=$(mktemp -d)
  # The album's share shows where it saved the picture: the same folder for both renderers (they
  # play one after the other), so that both shots show the same words.
  pictures="$out/pictures/$name"
  rm -rf "$pictures"
  status=0
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$prog" --headless --renderer "$renderer" --seed 1 \
    --replay "$replay" --shots "$out/$renderer/$name" --data "$data" --pictures "$pictures" >"$out/$name.$renderer.log" 2>&1 || status=$?
  rm -rf "$data"
  if [ "$renderer" = gles2 ] && ! grep -q "renderer: GLES2 on EGL" "$out/$name.$renderer.log"; then
    echo "$name: the GLES2 run drew with the CPU renderer: $(grep -m1 'renderer:' "$out/$name.$renderer.log")"
    status=1
  fi
  [ "$status" = 0 ] || echo "$name ($renderer): status $status, see $out/$name.$renderer.log"
  return "$status"
}
export -f play; export build out
failed=0
for renderer in cpu gles2; do
  ls "$root"/replays/*.txt | xargs -P "${JOBS:-4}" -I{} bash -c "play {} $renderer" || failed=1
done
"$compare" "$out/cpu" "$out/gles2" || failed=1
echo "shots in $out"
exit "$failed"
