# Shared by the benchmarks, sourced from the project root. build_targets needs $build;
# the BAM benchmarks, run as
#   bench/NAME.sh [build-dir] [megabases-long] [megabases-short]
# set it and the rest with bench_args DEFAULT-RUNS "$@", from those arguments:
#   build     the build folder (default build; configured by build_targets if it is not yet),
#   long_mb   size of the long-read BAM (default 1700), short_mb of the short-read one (900),
#   runs      how many runs seconds() takes the best of (RUNS, else DEFAULT-RUNS),
#   data      the folder that keeps the generated inputs (bench/data, made here).
bench_args() {
  runs=${RUNS:-$1}
  build=${2:-build}
  long_mb=${3:-1700}
  short_mb=${4:-900}
  data=bench/data
  mkdir -p "$data"
}

build_targets() {  # build_targets TARGET...: builds them in $build, configuring it first if need be
  [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j"$(nproc)" --target "$@" >/dev/null
}

make_input() {  # make_input KIND MEGABASES: a sorted, indexed synthetic BAM's path
  local bam=$data/$1-$2mb.bam
  if [ ! -s "$bam.bai" ]; then
    "$build/bench/make_bam" "$bam" "$1" "$2" 3 >&2 && samtools index "$bam"
  fi
  echo "$bam"
}

seconds() {  # seconds CMD...: best wall time of $runs runs
  local best=""
  for ((r = 0; r < runs; r++)); do
    local t0 t1
    t0=$(date +%s.%N); "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; echo nan; return; }; t1=$(date +%s.%N)
    best=$(echo "$t0 $t1 ${best:-1e9}" | awk '{ d = $2 - $1; print (d < $3 ? d : $3) }')
  done
  echo "$best"
}

ratio() { echo "$1 $2" | awk '{ if ($2 == "" || $2 == "nan" || $2 == 0) print "-"; else printf "x%.2f", $1 / $2 }'; }
