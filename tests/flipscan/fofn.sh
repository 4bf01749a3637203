# -f: the SAM argument lists SAM files, of which the first alignment line is used.
FLIPSCAN=$1
MAKE_READS="$(cd "$(dirname "$0")" && pwd)/make_reads.py"
source "$2"

read_line() { python3 "$MAKE_READS" read --genome g.fa "$@"; }
python3 "$MAKE_READS" sim --genome g.fa --sam unused.sam --reads 0 --chrom-len 20000

mkdir "dir with blanks"
{ echo "@HD	VN:1.6"; read_line --start 1000 --length 3000 --invert 1000 800 --name inv1;
  read_line --start 6000 --length 3000 --invert 900 700 --name second; } >"dir with blanks/a.sam"
read_line --start 6000 --length 3000 --invert 900 700 --name inv2 >b.sam
printf '@HD\tVN:1.6\n@CO\tonly headers\n' >headers.sam
: >empty.sam
printf '@HD\tVN:1.6\n\n' >gap.sam
cat b.sam >>gap.sam
{ echo "@CO list header"; echo "dir with blanks/a.sam"; echo "missing.sam"; echo "headers.sam"; echo "empty.sam";
  echo "dir with blanks"; echo "gap.sam"; echo "b.sam"; } >list.txt

for j in 1 3; do
  run "$FLIPSCAN" list.txt g.fa out.tab -f -j $j
  expect_status 0 "-f -j $j"
  # Only the first alignment line of a listed file is used.
  [ "$(cut -f4 out.tab | sort | tr '\n' ' ')" = "inv1 inv2 " ] || fail "-f -j $j: reported $(cut -f4 out.tab)"
  expect_stderr_has "'missing.sam'" "-f -j $j: unopenable listed file"
  expect_stderr_has "flipscan: cannot open listed SAM file 'dir with blanks': Is a directory" "-f -j $j: directory"
  # A file of header lines only, an empty file, or one whose first line after the
  # header is empty, yields an empty line: no reference. A note says why.
  [ "$(grep -cx 'skipping: ' err.txt)" -eq 3 ] || fail "-f -j $j: expected three 'skipping: ' lines: $ERR"
  for f in headers.sam empty.sam; do
    expect_stderr_has "flipscan: listed SAM file '$f' has no alignment line" "-f -j $j: $f"
  done
  expect_stderr_has "flipscan: listed SAM file 'gap.sam' has an empty line before its first alignment line" \
    "-f -j $j: gap.sam"
  [ "$(wc -l <err.txt)" -eq 8 ] || fail "-f -j $j: expected 8 lines on standard error: $ERR"
done

# Without -f the list is read as SAM: its lines have no known reference.
run "$FLIPSCAN" list.txt g.fa out.tab
expect_stderr_has "skipping:dir " "list without -f"
expect_file out.tab "" "list without -f"

finish
