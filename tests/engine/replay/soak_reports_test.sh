#!/usr/bin/env bash
# tools/soak.sh against stand-ins for the game program: every way a run can go wrong is reported
# and fails the soak; a clean run passes. A stand-in plays the soak (prints the runner's summary)
# unless its case says otherwise, and passes the scripted path afterwards (after.txt).
set -u
root=$1
tmp=$(mktemp -d /tmp/bw-soak-test.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
failed=0
summary='echo "x/prefix.txt: soak: 10 of 10 events, 600 frames, 10.0 s simulated in 1.0 s of wall time, slowest frame 0.010 s"'

check() {  # NAME STATUS TEXT SOAK-BODY [AFTER-BODY]
  local name=$1 want=$2 text=$3 body=$4 after=${5:-exit 0}
  mkdir -p "$tmp/$name/shell"
  cat >"$tmp/$name/shell/bengali-wedding" <<STANDIN
#!/usr/bin/env bash
if [[ "\$*" == *after.txt* ]]; then $after; fi
$body
STANDIN
  chmod +x "$tmp/$name/shell/bengali-wedding"
  local out status
  local args="MainScreen 1 10"
  [[ $name == arguments ]] && args="MainScreen 1 none"
  out=$(BW_SOAK_BUILD=$tmp/$name BW_SOAK_DIR=$tmp/$name/work bash "$root/tools/soak.sh" $args 2>&1)
  status=$?
  if [[ $status -ne $want || $out != *"$text"* ]]; then
    echo "FAILED $name: status $status (wanted $want), wanted the text: $text"
    echo "$out"
    failed=1
  fi
}

check clean 0 "crashes 0, sanitizer reports 0, hangs 0, prefix failures 0, log lines with NaN/inf 0; level selection afterwards: reached" "$summary"
check address 1 "sanitizer reports 1" "echo '==7==ERROR: AddressSanitizer: heap-use-after-free'; exit 1"
check undefined 1 "sanitizer reports 1" "echo 'a.cpp:1:2: runtime error: signed integer overflow'; $summary; exit 1"
check segfault 1 "crashes 1" 'kill -SEGV $$'
check hang 1 "hangs 1" "echo 'x: soak: hang: frame 9 (0.15 s simulated) has run for 61 s of wall time'; exit 3"
check prefix 1 "prefix failures 1" "echo 'error: /w/prefix.txt:9: expected scene MainScreen, found SplashScreen'; exit 1"
check nan 1 "log lines with NaN/inf 2" "echo 'pos[1]=Vec2(nan,3.00);'; echo 'scale -inf'; $summary"
check after 1 "level selection afterwards: NOT reached" "$summary" \
  "echo 'error: /w/after.txt:9: expected scene LevelScreen, found MainScreen'; exit 1"
check stuck 1 "no way back 1" "echo 'error: x/prefix.txt: soak: no way back to the level selection: HandMehandi is still leaving 8.5 s after its leave began (a stuck leave)'; $summary; exit 1"
check wayback 0 "no way back 0; the way back: the level selection after 9.2 s" "$summary; echo 'x/prefix.txt: soak: back at the level selection after 9.2 s'"
check arguments 2 "usage: tools/soak.sh" "$summary"
exit $failed
