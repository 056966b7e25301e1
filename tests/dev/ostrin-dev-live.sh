#!/usr/bin/env bash
# ostrin-dev sandbox prepare makes a folder ready as a sandbox and refuses one
# that may not be a sandbox; ostrin-dev live prints the system the program
# assembles on it, each stage real or absent; ostrin-dev seed-health lays a
# made-up health week into its support folder.
set -uo pipefail
harness="$1"
failures=0
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT
fail() { echo "$1"; failures=$((failures + 1)); }

sandbox="$top/sandbox"
out="$("$harness" sandbox prepare "$sandbox")" || fail "prepare refused a new folder"
for folder in .ostrin .ostrin/Holding Desktop Documents Downloads; do
  [[ -d "$sandbox/$folder" && ! -L "$sandbox/$folder" ]] || fail "prepare did not make $folder"
done
[[ "$(stat -c %a "$sandbox/.ostrin")" == 700 ]] || fail "the support folder is not owner-only"
[[ "$(stat -c %a "$sandbox/.ostrin/egress-ledger.jsonl")" == 600 ]] || fail "the ledger is not owner-only"
[[ "$out" == *'"support":"'"$sandbox"'/.ostrin"'* ]] || fail "prepare did not name the support folder: $out"

# Folders that may not be sandboxes, each refused with its sentence.
mkdir -p "$top/outside" "$top/linked"
ln -s "$top/outside" "$top/linked/Desktop"
for folder in / /etc "$HOME" "$top/linked"; do
  err="$("$harness" sandbox prepare "$folder" 2>&1 >/dev/null)"; status=$?
  [[ $status -eq 2 && "$err" == *" is not a sandbox: "* ]] || fail "prepare $folder: exit $status, $err"
done
[[ ! -e "$top/linked/.ostrin" ]] || fail "a refused folder was written to"
# The run, undo and tool subcommands assemble on their home the same way.
for args in "run --home $top/linked hello" "tool list_folder --home $top/linked" \
            "undo --home $top/linked 00000000-0000-0000-0000-000000000000"; do
  err="$("$harness" $args 2>&1 >/dev/null)"; status=$?
  [[ $status -eq 2 && "$err" == *" is not a sandbox: its Desktop leads to "* ]] || fail "$args: exit $status, $err"
done
[[ ! -e "$top/linked/.ostrin" ]] || fail "a refused home was written to"

live="$("$harness" live --sandbox "$sandbox")" || fail "live failed"
check() {  # check <description> <python expression over the record r>
  python3 -c "import json,sys; r=json.load(sys.stdin); sys.exit(0 if ($2) else 1)" <<<"$live" || fail "live: $1"
}
check "every stage in order" "[s['stage'] for s in r['stages']] == list(range(1, 27))"
check "the ledger is opened" "r['stages'][5]['real']"
check "a sandbox is offline" "not r['isOnline'] and not r['stages'][6]['real']"
check "missing parts are absent" "not any(s['real'] for s in r['stages'][11:16] + r['stages'][22:24])"
check "the made-up Mac stands in for the Mac" "r['stages'][10]['real'] and {'change_setting', 'keep_awake', 'let_mac_sleep', 'screen_act', 'power_mac', 'empty_trash'} <= set(r['tools'])"
check "a sandbox's readings are made up" "r['vitals'] and r['standIns']['vitals'] and r['stages'][20]['real']"
check "the made-up processes of a busy Mac" "r['standIns']['processes'] == 'busy' and {'balance_load', 'quit_idle_apps'} <= set(r['tools'])"
check "the health folder is made ready" "r['stages'][19]['real'] and r['stages'][19]['detail'].endswith('; no sample readings')"
check "a storage overview is given" "r['storage']"
for record in stand-in-mac.json stand-in-processes.json; do
  [[ -s "$sandbox/.ostrin/$record" ]] || fail "live wrote no $record"
done
check "the file tools survive" "{'find_files', 'move_files', 'trash_items'} <= set(r['tools'])"
check "the app tools act on made-up apps" "'open_app' in r['tools'] and r['stages'][16]['detail'].endswith('the made-up apps')"
check "every kept tool has its domain" "sorted(r['tools']) == sorted(r['toolDomains'])"

check "the sources offered without a relay" "r['webSources'] == ['places', 'facts']"

# The load tools run on the sandbox's made-up busy Mac and record what they
# did; given a --processes file, its processes stand in instead.
out="$("$harness" tool balance_load --home "$sandbox")" || fail "balance_load failed on the made-up processes"
[[ "$out" == *'"digest":"Moved 5 background tasks to the efficiency cores.'* ]] || fail "balance_load said: $out"
grep -q '"background ffmpeg 4211"' "$sandbox/.ostrin/stand-in-processes.json" || fail "the move was not recorded"
cat >"$top/processes.json" <<'JSON'
{"readings": [{"processor": 0.3, "memoryUsed": 1000, "memoryTotal": 8000, "pressure": "normal", "processes": []}]}
JSON
other="$top/other-sandbox"
"$harness" sandbox prepare "$other" >/dev/null || fail "prepare refused a second sandbox"
out="$("$harness" tool balance_load --home "$other" --processes "$top/processes.json")" || fail "balance_load --processes failed"
[[ "$out" == *'"changes":[]'* && ! -e "$other/.ostrin/stand-in-processes.json" ]] || fail "--processes did not stand in: $out"

# Given the web settings, the sandbox's web services are built whatever its
# consent file says (each run asks it before anything leaves); assembling
# sends nothing.
cat >"$top/web.json" <<'JSON'
{"site": "https://ostrin.example/", "searchRelay": "https://relay.example/search",
 "encyclopedia": {"wikipedia": "https://encyclopedia.example/w/api.php",
                  "wikidata": "https://data.example/w/api.php",
                  "entityPages": "https://data.example/wiki/", "pictureHosts": ["media.example"]}}
JSON
live="$("$harness" live --sandbox "$sandbox" --web "$top/web.json")" || fail "live --web failed"
check "web services before the person allows the internet" "r['isOnline'] and r['stages'][6]['real']"
printf 'allowed\n' >"$sandbox/.ostrin/web-access"
live="$("$harness" live --sandbox "$sandbox" --web "$top/web.json")" || fail "live --web failed with consent"
check "online with the consent and the settings" "r['isOnline'] and r['searchesTheOpenWeb'] and r['stages'][6]['real']"
check "the web tools survive" "{'web_search', 'read_page', 'look_up'} <= set(r['tools'])"
check "the open web is offered" "r['webSources'] == ['places', 'facts', 'open_web']"
[[ ! -s "$sandbox/.ostrin/egress-ledger.jsonl" ]] || fail "assembling wrote to the ledger"
echo '{"site": 3}' >"$top/bad-web.json"
"$harness" live --sandbox "$sandbox" --web "$top/bad-web.json" 2>/dev/null && fail "live took a site that is no text"
"$harness" live --sandbox "$sandbox" --web "$top/absent.json" 2>/dev/null && fail "live took a missing --web file"

# A made-up health week goes into a sandbox's support folder once, never
# into a home or the person's own data folder.
out="$("$harness" seed-health "$sandbox/.ostrin")" || fail "seed-health refused a sandbox's support folder"
[[ "$out" == *'"seeded":"seeded '"$sandbox"'/.ostrin/Health: a made-up week'* ]] || fail "seed-health said: $out"
[[ -f "$sandbox/.ostrin/Health/record.sqlite" ]] || fail "seed-health wrote no record"
err="$("$harness" seed-health "$sandbox/.ostrin" 2>&1 >/dev/null)"; status=$?
[[ $status -eq 2 && "$err" == *" already holds a record. "* ]] || fail "seed-health twice: exit $status, $err"
for folder in "$HOME" "$HOME/.local/share/Ostrin"; do
  err="$("$harness" seed-health "$folder" 2>&1 >/dev/null)"; status=$?
  [[ $status -eq 2 && "$err" == *" is not a folder for a made-up record: "* ]] || fail "seed-health $folder: exit $status, $err"
done

"$harness" live 2>/dev/null && fail "live ran without a sandbox"
"$harness" live --sandbox "$HOME" 2>/dev/null && fail "live ran on the home folder"
exit "$failures"
