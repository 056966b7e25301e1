#!/usr/bin/env bash
# ostrin-dev checkup prints the quick and the full check-up of this machine:
# each one's findings and a score whose parts add up, and the full one keeps
# its score in the home folder's history.
set -uo pipefail
harness="$1"
failures=0
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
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
