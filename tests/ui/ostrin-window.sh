#!/usr/bin/env bash
# The program in a real window under Xvfb, driven from outside as a person
# would: first with "-sandbox" and no folder, which only shows the alert that
# it cannot start this way; then on a sandbox, "delete the PDFs in Downloads"
# is typed into the prompt (no window manager, so the field is clicked
# first), its question card is answered with Return, the answer comes and
# the files are in the sandbox's trash, the run's Undo button puts them back,
# and the sandbox's tree is then exactly what it was (names, sizes and
# contents). No model is given, as on a computer without one: the agent's bar
# says so, and the request is still read, previewed and answered by code.
# Screenshots of each stage stay in the artefacts folder.
# Arguments: ostrin, ostrin-dev, ostrin-screenshot, the artefacts folder.
set -uo pipefail
ostrin="$1"
harness="$2"
screenshot="$3"
artefacts="$4"
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "skipped: Xvfb or xdotool is missing (scripts/setup installs xvfb and xdotool)"
  exit 77
fi
# In the sanitized build: the X keyboard library that every X client here
# loads copies its names with strndup from buffers that are not terminated,
# which the sanitizer's strndup check takes for an overflow; and the program
# is stopped, not ended, so there is no exit to check leaks at.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0:intercept_strndup=0:detect_leaks=0"
mkdir -p "$artefacts"
rm -f "$artefacts"/*.png
work="$(mktemp -d)"
box="$work/box"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "$1"; failures=$((failures + 1)); }
shot() { DISPLAY="$display" "$screenshot" "$artefacts/$1.png" || fail "no screenshot $1"; }

# Every file and folder of the sandbox but its support folder and its trash,
# with its size and the checksum of its contents.
tree() {
  (cd "$box" && find . \( -path ./.ostrin -o -path ./.Trash \) -prune -o -print | sort | while IFS= read -r item; do
    if [[ -d "$item" ]]; then echo "$item/"; else echo "$item $(stat -c %s "$item") $(sha256sum < "$item" | cut -c1-16)"; fi
  done)
}

# Waits up to the given seconds for the command to succeed; the bound only
# keeps a broken build from hanging (the machine may stop every process for
# a second or two now and then).
until_true() {
  local seconds="$1"; shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.5
  done
}

"$harness" sandbox prepare "$box" >/dev/null || { echo "the sandbox could not be prepared"; exit 1; }
printf 'quarterly figures\n' > "$box/Downloads/report.pdf"
printf 'tax return for 2024, page one\n' > "$box/Downloads/Tax 2024.pdf"
printf 'sea' > "$box/Downloads/holiday.jpg"
printf 'kept where it is' > "$box/Documents/notes.txt"
before="$(tree)"

# The display: Xvfb picks a free number and writes it to the pipe. Keys do
# not repeat: the machine may stop every process for a second or two between
# a key's press and its release, which would otherwise type it again and
# again, and the request's words must arrive as typed.
exec 3< <(Xvfb -displayfd 1 -screen 0 1400x1000x24 -nolisten tcp -r -ardelay 60000 2>"$work/xvfb.log")
read -r -t 30 number <&3 || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
display=":$number"
pids+=("$(pgrep -n -f "Xvfb -displayfd 1 -screen 0 1400x1000x24 -nolisten tcp -r")")
export DISPLAY="$display"

window_of_ostrin() { window="$(xdotool search --name '^Ostrin Kivo$' 2>/dev/null | head -n 1)"; [[ -n "$window" ]]; }

# A launch its arguments cannot start: the alert says why, Return quits it,
# and the program ends with status 2 having said the same on standard error.
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
  "$ostrin" -sandbox >"$work/refused.log" 2>&1 &
refused="$!"
pids+=("$refused")
if until_true 60 window_of_ostrin; then
  eval "$(xdotool getwindowgeometry --shell "$window")"
  sleep 1
  shot 0-cannot-start
  xdotool mousemove --sync $((X + 20)) $((Y + 20)) click 1
  xdotool key Return
  # Gone, or ended and not yet waited for.
  refused_ended() { ! kill -0 "$refused" 2>/dev/null || [[ "$(cut -d' ' -f3 "/proc/$refused/stat" 2>/dev/null)" == Z ]]; }
  until_true 30 refused_ended || fail "the cannot-start alert did not quit on Return"
  wait "$refused"
  status=$?
  [[ $status -eq 2 ]] || fail "a launch that cannot start ended with status $status, not 2"
  grep -q 'Ostrin Kivo cannot start this way. -sandbox needs a folder after it' "$work/refused.log" ||
    fail "standard error does not say why it cannot start: $(cat "$work/refused.log")"
else
  fail "no cannot-start alert: $(cat "$work/refused.log")"
fi

env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
  "$ostrin" -sandbox "$box" >"$work/ostrin.log" 2>&1 &
pids+=("$!")
until_true 60 window_of_ostrin || { echo "no window: $(cat "$work/ostrin.log")"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
sleep 2
shot 1-opened

# The prompt bar sits at the foot of the agent page, right of the sidebar;
# the run's card is at the top of the page, its Undo button at its right end.
middle=$((X + 236 + (WIDTH - 236) / 2))
xdotool mousemove --sync "$middle" $((Y + HEIGHT - 44)) click 1
xdotool type --delay 30 "delete the PDFs in Downloads"
shot 2-typed
xdotool key Return

# The question card takes Return for its answer while it is shown; until it
# comes, Return in the emptied prompt sends nothing.
trashed() { [[ ! -e "$box/Downloads/report.pdf" && ! -e "$box/Downloads/Tax 2024.pdf" ]]; }
answer() { trashed || { shot 3-asked; xdotool key Return; sleep 3; trashed; }; }
until_true 90 answer || fail "the question was not answered, or the files were not trashed"
[[ -f "$box/Downloads/holiday.jpg" && -f "$box/Documents/notes.txt" ]] || fail "other files were touched"
in_trash="$(find "$box/.Trash" \( -name 'report.pdf' -o -name 'Tax 2024.pdf' \) 2>/dev/null | wc -l)"
[[ "$in_trash" -eq 2 ]] || fail "the trashed files are not in the sandbox's trash: $(find "$box/.Trash" "$box/.ostrin")"
sleep 2
shot 4-answered

xdotool mousemove --sync $((middle + 321)) $((Y + 155)) click 1
back() { [[ "$(tree)" == "$before" ]]; }
until_true 60 back || fail "undo: the tree is not as it was: $(diff <(echo "$before") <(tree))"
sleep 1
shot 5-undone

kill -0 "${pids[-1]}" 2>/dev/null || fail "the program ended: $(cat "$work/ostrin.log")"
exit $((failures > 0))
