# Whole-file mode: the three line forms, every filter boundary, and the stop at the
# first record without a reference.
TAILCLIP=$1; source "$2"

{
  printf '@HD\tVN:1.6\tSO:coordinate\n@SQ\tSN:chr1\tLN:100000\n@SQ\tSN:chr2\tLN:50000\n'
  sam_record left    0  chr1 101  60 100S600M
  sam_record right   16 chr1 201  60 600M80S
  sam_record both    0  chr1 301  60 60S600M70S
  sam_record equal   0  chr1 401  60 50S600M
  sam_record lowq    0  chr1 501  19 100S600M
  sam_record eqq     0  chr1 601  20 100S600M
  sam_record len499  0  chr1 701  60 100S499M
  sam_record len500  0  chr1 801  60 100S500M
  sam_record hard    0  chr1 901  60 5H60S600M
  sam_record spliced 0  chr1 1001 60 300M1000N300M60S
  sam_record deldel  2064 chr2 11 60 51S300M5D300M3I
  sam_record flags   1796 chr2 21 60 51S600M
  printf 'unmapped\t4\t*\t0\t0\t*\t*\t0\t0\tAAAA\t*\n'
} > in.sam
sam_to_bam in

expected='chr1	100	700	left	100	left	100	0	0
chr1	200	800	right	80	right	0	80	1
chr1	300	900	both	60	both	60	70	0
chr1	600	1200	eqq	100	left	100	0	0
chr1	800	1300	len500	100	left	100	0	0
chr1	900	1500	hard	60	left	60	0	0
chr1	1000	1600	spliced	60	right	0	60	0
chr2	10	615	deldel	51	left	51	0	1
chr2	20	620	flags	51	left	51	0	0
'
run "$TAILCLIP" in.bam 20 50 out.bed
expect_status 0 "whole file"
expect_file out.bed "$expected" "whole file"
expect_stdout "" "whole file"
expect_stderr_empty "whole file"

# A fifth argument that is empty, and six arguments, both mean whole-file mode.
run "$TAILCLIP" in.bam 20 50 out2.bed ""
expect_file out2.bed "$expected" "empty region argument"
expect_stdout "" "empty region argument"
run "$TAILCLIP" in.bam 20 50 out3.bed chr2 extra
expect_file out3.bed "$expected" "six arguments"
expect_stdout "" "six arguments"

# A mapping quality that is no number reads as 0; a negative clipping threshold makes
# every passing record a both line and leaves the found count alone.
run "$TAILCLIP" in.bam abc -1 all.bed
expect_status 0 "negative threshold"
[ "$(cut -f6 all.bed | sort -u)" = "both" ] || fail "negative threshold: not all both lines"
[ "$(wc -l < all.bed)" -eq 11 ] || fail "negative threshold: expected 11 lines, got $(wc -l < all.bed)"
grep -q "^chr1	100	700	left	100	both	100	0	0$" all.bed || fail "negative threshold: left record line"

# 256 lets no record pass.
run "$TAILCLIP" in.bam 256 0 none.bed
expect_status 0 "mapq 256"
expect_file none.bed "" "mapq 256"

# Whole-file mode stops at the first record without a reference, even in an unsorted file.
{
  printf '@SQ\tSN:chr1\tLN:100000\n'
  sam_record first 0 chr1 101 60 100S600M
  printf 'unplaced\t4\t*\t0\t0\t*\t*\t0\t0\tAAAA\t*\n'
  sam_record later 0 chr1 50 60 100S600M
} > unsorted.sam
samtools view -b -o unsorted.bam unsorted.sam 2>/dev/null
run "$TAILCLIP" unsorted.bam 0 50 unsorted.bed
expect_status 0 "unsorted, no index"
expect_file unsorted.bed "chr1	100	700	first	100	left	100	0	0
" "stops at the first unplaced record"

# Too few arguments: usage on standard output, nothing created.
run "$TAILCLIP" in.bam 20 usage.bed
expect_status 1 "usage"
expect_stdout "usage: tailclip input.bam minMapQV minClipping out.bed [region]
" "usage"
expect_no_file usage.bed "usage"
finish
