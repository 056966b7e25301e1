#!/usr/bin/env bash
# The harness's run and undo subcommands as checks outside the project use
# them: every event of a run as one JSON line in order, then the receipt; a
# run put back from its journal, once, with what was put back or why not;
# the places and the model given by options, and options that cannot work
# refused before anything runs.
set -uo pipefail
harness="$1"
model_server="$2"
failures=0
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Desktop" "$home/Documents" "$home/Downloads"

fail() { echo "$1"; failures=$((failures + 1)); }

# The kinds of the event lines, in order, one per line.
kinds() { sed -n 's/.*"kind":{"\([a-zA-Z]*\)".*/\1/p'; }

# An empty request: its events in order, numbered from 0, then the receipt.
out="$("$harness" run --home "$home" "   ")"; status=$?
[[ $status -eq 0 ]] || fail "run of an empty request exited $status"
want="runStarted phaseEntered phaseEntered answerDelta phaseEntered runFinished"
got="$(printf '%s\n' "$out" | head -n 6 | kinds | tr '\n' ' ' | sed 's/ $//')"
[[ "$got" == "$want" ]] || fail "empty request: events [$got], want [$want]"
seqs="$(printf '%s\n' "$out" | head -n 6 | sed -n 's/.*"seq":\([0-9]*\).*/\1/p' | tr '\n' ' ')"
[[ "$seqs" == "0 1 2 3 4 5 " ]] || fail "empty request: numbers [$seqs]"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$receipt" == *'"answer":"There was nothing to do: the request was empty."'* && "$receipt" == *'"outcome":"answered"'* ]] \
  || fail "empty request: receipt $receipt"
[[ "$(printf '%s\n' "$out" | wc -l)" -eq 7 ]] || fail "empty request: not six events and a receipt"

# A lone question mark gets the help line, decided by rule as conversation.
out="$("$harness" run --home "$home" "?")"
[[ "$out" == *'"decided":{"_0":{"answer":"chat","confidence":1,"milliseconds":0,"question":"intent","source":"rule","verdict":"act"}}'* ]] \
  || fail "lone question mark: no decision by rule"
[[ "$(printf '%s\n' "$out" | tail -n 1)" == *'"answer":"What would you like to do? I can tidy your Desktop or open an app."'* ]] \
  || fail "lone question mark: $(printf '%s\n' "$out" | tail -n 1)"

# Without a model, a request for the model ends unable with the reason and what to do.
out="$("$harness" run --home "$home" write a poem about the sea)"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$receipt" == *'"outcome":"unable"'* && "$receipt" == *'"answer":"Apple Intelligence isn’t available right now.'* \
   && "$receipt" == *'"modelCalls":0'* ]] || fail "absent model: $receipt"

# With a scripted model, the poem streams in and the call is counted.
cat > "$home/script.json" <<'EOF'
{"answers": [{"pieces": ["waves fold ", "into foam.\n\nThe tide turns."]}]}
EOF
out="$("$harness" run --home "$home" --model-script "$home/script.json" --approve yes write a poem about the sea)"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$receipt" == *'"answer":"Waves fold into foam.\n\nThe tide turns."'* && "$receipt" == *'"modelCalls":1'* \
   && "$receipt" == *'"outcome":"answered"'* ]] || fail "scripted model: $receipt"
[[ "$out" == *'"kind":{"modelCallStarted"'* ]] || fail "scripted model: no modelCallStarted event"

# A request longer than the model's context can carry is refused before any
# model call (the scripted model takes 4096 tokens, so 1842 characters).
long="write a poem about the sea$(printf ' and the sea%.0s' $(seq 1 2000))"
out="$("$harness" run --home "$home" --model-script "$home/script.json" --approve yes "$long")"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$receipt" == *'"answer":"This request is too long for the on-device model: it has 24026 characters, and the model can take 1842.'* \
   && "$receipt" == *'"outcome":"unable"'* && "$receipt" == *'"modelCalls":0'* ]] || fail "long request: $receipt"
[[ "$out" != *'"kind":{"modelCallStarted"'* ]] || fail "long request: the model was called"

# A run of an earlier launch is put back from its journal once.
run="0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"
mkdir -p "$home/.ostrin/Undo"
echo made > "$home/Desktop/made.txt"
printf '[{"remove":{"path":"%s"}}]' "$home/Desktop/made.txt" > "$home/.ostrin/Undo/$run.json"
out="$("$harness" undo --home "$home" "$run")"; status=$?
[[ $status -eq 0 && "$out" == '{"restored":[{'*"$home/Desktop/made.txt"* ]] || fail "undo: exit $status, $out"
[[ ! -e "$home/Desktop/made.txt" && ! -e "$home/.ostrin/Undo/$run.json" ]] || fail "undo: the file or the journal is still there"
# Its journal went with it, so a later launch has no record of it left.
out="$("$harness" undo --home "$home" "$run")"; status=$?
[[ $status -eq 1 && "$out" == "Ostrin has no record of what that run changed, so nothing was put back." ]] \
  || fail "second undo: exit $status, $out"

# A whole run that changes a file: the model plans one step, the run asks
# first, and a yes carries it out; the run is then put back from its journal.
echo report > "$home/Desktop/report.pdf"
cat > "$home/plan.json" <<'EOF'
{"byPurpose": {
  "route": [{"value": {"intent": "organize_files"}}],
  "plan": [{"value": {"approach": "Trash the report.", "calls": 1, "steps": ["trash_items"]}}],
  "bind trash_items": [{"value": {"needed": "yes, still needed", "paths": ["~/Desktop/report.pdf"]}}]}}
EOF
out="$("$harness" run --home "$home" --model-script "$home/plan.json" --approve no delete report.pdf from the desktop)"
[[ "$(printf '%s\n' "$out" | tail -n 1)" == *'"outcome":"declined"'* && -e "$home/Desktop/report.pdf" ]] \
  || fail "declined run: $(printf '%s\n' "$out" | tail -n 1)"
[[ "$out" == *'"approvalResolved":{"granted":false'* ]] || fail "declined run: no approvalResolved false"
out="$("$harness" run --home "$home" --model-script "$home/plan.json" --approve yes delete report.pdf from the desktop)"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$receipt" == *'"outcome":"completed"'* && "$receipt" == *'"undoable":true'* && ! -e "$home/Desktop/report.pdf" ]] \
  || fail "approved run: $receipt"
run="$(printf '%s\n' "$out" | head -n 1 | sed -n 's/.*"run":"\([0-9A-F-]*\)".*/\1/p')"
[[ "$(stat -c %a "$home/.ostrin/Undo/$run.json" 2>/dev/null)" == 600 ]] || fail "approved run: journal not owner-only"
out="$("$harness" undo --home "$home" "$run")"; status=$?
[[ $status -eq 0 && "$out" == *'"summary":"Put report.pdf back in Desktop"'* && -e "$home/Desktop/report.pdf" ]] \
  || fail "undo of the approved run: exit $status, $out"

# The same run over a home named relative to the working folder, with the
# person's own Trash: the item lies in $XDG_DATA_HOME/Trash with its record
# of where it came from, and the undo of that run brings it back from there.
export XDG_DATA_HOME="$home/data"
out="$(cd "$home/.." && "$harness" run --home "$(basename "$home")" --trash system --model-script "$home/plan.json" \
         --approve yes delete report.pdf from the desktop)"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$receipt" == *'"outcome":"completed"'* && ! -e "$home/Desktop/report.pdf" \
   && -e "$XDG_DATA_HOME/Trash/files/report.pdf" ]] || fail "relative home, system trash: $receipt"
grep -qx "Path=$home/Desktop/report.pdf" "$XDG_DATA_HOME/Trash/info/report.pdf.trashinfo" \
  || fail "system trash: no record of where report.pdf came from"
run="$(printf '%s\n' "$out" | head -n 1 | sed -n 's/.*"run":"\([0-9A-F-]*\)".*/\1/p')"
out="$(cd "$home" && "$harness" undo --home . --trash system "$run")"; status=$?
[[ $status -eq 0 && -e "$home/Desktop/report.pdf" && ! -e "$XDG_DATA_HOME/Trash/info/report.pdf.trashinfo" ]] \
  || fail "undo from the system trash: exit $status, $out"

# Every file tool of the catalog is offered: a rename the model plans is
# carried out. Roots name the allowed folders as tool's do.
mkdir -p "$home/Other"
echo notes > "$home/Other/notes.txt"
cat > "$home/rename.json" <<'EOF'
{"byPurpose": {
  "route": [{"value": {"intent": "organize_files"}}],
  "plan": [{"value": {"approach": "Rename the notes.", "calls": 1, "steps": ["rename_item"]}}],
  "bind rename_item": [{"value": {"needed": "yes, still needed", "path": "Other/notes.txt", "new_name": "minutes.txt"}}]}}
EOF
out="$("$harness" run --home "$home" --roots Other --model-script "$home/rename.json" --approve yes \
         rename notes.txt in Other to minutes.txt)"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$receipt" == *'"outcome":"completed"'* && -e "$home/Other/minutes.txt" && ! -e "$home/Other/notes.txt" ]] \
  || fail "rename in a given root: $receipt"

# A model server on this machine, given by its address: the poem comes
# from it, streamed.
coproc SERVER { "$model_server" "waves fold " "into foam."; }
# Bash unsets SERVER_PID once the server has ended, which it may do before
# the wait below.
server_pid=$SERVER_PID
read -r address <&"${SERVER[0]}"
out="$("$harness" run --home "$home" --model-server "$address" write a poem about the sea)"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$receipt" == *'"answer":"Waves fold into foam."'* && "$receipt" == *'"modelCalls":1'* ]] \
  || fail "model server: $receipt"
exec {SERVER[1]}>&-
wait "$server_pid"

# Options that cannot work are refused with a sentence, before anything runs.
for args in "--home $home/missing hello" "--home $home/Desktop/report.pdf hello" "--home $home --trash bin hello" \
            "--home $home --model-server example.com:80 hello" \
            "--home $home --model-server 127.0.0.1:8080 --model-script $home/plan.json hello"; do
  # shellcheck disable=SC2086
  err="$("$harness" run $args 2>&1 >/dev/null)"; status=$?
  [[ $status -eq 2 && "$err" == "ostrin-dev run: "*. ]] || fail "run $args: exit $status, [$err]"
done
err="$("$harness" undo --home "$home/missing" "$run" 2>&1 >/dev/null)"; status=$?
[[ $status -eq 2 && "$err" == "ostrin-dev undo: --home $home/missing names no folder: it does not exist." ]] \
  || fail "undo in a missing home: exit $status, [$err]"
[[ ! -e "$home/missing" ]] || fail "a missing home was made"

# A run that moved Downloads/a.txt to Documents and then renamed it b.txt,
# after which the person made a new Documents/a.txt: the rename cannot be put
# back, and the move, which builds on it, is left too. The person's new file
# never moves.
run="2A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"
echo original > "$home/Documents/b.txt"
echo new > "$home/Documents/a.txt"
journal="[{\"move\":{\"from\":\"$home/Documents/a.txt\",\"to\":\"$home/Downloads/a.txt\"}},{\"move\":{\"from\":\"$home/Documents/b.txt\",\"to\":\"$home/Documents/a.txt\"}}]"
printf '%s' "$journal" > "$home/.ostrin/Undo/$run.json"
out="$("$harness" undo --home "$home" "$run")"; status=$?
[[ $status -eq 1 && "$out" == *"a.txt was left as it is: a later change to it could not be undone"* ]] \
  || fail "overlapping undo: exit $status, $out"
[[ "$(cat "$home/Documents/a.txt" 2>/dev/null)" == new && "$(cat "$home/Documents/b.txt" 2>/dev/null)" == original \
   && ! -e "$home/Downloads/a.txt" ]] || fail "overlapping undo moved an item that was not the run's"
[[ "$(cat "$home/.ostrin/Undo/$run.json")" == "$journal" ]] || fail "overlapping undo: journal $(cat "$home/.ostrin/Undo/$run.json")"

# While another undo of the run holds its lock, a second one says so and
# touches nothing; once it is let go, the run can be put back.
rm "$home/Documents/a.txt"
out="$(flock "$home/.ostrin/Undo/.$run.lock" "$harness" undo --home "$home" "$run")"; status=$?
[[ $status -eq 1 && "$out" == "Ostrin is already putting this request back. Wait for that to finish." ]] \
  || fail "undo during another: exit $status, $out"
[[ "$(cat "$home/.ostrin/Undo/$run.json")" == "$journal" && -e "$home/Documents/b.txt" ]] \
  || fail "undo during another changed something"
out="$("$harness" undo --home "$home" "$run")"; status=$?
[[ $status -eq 0 && "$(cat "$home/Downloads/a.txt" 2>/dev/null)" == original && ! -e "$home/Documents/b.txt" ]] \
  || fail "undo after the other: exit $status, $out"
[[ ! -e "$home/.ostrin/Undo/$run.json" && ! -e "$home/.ostrin/Undo/.$run.lock" ]] || fail "undo left its journal or lock"

# A run nobody knows: the sentence of why nothing was put back.
out="$("$harness" undo --home "$home" "1A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D")"; status=$?
[[ $status -eq 1 && "$out" == "Ostrin has no record of what that run changed, so nothing was put back." ]] \
  || fail "undo of an unknown run: exit $status, $out"
# Only a run's id names a journal.
"$harness" undo --home "$home" "../../etc/passwd" >/dev/null 2>&1; [[ $? -eq 2 ]] || fail "undo took a path for an id"
"$harness" run "no home" >/dev/null 2>&1; [[ $? -eq 2 ]] || fail "run without --home did not exit 2"

exit $((failures > 0))
