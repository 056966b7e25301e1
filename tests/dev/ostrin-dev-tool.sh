#!/usr/bin/env bash
# The harness's tool subcommand as checks outside the project use it: one tool
# of the catalog run in the scope of a made-up home folder, its result printed
# as JSON and exit 0, or its failure as JSON and exit 1; usage errors exit 2.
set -uo pipefail
harness="$1"
failures=0
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export TZ=UTC
# No desktop session: nothing can be shown.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus"

mkdir -p "$home/Documents/Projects" "$home/Desktop" "$home/Downloads" "$home/Other"
printf 'hello there' > "$home/Documents/notes.txt"
printf '# plan\nq3 numbers' > "$home/Documents/Projects/plan.md"
printf 'secret' > "$home/Other/secret.txt"
touch -d '2026-10-01 12:00:00 UTC' "$home/Documents/notes.txt" "$home/Documents/Projects/plan.md" \
  "$home/Documents/Projects"

expect() {  # expect <exit status> <stdout, with every change id as ID> <arguments...>
  local status="$1" want="$2" out got
  shift 2
  out="$("$harness" tool "$@" 2>/dev/null | sed -E 's/"id":"[0-9A-F-]{36}"/"id":"ID"/g')"
  got=$?
  if [[ "$out" != "$want" || $got -ne $status ]]; then
    echo "tool $*"; echo "  want: [$want] exit $status"; echo "  got:  [$out] exit $got"
    failures=$((failures + 1))
  fi
}

expect 0 '{"changes":[],"count":2,"data":{"bytes":11,"files":1,"folders":1,"items":[{"bytes":0,"changed":1790856000,"folder":true,"name":"Projects","path":"'"$home"'/Documents/Projects","shown":"Documents/Projects"},{"bytes":11,"changed":1790856000,"folder":false,"name":"notes.txt","path":"'"$home"'/Documents/notes.txt","shown":"Documents/notes.txt"}],"total":2},"detail":"Documents/Projects/ — folder, changed 2026-10-01\nDocuments/notes.txt — 11 bytes, changed 2026-10-01","digest":"Documents holds 2 items: 1 file (11 bytes in all) and 1 folder.","rich":{"files":{"_0":{"files":[{"isFolder":true,"modified":"2026-10-01T12:00:00Z","path":"'"$home"'/Documents/Projects"},{"bytes":11,"isFolder":false,"modified":"2026-10-01T12:00:00Z","path":"'"$home"'/Documents/notes.txt"}],"total":2}}},"undo":[]}' \
  list_folder --home "$home" --args '{"folder":"Documents"}'
expect 0 '{"changes":[],"count":null,"data":{"characters":17,"charactersExact":true,"charactersShown":17,"cut":false,"kind":"Markdown","path":"'"$home"'/Documents/Projects/plan.md","shown":"Documents/Projects/plan.md"},"detail":"# plan\nq3 numbers","digest":"Read Documents/Projects/plan.md: Markdown, 17 characters.","rich":null,"undo":[]}' \
  read_file --home "$home" --args '{"path":"plan.md"}'
expect 0 '{"changes":[],"count":1,"data":{"bytes":17,"complete":true,"items":[{"bytes":17,"changed":1790856000,"folder":false,"match":"text","name":"plan.md","path":"'"$home"'/Documents/Projects/plan.md","shown":"Documents/Projects/plan.md"}],"source":"disk","total":1},"detail":"Documents/Projects/plan.md — 17 bytes, changed 2026-10-01, the words are in its text","digest":"Found 1 item matching \"q3\" in Desktop, Documents and Downloads, 17 bytes in all.","rich":{"files":{"_0":{"files":[{"bytes":17,"isFolder":false,"modified":"2026-10-01T12:00:00Z","path":"'"$home"'/Documents/Projects/plan.md"}],"total":1}}},"undo":[]}' \
  find_files --home "$home" --args '{"words":"q3"}'
# Roots given by the caller: Other is allowed, Documents no longer is.
expect 0 '{"changes":[],"count":null,"data":{"characters":6,"charactersExact":true,"charactersShown":6,"cut":false,"kind":"plain text","path":"'"$home"'/Other/secret.txt","shown":"Other/secret.txt"},"detail":"secret","digest":"Read Other/secret.txt: plain text, 6 characters.","rich":null,"undo":[]}' \
  read_file --home "$home" --roots Other --args '{"path":"Other/secret.txt"}'
expect 1 '{"kind":"refused","message":"Documents/notes.txt is outside the allowed folders. Ostrin works inside Other only. Use a path inside one of them."}' \
  read_file --home "$home" --roots Other --args '{"path":"Documents/notes.txt"}'
expect 1 '{"kind":"unavailable","message":"Could not show Documents/notes.txt: no file manager answered on this computer (there is no desktop session), so nothing was shown. Tell the user where it is instead: Documents/notes.txt."}' \
  reveal_in_finder --home "$home" --args '{"path":"Documents/notes.txt"}'
expect 1 '{"kind":"invalid","message":"find_files needs something to look for: give words, kind, changed or larger_than_mb. To see everything in one folder, use list_folder."}' \
  find_files --home "$home"

# A home named relative to the working folder is read against it.
out="$(cd "$home/Documents" && "$harness" tool read_file --home .. --args '{"path":"plan.md"}' 2>&1)"
[[ "$out" == *'"path":"'"$home"'/Documents/Projects/plan.md"'* ]] \
  || { echo "relative home: $out"; failures=$((failures + 1)); }

# Trashed items go to the support folder's stand-in, or with --trash system
# to the person's Trash in $XDG_DATA_HOME with the record other programs read.
export XDG_DATA_HOME="$home/.data"
printf 'old' > "$home/Desktop/old.txt"
printf 'older' > "$home/Desktop/older.txt"
expect 0 '{"changes":[{"bytes":3,"id":"ID","kind":"trashed","path":"'"$home"'/Desktop/old.txt","summary":"Moved old.txt from Desktop to the Trash"}],"count":null,"data":null,"detail":null,"digest":"Moved old.txt to the Trash. Undo puts it back.","rich":null,"undo":[{"untrash":{"original":"'"$home"'/Desktop/old.txt","trashed":"'"$home"'/.ostrin/Holding/Trash/old.txt"}}]}' \
  trash_items --home "$home" --args '{"paths":["Desktop/old.txt"]}'
expect 0 '{"changes":[{"bytes":5,"id":"ID","kind":"trashed","path":"'"$home"'/Desktop/older.txt","summary":"Moved older.txt from Desktop to the Trash"}],"count":null,"data":null,"detail":null,"digest":"Moved older.txt to the Trash. Undo puts it back.","rich":null,"undo":[{"untrash":{"original":"'"$home"'/Desktop/older.txt","trashed":"'"$home"'/.data/Trash/files/older.txt"}}]}' \
  trash_items --home "$home" --trash system --args '{"paths":["Desktop/older.txt"]}'
grep -qx "Path=$home/Desktop/older.txt" "$XDG_DATA_HOME/Trash/info/older.txt.trashinfo" \
  || { echo "system trash: no record of older.txt"; failures=$((failures + 1)); }

# Names that are not valid text: counted and said, never shown; zipped byte
# for byte. A FIFO is named as left out, and alone it makes no archive.
mkdir -p "$home/Documents/Odd" "$home/Documents/Pipes"
printf 'ok' > "$home/Documents/Odd/ok.txt"
printf 'latin' > "$home/Documents/Odd/caf"$'\xe9'".txt"
mkfifo "$home/Documents/Pipes/pipe"
out="$("$harness" tool list_folder --home "$home" --args '{"folder":"Documents/Odd"}' 2>&1)"
[[ "$out" == *'"digest":"Documents/Odd holds 2 items: 2 files (7 bytes in all) and 0 folders. 1 item with a name that is not valid text is not shown."'* ]] \
  || { echo "list_folder of odd names: $out"; failures=$((failures + 1)); }
out="$("$harness" tool make_zip --home "$home" --args '{"paths":["Documents/Odd"],"path":"Documents/Odd.zip"}' 2>&1)"
[[ $? -eq 0 && "$out" == *'"digest":"Made Documents/Odd.zip from Odd."'* ]] \
  || { echo "make_zip of odd names: $out"; failures=$((failures + 1)); }
# The name's own bytes are in the archive, as stored.
LC_ALL=C grep -qaF "Odd/caf"$'\xe9'".txt" "$home/Documents/Odd.zip" \
  || { echo "make_zip: the odd name was not kept byte for byte"; failures=$((failures + 1)); }
expect 1 '{"kind":"precondition","message":"There is nothing to zip, so no archive was made. 1 item was left out because it is not a file, a folder or a link: Documents/Pipes/pipe."}' \
  make_zip --home "$home" --args '{"paths":["Documents/Pipes/pipe"],"path":"Documents/Pipe.zip"}'
[[ ! -e "$home/Documents/Pipe.zip" ]] || { echo "make_zip of a FIFO made an archive"; failures=$((failures + 1)); }

# The Mac tools act on the sandbox's made-up Mac, which writes its state to
# the support folder: a change is read back and says what it was before; a
# screen act is remembered, never done to this computer.
out="$("$harness" tool change_setting --home "$home" --args '{"setting":"volume","value":"30"}' 2>/dev/null)"
[[ $? -eq 0 && "$out" == *'"digest":"The volume is at 30% now. It was 50%."'* ]] \
  || { echo "change_setting on the made-up Mac: $out"; failures=$((failures + 1)); }
grep -q '"volume=30"' "$home/.ostrin/stand-in-mac.json" \
  || { echo "the made-up Mac did not keep the volume change"; failures=$((failures + 1)); }
out="$("$harness" tool screen_act --home "$home" --args '{"act":"restart"}' 2>/dev/null)"
[[ $? -eq 1 && "$out" == *'restart is not something this tool does.'* ]] \
  || { echo "screen_act took a power act: $out"; failures=$((failures + 1)); }

# Usage errors: no such tool, no home, a home that is not a folder, a trash
# it does not know, arguments that are not a JSON object.
for args in "no_such_tool --home $home" "list_folder" "list_folder --home relative/path" \
            "list_folder --home $home/missing" "list_folder --home $home/Documents/notes.txt" \
            "list_folder --home $home --trash bin" \
            "list_folder --home $home --args [1]" "list_folder --home $home --args {" "list_folder --home $home --what x"; do
  # shellcheck disable=SC2086
  "$harness" tool $args >/dev/null 2>&1
  [[ $? -eq 2 ]] || { echo "tool $args did not exit 2"; failures=$((failures + 1)); }
done

exit $((failures > 0))
