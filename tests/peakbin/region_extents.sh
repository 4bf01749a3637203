# Region lines at the ends of the 32-bit range and regions far longer than their
# reference: no undefined behaviour, memory by what lies on the reference, output
# as ever.
PEAKBIN=$1; source "$2"

# chr4 and a record that runs past 2^31 need a CSI index.
{
  printf '@SQ\tSN:chr1\tLN:100000\n@SQ\tSN:chr3\tLN:2000000000\n@SQ\tSN:chr4\tLN:2147483647\n'
  printf '@SQ\tSN:chr5\tLN:1000\n'
  sam_record a 0 chr1 1 60 10M                  # 0-9
  sam_record b 0 chr1 99991 60 10M              # 99990-99999, the reference's last bases
  sam_record d 0 chr3 1 60 10M
  sam_record e 0 chr4 2147483001 60 1000M       # 2147483000-2147483999, past 2^31
  sam_record f 0 chr5 986 60 20M                # 985-1004, overhangs the reference end
  sam_record g 0 chr5 2001 60 100M              # 2000-2099, wholly past it
} > in.sam
samtools sort -o in.bam in.sam 2>/dev/null && samtools index -c in.bam || { echo "fixture failed" >&2; exit 2; }

# A run that must fit in MEM kilobytes of address space; sanitizer builds cannot run
# under a limit, so there the allocator refuses anything above a gigabyte instead.
run_limited() {
  local mem=$1; shift
  if ldd "$PEAKBIN" | grep -qE "libasan|libtsan"; then
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:max_allocation_size_mb=1000" timeout 60 "$PEAKBIN" "$@" >out.txt 2>err.txt
  else
    (ulimit -v "$mem"; exec timeout 60 "$PEAKBIN" "$@") >out.txt 2>err.txt
  fi
  STATUS=$?; ERR=$(cat err.txt)
}

# measure_table NAME MEM LINE FRACTION ...: the region lines, run in MEM kilobytes,
# give their fractions, exit 0 and no message.
measure_table() {
  local name=$1 mem=$2 expected="" i; shift 2
  local cases=("$@")
  : > regions.bed
  for ((i = 0; i < ${#cases[@]}; i += 2)); do
    printf '%s\n' "${cases[i]}" >> regions.bed
    expected+="${cases[i]}"$'\t'"${cases[i + 1]}"$'\n'
  done
  run_limited "$mem" in.bam regions.bed out.bed
  expect_status 0 "$name"
  expect_stderr_empty "$name"
  expect_file out.bed "$expected" "$name"
}

# End not above start gives 0 without a lookup (chrZ is no reference) for any pair of
# 32-bit values, also where the 32-bit difference would wrap to a small length; so
# does a length beyond 32 bits.
measure_table "end not above start" 700000 \
  $'chr1\t2147483647\t-2147483647'   0 \
  $'chrZ\t2147483647\t-2147483647'   0 \
  $'chr1\t2147483647\t-2147483648'   0 \
  $'chr1\t1\t-2147483648'            0 \
  $'chr1\t2147483647\t2147483647'    0 \
  $'chr1\t-2147483648\t-2147483648'  0 \
  $'chrZ\t-2147483648\t2147483647'   0 \
  $'chr1\t0\t10'                     1

# Memory goes by the part of the region on the reference, one byte a position; the
# region's full length still divides, and records that lie past the reference's end
# still count where they lie.
measure_table "regions beyond the reference" 700000 \
  $'chr1\t0\t2147483647'             9.31323e-09 \
  $'chr1\t99990\t1000000000'         1.0001e-08 \
  $'chr1\t-2147483647\t0'            0 \
  $'chr1\t-1000000000\t1000000000'   1e-08 \
  $'chr1\t100000\t2147483647'        0 \
  $'chr4\t2147483000\t2147483647'    1 \
  $'chr4\t2147482000\t2147483647'    0.392835 \
  $'chr3\t0\t300000000'              3.33333e-08 \
  $'chr5\t990\t1010'                 0.75 \
  $'chr5\t1000\t3000'                0.0525 \
  $'chr1\t0\t20'                     0.5

# A region whose part on the reference cannot be allocated ends the run after the
# lines before it (the sanitizers' allocator aborts instead, so only without them).
if ! ldd "$PEAKBIN" | grep -qE "libasan|libtsan"; then
  printf 'chr1\t0\t20\nchr3\t0\t2000000000\nchr1\t0\t10\n' > big.bed
  run_limited 1000000 in.bam big.bed out.bed
  expect_status 1 "allocation fails"
  expect_stderr_has "peakbin: cannot measure line 2 of 'big.bed': a region of 2000000000 positions is too long to allocate" "allocation fails"
  expect_file out.bed $'chr1\t0\t20\t0.5\n' "allocation fails"
fi
finish
