#!/usr/bin/env bash
# The harness's read subcommand: the tasks a file request reads into as JSON,
# or what is missing with exit 1, and exit 2 with a sentence for bad options.
# HOME is a small made-up home so that the places and names the words may mean
# do not depend on the machine.
set -uo pipefail
harness="$1"
failures=0
HOME="$(mktemp -d)"
export HOME
trap 'rm -rf "$HOME"' EXIT
mkdir -p "$HOME/Desktop" "$HOME/Documents" "$HOME/Downloads"
touch "$HOME/Documents/Tax Return 2023.pdf"
fixed=(--now 2026-03-05T20:45:00Z --zone UTC)

run() {  # run <exit status> <arguments...>: sets out, and counts a wrong status
  local want_status="$1" status
  shift
  out="$("$harness" read "$@" 2>/tmp/ostrin-dev-read.err.$$)"
  status=$?
  if [[ $status -ne $want_status ]]; then
    echo "arguments: $*: exit $status, want $want_status; printed [$out]"; failures=$((failures + 1))
  fi
  if [[ $want_status -eq 2 && ! -s /tmp/ostrin-dev-read.err.$$ ]]; then
    echo "arguments: $*: no error sentence on standard error"; failures=$((failures + 1))
  fi
  rm -f /tmp/ostrin-dev-read.err.$$
}

holds() {  # holds <fragment>...: the last output holds every fragment
  for fragment in "$@"; do
    if [[ "$out" != *"$fragment"* ]]; then
      echo "output [$out] lacks [$fragment]"; failures=$((failures + 1))
    fi
  done
}

is() {  # is <text>: the last output is exactly the text
  if [[ "$out" != "$1" ]]; then
    echo "output [$out], want [$1]"; failures=$((failures + 1))
  fi
}

# Capitals, extra spaces and a typo the word mending repairs read the same.
for request in "Move the PDFs in Downloads to Documents" "  move   the pdfs in downloads to documents " \
  "mvoe the PDFs in Downloads to Documents"; do
  run 0 "${fixed[@]}" "$request"
  holds '[{"act":"move",' "\"destination\":{\"folder\":{\"_0\":\"$HOME/Documents\"}}" '"kinds":["pdf"]' \
    "\"places\":[\"$HOME/Downloads\"]"
done
run 0 "${fixed[@]}" "move the PDFs in Downloads to Documents and trash the screenshots"
holds '"act":"move"' '"act":"set_aside"'
# A file name with spaces is one of the items in the home folder.
run 0 "${fixed[@]}" 'move "Tax Return 2023.pdf" to Downloads'
holds '"exactNames":["Tax Return 2023.pdf"]'
run 0 "${fixed[@]}" "rename report.pdf to Final Report 2024"
holds '"newName":"Final Report 2024"'
# "from today" is the day of --now in --zone.
run 0 "${fixed[@]}" "trash the screenshots from today"
holds '"since":"2026-03-05T00:00:00Z"'

run 1 "${fixed[@]}" "move the PDFs"
is '{"question":"where the files should go"}'
run 1 "${fixed[@]}" "move the PDFs to Documents sorted nicely"
is '{"open":{"tail":{"clause":0,"text":"sorted nicely"}},"question":"what “sorted nicely” means"}'
run 1 "${fixed[@]}" "hello there"
is '{"question":"what to do"}'

run 2 --now yesterday "move the PDFs to Documents"
run 2 --zone Nowhere/Town "move the PDFs to Documents"
run 2 "${fixed[@]}"

if [[ $failures -ne 0 ]]; then
  echo "$failures check(s) failed"
  exit 1
fi
