#!/usr/bin/env bash
# The GNU parallel recipe of the scaling guide, run on this machine (the sshlogin ":" is the local
# one): decks split into shards of equal counts, one floodrun-batch per shard, the tables merged by
# concatenation; the merged batch.csv and peaks.csv must equal those of one floodrun-batch over all.
#   parallel_recipe_test.sh FLOODRUN_BATCH EXAMPLE_DECK MAKE_DECKS
set -euo pipefail
batch=$(realpath "$1") example=$(realpath "$2") make_decks=$(realpath "$3")
if ! command -v parallel >/dev/null 2>&1; then
  echo "GNU parallel is not installed (tools/install-deps installs it)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
python3 "$make_decks" "$example" decks 60
mv decks/list.txt decks.txt

# One machine.
"$batch" --quiet --list decks.txt --out single

# The recipe: shards of equal deck counts, each one floodrun-batch call, merged in shard order.
n=$(wc -l < decks.txt); k=4
split -d -a 3 -l $(( (n + k - 1) / k )) decks.txt shard.
ls shard.??? | timeout 120 parallel --sshlogin 2/: --workdir "$PWD" \
  "$batch --quiet -j 2 --list {} --out results/{}"
for table in batch peaks; do
  { head -n 1 results/shard.000/$table.csv
    for s in results/shard.???; do tail -n +2 "$s/$table.csv"; done; } > $table.csv
done

failed=0
for table in batch peaks; do
  # The deck column names the same decks both ways; the shard's folder holds the print files.
  if ! cmp -s $table.csv single/$table.csv; then
    echo "the merged $table.csv differs from the single-machine one:"
    diff $table.csv single/$table.csv | head -10
    failed=1
  fi
done
rows=$(($(wc -l < single/batch.csv) - 1))
[ "$rows" = 60 ] || { echo "single/batch.csv has $rows rows, not 60"; failed=1; }
for d in decks/v0000 decks/v0059; do
  name=$(basename $d)
  shard=$(grep -l "^$d.dat\$" shard.??? | head -1)
  cmp -s single/$name.pun results/$shard/$name.pun || { echo "$name.pun differs"; failed=1; }
done
exit "$failed"
