# Shared by the BAM benchmarks. Source it from the project root after setting
#   build  the build folder (configured here if it is not yet),
#   data   the folder that keeps the generated inputs (made here),
#   runs   how many runs seconds() takes the best of.
: "${build:?bench/common.sh: set build before sourcing it}"
: "${data:?bench/common.sh: set data before sourcing it}"
: "${runs:?bench/common.sh: set runs before sourcing it}"
mkdir -p "$data"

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
