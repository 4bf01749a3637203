#!/usr/bin/env bash
# Checks that two flipscan builds give byte-identical results: the table, standard
# output, standard error and, with -d, every dot-plot file. Meant for a change that
# must not change results (a faster k-mer layer, say): build the commit before it as
# the reference, e.g.
#   git worktree add /tmp/flipscan-ref HEAD && cmake -S /tmp/flipscan-ref -B /tmp/flipscan-ref/build \
#     -DCMAKE_BUILD_TYPE=Release && cmake --build /tmp/flipscan-ref/build --target flipscan
#   bench/flipscan_compare.sh /tmp/flipscan-ref/build [build-dir]
# Read sets (kept in bench/data/flipscan-compare): reads with 4% errors, a third with
# soft-clipped junk, a fifth with an inversion; error-free reads, half with an
# inversion; and reads on a genome with low-complexity stretches, lower case and N
# runs (bench/flipscan_compare_reads.py). Each set runs whole with -j 1 for -k 8, 11,
# 15, 16, 17, 24, 32 and the option sets below; with -d every read runs alone (the
# dot-plot files hold only the last detector run) for -k 11, 16, 32.
# Prints one line per set and option set and ends with status 1 on any difference.
# JOBS=n runs n flipscan processes at once (default 8).
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: bench/flipscan_compare.sh REFERENCE-BUILD-DIR [BUILD-DIR]" >&2; exit 2; }
ref=$(realpath "$1")/flipscan/flipscan
build=${2:-build}
jobs=${JOBS:-8}
source bench/common.sh
build_targets flipscan
new=$(realpath "$build")/flipscan/flipscan
[ -x "$ref" ] || { echo "flipscan_compare.sh: no flipscan in $1" >&2; exit 2; }

data=bench/data/flipscan-compare
mkdir -p "$data"
if [ ! -s "$data/mixed.sam" ]; then
  python3 tests/flipscan/make_reads.py sim --genome "$data/err4.fa" --sam "$data/err4.plain.sam" --reads 200 \
    --chroms 2 --chrom-len 400000 --min-len 3000 --max-len 15000 --error 0.04 --inverted 0.2 --seed 21
  python3 bench/add_clipped_junk.py "$data/err4.plain.sam" "$data/err4.sam" --seed 22
  rm "$data/err4.plain.sam"
  python3 tests/flipscan/make_reads.py sim --genome "$data/exact.fa" --sam "$data/exact.sam" --reads 100 \
    --chroms 1 --chrom-len 300000 --min-len 2000 --max-len 12000 --error 0 --inverted 0.5 --seed 23
  python3 bench/flipscan_compare_reads.py --genome "$data/mixed.fa" --sam "$data/mixed.sam.tmp" --reads 120 --seed 24
  mv "$data/mixed.sam.tmp" "$data/mixed.sam"
fi
sets="err4 exact mixed"
whole_opts=("" "-r" "--noClip" "-r --noClip -w 2000")
dot_opts=("-d" "-d -r --noClip")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
abs_data=$(realpath "$data")

# One job: ref|new SET K OPTIONS READ, OPTIONS with _ for blanks (none for no option),
# READ the number of the one alignment line to run (0: the whole set). Leaves the md5
# sums of every file of the run (table, stdout, stderr, exit status, dot-plot files).
run_job() {
  local label=$1 set=$2 k=$3 opts=$4 read=$5 bin dir sam
  [ "$label" = ref ] && bin=$ref || bin=$new
  dir=$tmp/run/$label/$set.k$k.$opts.r$read
  [ "$opts" = none ] && opts="" || opts=${opts//_/ }
  mkdir -p "$dir"
  sam=$abs_data/$set.sam
  if [ "$read" != 0 ]; then
    { grep '^@' "$sam"; grep -v '^@' "$sam" | sed -n "${read}p"; } >"$dir/in.sam"
    sam=$dir/in.sam
  fi
  # shellcheck disable=SC2086
  (cd "$dir" && { "$bin" "$sam" "$abs_data/$set.fa" table.tab -j 1 -k "$k" $opts >stdout 2>stderr; echo "exit $?" >status; })
  rm -f "$dir/in.sam"
  (cd "$dir" && { md5sum -- *; wc -l -- * | awk '$2 != "total" { print "lines", $1, $2 }'; } >"$dir.sums")
  rm -rf "$dir"
}
export -f run_job
export ref new tmp abs_data

word() { [ -z "$1" ] && echo none || echo "${1// /_}"; }
for set in $sets; do
  reads=$(grep -vc '^@' "$data/$set.sam")
  for k in 8 11 15 16 17 24 32; do
    for opts in "${whole_opts[@]}"; do
      for label in ref new; do echo "$label $set $k $(word "$opts") 0"; done
    done
  done
  for k in 11 16 32; do
    for opts in "${dot_opts[@]}"; do
      for ((r = 1; r <= reads; r++)); do
        for label in ref new; do echo "$label $set $k $(word "$opts") $r"; done
      done
    done
  done
done >"$tmp/jobs"
xargs -P "$jobs" -L 1 bash -c 'run_job "$@"' _ <"$tmp/jobs"

status=0
for set in $sets; do
  reads=$(grep -vc '^@' "$data/$set.sam")
  for opts in "${whole_opts[@]}" "${dot_opts[@]}"; do
    same=0 differ=0
    for sums in "$tmp/run/ref/$set".k*."$(word "$opts")".r*.sums; do
      if cmp -s "$sums" "$tmp/run/new/${sums##*/}"; then same=$((same + 1)); else differ=$((differ + 1)); fi
    done
    [ "$differ" -eq 0 ] || status=1
    # Table rows and dot-plot lines of the reference runs, to show what was compared.
    counts=$(cat "$tmp/run/ref/$set".k*."$(word "$opts")".r*.sums | awk '$1 == "lines" {
      if ($3 == "table.tab") rows += $2; else if ($3 ~ /^(dotplot|box|candidate)/) { dots += $2; files++ } }
      END { printf "%d table rows, %d dot-plot files of %d lines", rows, files, dots }')
    printf '%-6s %4d reads  %-20s %5d runs  %-50s %s\n' "$set" "$reads" "${opts:-(defaults)}" \
      $((same + differ)) "$counts" "$([ "$differ" -eq 0 ] && echo identical || echo "$differ DIFFER")"
  done
done
[ "$status" -eq 0 ] && echo "all identical" || echo "differences found"
exit "$status"
