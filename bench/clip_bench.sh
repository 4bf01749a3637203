#!/usr/bin/env bash
# Times tailclip and seamfind in whole-file mode against `samtools view -c` on the
# same BAM, for long reads (2-20 kb) and short reads (150 bp), and prints the ratios.
#   bench/clip_bench.sh [build-dir] [megabases-long] [megabases-short]
# The defaults make BAM files of about 1 GB each (kept in bench/data for reuse).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
long_mb=${2:-1700}
short_mb=${3:-900}
data=bench/data
mkdir -p "$data"
cmake --build "$build" -j"$(nproc)" --target make_bam tailclip seamfind >/dev/null

make_input() {  # make_input NAME KIND MEGABASES
  local bam=$data/$1.bam
  if [ ! -s "$bam" ]; then
    "$build/bench/make_bam" "$bam" "$2" "$3" 3 && samtools index "$bam"
  fi
  echo "$bam"
}

seconds() {  # seconds CMD...: best wall time of three runs
  local best=""
  for _ in 1 2 3; do
    local t0 t1
    t0=$(date +%s.%N); "$@" >/dev/null 2>&1; t1=$(date +%s.%N)
    best=$(echo "$t0 $t1 ${best:-1e9}" | awk '{ d = $2 - $1; print (d < $3 ? d : $3) }')
  done
  echo "$best"
}

for kind in long short; do
  mb=$long_mb; [ "$kind" = short ] && mb=$short_mb
  bam=$(make_input "$kind" "$kind" "$mb")
  out=$(mktemp)
  base=$(seconds samtools view -c "$bam")
  tc=$(seconds "$build/clipped_ends/tailclip" "$bam" 20 100 "$out")
  sf=$(seconds "$build/clipped_ends/seamfind" "$bam" 100 "$out")
  rm -f "$out"
  printf '%-5s %6.0f MB  samtools view -c %6.2f s  tailclip %6.2f s (x%.2f)  seamfind %6.2f s (x%.2f)\n' \
    "$kind" "$(du -m "$bam" | cut -f1)" "$base" "$tc" "$(echo "$tc $base" | awk '{print $1/$2}')" \
    "$sf" "$(echo "$sf $base" | awk '{print $1/$2}')"
done
