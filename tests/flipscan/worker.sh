# The per-read worker: skipped and malformed lines, clipping, windows, -r, acceptance
# and progress lines.
FLIPSCAN=$1
MAKE_READS="$(cd "$(dirname "$0")" && pwd)/make_reads.py"
source "$2"

read_line() { python3 "$MAKE_READS" read --genome g.fa "$@"; }
reported() { cut -f4 out.tab | tr '\n' ' '; }

python3 "$MAKE_READS" sim --genome g.fa --sam unused.sam --reads 0 --chrom-len 20000
read_line --start 1000 --length 3000 --invert 1000 800 --name inv1 >inv1.sam
read_line --start 6000 --length 3000 --invert 900 700 --name inv2 >inv2.sam
read_line --start 12000 --length 3000 --name plain >plain.sam

# Header lines anywhere are passed over; an unknown reference gives "skipping:"; with
# one worker the first empty line ends the run.
{ echo "@HD	VN:1.6"; cat inv1.sam; echo "@CO	between"; sed 's/\tchr1\t/\tchrX\t/' plain.sam;
  cat plain.sam; echo; cat inv2.sam; } >mixed.sam
run "$FLIPSCAN" mixed.sam g.fa out.tab
expect_status 0 "mixed input"
expect_stderr_has "skipping:plain chrX" "mixed input"
[ "$(reported)" = "inv1 " ] || fail "mixed input: expected only inv1 (inv2 lies after the empty line): $(reported)"
grep -qE '^inv1 [0-9]+$' out.txt && [ "$(wc -l <out.txt)" -eq 1 ] || fail "mixed input: stdout: $OUT"

# Malformed lines: one note naming read and reference each, and the run goes on.
{
  printf 'badpos\t0\tchr1\tabc\t60\t10M\t*\t0\t10\tACGTACGTAC\n'
  printf 'notlen\t0\tchr1\t5\n'
  printf 'negtlen\t0\tchr1\t100\t60\t10M\t*\t0\t-50\tACGTACGTAC\n'
  printf 'pastend\t0\tchr1\t25000\t60\t10M\t*\t0\t10\tACGTACGTAC\n'
  printf 'bigclip\t0\tchr1\t100\t60\t20S10M\t*\t0\t10\t*\n'
  # A FLAG or MAPQ that is no number: the columns after it are not read.
  printf 'badflag\tx\tchr1\t100\t60\t10M\t*\t0\t10\tACGTACGTAC\n'
  printf 'badmapq\t0\tchr1\t100\tx\t10M\t*\t0\t10\tACGTACGTAC\n'
  printf 'badpnext\t0\tchr1\t100\t60\t10M\t*\t1e3\t10\tACGTACGTAC\n'
  printf 'badtlen\t0\tchr1\t100\t60\t10M\t*\t0\t99999999999\tACGTACGTAC\n'
  printf 'nopos\t0\tchr1\n'
  printf 'noseq\t0\tchr1\t100\t60\t10M\t*\t0\t10\n'
  cat inv1.sam
} >malformed.sam
run "$FLIPSCAN" malformed.sam g.fa out.tab
expect_status 0 "malformed lines"
# Each note names what is wrong: the column that is no number, or the column count.
while IFS='|' read -r name why; do
  [ "$(grep -c "read $name on chr1" err.txt)" -eq 1 ] || fail "malformed lines: no single note for $name: $ERR"
  grep -qxF "flipscan: cannot use read $name on chr1: $why" err.txt || fail "malformed lines: $name: no note '$why': $ERR"
done <<'NOTES'
badpos|its POS column is not a number
notlen|its line has only 4 columns, not 10
negtlen|its reference window does not lie inside the chromosome
pastend|its reference window does not lie inside the chromosome
bigclip|its front clip is longer than SEQ
badmapq|its MAPQ column is not a number
badpnext|its PNEXT column is not a number
badtlen|its TLEN column is not a number
nopos|its line has only 3 columns, not 10
noseq|its line has only 9 columns, not 10
NOTES
# A FLAG that is no number leaves RNAME unread: the "skipping:" line, then the reason.
grep -qx 'skipping:badflag ' err.txt || fail "malformed lines: no 'skipping:badflag ' line: $ERR"
grep -qxF 'flipscan: cannot use read badflag: its FLAG column is not a number' err.txt ||
  fail "malformed lines: badflag: no note naming FLAG: $ERR"
[ "$(wc -l <err.txt)" -eq 12 ] || fail "malformed lines: expected 12 lines on standard error: $ERR"
[ "$(reported)" = "inv1 " ] || fail "malformed lines: the run did not go on: $(reported)"

# Soft clips are cut off unless --noClip: here the inversion lies in the clipped end.
read_line --start 1000 --length 3000 --invert 2000 600 --cigar 2000M1000S --name inclip >inclip.sam
run "$FLIPSCAN" inclip.sam g.fa out.tab
expect_file out.tab "" "inversion inside the soft clip"
run "$FLIPSCAN" inclip.sam g.fa out.tab --noClip
[ "$(reported)" = "inclip " ] || fail "--noClip: inversion not reported: $(reported)"
# Random clipped bases around an inversion do not hide it.
read_line --start 1000 --length 3000 --invert 1000 800 --left 400 --right 300 --name clipped >clipped.sam
run "$FLIPSCAN" clipped.sam g.fa out.tab
[ "$(reported)" = "clipped " ] || fail "clipped read: not reported: $(reported)"

# The table gives the inverted stretch on the chromosome whatever the margin (-w) or
# a TLEN of 0 (window to the chromosome end); a margin of a whole read length does
# not stop the acceptance, which tests the read coordinate of the box. The window's
# unique k-mers change with its size, so the ends may move by a few bases.
near_base() { # near_base LABEL: table columns within 15 bases of the first run's
  awk -F'\t' -v s="$base_start" -v e="$base_end" 'function abs(v) { return v < 0 ? -v : v }
    NR == 1 && abs($2 - s) <= 15 && abs($3 - e) <= 15 { ok = 1 } END { exit !ok || NR != 1 }' out.tab ||
    fail "$1: table columns $(cut -f2,3 out.tab), expected near $base_start $base_end"
}
run "$FLIPSCAN" inv1.sam g.fa out.tab
base_start=$(cut -f2 out.tab); base_end=$(cut -f3 out.tab)
[ -n "$base_start" ] || fail "inv1 not reported"
for args in "-w 50" "-w 3000" "-w 9000"; do
  # shellcheck disable=SC2086
  run "$FLIPSCAN" inv1.sam g.fa out.tab $args
  near_base "$args"
done
read_line --start 1000 --length 3000 --invert 1000 800 --tlen 0 --name tlen0 >tlen0.sam
run "$FLIPSCAN" tlen0.sam g.fa out.tab
near_base "TLEN 0"
# A margin wider than the chromosome leaves no window inside it.
run "$FLIPSCAN" inv1.sam g.fa out.tab -w 30000
expect_stderr_has "read inv1 on chr1" "-w 30000"
expect_file out.tab "" "-w 30000"

# -r: both orientations are pre-tested at 0.4 of the read length. An inversion of most
# of the read leaves the forward chain below it, so with -r the read is not aligned.
read_line --start 1000 --length 3000 --invert 550 1900 --name large >large.sam
run "$FLIPSCAN" large.sam g.fa out.tab
[ "$(reported)" = "large " ] || fail "large inversion: not reported without -r: $(reported)"
run "$FLIPSCAN" large.sam g.fa out.tab -r
expect_file out.tab "" "large inversion with -r"
cat inv1.sam inv2.sam plain.sam >three.sam
run "$FLIPSCAN" three.sam g.fa out.tab -r
[ "$(reported)" = "inv1 inv2 " ] || fail "-r on forward reads: $(reported)"
# The whole read inverted: its box starts at the read's first base, which is refused.
read_line --start 1000 --length 3000 --revcomp --name allrc >allrc.sam
run "$FLIPSCAN" allrc.sam g.fa out.tab
expect_file out.tab "" "whole read reverse-complemented"

# Progress: one "processed " line per 1000 counted reads; skipped and dropped lines do
# not count. 1999 short counted reads, plus skipped and fully clipped ones.
python3 - <<'PY'
with open("many.sam", "w") as f:
    for i in range(1999):
        f.write("r%d\t0\tchr1\t%d\t60\t30M\t*\t0\t30\tACGTACGTACGTACGTACGTACGTACGTAC\n" % (i, i))
        if i % 100 == 0:
            f.write("s%d\t0\tchrX\t1\t60\t30M\t*\t0\t30\tACGT\n" % i)
            f.write("c%d\t0\tchr1\t1\t60\t4S\t*\t0\t30\tACGT\n" % i)
PY
for j in 1 4; do
  run "$FLIPSCAN" many.sam g.fa out.tab -j $j
  expect_status 0 "progress -j $j"
  [ "$(grep -c '^processed ' err.txt)" -eq 1 ] && grep -qx 'processed 1000' err.txt ||
    fail "progress -j $j: expected exactly 'processed 1000': $(grep processed err.txt)"
  [ "$(grep -c '^skipping:s' err.txt)" -eq 20 ] || fail "progress -j $j: skipping lines"
  [ "$(grep -vc -e '^processed ' -e '^skipping:s[0-9]* chrX$' err.txt)" -eq 0 ] || fail "progress -j $j: stray stderr lines"
done
echo "extra	0	chr1	1	60	30M	*	0	30	ACGTACGTACGTACGTACGTACGTACGTAC" >>many.sam
run "$FLIPSCAN" many.sam g.fa out.tab -j 3
grep -qx 'processed 2000' err.txt || fail "progress: no 'processed 2000' at the 2000th read"

finish
