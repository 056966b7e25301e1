#!/usr/bin/env bash
# The file chores carried out without any model, as checks outside the
# project run them: on a scratch home each chore is asked once, done,
# answered, and put back by undo to the exact tree it started from (names,
# sizes and contents).
set -uo pipefail
harness="$1"
failures=0
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Desktop" "$home/Documents" "$home/Downloads"

fail() { echo "$1"; failures=$((failures + 1)); }

# Every file, folder and link under the home but the support folder, with its
# size and the checksum of its contents, or the link's target.
tree() {
  (cd "$home" && find . -path ./.ostrin -prune -o -print | sort | while IFS= read -r item; do
    if [[ -L "$item" ]]; then echo "$item -> $(readlink "$item")"
    elif [[ -d "$item" ]]; then echo "$item/"
    else echo "$item $(stat -c %s "$item") $(sha256sum < "$item" | cut -c1-16)"; fi
  done)
}

# The tree the home would have after the shell commands, done on a copy.
expected_tree() {
  local copy saved="$home"
  copy="$(mktemp -d)"
  cp -a "$home/." "$copy/"
  (cd "$copy" && bash -c "$1") || fail "expected tree: $1"
  home="$copy"; tree; home="$saved"
  rm -rf "$copy"
}

# chore NAME WORDS EXPECTED-ANSWER EXPECTED-TREE: runs the words with a yes,
# checks the answer, the one question and the tree, then undoes the run and
# checks that the tree is as it was.
chore() {
  local name="$1" words="$2" answer="$3" expected="$4"
  local before out receipt asked run status after
  before="$(tree)"
  out="$("$harness" run --home "$home" --approve yes "$words")"
  receipt="$(printf '%s\n' "$out" | tail -n 1)"
  [[ "$receipt" == *'"outcome":"completed"'* && "$receipt" == *'"modelCalls":0'* && "$receipt" == *'"undoable":true'* ]] \
    || fail "$name: $receipt"
  [[ "$receipt" == *"\"answer\":\"$answer\""* ]] || fail "$name: answer in $receipt"
  asked="$(printf '%s\n' "$out" | grep -c '"kind":{"approvalRequested"')"
  [[ "$asked" -le 1 ]] || fail "$name: asked $asked times"
  [[ "$(tree)" == "$expected" ]] || fail "$name: the tree after is not as expected: $(diff <(echo "$expected") <(tree))"
  run="$(printf '%s\n' "$out" | head -n 1 | sed -n 's/.*"run":"\([0-9A-F-]*\)".*/\1/p')"
  out="$("$harness" undo --home "$home" "$run")"; status=$?
  [[ $status -eq 0 ]] || fail "$name: undo exit $status, $out"
  after="$(tree)"
  [[ "$after" == "$before" ]] || fail "$name: undo left the tree changed: $(diff <(echo "$before") <(echo "$after"))"
}

printf 'png bytes' > "$home/Desktop/photo.PNG"
printf 'quarterly figures\n' > "$home/Desktop/report.pdf"
printf 'shot' > "$home/Desktop/Screenshot 2024-03-05 at 10.00.00.png"
printf 'shot two!' > "$home/Desktop/Screenshot from 2024-04-20 09-15-00.png"
printf '?' > "$home/Desktop/odd.xyz"
printf 'hidden' > "$home/Desktop/.hidden.png"
mkdir -p "$home/Desktop/Projects"
printf 'inside' > "$home/Desktop/Projects/plan.md"

chore "tidy" "tidy my desktop" \
  "Put away: 2 screenshots to Screenshots, one image to Images and one document to Documents. odd.xyz stays where it is: Ostrin has no folder for its kind. Nothing was deleted, and Undo puts every file back." \
  "$(expected_tree 'mkdir Desktop/Screenshots Desktop/Images Desktop/Documents &&
     mv "Desktop/Screenshot 2024-03-05 at 10.00.00.png" "Desktop/Screenshot from 2024-04-20 09-15-00.png" Desktop/Screenshots &&
     mv Desktop/photo.PNG Desktop/Images && mv Desktop/report.pdf Desktop/Documents')"

chore "monthly screenshot folders" "Sort the screenshots on my Desktop into monthly folders" \
  "Sorted 2 screenshots in Desktop into 2 monthly folders, in Screenshots. Undo puts every one back." \
  "$(expected_tree 'mkdir -p "Desktop/Screenshots/2024-03 March" "Desktop/Screenshots/2024-04 April" &&
     mv "Desktop/Screenshot 2024-03-05 at 10.00.00.png" "Desktop/Screenshots/2024-03 March" &&
     mv "Desktop/Screenshot from 2024-04-20 09-15-00.png" "Desktop/Screenshots/2024-04 April"')"

printf 'first' > "$home/Documents/a.pdf"
printf 'second one' > "$home/Documents/b.pdf"
printf 'third' > "$home/Documents/2024 c.pdf"
chore "batch rename" "rename the PDFs in Documents so they start with 2024" \
  "Renamed 2 files so each name starts with “2024”. Undo puts the names back." \
  "$(expected_tree 'mv Documents/a.pdf "Documents/2024 a.pdf" && mv Documents/b.pdf "Documents/2024 b.pdf"')"

mkdir -p "$home/Downloads/Taxes/2023"
printf 'tax return' > "$home/Downloads/Taxes/return.pdf"
printf 'old return' > "$home/Downloads/Taxes/2023/old.pdf"
ln -s return.pdf "$home/Downloads/Taxes/latest.pdf"
before="$(tree)"
out="$("$harness" run --home "$home" --approve yes "zip the Taxes folder")"
receipt="$(printf '%s\n' "$out" | tail -n 1)"
[[ "$receipt" == *'"outcome":"completed"'* && "$receipt" == *'"modelCalls":0'* && "$receipt" == *'"undoable":true'* &&
   "$receipt" == *'"answer":"Made Downloads/Taxes.zip from the Taxes folder, which stays as it was. Undo takes the ZIP away."'* ]] \
  || fail "zip: $receipt"
[[ "$(head -c 2 "$home/Downloads/Taxes.zip")" == "PK" ]] || fail "zip: no archive"
[[ "$(tree | grep -v '^./Downloads/Taxes.zip ')" == "$before" ]] || fail "zip: the zipped items changed"
run="$(printf '%s\n' "$out" | head -n 1 | sed -n 's/.*"run":"\([0-9A-F-]*\)".*/\1/p')"
out="$("$harness" undo --home "$home" "$run")" || fail "zip: undo failed: $out"
[[ "$(tree)" == "$before" ]] || fail "zip: undo left the tree changed: $(diff <(echo "$before") <(tree))"

exit $((failures > 0))
