#!/usr/bin/env bash
# A whole planned run driven through the harness by a scripted model: routed,
# planned, its arguments filled, carried out on real files and reported; then
# the same plan on a file that is not there, and a step that asks first and
# is declined. File requests go to the model's planner (--files-by-model):
# the code that reads them first has checks of its own (ostrin-dev-files.sh).
set -uo pipefail
harness="$1"
failures=0
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Desktop" "$home/Documents" "$home/Downloads"

# A failure shows the run's events, so that a rare one can be read afterwards.
fail() { echo "$1"; printf '%s\n' "${out:-}" | tail -n 40; failures=$((failures + 1)); }
kinds() { sed -n 's/.*"kind":{"\([a-zA-Z]*\)".*/\1/p' | tr '\n' ' '; }

# The scripted model: its route, plan, arguments and final message, by
# purpose. The message claims success, so that an answer taken from it on a
# run that did not succeed shows.
script() {
  cat > "$home/script.json" <<EOF_SCRIPT
{"byPurpose": {
  "route": [{"value": {"intent": "organize_files"}}],
  "plan": [{"value": {"approach": "Move the report.", "calls": 1, "steps": ["move_files"]}}],
  "replan": [{"value": {"approach": "Nothing left.", "calls": 0, "steps": []}}],
  "bind move_files": [{"value": {"needed": "yes, still needed", "paths": $1, "to_folder": "Documents"}}],
  "compose": [{"pieces": ["Done."]}]
}}
EOF_SCRIPT
}

echo report > "$home/Desktop/report.txt"
script '["Desktop/report.txt"]'
out="$("$harness" run --home "$home" --files-by-model --model-script "$home/script.json" --approve yes move report.txt to Documents)"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
got="$(printf '%s\n' "$out" | kinds)"
for kind in discovered planProposed stepStarted stepFinished verified; do
  [[ " $got" == *" $kind "* ]] || fail "planned move: no $kind event in [$got]"
done
[[ -e "$home/Documents/report.txt" && ! -e "$home/Desktop/report.txt" ]] || fail "planned move: the file did not move"
[[ "$receipt" == *'"answer":"Moved report.txt to Documents."'* && "$receipt" == *'"outcome":"completed"'* \
   && "$receipt" == *'"canUndo":true'* ]] || fail "planned move: $receipt"

# The same plan again: the file is gone, the step fails, the replan adds
# nothing, and the run says what happened in its own sentence: the model's
# message is not asked for.
out="$("$harness" run --home "$home" --files-by-model --model-script "$home/script.json" --approve yes move report.txt to Documents)"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$receipt" == *'"answer":"Not done, and nothing was changed. The reason: There is no file or folder named \"report.txt\" in Desktop.'* \
   && "$receipt" == *'"outcome":"unable"'* ]] || fail "planned move of a missing file: $receipt"
[[ "$out" != *'"purpose":"compose"'* ]] || fail "planned move of a missing file: the model wrote the message"
[[ "$out" == *'"planRevised"'* ]] || fail "planned move of a missing file: no replan"

# A second file the request does not name is refused: the tool takes only
# named items.
echo notes > "$home/Desktop/notes.txt"
mv "$home/Documents/report.txt" "$home/Desktop/report.txt"
script '["Desktop/report.txt", "Desktop/notes.txt"]'
out="$("$harness" run --home "$home" --files-by-model --model-script "$home/script.json" --approve yes move report.txt to Documents)"
[[ "$out" == *'"rule":"not-named"'* ]] || fail "unnamed item: not refused"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$receipt" == *'"answer":"Not done, and nothing was changed. The reason: move_files takes only items the request names'* \
   && "$receipt" == *'"outcome":"failed"'* ]] || fail "unnamed item: $receipt"
[[ -e "$home/Desktop/report.txt" && -e "$home/Desktop/notes.txt" ]] || fail "unnamed item: a file moved"

# A folder the request does not name is asked about; a no leaves the file in place.
script '["Desktop/report.txt"]'
out="$("$harness" run --home "$home" --files-by-model --model-script "$home/script.json" --approve no put report.txt away)"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$out" == *'"reason":"Check where they go: Documents."'* ]] || fail "stray folder: no question"
[[ "$receipt" == *'"answer":"You said no, so that was not done."'* && "$receipt" == *'"outcome":"declined"'* ]] \
  || fail "declined move: $receipt"
[[ -e "$home/Desktop/report.txt" ]] || fail "declined move: the file moved"

exit $((failures > 0))
