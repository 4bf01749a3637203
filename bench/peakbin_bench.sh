#!/usr/bin/env bash
# Times peakbin on 100000 regions of 1 kb and on 1000 regions of 1 Mb, over a long-read
# BAM (2-20 kb reads) and a short-read BAM (150 bp), beside
#   mosdepth -n -x -Q 10 --thresholds 1 --by regions.bed
#   samtools view -u -q 10 | bedtools coverage -sorted
# on the same BAM and regions, and prints the ratios.
#   bench/peakbin_bench.sh [build-dir] [megabases-long] [megabases-short]
# The defaults make BAM files of about 1 GB each (kept in bench/data for reuse); smaller
# sizes give a quick run. RUNS=n takes the best of n runs (default 1). mosdepth and
# bedtools are Debian packages: `apt-get install mosdepth bedtools`; a tool that is
# missing is left out of the table.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
bench_args 1 "$@"
build_targets make_bam peakbin

make_regions() {  # make_regions COUNT LENGTH: random sorted regions on the BAM's references
  local bed=$data/regions-$1x$2.bed
  if [ ! -s "$bed" ]; then
    # make_bam lays reads on chr1..chr4 of 200 Mb each.
    awk -v n="$1" -v len="$2" 'BEGIN { srand(7); for (i = 0; i < n; i++) {
        s = int(rand() * (200000000 - len)); printf "chr%d\t%d\t%d\n", 1 + int(rand() * 4), s, s + len } }' |
      sort -k1,1 -k2,2n > "$bed"
  fi
  echo "$bed"
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
run_mosdepth() { (cd "$tmp" && mosdepth -n -x -Q 10 --thresholds 1 --by "$OLDPWD/$2" md "$OLDPWD/$1"); }
run_bedtools() { samtools view -u -q 10 "$1" | bedtools coverage -sorted -a "$2" -b stdin > "$tmp/bt.txt"; }

printf '%-6s %-12s %9s %9s %9s %10s %10s\n' input regions peakbin mosdepth bedtools 'pb/md' 'pb/bt'
for kind in long short; do
  mb=$long_mb; [ "$kind" = short ] && mb=$short_mb
  bam=$(make_input "$kind" "$mb")
  for shape in "100000 1000" "1000 1000000"; do
    # shellcheck disable=SC2086
    bed=$(make_regions $shape)
    pb=$(seconds "$build/peakbin/peakbin" "$bam" "$bed" "$tmp/pb.bed")
    md=""; bt=""
    command -v mosdepth >/dev/null && md=$(seconds run_mosdepth "$bam" "$bed")
    command -v bedtools >/dev/null && bt=$(seconds run_bedtools "$bam" "$bed")
    printf '%-6s %-12s %9.2f %9s %9s %10s %10s\n' "$kind($(du -m "$bam" | cut -f1)MB)" \
      "$(echo $shape | awk '{ printf "%dx%s", $1, ($2 >= 1e6 ? $2 / 1e6 "Mb" : $2 / 1e3 "kb") }')" \
      "$pb" "${md:--}" "${bt:--}" "$(ratio "$pb" "$md")" "$(ratio "$pb" "$bt")"
  done
done
