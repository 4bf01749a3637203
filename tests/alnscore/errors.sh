# Inputs that cannot be used stop before the output file is created; a damaged
# record keeps the rows before it; output that cannot be written.
ALNSCORE=$1; source "$2"

{ printf '@SQ\tSN:chr1\tLN:1000000\n'; sam_record a 0 chr1 1 60 10M; } > in.sam
samtools view -b -o in.bam in.sam 2>/dev/null
samtools view -C --output-fmt-option no_ref=1 -o in.cram in.bam 2>/dev/null
: > empty.bam
head -c 20 in.bam > head20.bam
printf 'BAM\1\144\0\0\0@SQ' | bgzf_compress > cuthdr.bam

# input | expected message (htslib leaves unrelated errno values behind an unreadable header)
cases=(
  missing.bam  "alnscore: cannot open BAM file 'missing.bam': No such file or directory"
  empty.bam    "alnscore: 'empty.bam' is not a BAM file"
  head20.bam   "alnscore: 'head20.bam' is not a BAM file"
  cuthdr.bam   "alnscore: cannot read the header of 'cuthdr.bam': damaged BAM header"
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

# An output that is the input is refused before it is opened; the input is unchanged.
cp in.bam keep.bam
ln -s in.bam link.bam
for out in in.bam link.bam; do
  run "$ALNSCORE" in.bam "$out"
  expect_status 1 "output $out"
  expect_stderr_has "alnscore: cannot open output file '$out': it is the input file 'in.bam'" "output $out"
  cmp -s keep.bam in.bam || fail "output $out: the input changed"
done

# A BAM without its end-of-file block: a warning, every row, exit 1. Through a pipe
# the block cannot be looked for, which is no fault.
head -c -28 big.bam > eof.bam
run "$ALNSCORE" eof.bam eof.txt
expect_status 1 "no end-of-file block"
expect_stderr_has "alnscore: 'eof.bam' may be truncated: its end-of-file block is missing" "no end-of-file block"
cmp -s full.txt eof.txt || fail "no end-of-file block: rows differ from the whole file's"
cat eof.bam | "$ALNSCORE" - pipe.txt >out.txt 2>err.txt
STATUS=$?; ERR=$(cat err.txt)
expect_status 0 "no end-of-file block, through a pipe"
cmp -s full.txt pipe.txt || fail "through a pipe: rows differ from the whole file's"

# A reference id or mate reference id outside the header: the damaged-record error of
# the other BAM programs, rows before it kept.
{ printf '@SQ\tSN:chr1\tLN:1000000\n'; sam_record a 0 chr1 1 60 10M; sam_record dmg 0 chr1 5 60 10M; sam_record b 0 chr1 9 60 10M; } > ids.sam
for ids in "-2 -1" "1 -1" "0 1" "0 -2"; do
  samtools view -u -o ids.bam ids.sam 2>/dev/null
  # shellcheck disable=SC2086
  bam_set_ids ids.bam dmg $ids
  run "$ALNSCORE" ids.bam ids.txt
  expect_status 1 "ids $ids"
  expect_stderr_has "alnscore: cannot read 'ids.bam': truncated or damaged record" "ids $ids"
  expect_file ids.txt $'qLength\ttLength\taccuracy\nchr1\t0\t10\t10\t10\t1\n' "ids $ids"
done
finish
