# Region mode: region strings and region files, repeated regions, unknown references.
TAILCLIP=$1; source "$2"

{
  printf '@SQ\tSN:chr1\tLN:100000\n@SQ\tSN:chr2\tLN:50000\n'
  sam_record a 0 chr1 51  60 100S600M
  sam_record b 0 chr1 2001 60 100S600M
  sam_record c 16 chr2 101 60 600M200S
} > in.sam
sam_to_bam in
line_a='chr1	50	650	a	100	left	100	0	0'
line_b='chr1	2000	2600	b	100	left	100	0	0'
line_c='chr2	100	700	c	200	right	0	200	1'

# One region string (no such file): 1-based inclusive start, so chr1:651-700 misses a.
run "$TAILCLIP" in.bam 0 50 out.bed chr1:650-700
expect_status 0 "region string"
expect_stdout "Parsing region chr1:650-700
" "region string"
expect_file out.bed "$line_a
" "region string"
run "$TAILCLIP" in.bam 0 50 out.bed chr1:651-700
expect_file out.bed "" "region after the record"

# A region file of words, on one line or several; a word per region, in file order.
printf 'chr2 chr1:1-100\n\n  chr1:1-100\tchr1:2001-2001\r\n' > regions.txt
run "$TAILCLIP" in.bam 0 50 out.bed regions.txt
expect_status 0 "region file"
expect_stdout "Parsing region chr2
Parsing region chr1:1-100
Parsing region chr1:1-100
Parsing region chr1:2001-2001
" "region file"
expect_file out.bed "$line_c
$line_a
$line_a
$line_b
" "region file: repeated regions give repeated lines"

# An unknown reference is reported and skipped; the other regions still run; exit 1.
printf 'chrX:1-100 chr2\n' > bad.txt
run "$TAILCLIP" in.bam 0 50 out.bed bad.txt
expect_status 1 "unknown reference"
expect_file out.bed "$line_c
" "unknown reference"
expect_stderr_has "tailclip: skipping region 'chrX:1-100'" "unknown reference"

# An empty region file gives no region at all.
: > empty.txt
run "$TAILCLIP" in.bam 0 50 out.bed empty.txt
expect_status 0 "empty region file"
expect_stdout "" "empty region file"
expect_file out.bed "" "empty region file"

# A region file that opens but cannot be read is an error, not an empty list.
mkdir adir
run "$TAILCLIP" in.bam 0 50 out.bed adir
expect_status 1 "unreadable region file"
expect_stdout "" "unreadable region file"
expect_stderr_has "tailclip: cannot read region file 'adir': Is a directory" "unreadable region file"

# Region mode needs the index; whole-file mode does not.
cp in.bam noidx.bam
run "$TAILCLIP" noidx.bam 0 50 noidx.bed chr1
expect_status 1 "no index"
expect_no_file noidx.bed "no index"
expect_stderr_has "tailclip: cannot load the index of 'noidx.bam'" "no index"
run "$TAILCLIP" noidx.bam 0 50 noidx.bed
expect_status 0 "no index, whole file"
expect_stderr_empty "no index, whole file: the index is not looked for"
expect_file noidx.bed "$line_a
$line_b
$line_c
" "no index, whole file"

# Region words that do not parse, or give an empty interval, are skipped with a
# warning (exit 1), never read as a wider region: a number beyond 64 bits, a NUL
# inside the word, an end of 0. Each file holds the bad word, then chr2.
for word in 'chr1:18446744073709551617' 'chr1:1-18446744073709551617' 'chr1\0:1-100' 'chr1:1-0' 'chr1:0-0'; do
  printf "$word chr2\n" > bad.txt
  shown=$(printf "$word" | tr '\0' '@')
  run "$TAILCLIP" in.bam 0 50 out.bed bad.txt
  expect_status 1 "region '$shown'"
  expect_file out.bed "$line_c
" "region '$shown': nothing of chr1"
  grep -qaF "tailclip: skipping region 'chr1" err.txt || fail "region '$shown': no warning: $ERR"
done

# A record that covers no reference base (clips and an insertion only) overlaps no
# region; whole-file mode still hands it on.
{ printf '@SQ\tSN:chr1\tLN:100000\n'; sam_record ins 0 chr1 1001 60 10S600I10S; } > ins.sam
sam_to_bam ins
for region in chr1:1001-1001 chr1:500-2000 chr1; do
  run "$TAILCLIP" ins.bam 0 5 ins.bed "$region"
  expect_status 0 "no reference base, $region"
  expect_file ins.bed "" "no reference base, $region"
done
run "$TAILCLIP" ins.bam 0 5 ins.bed
expect_file ins.bed "chr1	1000	1000	ins	10	both	10	10	0
" "no reference base, whole file"

# A record whose reference id or mate reference id is outside the header, met by the
# index walk, is damage: a warning for that region, which stops there; the other
# regions still run; exit 1. Ids: -2, one past the last reference, and a bad mate id.
{
  printf '@SQ\tSN:chr1\tLN:100000\n@SQ\tSN:chr2\tLN:50000\n'
  sam_record a 0 chr1 51 60 100S600M
  sam_record dmg 0 chr1 1001 60 100S600M
  sam_record b 0 chr1 2001 60 100S600M
  sam_record c 16 chr2 101 60 600M200S
} > ids.sam
for ids in "-2 -1" "2 -1" "0 2" "0 -2"; do
  samtools sort -l 0 -o ids.bam ids.sam 2>/dev/null && samtools index ids.bam
  # shellcheck disable=SC2086
  bam_set_ids ids.bam dmg $ids
  run "$TAILCLIP" ids.bam 0 50 ids.bed chr1
  expect_status 1 "ids $ids: region mode"
  expect_file ids.bed "$line_a
" "ids $ids: region mode"
  expect_stderr_has "tailclip: skipping the rest of region 'chr1': cannot read 'ids.bam': truncated or damaged record" "ids $ids"
  printf 'chr1 chr2\n' > two.txt
  run "$TAILCLIP" ids.bam 0 50 ids.bed two.txt
  expect_status 1 "ids $ids: next region"
  expect_file ids.bed "$line_a
$line_c
" "ids $ids: the next region still runs"
done
finish
