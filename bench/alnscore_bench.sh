#!/usr/bin/env bash
# Times alnscore beside `samtools view -c` on a long-read BAM (2-20 kb reads) and a
# short-read BAM (150 bp), plus the floor of flushing the same number of rows one by
# one (flush_floor), and prints alnscore / (samtools view -c + floor).
#   bench/alnscore_bench.sh [build-dir] [megabases-long] [megabases-short]
# The defaults make BAM files of about 1 GB each (kept in bench/data, shared with
# peakbin_bench.sh); smaller sizes give a quick run. RUNS=n takes the best of n runs
# (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
bench_args 3 "$@"
build_targets make_bam flush_floor alnscore
floor_prog=$build/bench/flush_floor

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '%-16s %9s %12s %8s %9s %14s\n' input rows 'view -c' floor alnscore 'aln/(view+fl)'
for kind in long short; do
  mb=$long_mb; [ "$kind" = short ] && mb=$short_mb
  bam=$(make_input "$kind" "$mb")
  as=$(seconds "$build/alnscore/alnscore" "$bam" "$tmp/table.txt")
  rows=$(($(wc -l < "$tmp/table.txt") - 1))
  vc=$(seconds samtools view -c "$bam")
  fl=$(seconds "$floor_prog" "$tmp/floor.txt" "$rows")
  printf '%-16s %9d %12.2f %8.2f %9.2f %14s\n' "$kind($(du -m "$bam" | cut -f1)MB)" "$rows" "$vc" "$fl" "$as" \
    "$(echo "$as $vc $fl" | awk '{ printf "x%.2f", $1 / ($2 + $3) }')"
done
