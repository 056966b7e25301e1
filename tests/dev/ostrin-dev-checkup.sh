#!/usr/bin/env bash
# ostrin-dev checkup prints the quick and the full check-up of this machine:
# each one's findings, a score whose parts add up and its twelve sections, and
# the full one keeps its score in the home folder's history and reads the
# home's own startup items.
set -uo pipefail
harness="$1"
failures=0
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.config/autostart"
printf '[Desktop Entry]\nName=Leftover Helper\nExec=/nonexistent/ostrin-leftover --daemon\n' \
  >"$home/.config/autostart/leftover.desktop"
result="$("$harness" checkup --home "$home")" || { echo "checkup failed"; exit 1; }
check() {  # check <description> <python expression over the result r>
  if ! python3 -c "import json,sys; r=json.load(sys.stdin); sys.exit(0 if ($2) else 1)" <<<"$result"; then
    echo "checkup: $1"
    failures=$((failures + 1))
  fi
}
for kind in quick full; do
  check "$kind has a score within 0 and 100" "0 <= r['$kind']['score']['value'] <= 100"
  check "$kind's score is 100 less its parts" \
    "r['$kind']['score']['value'] == max(0, 100 - sum(p['points'] for p in r['$kind']['score']['parts']))"
  check "$kind's findings have titles" "all(f['title'] for f in r['$kind']['findings'])"
done
check "the full check-up reads the performance area" \
  "any(p['area'] == 'performance' for p in r['full']['score']['parts'])"
areas="['performance', 'memory', 'storage', 'battery', 'energy', 'stability', 'startup', 'security', 'updates', \
'backups', 'network', 'system']"
for kind in quick full; do
  check "$kind has the twelve areas in order" "[s['area'] for s in r['$kind']['sections']] == $areas"
  check "$kind's sections all have verdicts" "all(s['verdict'] for s in r['$kind']['sections'])"
done
section() {  # section <kind> <area>: a python expression for that section
  echo "next(s for s in r['$1']['sections'] if s['area'] == '$2')"
}
check "the quick check-up is still reading the startup items" \
  "$(section quick startup)['verdict'] == 'Reading the background items…'"
check "the full check-up lists the home's own startup item" \
  "any(i['title'] == 'Leftover Helper' and i['detail'].endswith('its program is gone') \
       for i in $(section full startup)['items'])"
check "the startup item left behind is a finding" \
  "any(f['title'] == 'A startup item was left behind' and f['detail'].startswith('Leftover Helper ') \
       for f in r['full']['findings'])"
check "what Linux cannot tell is not readable, never a finding" \
  "$(section full backups)['readings'][0]['value'] == 'Not readable' and \
   not any(f['area'] in ('backups', 'system') for f in r['full']['findings'])"
check "the network area ends with the traffic now" \
  "$(section full network)['readings'][-1]['id'] == 'traffic'"
if ! python3 -c "import json,sys; p=json.load(open(sys.argv[1])); sys.exit(0 if len(p) == 1 else 1)" \
  "$home/.ostrin/Health/checkups.json"; then
  echo "checkup: the full check-up's score was not kept"
  failures=$((failures + 1))
fi
if "$harness" checkup 2>/dev/null; then
  echo "checkup ran without a home"
  failures=$((failures + 1))
fi
exit "$failures"
