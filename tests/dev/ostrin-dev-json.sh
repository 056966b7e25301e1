#!/usr/bin/env bash
# The harness's json subcommand as checks outside the project use it: the
# document on standard input, jsonText and a newline out, exit 2 with a
# sentence on standard error for anything that is not JSON.
set -uo pipefail
harness="$1"
failures=0

expect() {  # expect <input> <stdout> <exit status>
  local out status
  out="$(printf '%s' "$1" | "$harness" json 2>/tmp/ostrin-dev-json.err.$$)"
  status=$?
  if [[ "$out" != "$2" || $status -ne $3 ]]; then
    echo "input: $1"; echo "  want: [$2] exit $3"; echo "  got:  [$out] exit $status"
    failures=$((failures + 1))
  fi
  if [[ $3 -ne 0 && ! -s /tmp/ostrin-dev-json.err.$$ ]]; then
    echo "input: $1: no error sentence on standard error"; failures=$((failures + 1))
  fi
  rm -f /tmp/ostrin-dev-json.err.$$
}

expect '{"b": 1, "a": [true, 1, "x/y", null, {"e": []}]}' '{"a":[true,1,"x/y",null,{"e":[]}],"b":1}' 0
expect ' 13.0 ' '13' 0
expect '{"a": 1, "a": 2}' '{"a":2}' 0
expect '"\u00e9\/"' '"é/"' 0
expect '2.5e-3' '0.0025' 0
expect '' '' 2
expect '{"a":' '' 2
expect '[1,]' '' 2
expect 'NaN' '' 2
expect '1 2' '' 2
# A document of several blocks of input comes through whole, a two-byte
# character split between two of them included.
big="[$(printf '"\xc3\xa9abcdefgh",%.0s' $(seq 20000))1]"
expect "$big" "$big" 0

# Arguments are refused: the document only comes on standard input.
if echo '{}' | "$harness" json extra >/dev/null 2>&1; then echo "json took an argument"; failures=$((failures + 1)); fi
# An unknown subcommand is a usage error.
"$harness" no-such-thing >/dev/null 2>&1; [[ $? -eq 2 ]] || { echo "unknown subcommand did not exit 2"; failures=$((failures + 1)); }

exit $((failures > 0))
