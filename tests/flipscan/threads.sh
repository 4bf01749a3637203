# Several workers on a few hundred reads give the results of one worker; the lines on
# standard output, standard error and in the table stay whole. Run under the
# sanitizer builds, this is the concurrency check.
FLIPSCAN=$1
MAKE_READS="$(cd "$(dirname "$0")" && pwd)/make_reads.py"
source "$2"

python3 "$MAKE_READS" sim --genome g.fa --sam reads.sam --reads 300 --chroms 3 --chrom-len 100000 \
  --min-len 2000 --max-len 4000 --error 0.03 --inverted 0.3 --seed 11
# Skipped lines and header lines in between, for the standard-error side.
awk 'NR % 25 == 0 { print "@CO\tnote"; t = $0; sub(/\tchr[0-9]+\t/, "\tchrUn\t", t); print t } { print }' \
  reads.sam >mixed.sam

run "$FLIPSCAN" mixed.sam g.fa one.tab
expect_status 0 "-j 1"
sort out.txt >one.out
sort err.txt >one.err
[ "$(wc -l <one.tab)" -gt 50 ] || fail "-j 1: only $(wc -l <one.tab) reads reported"
# The simulated truth: every reported read carries a planted inversion.
[ "$(cut -f4 one.tab | grep -vc '^inv_')" -eq 0 ] || fail "-j 1: reads without inversion reported"

for args in "-j 8" "-j 8 -r -d"; do
  # shellcheck disable=SC2086
  run "$FLIPSCAN" mixed.sam g.fa many.tab $args
  expect_status 0 "$args"
  sort err.txt | cmp -s - one.err || fail "$args: standard error differs from one worker's"
  if [ "$args" = "-j 8" ]; then
    sort many.tab | cmp -s - <(sort one.tab) || fail "$args: table differs from one worker's"
    sort out.txt | cmp -s - one.out || fail "$args: standard output differs from one worker's"
  fi
  awk -F'\t' 'NF != 5 { bad = 1 } END { exit bad }' many.tab || fail "$args: broken table line"
  grep -qvE '^[^ ]+ [0-9]+$' out.txt && fail "$args: broken standard-output line"
done

finish
