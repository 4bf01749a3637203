# Progress lines: written while the 10001st passing record is handled, showing 10000.
TAILCLIP=$1; source "$2"

make_sam() {  # make_sam N: N passing records; 1..37 clipped on the left, 38..40 at both ends
  awk -v n="$1" 'BEGIN {
    printf "@SQ\tSN:chr1\tLN:10000000\n"
    seq = ""; for (i = 0; i < 600; i++) seq = seq "A"
    for (i = 1; i <= n; i++) {
      both = i > 37 && i <= 40
      cigar = (i <= 37) ? "100S500M" : both ? "51S500M51S" : "600M"
      printf "r%d\t0\tchr1\t%d\t60\t%s\t*\t0\t0\t%s\t*\n", i, i, cigar, both ? seq "AA" : seq
    }
  }'
}
make_sam 10000 > a.sam; sam_to_bam a
make_sam 10001 > b.sam; sam_to_bam b

run "$TAILCLIP" a.bam 0 50 a.bed
expect_status 0 "10000 records"
expect_stderr_empty "10000 records: no progress line"
run "$TAILCLIP" b.bam 0 50 b.bed
expect_status 0 "10001 records"
[ "$ERR" = " processed 10000 found 37 0.0037" ] || fail "10001 records: progress line is '$ERR'"
[ "$(wc -l < b.bed)" -eq 40 ] || fail "10001 records: expected 40 lines"
[ "$(grep -c "	both	" b.bed)" -eq 3 ] || fail "10001 records: expected 3 both lines"

# Without an index, whole-file mode writes the progress line and nothing else.
cp b.bam noidx.bam
run "$TAILCLIP" noidx.bam 0 50 noidx.bed
expect_status 0 "no index"
[ "$ERR" = " processed 10000 found 37 0.0037" ] || fail "no index: standard error is '$ERR'"

# With no line found, the ratio is 0.
run "$TAILCLIP" b.bam 0 1000 c.bed
[ "$ERR" = " processed 10000 found 0 0" ] || fail "nothing found: progress line is '$ERR'"
finish
