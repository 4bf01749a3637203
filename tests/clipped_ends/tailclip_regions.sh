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
expect_file noidx.bed "$line_a
$line_b
$line_c
" "no index, whole file"
finish
