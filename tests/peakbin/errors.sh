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
cases=(
  missing.bam  "peakbin: cannot open BAM file 'missing.bam': No such file or directory"
  in.sam       "peakbin: 'in.sam' is not a BAM file"
  in.cram      "peakbin: 'in.cram' is not a BAM file"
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
finish
