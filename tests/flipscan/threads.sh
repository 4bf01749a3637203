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

# A worker that cannot start (here: no address space left for its stack) while the
# started ones still run: they are stopped and joined, then the message and exit 1.
# The started workers look up many records, so a run that leaves them working while
# the process ends crashes. The sanitizers reserve more address space than any such
# limit, so their builds skip this case.
if grep -aqE '__(a|t)san_init' "$FLIPSCAN"; then
  echo "thread start-up failure: skipped in a sanitizer build"
else
  awk 'BEGIN { for (i = 0; i < 20000; i++) printf ">c%d\nACGTACGTAC\n", i }' >small.fa
  # Lines with a known reference whose read is all soft clip: dropped, uncounted.
  awk 'BEGIN { for (i = 0; i < 400000; i++) printf "r%d\t0\tc%d\t0\t60\t1S\t*\t0\t5\t*\n", i, (i * 7919) % 20000 }' \
    >dropped.sam
  for attempt in 1 2 3; do
    (ulimit -s 8192 && ulimit -v 1500000 && exec "$FLIPSCAN" dropped.sam small.fa busy.tab -j 400) >out.txt 2>err.txt
    STATUS=$?
    ERR=$(cat err.txt)
    expect_status 1 "-j 400 under a memory limit, run $attempt"
    [ "$(wc -l <out.txt)" -eq 1 ] && grep -qE '^flipscan: cannot start worker thread [1-9][0-9]*: .+' out.txt ||
      fail "-j 400 under a memory limit, run $attempt: expected one message after started workers: $(cat out.txt)"
    expect_stderr_empty "-j 400 under a memory limit, run $attempt"
  done
fi

finish
