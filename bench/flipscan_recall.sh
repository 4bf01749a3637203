#!/usr/bin/env bash
# Inversion recall of flipscan on minimap2 output, per option set.
#   bench/flipscan_recall.sh [build-dir] [threads]
# Makes a random genome of an E. coli-sized (4.64 Mb) and a lambda-sized (48.5 kb)
# chromosome, plants 40 inversions of 50 bp to 5 kb (sizes spread on a log scale) and
# simulates 3 long reads of 5-20 kb with 4% errors across each, from both strands, and
# 120 control reads without one; aligns them with `minimap2 -ax map-ont` (SAM: TLEN 0,
# soft-clipped primaries, hard-clipped supplementaries) and runs flipscan with each
# option set on the whole SAM. Builds flipscan in the build folder (default build);
# needs minimap2 (apt-get install minimap2).
# The data is kept in bench/data/flipscan-recall-s<SEED> for reuse; SEED=n picks
# another set (default 9).
# Columns: recall = planted inversions found (a table row of a read carrying one
# overlaps it on the reference, after the one-base shift of POS read as an offset),
# then per size class; reads = inversion reads with such a row; rows = table rows;
# off_rows = rows of inversion reads away from their inversion; controls = rows on
# control reads / control reads; wall_s = wall time of the flipscan run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
threads=${2:-8}
seed=${SEED:-9}
command -v minimap2 >/dev/null || { echo "flipscan_recall.sh: minimap2 not on PATH (apt-get install minimap2)" >&2; exit 1; }
source bench/common.sh
build_targets flipscan
flipscan=$build/flipscan/flipscan
helper=bench/flipscan_recall.py

data=bench/data/flipscan-recall-s$seed
mkdir -p "$data"
if [ ! -s "$data/aln.sam" ]; then
  python3 "$helper" sim --genome "$data/genome.fa" --reads "$data/reads.fa" --seed "$seed"
  minimap2 -ax map-ont -t "$threads" "$data/genome.fa" "$data/reads.fa" >"$data/aln.sam.tmp" 2>/dev/null
  # -Y keeps the whole read in supplementary lines too (soft clips instead of hard clips).
  minimap2 -ax map-ont -Y -t "$threads" "$data/genome.fa" "$data/reads.fa" >"$data/aln-Y.sam" 2>/dev/null
  mv "$data/aln.sam.tmp" "$data/aln.sam"
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

awk '/^>/ { n++ } !/^>/ { s += length($0) } /^>inv_/ { inv++ } END {
  printf "%d reads (%d with an inversion), %.2f Mb, mean %.1f kb; ", n, inv, s / 1e6, s / n / 1000 }' "$data/reads.fa"
awk '!/^@/ { n++; if (and($2, 2048)) supp++; if (and($2, 4)) un++ } END {
  printf "%d SAM lines, %d supplementary, %d unmapped; flipscan -j %d\n", n, supp, un, j }' j="$threads" "$data/aln.sam"
awk '!/^@/ && /^inv_/ { n = split($1, a, "_"); size = a[n - 1] - a[n - 2]; ev[size] = 1; if (and($2, 2048)) sp[size] = 1 }
  END { lo = 1e9; hi = 0; for (s in ev) if (s in sp) { k++; if (s + 0 < lo) lo = s + 0 } else if (s + 0 > hi) hi = s + 0
    printf "minimap2 split the reads of %d of %d inversions (all of %d bp and more; none up to %d bp)\n", k, length(ev), lo, hi }' "$data/aln.sam"
python3 "$helper" header

run() {  # run SAM LABEL OPTIONS...: one line of figures
  local sam=$1 label=$2 t0 t1
  shift 2
  t0=$(date +%s.%N)
  "$flipscan" "$sam" "$data/genome.fa" "$tmp/table.tab" -j "$threads" "$@" >/dev/null 2>"$tmp/stderr" ||
    { echo "flipscan_recall.sh: flipscan $* failed:" >&2; cat "$tmp/stderr" >&2; exit 1; }
  t1=$(date +%s.%N)
  python3 "$helper" score --sam "$sam" --table "$tmp/table.tab" --label="$label" \
    --seconds "$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", b - a }')"
}

run "$data/aln.sam" "(defaults)"
run "$data/aln.sam" "-w 5000" -w 5000
run "$data/aln.sam" "--noClip" --noClip
run "$data/aln.sam" "--noClip -w 5000" --noClip -w 5000
run "$data/aln.sam" "--noClip -w 20000" --noClip -w 20000
run "$data/aln.sam" "--noClip -w 40000" --noClip -w 40000
run "$data/aln-Y.sam" "--noClip -w 20000, minimap2 -Y" --noClip -w 20000
