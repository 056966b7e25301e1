#!/usr/bin/env bash
# ostrin-dev vitals prints one complete reading of this machine as one JSON
# document: every processor of /proc/stat with its kind, memory, the disk,
# power, and the processes it swept.
set -uo pipefail
harness="$1"
failures=0
reading="$("$harness" vitals)" || { echo "vitals failed"; exit 1; }
check() {  # check <description> <python expression over the reading r>
  if ! python3 -c "import json,sys; r=json.load(sys.stdin); sys.exit(0 if ($2) else 1)" <<<"$reading"; then
    echo "vitals: $1"
    failures=$((failures + 1))
  fi
}
online="$(grep -c '^cpu[0-9]' /proc/stat)"
check "one figure for each online processor" "len(r['cpu']['perCore']) == $online and len(r['cpu']['kinds']) == $online"
check "shares are fractions" "0 <= r['cpu']['total'] <= 1 and all(0 <= c <= 1 for c in r['cpu']['perCore'])"
check "memory is read" "r['memory']['totalBytes'] > 0 and r['memory']['usedBytes'] <= r['memory']['totalBytes']"
check "the disk is read" "0 < r['disk']['totalBytes'] and r['disk']['availableBytes'] <= r['disk']['totalBytes']"
check "uptime is read" "r['uptimeSeconds'] > 0"
check "processes were swept" "0 < len(r['heaviestProcesses']) <= 12 and len(r['topProcesses']) <= 12"
if "$harness" vitals extra 2>/dev/null; then
  echo "vitals took an argument"
  failures=$((failures + 1))
fi
exit "$failures"
