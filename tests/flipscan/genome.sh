# The FASTA genome: files that cannot be read, record titles and the reference map.
FLIPSCAN=$1
MAKE_READS="$(cd "$(dirname "$0")" && pwd)/make_reads.py"
source "$2"

python3 "$MAKE_READS" sim --genome g.fa --sam unused.sam --reads 0 --chrom-len 8000
python3 "$MAKE_READS" read --genome g.fa --start 1000 --length 3000 --invert 1000 800 --name inv1 >inv.sam

# A missing genome: the message without usage, exit 1, the table already created empty.
run "$FLIPSCAN" inv.sam missing.fa out.tab
expect_status 1 "missing genome"
expect_stdout "Could not open FASTA file missing.fa
" "missing genome"
expect_file out.tab "" "missing genome"

# An empty genome: no records, so the alignment is skipped; exit 0.
: >empty.fa
run "$FLIPSCAN" inv.sam empty.fa out.tab
expect_status 0 "empty genome"
expect_stdout "" "empty genome"
expect_stderr_has "skipping:inv1 chr1" "empty genome"
expect_file out.tab "" "empty genome"

# Non-empty without any '>': refused.
printf 'ACGTACGT\nACGT\n' >nohdr.fa
run "$FLIPSCAN" inv.sam nohdr.fa out.tab
expect_status 1 "no record start"
expect_stdout 'ERROR, FASTA entry must begin with ">"
' "no record start"

# Paths that open but cannot be mapped: a directory, a pipe (with no writer).
mkdir dir.fa
mkfifo pipe.fa
for g in dir.fa pipe.fa; do
  run timeout 10 "$FLIPSCAN" inv.sam $g out.tab
  expect_status 1 "genome $g"
  [ "$(wc -l <out.txt)" -eq 1 ] && grep -qF "'$g'" out.txt || fail "genome $g: expected one line naming it: $OUT"
done

# Bytes before the first '>' are passed over; lower-case bases stay and still match.
{ echo "junk before the first record"; sed '2,$y/ACGT/acgt/' g.fa; } >lower.fa
run "$FLIPSCAN" inv.sam lower.fa out.tab
expect_status 0 "lower-case genome"
[ "$(cut -f4 out.tab)" = inv1 ] || fail "lower-case genome: inversion not reported: $(cat out.tab)"

# A read reaches a record by its header's first word (up to a blank, a tab or a
# carriage return), as aligners write RNAME, with the same table as the bare name;
# CRLF line ends leave the bases as they are. A record with an empty header is left
# out of the map.
python3 "$MAKE_READS" sim --genome sim.fa --sam sim.sam --reads 20 --chrom-len 8000 --min-len 2000 --max-len 3000 \
  --inverted 0.5 --seed 4
run "$FLIPSCAN" sim.sam sim.fa plain.tab
[ "$(wc -l <plain.tab)" -gt 5 ] || fail "bare title: only $(wc -l <plain.tab) reads reported"
sed 's/$/\r/' sim.fa >crlf.fa
for header in "chr1 Escherichia coli 536, complete genome" "$(printf 'chr1\tassembled')" "$(printf 'chr1\r')" crlf; do
  if [ "$header" = crlf ]; then cp crlf.fa titled.fa; else { printf '>%s\n' "$header"; tail -n +2 sim.fa; } >titled.fa; fi
  run "$FLIPSCAN" sim.sam titled.fa out.tab
  expect_status 0 "header '$header'"
  expect_stderr_empty "header '$header'"
  cmp -s out.tab plain.tab || fail "header '$header': table differs from the bare title's:$(diff plain.tab out.tab | head -5)"
done
{ printf '>\n'; tail -n +2 g.fa; } >titled.fa
run "$FLIPSCAN" inv.sam titled.fa out.tab
expect_status 0 "empty header"
expect_stderr_has "skipping:inv1 chr1" "empty header"
expect_file out.tab "" "empty header"
# An empty RNAME does not reach the record with the empty header.
printf 'q0\n' >norname.sam
run "$FLIPSCAN" norname.sam titled.fa out.tab
expect_stderr_has "skipping:q0 " "empty RNAME"

# Two records with the same title: the later one is used. The first copy is random,
# so the read matches only the second.
{ echo ">chr1"; tr -dc 'ACGT' </dev/urandom | head -c 8000; echo; cat g.fa; } >dup.fa
run "$FLIPSCAN" inv.sam dup.fa out.tab
expect_status 0 "duplicate titles"
[ "$(cut -f4 out.tab)" = inv1 ] || fail "duplicate titles: the later record was not used: $(cat out.tab)"
{ cat g.fa; echo ">chr1"; tr -dc 'ACGT' </dev/urandom | head -c 8000; echo; } >dup2.fa
run "$FLIPSCAN" inv.sam dup2.fa out.tab
expect_file out.tab "" "duplicate titles: the earlier record is unreachable"
# A full title wins over another record's first word, whichever comes first; among
# first words the later record wins.
{ cat g.fa; echo ">chr1 random copy"; tr -dc 'ACGT' </dev/urandom | head -c 8000; echo; } >word.fa
{ echo ">chr1 random copy"; tr -dc 'ACGT' </dev/urandom | head -c 8000; echo; cat g.fa; } >word2.fa
{ echo ">chr1 random copy"; tr -dc 'ACGT' </dev/urandom | head -c 8000; echo; sed '1s/$/ real/' g.fa; } >word3.fa
for fa in word.fa word2.fa word3.fa; do
  run "$FLIPSCAN" inv.sam $fa out.tab
  expect_status 0 "first words: $fa"
  [ "$(cut -f4 out.tab)" = inv1 ] || fail "first words: $fa: the read did not reach the real chr1: $(cat out.tab)"
done

finish
