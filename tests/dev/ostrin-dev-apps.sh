#!/usr/bin/env bash
# App requests and app tools through the harness on made-up apps (--apps), so
# they read the same on any machine: the reply of each run, and the tools'
# refusals.
set -uo pipefail
harness="$1"
failures=0
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Desktop" "$home/Documents" "$home/Downloads"
printf 'echo hi' > "$home/Downloads/install.sh"
printf 'x' > "$home/Downloads/data.xyz"
printf 'x' > "$home/Documents/report.pdf"
cat > "$home/apps.json" <<'JSON'
[{"name": "Safari", "running": true, "front": true},
 {"name": "Mail", "running": true},
 {"name": "Pages"},
 {"name": "Microsoft Word", "running": true},
 {"name": "Microsoft Excel", "running": true},
 {"name": "Files", "id": "org.gnome.Nautilus.desktop", "system": true, "running": true},
 {"name": "Text Editor", "system": true, "opens": ["txt"]},
 {"name": "Numbers", "running": true, "staysOpen": true}]
JSON

reply() {  # reply <want> <approve> <words...>: the receipt's answer of one run
  local want="$1" approve="$2" got
  shift 2
  got="$("$harness" run --home "$home" --apps "$home/apps.json" --approve "$approve" "$@" | tail -n 1 |
         sed -E 's/.*"answer":"([^"]*)".*/\1/')"
  if [[ "$got" != "$want" ]]; then
    echo "run $*"; echo "  want: [$want]"; echo "  got:  [$got]"
    failures=$((failures + 1))
  fi
}

reply "Quit Safari, Microsoft Word and Microsoft Excel. Numbers is still open: it's probably asking about unsaved work." \
  yes quit everything except mail
reply "Quit Safari, Microsoft Word and Microsoft Excel. Numbers is still open: it's probably asking about unsaved work." \
  yes quit everything but keep Mail open
reply "Opened Pages. Brought Safari to the front." no open Pages and Safari
reply "Which one: Microsoft Word or Microsoft Excel?" no quit microsoft
reply "You said no, so nothing was changed." no quit Safari
reply "Pages isn't open." no quit pages
reply "Numbers was asked to quit but is still open. It is probably asking the user about unsaved changes. Tell the user; do not try again." yes quit numbers
reply "6 apps are open: Files, Mail, Microsoft Excel, Microsoft Word, Numbers and Safari. Safari is in front." no \
  which apps are open
reply "You have 8 apps. You added Mail, Microsoft Excel, Microsoft Word, Numbers, Pages and Safari, and 2 came with macOS." no \
  what apps do I have

out="$("$harness" tool open_file_with_app --home "$home" --apps "$home/apps.json" --args '{"path":"Downloads/install.sh"}')"
[[ $? -eq 1 && "$out" == *'"kind":"refused"'*'is a program or a script'* ]] || {
  echo "a script was not refused: $out"; failures=$((failures + 1)); }
out="$("$harness" tool open_file_with_app --home "$home" --apps "$home/apps.json" --args '{"path":"Downloads/data.xyz"}')"
[[ $? -eq 1 && "$out" == *'No app on this Mac opens .xyz files yet'* ]] || {
  echo "a file no app opens: $out"; failures=$((failures + 1)); }
printf 'not json' > "$home/bad.json"
"$harness" tool list_running_apps --home "$home" --apps "$home/bad.json" >/dev/null 2>&1
[[ $? -eq 2 ]] || { echo "a bad --apps file was not refused"; failures=$((failures + 1)); }

exit $((failures > 0))
