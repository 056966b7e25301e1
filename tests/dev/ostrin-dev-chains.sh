#!/usr/bin/env bash
# A chained request carried out without any model, as checks outside the
# project run it: on a scratch home, "zip the screenshots on the Desktop,
# then move them to the Trash" is read as two jobs, asked once, done,
# answered, and put back by undo to the exact tree it started from (names,
# sizes and contents).
set -uo pipefail
harness="$1"
failures=0
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Desktop" "$home/Documents" "$home/Downloads"

fail() { echo "$1"; failures=$((failures + 1)); }

# Every file and folder under the home but the support folder and the
# Trash, with its size and the checksum of its contents.
tree() {
  (cd "$home" && find . \( -path ./.ostrin -o -path ./.local \) -prune -o -print | sort | while IFS= read -r item; do
    if [[ -d "$item" ]]; then echo "$item/"; else echo "$item $(stat -c %s "$item") $(sha256sum < "$item" | cut -c1-16)"; fi
  done)
}

printf 'first shot' > "$home/Desktop/Screenshot 2024-05-01 at 10.11.12.png"
printf 'second shot, a little longer' > "$home/Desktop/Screenshot 2024-05-02 at 09.08.07.png"
printf 'kept where it is' > "$home/Desktop/notes.txt"
before="$(tree)"
request="zip the screenshots on the Desktop, then move them to the Trash"

# A no leaves everything as it was.
out="$("$harness" run --home "$home" --approve no "$request")"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$receipt" == *'"outcome":"declined"'* && "$receipt" == *'You said no, so nothing was changed.'* ]] \
  || fail "declined: $receipt"
[[ "$(tree)" == "$before" ]] || fail "declined: the tree changed"

# A yes: read as two jobs, asked once for both, zipped and trashed, with no model call.
out="$("$harness" run --home "$home" --approve yes "$request")"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$receipt" == *'"outcome":"completed"'* && "$receipt" == *'"modelCalls":0'* ]] || fail "approved: $receipt"
[[ "$out" == *'Read as 2 jobs in one: \u201Czip the screenshots on the Desktop\u201D, then \u201Cmove them to the Trash\u201D.'* \
   || "$out" == *'Read as 2 jobs in one: “zip the screenshots on the Desktop”, then “move them to the Trash”.'* ]] \
  || fail "approved: not read as two jobs"
asked="$(printf '%s\n' "$out" | grep -c '"kind":{"approvalRequested"')"
[[ "$asked" -eq 1 ]] || fail "approved: asked $asked times"
[[ "$out" == *'"confirmLabel":"Do All 2"'* ]] || fail "approved: not one approval for both steps"
[[ -f "$home/Desktop/Screenshots.zip" && -f "$home/Desktop/notes.txt" \
   && ! -e "$home/Desktop/Screenshot 2024-05-01 at 10.11.12.png" \
   && ! -e "$home/Desktop/Screenshot 2024-05-02 at 09.08.07.png" ]] || fail "approved: not zipped and trashed"

run="$(printf '%s\n' "$out" | head -n 1 | sed -n 's/.*"run":"\([0-9A-F-]*\)".*/\1/p')"
out="$("$harness" undo --home "$home" "$run")"; status=$?
[[ $status -eq 0 ]] || fail "undo: exit $status, $out"
after="$(tree)"
[[ "$after" == "$before" ]] || fail "undo: the tree is not as it was: $(diff <(echo "$before") <(echo "$after"))"

exit $((failures > 0))
