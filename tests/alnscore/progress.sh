# Progress counts every 100000 records read, skipped ones included; a BAM without
# records gives the header line alone and nothing on standard error.
ALNSCORE=$1; source "$2"

printf '@SQ\tSN:chr1\tLN:100000\n' > empty.sam
samtools view -b -o empty.bam empty.sam 2>/dev/null
run "$ALNSCORE" empty.bam table.txt
expect_status 0 "no records"
expect_stderr_empty "no records"
expect_file table.txt $'qLength\ttLength\taccuracy\n' "no records"

# 250000 records, every fifth with mapping quality above 30.
{ printf '@SQ\tSN:chr1\tLN:100000\n'
  awk 'BEGIN { for (i = 1; i <= 250000; i++) printf "r%d\t0\tchr1\t%d\t%d\t4M\t*\t0\t0\tACGT\t*\n", i, i % 90000 + 1, (i % 5 == 0) ? 60 : 30 }'
} > many.sam
samtools view -b -o many.bam many.sam 2>/dev/null
run "$ALNSCORE" many.bam table.txt
expect_status 0 "250000 records"
[ "$ERR" = $'100000\n200000' ] || fail "250000 records: progress lines: $ERR"
[ "$(wc -l < table.txt)" -eq 50001 ] || fail "250000 records: $(wc -l < table.txt) lines, expected 50001"
[ "$(sed -n 2p table.txt)" = $'chr1\t5\t9\t4\t4\t1' ] || fail "250000 records: first row $(sed -n 2p table.txt)"
finish
