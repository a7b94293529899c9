#!/usr/bin/env bash
# The programs as built and linked (not the test build's in-memory runs) write, on every example deck,
# the reviewed print, punch and check files; only the date and time of the run in the headers differ.
#   built_programs_golden.sh FLOODRUN DECKCHECK EXAMPLES_DIR GOLDEN_DIR
set -euo pipefail
abs() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
floodrun=$(abs "$1") deckcheck=$(abs "$2") examples=$(abs "$3") golden=$(abs "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# The headers carry the run's date and time: give them those of the reviewed files.
stamp() { sed -E 's/XEQ [0-9]{2}-[0-9]{2}-[0-9]{2}  [0-9]{2}:[0-9]{2}/XEQ 12-23-26  10:30/' "$1"; }
failed=0
for deck in watershed edits mistakes; do
  cp "$examples/$deck.dat" .
  "$floodrun" "$deck.dat" "$deck.out" "$deck.pun" </dev/null >/dev/null 2>&1 || true
  "$deckcheck" "$deck.dat" "$deck.chk" </dev/null >/dev/null 2>&1 || true
  for kind in out pun chk; do
    if ! cmp -s <(stamp "$deck.$kind") "$golden/$deck.$kind"; then
      echo "$deck.$kind differs from the reviewed file:"
      diff <(stamp "$deck.$kind") "$golden/$deck.$kind" | head -20
      failed=1
    fi
  done
done
exit "$failed"
