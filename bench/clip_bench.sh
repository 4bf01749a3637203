#!/usr/bin/env bash
# Times tailclip and seamfind in whole-file mode against `samtools view -c` on the
# same BAM, for long reads (2-20 kb) and short reads (150 bp), and prints the ratios.
#   bench/clip_bench.sh [build-dir] [megabases-long] [megabases-short]
# The defaults make BAM files of about 1 GB each (kept in bench/data for reuse).
# RUNS=n takes the best of n runs (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
bench_args 3 "$@"
build_targets make_bam tailclip seamfind

for kind in long short; do
  mb=$long_mb; [ "$kind" = short ] && mb=$short_mb
  bam=$(make_input "$kind" "$mb")
  out=$(mktemp)
  base=$(seconds samtools view -c "$bam")
  tc=$(seconds "$build/clipped_ends/tailclip" "$bam" 20 100 "$out")
  sf=$(seconds "$build/clipped_ends/seamfind" "$bam" 100 "$out")
  rm -f "$out"
  printf '%-5s %6.0f MB  samtools view -c %6.2f s  tailclip %6.2f s (%s)  seamfind %6.2f s (%s)\n' \
    "$kind" "$(du -m "$bam" | cut -f1)" "$base" "$tc" "$(ratio "$tc" "$base")" "$sf" "$(ratio "$sf" "$base")"
done
