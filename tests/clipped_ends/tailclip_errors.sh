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
expect_stderr_has "tailclip: cannot read 'cut.bam'" "truncated BAM"
[ -s cut.bed ] || fail "truncated BAM: lines before the damage are lost"
finish
