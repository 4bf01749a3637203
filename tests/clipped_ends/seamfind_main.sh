# seamfind: seven columns, no mapping-quality filter, no progress, same engine.
SEAMFIND=$1; source "$2"

{
  printf '@SQ\tSN:chr1\tLN:100000\n@SQ\tSN:chr2\tLN:50000\n'
  sam_record left   0  chr1 101  0   100S600M20S
  sam_record right  16 chr1 201  255 30S600M80S
  sam_record both   0  chr1 301  60  60S600M70S
  sam_record equal  0  chr1 401  60  50S600M
  sam_record len499 0  chr1 701  60  100S499M
  sam_record hard   0  chr1 901  60  5H60S600M9H
  sam_record splice 1024 chr2 1001 60 300M1000N300M60S
} > in.sam
sam_to_bam in

expected='chr1	100	700	left	100	20	0
chr1	200	800	right	30	80	1
chr1	300	900	both	60	70	0
chr1	900	1500	hard	60	0	0
chr2	1000	1600	splice	0	60	0
'
run "$SEAMFIND" in.bam 50 out.bed
expect_status 0 "whole file"
expect_file out.bed "$expected" "whole file"
expect_stdout "" "whole file"
expect_stderr_empty "whole file"

run "$SEAMFIND" in.bam 50 reg.bed chr2
expect_status 0 "region"
expect_stdout "Parsing region chr2
" "region"
expect_file reg.bed "chr2	1000	1600	splice	0	60	0
" "region"

run "$SEAMFIND" in.bam 50 five.bed chr2 extra
expect_file five.bed "$expected" "five arguments: whole file"

# A threshold that is no number reads as 0; a negative one reports every passing record.
run "$SEAMFIND" in.bam -5 neg.bed
[ "$(wc -l < neg.bed)" -eq 6 ] || fail "negative threshold: expected 6 lines"
grep -q "^chr1	400	1000	equal	50	0	0$" neg.bed || fail "negative threshold: equal line"

run "$SEAMFIND" in.bam 50
expect_status 1 "usage"
expect_stdout "usage: seamfind input.bam minClipping out.bed [region]
" "usage"

run "$SEAMFIND" nothere.bam 50 x.bed
expect_status 1 "missing BAM"
expect_stderr_has "seamfind: cannot open BAM file 'nothere.bam'" "missing BAM"
expect_no_file x.bed "missing BAM"

# Whole-file mode does not look for an index; an output that is the input is refused.
cp in.bam noidx.bam
run "$SEAMFIND" noidx.bam 50 noidx.bed
expect_status 0 "no index, whole file"
expect_stderr_empty "no index, whole file"
expect_file noidx.bed "$expected" "no index, whole file"
printf 'chr2\n' > r.txt
run "$SEAMFIND" in.bam 50 r.txt r.txt
expect_status 1 "output is the region file"
expect_stderr_has "seamfind: cannot open output file 'r.txt': it is the input file 'r.txt'" "output is the region file"
expect_file r.txt $'chr2\n' "output is the region file"
finish
