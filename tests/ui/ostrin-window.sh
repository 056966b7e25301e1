#!/usr/bin/env bash
# The program in a real window under Xvfb, driven from outside as a person
# would: on a sandbox, "move the PDFs in Downloads to Documents" is typed into
# the prompt (no window manager, so the field is clicked first), its question
# card is answered, the answer comes, undo puts everything back, and the
# sandbox's tree is then exactly what it was (names, sizes and contents).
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

# Every file and folder of the sandbox but its support folder, with its size
# and the checksum of its contents.
tree() {
  (cd "$box" && find . -path ./.ostrin -prune -o -print | sort | while IFS= read -r item; do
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

# The display: Xvfb picks a free number and writes it to the pipe.
exec 3< <(Xvfb -displayfd 1 -screen 0 1400x1000x24 -nolisten tcp 2>"$work/xvfb.log")
read -r -t 30 number <&3 || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
display=":$number"
pids+=("$(pgrep -n -f "Xvfb -displayfd 1 -screen 0 1400x1000x24")")
export DISPLAY="$display"

env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
  "$ostrin" -sandbox "$box" >"$work/ostrin.log" 2>&1 &
pids+=("$!")
window_of_ostrin() { window="$(xdotool search --name '^Ostrin Kivo$' 2>/dev/null | head -n 1)"; [[ -n "$window" ]]; }
until_true 60 window_of_ostrin || { echo "no window: $(cat "$work/ostrin.log")"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
sleep 2
shot 1-opened

# The prompt bar sits at the foot of the agent page, right of the sidebar.
xdotool mousemove --sync $((X + 236 + (WIDTH - 236) / 2)) $((Y + HEIGHT - 44)) click 1
xdotool type --delay 30 "move the PDFs in Downloads to Documents"
shot 2-typed
xdotool key Return
asked() { grep -q "approvalRequested" "$box/.ostrin/ui-events.log" 2>/dev/null; }
sleep 3
shot 3-asked
# The question card takes Return for its default answer while it is shown.
xdotool key Return
moved() { [[ -f "$box/Documents/report.pdf" && -f "$box/Documents/Tax 2024.pdf" && ! -e "$box/Downloads/report.pdf" ]]; }
until_true 60 moved || fail "the files were not moved"
sleep 2
shot 4-answered

xdotool key ctrl+z
back() { [[ "$(tree)" == "$before" ]]; }
until_true 60 back || fail "undo: the tree is not as it was: $(diff <(echo "$before") <(tree))"
shot 5-undone

kill -0 "${pids[1]}" 2>/dev/null || fail "the program ended: $(cat "$work/ostrin.log")"
exit $((failures > 0))
