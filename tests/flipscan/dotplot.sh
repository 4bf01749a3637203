# -d: the detector's dot-plot files in the working directory.
FLIPSCAN=$1
MAKE_READS="$(cd "$(dirname "$0")" && pwd)/make_reads.py"
source "$2"

read_line() { python3 "$MAKE_READS" read --genome g.fa "$@"; }
python3 "$MAKE_READS" sim --genome g.fa --sam many.sam --reads 12 --chrom-len 30000 --min-len 2000 --max-len 4000 \
  --error 0.02 --inverted 0.7 --seed 5
read_line --start 1000 --length 3000 --invert 1000 800 --name inv1 >inv.sam
read_line --start 12000 --length 3000 --name plain >plain.sam

# Without -d no file is written.
mkdir none && (cd none && "$FLIPSCAN" ../inv.sam ../g.fa out.tab >/dev/null)
[ "$(ls none)" = out.tab ] || fail "without -d: files $(ls none | tr '\n' ' ')"

# One inverted read: the four files of its run; stale per-candidate files of higher
# numbers keep their contents.
echo stale >dotplot.candidate.5.tab
run "$FLIPSCAN" inv.sam g.fa out.tab -d
expect_status 0 "-d"
[ "$(ls -- *.tab* | tr '\n' ' ')" = \
  "box.candidate.0.tab candidate_boxex.tab dotplot.0.tab dotplot.candidate.0.tab dotplot.candidate.5.tab out.tab " ] ||
  fail "-d: files $(ls | tr '\n' ' ')"
expect_file dotplot.candidate.5.tab "stale
" "-d: stale candidate file"
awk -F'\t' 'NF != 3 || ($3 != 0 && $3 != 1) || $1 !~ /^[0-9]+$/ || $2 !~ /^[0-9]+$/ { bad = 1 }
  END { exit bad || NR < 2000 }' dotplot.0.tab || fail "-d: dotplot.0.tab malformed"
awk 'NF != 5 || $5 != NR - 1 { bad = 1 } END { exit bad || NR != 1 }' candidate_boxex.tab ||
  fail "-d: candidate_boxex.tab: $(cat candidate_boxex.tab)"
awk 'NF != 4 { bad = 1 } END { exit bad || NR != 1 }' box.candidate.0.tab || fail "-d: box.candidate.0.tab: $(cat box.candidate.0.tab)"
awk -F'\t' 'NF != 3 || $3 != 0 { bad = 1 } END { exit bad || NR < 2000 }' dotplot.candidate.0.tab ||
  fail "-d: dotplot.candidate.0.tab malformed"

# A read that the detector leaves at an early exit rewrites nothing.
cp dotplot.0.tab before.tab
run "$FLIPSCAN" plain.sam g.fa out.tab -d
cmp -s before.tab dotplot.0.tab || fail "-d: an early exit rewrote dotplot.0.tab"

# Several workers: every file holds the complete data of one run. Each read's own
# files, made one read at a time, are the possible contents.
mkdir single
tail -n +3 many.sam >reads.sam
n=0
while IFS= read -r line; do
  n=$((n + 1))
  mkdir "single/$n"
  printf '%s\n' "$line" >"single/$n/r.sam"
  (cd "single/$n" && "$FLIPSCAN" r.sam ../../g.fa out.tab -d >/dev/null 2>&1)
done <reads.sam
mkdir multi
(cd multi && "$FLIPSCAN" ../reads.sam ../g.fa out.tab -d -j 4 >/dev/null 2>&1) || fail "-d -j 4: run failed"
for f in dotplot.0.tab candidate_boxex.tab box.candidate.0.tab dotplot.candidate.0.tab; do
  [ -e "multi/$f" ] || { fail "-d -j 4: $f missing"; continue; }
  found=0
  for d in single/*; do
    if [ -e "$d/$f" ] && cmp -s "$d/$f" "multi/$f"; then found=1; break; fi
  done
  [ $found -eq 1 ] || fail "-d -j 4: $f is no single run's file"
done
[ -z "$(ls multi | grep -v '\.tab$')" ] || fail "-d -j 4: temporary files left: $(ls multi)"

# A dot-plot file that cannot be written (a directory stands in its place, a file size
# limit cuts it short) does not stop the run: every table row and standard-output line
# is written as without it, then one line names the file and the reason, exit 1, and no
# temporary file stays.
read_line --start 20000 --length 3000 --invert 1200 600 --name inv2 >two.sam
cat inv.sam >>two.sam
mkdir clean && (cd clean && "$FLIPSCAN" ../two.sam ../g.fa out.tab -d >out.txt 2>/dev/null) || fail "clean run failed"
(cd clean && "$FLIPSCAN" ../reads.sam ../g.fa many.tab -d -j 4 2>/dev/null | sort >many.txt)
while IFS='|' read -r blocked jobs message; do
  label="-d -j $jobs, $blocked"
  rm -rf blocked && mkdir blocked
  case $blocked in
    size-limit) limit="ulimit -f 4" ;;
    *) limit=: && mkdir "blocked/$blocked" ;;
  esac
  [ "$jobs" = 1 ] && sam=../two.sam || sam=../reads.sam
  # A write past the size limit fails with EFBIG once SIGXFSZ is ignored.
  run env -C blocked bash -c "trap '' XFSZ; $limit; exec \"\$@\"" _ "$FLIPSCAN" "$sam" ../g.fa out.tab -d -j "$jobs"
  expect_status 1 "$label"
  [ "$(tail -n 1 out.txt)" = "$message" ] || fail "$label: expected '$message' last: $(cat out.txt)"
  [ "$(grep -c '^flipscan:' out.txt)" -eq 1 ] || fail "$label: expected one message: $(cat out.txt)"
  if [ "$jobs" = 1 ]; then
    head -n -1 out.txt | cmp -s - clean/out.txt || fail "$label: stdout lines differ: $(cat out.txt)"
    cmp -s blocked/out.tab clean/out.tab || fail "$label: table differs: $(cat blocked/out.tab)"
  else
    head -n -1 out.txt | sort | cmp -s - clean/many.txt || fail "$label: stdout lines differ"
    sort blocked/out.tab | cmp -s - <(sort clean/many.tab) || fail "$label: table differs"
  fi
  [ -z "$(ls blocked | grep -v '\.tab$')" ] || fail "$label: temporary files left: $(ls blocked | tr '\n' ' ')"
done <<'CASES'
dotplot.0.tab|1|flipscan: cannot write dot-plot file 'dotplot.0.tab': Is a directory
box.candidate.0.tab|1|flipscan: cannot write dot-plot file 'box.candidate.0.tab': Is a directory
candidate_boxex.tab|4|flipscan: cannot write dot-plot file 'candidate_boxex.tab': Is a directory
size-limit|1|flipscan: cannot write dot-plot file 'dotplot.0.tab': File too large
size-limit|4|flipscan: cannot write dot-plot file 'dotplot.0.tab': File too large
CASES

finish
