# Usage, inputs that cannot be used, region lines that cannot be measured, and
# output that cannot be written.
PEAKBIN=$1; source "$2"

{ printf '@SQ\tSN:chr1\tLN:1000\n'; sam_record a 0 chr1 1 60 10M; } > in.sam
sam_to_bam in
printf 'chr1\t0\t20\n' > r.bed

for args in "" "in.bam" "in.bam r.bed" "in.bam r.bed out.bed extra"; do
  # shellcheck disable=SC2086
  run "$PEAKBIN" $args
  expect_status 1 "usage with '$args'"
  expect_stdout $'usage: peakbin input.bam binSize out.bed\n' "usage with '$args'"
done
expect_no_file out.bed "usage"

# input | expected message
samtools view -C --output-fmt-option no_ref=1 -o in.cram in.bam 2>/dev/null
cp in.bam noindex.bam
printf 'BAM\1\144\0\0\0@SQ' | bgzf_compress > cuthdr.bam
cases=(
  missing.bam  "peakbin: cannot open BAM file 'missing.bam': No such file or directory"
  in.sam       "peakbin: 'in.sam' is not a BAM file"
  in.cram      "peakbin: 'in.cram' is not a BAM file"
  cuthdr.bam   "peakbin: cannot read the header of 'cuthdr.bam': damaged BAM header"
  noindex.bam  "peakbin: cannot load the index of 'noindex.bam'"
)
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  run "$PEAKBIN" "${cases[i]}" r.bed out.bed
  expect_status 1 "${cases[i]}"
  expect_stderr_has "${cases[i + 1]}" "${cases[i]}"
  expect_no_file out.bed "${cases[i]}"
done

run "$PEAKBIN" in.bam missing.bed out.bed
expect_status 1 "missing region file"
expect_stderr_has "peakbin: cannot open region file 'missing.bed': No such file or directory" "missing region file"
expect_no_file out.bed "missing region file"

run "$PEAKBIN" in.bam r.bed nodir/out.bed
expect_status 1 "output in a missing folder"
expect_stderr_has "peakbin: cannot open output file 'nodir/out.bed': No such file or directory" "output in a missing folder"

run "$PEAKBIN" in.bam r.bed /dev/full
expect_status 1 "full device"
expect_stderr_has "peakbin: cannot write output file '/dev/full': No space left on device" "full device"

# Lines that cannot be measured get 0 (never an earlier line's values) and a warning;
# the lines after them still run, and the exit status is 1.
printf '%s\n' $'chr1\t0\t20' $'chrZ\t0\t20' $'chr1\t5' $'chr1\tx\t20' $'chr1\t0\t2147483648' \
  '   ' $'chr1\t-2147483649\t20' $'chr1\t0\t10' > bad.bed
run "$PEAKBIN" in.bam bad.bed out.bed
expect_status 1 "bad region lines"
expect_file out.bed $'chr1\t0\t20\t0.5\nchrZ\t0\t20\t0\nchr1\t5\t0\nchr1\tx\t20\t0\nchr1\t0\t2147483648\t0\n   \t0\nchr1\t-2147483649\t20\t0\nchr1\t0\t10\t1\n' "bad region lines"
for msg in "line 2 of 'bad.bed': reference 'chrZ' is not in the BAM header" \
  "line 3 of 'bad.bed': the end is missing" "line 4 of 'bad.bed': the start is missing" \
  "line 5 of 'bad.bed': the end is missing" "line 6 of 'bad.bed': no reference name" \
  "line 7 of 'bad.bed': the start is missing"; do
  expect_stderr_has "peakbin: cannot measure $msg" "bad region lines"
done
[ "$(wc -l < err.txt)" -eq 6 ] || fail "bad region lines: expected six warnings: $ERR"

# A length beyond the 32-bit range gives 0 without a lookup or a query, and the run
# goes on.
printf 'chr1\t0\t20\nchr1\t-2147483648\t2147483647\nchrZ\t-2000000000\t2000000000\nchr1\t0\t10\n' > wrap.bed
run "$PEAKBIN" in.bam wrap.bed out.bed
expect_status 0 "difference beyond 32 bits"
expect_stderr_empty "difference beyond 32 bits"
expect_file out.bed $'chr1\t0\t20\t0.5\nchr1\t-2147483648\t2147483647\t0\nchrZ\t-2000000000\t2000000000\t0\nchr1\t0\t10\t1\n' "difference beyond 32 bits"

# An output that is an input (the region file, the BAM, its index) is refused before
# anything is opened: one line naming both, exit 1, the input unchanged.
cp in.bam.bai keep.bai
for out in r.bed in.bam in.bam.bai; do
  cp "$out" before.tmp
  run "$PEAKBIN" in.bam r.bed "$out"
  expect_status 1 "output $out"
  expect_stderr_has "peakbin: cannot open output file '$out': it is the input file '$out'" "output $out"
  cmp -s before.tmp "$out" || fail "output $out: the input changed"
done

# A BAM without its end-of-file block: a warning naming it, every line, exit 1.
head -c -28 in.bam > eof.bam
cp in.bam.bai eof.bam.bai
run "$PEAKBIN" eof.bam r.bed eof.out
expect_status 1 "no end-of-file block"
expect_stderr_has "peakbin: 'eof.bam' may be truncated: its end-of-file block is missing" "no end-of-file block"
expect_file eof.out $'chr1\t0\t20\t0.5\n' "no end-of-file block"

# A record met by the index walk whose reference id or mate reference id is outside
# the header: a warning for that line, which keeps what was marked before it; the
# next lines still run; exit 1.
{ printf '@SQ\tSN:chr1\tLN:1000\n'; sam_record a 0 chr1 1 60 10M; sam_record dmg 0 chr1 11 60 10M; sam_record b 0 chr1 21 60 10M; } > ids.sam
printf 'chr1\t0\t40\nchr1\t0\t5\n' > ids.bed
for ids in "-2 -1" "1 -1" "0 1" "0 -2"; do
  samtools sort -l 0 -o ids.bam ids.sam 2>/dev/null && samtools index ids.bam
  # shellcheck disable=SC2086
  bam_set_ids ids.bam dmg $ids
  run "$PEAKBIN" ids.bam ids.bed ids.out
  expect_status 1 "ids $ids"
  expect_stderr_has "peakbin: cannot measure line 1 of 'ids.bed': cannot read 'ids.bam': truncated or damaged record" "ids $ids"
  expect_file ids.out $'chr1\t0\t40\t0.25\nchr1\t0\t5\t1\n' "ids $ids"
done
finish
