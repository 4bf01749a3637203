#!/usr/bin/env bash
# Makes a small example (a random genome, reads with soft clips and one with an
# inverted segment) in example/ and runs every program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
mkdir -p example
cd example

# Genome of two chromosomes and SAM reads laid on it; read inv1 carries a
# reverse-complemented 1500-base segment.
gawk -v seed=7 'function rc(s,   i, o, c) {
    o = ""; for (i = length(s); i > 0; i--) { c = substr(s, i, 1); o = o comp[c] } return o }
  BEGIN {
    srand(seed); split("A C G T", b, " "); comp["A"]="T"; comp["C"]="G"; comp["G"]="C"; comp["T"]="A"
    for (c = 1; c <= 2; c++) { s = ""; for (i = 0; i < 60000; i++) s = s b[int(rand() * 4) + 1]; chr[c] = s }
    print ">chr1\n" chr[1] "\n>chr2\n" chr[2] > "genome.fa"
    sam = "reads.sam"
    printf "@HD\tVN:1.6\tSO:coordinate\n@SQ\tSN:chr1\tLN:60000\n@SQ\tSN:chr2\tLN:60000\n" > sam
    # 1-based SAM positions; flipscan reads the column as a 0-based offset.
    for (r = 0; r < 12; r++) {
      pos = 1000 + r * 4000; len = 3000
      seq = substr(chr[1], pos, len); cigar = len "M"
      if (r % 3 == 1) { seq = substr(chr[2], pos, 300) seq; cigar = "300S" len "M" }
      if (r % 3 == 2) { seq = seq substr(chr[2], pos, 250); cigar = len "M250S" }
      printf "read%d\t0\tchr1\t%d\t%d\t%s\t*\t0\t%d\t%s\t*\n", r, pos, (r == 5 ? 5 : 60), cigar, len, seq > sam
    }
    seq = substr(chr[2], 20001, 8000)
    seq = substr(seq, 1, 3000) rc(substr(seq, 3001, 1500)) substr(seq, 4501)
    printf "inv1\t0\tchr2\t20001\t60\t8000M\t*\t0\t8000\t%s\t*\n", seq > sam
  }'
samtools sort -o reads.bam reads.sam 2>/dev/null && samtools index reads.bam
printf 'chr1\t0\t10000\tfirst\nchr1\t10000\t60000\tsecond\nchr2\t0\t60000\tthird\n' > regions.bed

run() { echo "\$ $*"; "$@"; }
run "../$build/clipped_ends/tailclip" reads.bam 20 100 tailclip.bed; cat tailclip.bed
run "../$build/clipped_ends/seamfind" reads.bam 100 seamfind.bed; cat seamfind.bed
run "../$build/peakbin/peakbin" reads.bam regions.bed peakbin.bed; cat peakbin.bed
run "../$build/alnscore/alnscore" reads.bam alnscore.txt -n; cat alnscore.txt
run "../$build/flipscan/flipscan" reads.sam genome.fa flipscan.tab -j 2; cat flipscan.tab
