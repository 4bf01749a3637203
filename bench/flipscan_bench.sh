#!/usr/bin/env bash
# Times flipscan on simulated long reads with -j 1, 2, 4, 8, beside
# `minimap2 -x map-ont -c -t N` on the same reads and genome when minimap2 is on PATH
# (it is not installed by default: apt-get install minimap2), and prints reads per
# second, CPU milliseconds per read, the speed-up over one thread and peak memory,
# then flipscan's CPU time per read over minimap2's at one thread.
#   bench/flipscan_bench.sh [build-dir] [reads] [chromosomes of 1 Mb]
# Two read sets, each of 4000 reads of 5-20 kb by default, a fifth of them with a
# planted inversion; the SAM has TLEN = aligned span:
#   plain  3% errors, on a genome of 5 chromosomes of 1 Mb;
#   junk   4% errors and a third with 100 to 3000 bases of soft-clipped junk at one
#          or both ends (bench/add_clipped_junk.py), on one chromosome of E. coli's
#          size (4.64 Mb).
# The data is kept in bench/data for reuse. RUNS=n takes the best of n runs (default 1).
# SETS="plain junk" picks the sets.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
reads=${2:-4000}
chroms=${3:-5}
runs=${RUNS:-1}
sets=${SETS:-plain junk}
data=bench/data
mkdir -p "$data"
source bench/common.sh
build_targets flipscan
flipscan=$build/flipscan/flipscan

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

measure() {  # measure CMD...: "wall cpu maxrss_kb" of the best of $runs runs (by wall time)
  local best="" line
  for ((r = 0; r < runs; r++)); do
    /usr/bin/time -f '%e %U %S %M' -o "$tmp/time" "$@" >"$tmp/stdout" 2>/dev/null || { echo "failed: $*" >&2; exit 1; }
    line=$(awk '{ printf "%s %.3f %s", $1, $2 + $3, $4 }' "$tmp/time")
    if [ -z "$best" ] || awk -v a="$line" -v b="$best" 'BEGIN { split(a, x); split(b, y); exit !(x[1] < y[1]) }'; then
      best=$line
    fi
  done
  echo "$best"
}

report() {  # report TOOL J "wall cpu rss" BASE_WALL REPORTED
  echo "$3" | awk -v tool="$1" -v j="$2" -v n="$reads" -v base="$4" -v rep="$5" '{
    printf "%-10s %3d %8.2f %9.1f %12.2f %9.2f %8.0f %9s\n", tool, j, $1, n / $1, 1000 * $2 / n, base / $1, $3 / 1024, rep }'
}

bench_set() {  # bench_set PREFIX: times both tools on PREFIX.sam and PREFIX.fa
  local prefix=$1 mean_len planted base m true_hits flipscan_cpu="" minimap2_cpu=""
  mean_len=$(awk '!/^@/ { n++; s += length($10) } END { printf "%.1f", s / n / 1000 }' "$prefix.sam")
  planted=$(grep -c '^inv_' "$prefix.sam" || true)
  echo "$reads reads, mean ${mean_len} kb, $planted with a planted inversion; genome ${prefix##*/}.fa"
  printf '%-10s %3s %8s %9s %12s %9s %8s %9s\n' tool j wall_s reads/s cpu_ms/read speed-up rss_MB reported
  base=""
  for j in 1 2 4 8; do
    m=$(measure "$flipscan" "$prefix.sam" "$prefix.fa" "$tmp/table.tab" -j "$j")
    [ -n "$base" ] || { base=${m%% *}; flipscan_cpu=$(echo "$m" | cut -d' ' -f2); }
    true_hits=$(cut -f4 "$tmp/table.tab" | grep -c '^inv_' || true)
    report flipscan "$j" "$m" "$base" "$(wc -l <"$tmp/table.tab")/$true_hits"
  done

  if command -v minimap2 >/dev/null; then
    awk '!/^@/ { print ">" $1; print $10 }' "$prefix.sam" >"$tmp/reads.fa"
    # Index once, so the runs time the mapping alone.
    minimap2 -x map-ont -d "$tmp/genome.mmi" "$prefix.fa" 2>/dev/null
    base=""
    for j in 1 2 4 8; do
      m=$(measure minimap2 -x map-ont -c -t "$j" "$tmp/genome.mmi" "$tmp/reads.fa")
      [ -n "$base" ] || { base=${m%% *}; minimap2_cpu=$(echo "$m" | cut -d' ' -f2); }
      report minimap2 "$j" "$m" "$base" "-"
    done
    awk -v a="$flipscan_cpu" -v b="$minimap2_cpu" 'BEGIN { printf "flipscan CPU time over minimap2 at -j 1: %.2f\n", a / b }'
  else
    echo "minimap2 not on PATH: skipped (apt-get install minimap2)"
  fi
}

for set in $sets; do
  case $set in
    plain)
      prefix=$data/flipscan-${reads}r-${chroms}mb
      if [ ! -s "$prefix.sam" ]; then
        python3 tests/flipscan/make_reads.py sim --genome "$prefix.fa" --sam "$prefix.sam.tmp" --reads "$reads" \
          --chroms "$chroms" --chrom-len 1000000 --min-len 5000 --max-len 20000 --error 0.03 --inverted 0.2 --seed 42
        mv "$prefix.sam.tmp" "$prefix.sam"
      fi ;;
    junk)
      prefix=$data/flipscan-junk-${reads}r
      if [ ! -s "$prefix.sam" ]; then
        python3 tests/flipscan/make_reads.py sim --genome "$prefix.fa" --sam "$prefix.sam.plain" --reads "$reads" \
          --chroms 1 --chrom-len 4641652 --min-len 5000 --max-len 20000 --error 0.04 --inverted 0.2 --seed 43
        python3 bench/add_clipped_junk.py "$prefix.sam.plain" "$prefix.sam.tmp"
        rm "$prefix.sam.plain"
        mv "$prefix.sam.tmp" "$prefix.sam"
      fi ;;
    *) echo "flipscan_bench.sh: unknown set $set (plain, junk)" >&2; exit 2 ;;
  esac
  bench_set "$prefix"
  echo
done
