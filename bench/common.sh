# Shared by the BAM benchmarks: source it after setting build, data and runs.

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
