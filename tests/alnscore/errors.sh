# Inputs that cannot be used stop before the output file is created; a damaged
# record keeps the rows before it; output that cannot be written.
ALNSCORE=$1; source "$2"

{ printf '@SQ\tSN:chr1\tLN:1000000\n'; sam_record a 0 chr1 1 60 10M; } > in.sam
samtools view -b -o in.bam in.sam 2>/dev/null
samtools view -C --output-fmt-option no_ref=1 -o in.cram in.bam 2>/dev/null
: > empty.bam
head -c 20 in.bam > head20.bam

# input | expected message (htslib leaves unrelated errno values behind an unreadable header)
cases=(
  missing.bam  "alnscore: cannot open BAM file 'missing.bam': No such file or directory"
  empty.bam    "alnscore: cannot open BAM file 'empty.bam': not an alignment file, or its header is damaged"
  head20.bam   "alnscore: cannot open BAM file 'head20.bam': not an alignment file, or its header is damaged"
  in.sam       "alnscore: 'in.sam' is not a BAM file"
  in.cram      "alnscore: 'in.cram' is not a BAM file"
)
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  run "$ALNSCORE" "${cases[i]}" table.txt
  expect_status 1 "${cases[i]}"
  expect_stderr_has "${cases[i + 1]}" "${cases[i]}"
  expect_no_file table.txt "${cases[i]}"
done

run "$ALNSCORE" in.bam nodir/out.txt
expect_status 1 "output in a missing folder"
expect_stderr_has "alnscore: cannot open output file 'nodir/out.txt': No such file or directory" "output in a missing folder"

run "$ALNSCORE" in.bam /dev/full
expect_status 1 "full device"
expect_stderr_has "alnscore: cannot write output file '/dev/full': No space left on device" "full device"

# Cut inside the last BGZF block: the rows of the blocks before it stay.
{ printf '@SQ\tSN:chr1\tLN:1000000\n'
  awk 'BEGIN { s = sprintf("%100s", ""); gsub(/ /, "A", s)
    for (i = 1; i <= 3000; i++) printf "r%d\t0\tchr1\t%d\t60\t100M\t*\t0\t0\t%s\t*\n", i, i * 10, s }'; } > big.sam
samtools view -b -o big.bam big.sam 2>/dev/null
run "$ALNSCORE" big.bam full.txt
expect_status 0 "whole BAM"
head -c $(( $(stat -c %s big.bam) - 3000 )) big.bam > cut.bam
run "$ALNSCORE" cut.bam cut.txt
expect_status 1 "truncated BAM"
expect_stderr_has "alnscore: cannot read 'cut.bam': truncated or damaged record" "truncated BAM"
lines=$(wc -l < cut.txt)
[ "$lines" -gt 1 ] && [ "$lines" -lt 3001 ] || fail "truncated BAM: $lines lines"
head -n "$lines" full.txt | cmp -s - cut.txt || fail "truncated BAM: rows are not those of the whole file"
finish
