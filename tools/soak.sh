#!/usr/bin/env bash
# A random-input soak of one scene on the sanitizer build:
#
#   bash tools/soak.sh ROW SEED EVENTS
#
# ROW (a scene class, or CLASS.VARIANT for a class reached another way, such as HaldiMaking.4) is
# reached by a replay prefix (tools/soak_scenes.txt), then the game program plays EVENTS random
# inputs (--soak: taps, drags, long holds, bursts, cancelled touches, back keys, trips to the
# background, aimed mostly at what the running scene shows). When the game ends before all are
# played (the back key on the main screen ends it), it is started again with the next seed, on
# the same saved keys (on a fresh data folder for rows marked `fresh`, whose prefix unlocks a
# card and so holds only once), until EVENTS are played. The run that plays the last event then
# finds its way back to the level selection from wherever the input left the game (the menu
# button or the back key of a level, the play button of the main screen; a leave must end within
# its time): a stuck leave, or a scene that takes neither, fails the soak. Afterwards a scripted
# path from a fresh start must still reach the level selection. Everything is deterministic by
# SEED.
#
# Reports crashes, sanitizer reports, hangs (a frame longer than 60 s of wall time, or a run over
# its wall-time allowance), runs whose prefix no longer reaches the scene, log lines with a NaN
# or an infinity, and runs with no way back; exit status 0 when none was found, 1 otherwise, 2
# for bad arguments.
#
# BW_SOAK_BUILD: the build folder (default build-test, configured with the sanitizers if missing).
# BW_SOAK_DIR: where the runs' logs, saved keys and played scripts go (default: a new temporary
# folder, removed after a clean soak). Each run's played input is soak-N.txt there: a script
# that replays it exactly with `--headless --seed S --replay soak-N.txt`.
set -u
if [[ $# -ne 3 || ! $2 =~ ^[0-9]+$ || ! $3 =~ ^[0-9]+$ || $3 -eq 0 ]]; then
  echo "usage: tools/soak.sh ROW SEED EVENTS (SEED a whole number, EVENTS at least 1)" >&2
  exit 2
fi
name=$1 seed=$2 events=$3
root=$(cd "$(dirname "$0")/.." && pwd)
table=$root/tools/soak_scenes.txt
row=$(awk -v s="$name" '$1 == s && $1 !~ /^#/ { print $2, $3, ($4 == "" ? "kept" : $4) }' "$table")
if [[ -z $row ]]; then
  echo "soak: no row '$name' in tools/soak_scenes.txt (known: $(awk '$1 !~ /^#/ && NF { printf "%s ", $1 }' "$table"))" >&2
  exit 2
fi
read -r replay until data <<<"$row"
scene=${name%%.*}

build=${BW_SOAK_BUILD:-$root/build-test}
program=$build/shell/bengali-wedding
if [[ ! -x $program ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBW_SANITIZE=ON -DBW_BUILD_BENCH=OFF >/dev/null &&
    cmake --build "$build" -j"$(nproc)" --target bengali-wedding >/dev/null || exit 1
fi
keep=1
work=${BW_SOAK_DIR:-}
if [[ -z $work ]]; then
  work=$(mktemp -d /tmp/bw-soak.XXXXXX)
  keep=0
fi
mkdir -p "$work"
rm -rf "$work/data" "$work"/soak-*.txt "$work"/run-*.log

# The prefix: the replay's commands up to UNTIL, then a check that SCENE runs.
prefix() {  # REPLAY UNTIL SCENE
  awk -v u="$2" '$1 == "at" && $2 + 0 <= u + 0' "$root/$1"
  echo "at $2 expect scene $3"
}
prefix "$replay" "$until" "$scene" >"$work/prefix.txt"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
crashes=0 sanitizer=0 hangs=0 prefixFailures=0 nonFinite=0 stuck=0 runs=0 played=0 frames=0
simulated=0 wall=0 slowest=0 back=""
start=$(date +%s)
while ((played < events)); do
  left=$((events - played))
  log=$work/run-$runs.log
  [[ $data == fresh ]] && rm -rf "$work/data"
  # Wall-time allowance: generous for the sanitizer build (about 0.2 s of wall time per event).
  allowance=$((120 + left / 5))
  timeout --signal=KILL "$allowance" env -u DISPLAY -u WAYLAND_DISPLAY "$program" --headless --mute \
    --data "$work/data" --seed $((seed * 1000 + runs)) --replay "$work/prefix.txt" --soak "$left" \
    --record "$work/soak-$runs.txt" >"$log" 2>&1
  status=$?
  runs=$((runs + 1))
  line=$(grep -o 'soak: [0-9]* of [0-9]* events.*' "$log" | tail -1)
  n=$(sed -n 's/^soak: \([0-9]*\) of.*/\1/p' <<<"$line")
  if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log"; then
    sanitizer=$((sanitizer + 1))
    echo "soak: sanitizer report in $log:" >&2
    grep -m3 -E 'ERROR: |runtime error:|SUMMARY' "$log" >&2
  fi
  nonFinite=$((nonFinite + $(grep -ciE '(^|[^a-z])(-?nan|-?inf)([^a-z]|$)' "$log")))
  if ((status == 3)) || ((status == 137)); then
    hangs=$((hangs + 1))
    echo "soak: hang (status $status) in $log: $(grep -m1 'hang' "$log")" >&2
    break
  elif grep -q 'prefix\.txt:[0-9]*: ' "$log"; then
    prefixFailures=$((prefixFailures + 1))
    echo "soak: the prefix no longer reaches $scene: $(grep -m1 'prefix\.txt:[0-9]*: ' "$log")" >&2
    break
  elif grep -q 'soak: no way back' "$log"; then
    stuck=$((stuck + 1))
    echo "soak: run $((runs - 1)): $(grep -m1 -o 'soak: no way back.*' "$log"); replay: --seed $((seed * 1000 + runs - 1)) --replay $work/soak-$((runs - 1)).txt" >&2
    break
  elif [[ -z $n ]] || ((status != 0)); then
    crashes=$((crashes + 1))
    echo "soak: run $((runs - 1)) ended with status $status; see $log" >&2
    tail -5 "$log" >&2
    break
  fi
  played=$((played + n))
  b=$(grep -o 'soak: back at .* after [0-9.]* s' "$log" | tail -1)
  [[ -n $b ]] && back=${b#soak: back at }
  read -r f s w sl < <(sed -n 's/.*, \([0-9]*\) frames, \([0-9.]*\) s simulated in \([0-9.]*\) s of wall time, slowest frame \([0-9.]*\) s.*/\1 \2 \3 \4/p' <<<"$line")
  frames=$((frames + f))
  simulated=$(awk -v a="$simulated" -v b="$s" 'BEGIN { print a + b }')
  wall=$(awk -v a="$wall" -v b="$w" 'BEGIN { print a + b }')
  slowest=$(awk -v a="$slowest" -v b="$sl" 'BEGIN { print (b > a ? b : a) }')
  ((n == 0)) && break  # the game ended at once: nothing would change on another start
done

# Afterwards, on the saved keys the soak left: a fresh start still reaches the level selection.
prefix replays/menus.txt 20.5 LevelScreen >"$work/after.txt"
if env -u DISPLAY -u WAYLAND_DISPLAY "$program" --headless --mute --data "$work/data" --seed "$seed" \
  --replay "$work/after.txt" >"$work/after.log" 2>&1; then
  after="reached"
else
  after="NOT reached ($(grep -m1 'after.txt:' "$work/after.log"))"
fi

found=$((crashes + sanitizer + hangs + prefixFailures + nonFinite + stuck))
echo "soak $name seed $seed: $played of $events events in $runs runs, $frames frames," \
  "$simulated s simulated in $wall s ($(($(date +%s) - start)) s in all), slowest frame $slowest s;" \
  "crashes $crashes, sanitizer reports $sanitizer, hangs $hangs, prefix failures $prefixFailures," \
  "log lines with NaN/inf $nonFinite; level selection afterwards: $after;" \
  "no way back $stuck${back:+; the way back: $back}"
if ((found > 0)) || [[ $after != reached ]]; then
  echo "soak: logs and played scripts in $work" >&2
  exit 1
fi
((keep)) || rm -rf "$work"
exit 0
