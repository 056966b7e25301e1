#!/usr/bin/env bash
# The harness's answer subcommand: the answer made by code on one line, the
# offer as JSON on a second, exit 1 and nothing printed when code has none,
# exit 2 with a sentence on standard error for bad options. The clock, zone,
# locale and abilities are fixed so that the answers do not depend on the
# machine.
set -uo pipefail
harness="$1"
failures=0
fixed=(--now 2026-03-05T20:45:00Z --zone America/New_York --locale en_US)
nnbsp=$'\u202F'

expect() {  # expect <stdout> <exit status> <arguments...>
  local want="$1" want_status="$2" out status
  shift 2
  out="$("$harness" answer "$@" 2>/tmp/ostrin-dev-answer.err.$$)"
  status=$?
  if [[ "$out" != "$want" || $status -ne $want_status ]]; then
    echo "arguments: $*"; echo "  want: [$want] exit $want_status"; echo "  got:  [$out] exit $status"
    failures=$((failures + 1))
  fi
  if [[ $want_status -eq 2 && ! -s /tmp/ostrin-dev-answer.err.$$ ]]; then
    echo "arguments: $*: no error sentence on standard error"; failures=$((failures + 1))
  fi
  rm -f /tmp/ostrin-dev-answer.err.$$
}

expect "It's 3:45${nnbsp}PM." 0 "${fixed[@]}" what time is it
expect "It's 5:45${nnbsp}AM in Tokyo, on Friday." 0 "${fixed[@]}" "What time is it in Tokyo?"
expect "It's 15:45." 0 --now 2026-03-05T20:45:00Z --zone America/New_York --locale en_GB what time is it
expect "12 × 7 is 84." 0 "${fixed[@]}" "what's 12 x 7"
expect "1.234,5 + 1 is 1.235,5." 0 "${fixed[@]}" --locale de_DE 1234.5 + 1
expect "" 1 "${fixed[@]}" 5 divided by 0
# A decimal comma, or a point that may group thousands where a comma is the
# decimal mark, gives no answer from code rather than a wrong one.
expect "" 1 "${fixed[@]}" "0,5 + 0,25"
expect "" 1 "${fixed[@]}" "12,34 * 2"
expect "" 1 "${fixed[@]}" --locale de_DE "10.000 / 4"
expect "" 1 "${fixed[@]}" --locale de_DE "0,5 + 0,25"
expect "1,250 + 1 is 1,251." 0 "${fixed[@]}" "1,250 + 1"
expect "" 1 "${fixed[@]}" move the invoices to documents
expect "Hi. What would you like to do? I can open an app." 0 "${fixed[@]}" --abilities apps,zip hey there
expect "I can't set alarms. The Clock app on your Mac does: I can open it for you.
{\"request\":\"open Clock\",\"title\":\"Open Clock\"}" 0 "${fixed[@]}" --abilities apps set an alarm for 7
expect "I can't set alarms. The Clock app on your Mac does." 0 "${fixed[@]}" --abilities "" set an alarm for 7
expect "" 2 "${fixed[@]}"
expect "" 2 --now yesterday what time is it
expect "" 2 --zone
# A zone or locale this computer does not know would quietly read as UTC or
# as no locale at all; it is refused instead.
for bad in "--zone Mars/Olympus" "--zone utc" "--locale xx_YY" "--locale en_XX"; do
  # shellcheck disable=SC2086
  expect "" 2 --now 2026-03-05T20:45:00Z $bad what time is it
done

exit $((failures > 0))
