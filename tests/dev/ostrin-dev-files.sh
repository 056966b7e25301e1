#!/usr/bin/env bash
# A file request carried out without any model, as checks outside the project
# run it: on a scratch home, "move the PDFs in Downloads to Documents" is
# previewed, asked once, done, answered, and put back by undo to the exact
# tree it started from (names, sizes and contents); questions about files and
# a file named by itself are answered by code.
set -uo pipefail
harness="$1"
failures=0
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Desktop" "$home/Documents" "$home/Downloads"

fail() { echo "$1"; failures=$((failures + 1)); }

# Every file and folder under the home but the support folder, with its size
# and the checksum of its contents.
tree() {
  (cd "$home" && find . -path ./.ostrin -prune -o -print | sort | while IFS= read -r item; do
    if [[ -d "$item" ]]; then echo "$item/"; else echo "$item $(stat -c %s "$item") $(sha256sum < "$item" | cut -c1-16)"; fi
  done)
}

printf 'quarterly figures\n' > "$home/Downloads/report.pdf"
printf 'tax return for 2024, page one\n' > "$home/Downloads/Tax 2024.pdf"
printf 'sea' > "$home/Downloads/holiday.jpg"
printf 'kept where it is' > "$home/Documents/notes.txt"
before="$(tree)"

# A no leaves everything as it was.
out="$("$harness" run --home "$home" --approve no "move the PDFs in Downloads to Documents")"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$receipt" == *'"outcome":"declined"'* && "$receipt" == *'You said no, so nothing was changed.'* ]] \
  || fail "declined: $receipt"
[[ "$(tree)" == "$before" ]] || fail "declined: the tree changed"

# A yes: previewed, asked once, moved, answered, with no model call.
out="$("$harness" run --home "$home" --approve yes "Move the PDFs in  Downloads to documents")"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$receipt" == *'"outcome":"completed"'* && "$receipt" == *'"modelCalls":0'* && "$receipt" == *'"undoable":true'* ]] \
  || fail "approved: $receipt"
# The files are named in the order the search gives them.
[[ "$receipt" == *'"answer":"Moved report.pdf and Tax 2024.pdf to Documents."'* \
   || "$receipt" == *'"answer":"Moved Tax 2024.pdf and report.pdf to Documents."'* ]] || fail "approved: answer in $receipt"
asked="$(printf '%s\n' "$out" | grep -c '"kind":{"approvalRequested"')"
[[ "$asked" -eq 1 ]] || fail "approved: asked $asked times"
[[ -f "$home/Documents/report.pdf" && -f "$home/Documents/Tax 2024.pdf" && -f "$home/Downloads/holiday.jpg" \
   && ! -e "$home/Downloads/report.pdf" && ! -e "$home/Downloads/Tax 2024.pdf" ]] || fail "approved: files not moved"
[[ "$(cat "$home/Documents/Tax 2024.pdf")" == 'tax return for 2024, page one' ]] || fail "approved: contents changed"

run="$(printf '%s\n' "$out" | head -n 1 | sed -n 's/.*"run":"\([0-9A-F-]*\)".*/\1/p')"
out="$("$harness" undo --home "$home" "$run")"; status=$?
[[ $status -eq 0 ]] || fail "undo: exit $status, $out"
after="$(tree)"
[[ "$after" == "$before" ]] || fail "undo: the tree is not as it was: $(diff <(echo "$before") <(echo "$after"))"

# A file already where it is asked to go is left alone, and that is no failure.
out="$("$harness" run --home "$home" --approve yes "move notes.txt to Documents")"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$receipt" == *'"outcome":"answered"'* && "$receipt" == *'"answer":"notes.txt was already in Documents."'* &&
   "$receipt" == *'"modelCalls":0'* ]] \
  || fail "already there: $receipt"
[[ "$(tree)" == "$before" ]] || fail "already there: the tree changed"

# A question about the files is answered by code: no approval, no change, no model call.
out="$("$harness" run --home "$home" --approve no "how many PDFs are in Downloads")"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$receipt" == *'"outcome":"answered"'* && "$receipt" == *'"modelCalls":0'* && "$receipt" == *'"changes":[]'* ]] \
  || fail "how many: $receipt"
[[ "$receipt" == *'"answer":"There are 2 PDFs in Downloads: report.pdf, Tax 2024.pdf."'* \
   || "$receipt" == *'"answer":"There are 2 PDFs in Downloads: Tax 2024.pdf, report.pdf."'* ]] \
  || fail "how many: answer in $receipt"
asked="$(printf '%s\n' "$out" | grep -c '"kind":{"approvalRequested"')"
[[ "$asked" -eq 0 ]] || fail "how many: asked $asked times"
[[ "$(tree)" == "$before" ]] || fail "how many: the tree changed"

# A file's name alone finds that file.
out="$("$harness" run --home "$home" --approve no "tax 2024")"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$receipt" == *'"outcome":"answered"'* && "$receipt" == *'"answer":"Tax 2024.pdf, in Downloads."'* &&
   "$receipt" == *'"modelCalls":0'* ]] || fail "a file's name: $receipt"

exit $((failures > 0))
