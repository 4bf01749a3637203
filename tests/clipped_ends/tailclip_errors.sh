# Inputs that cannot be used: one line naming the file, exit 1, no output file.
TAILCLIP=$1; source "$2"

run "$TAILCLIP" missing.bam 0 50 out.bed
expect_status 1 "missing BAM"
expect_stderr_has "tailclip: cannot open BAM file 'missing.bam'" "missing BAM"
expect_no_file out.bed "missing BAM"

{ printf '@SQ\tSN:chr1\tLN:100000\n'; sam_record a 0 chr1 51 60 100S600M; } > in.sam
run "$TAILCLIP" in.sam 0 50 out.bed
expect_status 1 "SAM text input"
expect_stderr_has "tailclip: 'in.sam' is not a BAM file" "SAM text input"
expect_no_file out.bed "SAM text input"

sam_to_bam in
mkdir adir
run "$TAILCLIP" in.bam 0 50 adir
expect_status 1 "output is a directory"
expect_stderr_has "tailclip: cannot open output file 'adir'" "output is a directory"

# A truncated BAM: lines before the damage stay, the read error gives exit 1.
{ printf '@SQ\tSN:chr1\tLN:1000000\n'; for i in $(seq 1 400); do sam_record "r$i" 0 chr1 $((i * 10)) 60 100S600M; done; } > big.sam
samtools view -b -o big.bam big.sam 2>/dev/null
head -c $(( $(stat -c %s big.bam) - 3000 )) big.bam > cut.bam
run "$TAILCLIP" cut.bam 0 50 cut.bed
expect_status 1 "truncated BAM"
expect_stderr_has "tailclip: cannot read 'cut.bam': truncated or damaged record" "truncated BAM"
[ -s cut.bed ] || fail "truncated BAM: lines before the damage are lost"

# An output path that is also an input (the BAM, an index htslib would load, the
# region file; by another name too) is refused before anything is opened: one line
# naming both, exit 1, the input's bytes unchanged.
{ printf '@SQ\tSN:chr1\tLN:100000\n'; sam_record a 0 chr1 51 60 100S600M; } > same.sam
sam_to_bam same
cp same.bam.bai same.bai
printf 'chr1\n' > r.txt
ln -s r.txt link.txt
ln same.bam hard.bam
# output | region argument | the input it names
cases=(
  r.txt         r.txt  r.txt
  link.txt      r.txt  r.txt
  same.bam      ""     same.bam
  hard.bam      chr1   same.bam
  same.bam.bai  ""     same.bam.bai
  same.bai      chr1   same.bai
)
for ((i = 0; i < ${#cases[@]}; i += 3)); do
  out=${cases[i]}; label="output ${cases[i]}, region '${cases[i + 1]}'"
  cp -L "$out" before.tmp
  if [ -n "${cases[i + 1]}" ]; then run "$TAILCLIP" same.bam 0 50 "$out" "${cases[i + 1]}"; else run "$TAILCLIP" same.bam 0 50 "$out"; fi
  expect_status 1 "$label"
  expect_stdout "" "$label"
  expect_stderr_has "tailclip: cannot open output file '$out': it is the input file '${cases[i + 2]}'" "$label"
  cmp -s before.tmp "$out" || fail "$label: the input changed"
done

# Whole-file mode: a record whose reference id or mate reference id is outside the
# header is damage, not the end of the placed records: exit 1, the lines before it stay.
{
  printf '@SQ\tSN:chr1\tLN:100000\n'
  sam_record a 0 chr1 51 60 100S600M
  sam_record dmg 0 chr1 1001 60 100S600M
  sam_record b 0 chr1 2001 60 100S600M
} > ids.sam
for ids in "-2 -1" "1 -1" "0 1" "-1 -2"; do
  samtools view -u -o ids.bam ids.sam 2>/dev/null
  # shellcheck disable=SC2086
  bam_set_ids ids.bam dmg $ids
  run "$TAILCLIP" ids.bam 0 50 ids.bed
  expect_status 1 "ids $ids"
  expect_stderr_has "tailclip: cannot read 'ids.bam': truncated or damaged record" "ids $ids"
  expect_file ids.bed "chr1	50	650	a	100	left	100	0	0
" "ids $ids"
done

# A BAM cut at a record boundary (no end-of-file block): a warning naming the file,
# every record there is read, exit 1, in both modes.
head -c -28 same.bam > eof.bam
cp same.bam.bai eof.bam.bai
for region in "" chr1; do
  if [ -n "$region" ]; then run "$TAILCLIP" eof.bam 0 50 eof.bed "$region"; else run "$TAILCLIP" eof.bam 0 50 eof.bed; fi
  expect_status 1 "no end-of-file block, region '$region'"
  expect_stderr_has "tailclip: 'eof.bam' may be truncated: its end-of-file block is missing" "no end-of-file block, region '$region'"
  expect_file eof.bed "chr1	50	650	a	100	left	100	0	0
" "no end-of-file block, region '$region'"
done
finish
