# Covered fractions: clamping to the region, the mapping-quality threshold, breadth
# rather than depth, deletions, N and =/X operations, and the number format.
PEAKBIN=$1; source "$2"

# SAM positions are 1-based; the comments give the 0-based span each record marks.
{
  printf '@SQ\tSN:chr1\tLN:1000\n@SQ\tSN:chr2\tLN:1000\n@SQ\tSN:chr3\tLN:2000000\n@SQ\tSN:chr4\tLN:40000\n'
  sam_record q10 0 chr1 101 10 10M          # 100-109, mapping quality exactly 10
  sam_record q9 0 chr1 106 9 10M            # below the threshold: nothing
  sam_record del 16 chr1 201 60 5M5D5M      # 200-214, deleted bases count
  sam_record skip 0 chr1 301 60 10M100N10M  # 300-319: M and D from the position, N not skipped
  sam_record eqx 0 chr1 501 60 5=3D2X5=     # 500-502: only the D length counts
  sam_record o1 0 chr1 601 60 10M           # 600-609
  sam_record o2 0 chr1 603 60 10M           # 602-611
  sam_record o3 0 chr1 606 255 10M          # 605-614, highest mapping quality
  sam_record nocigar 0 chr1 701 60 '*'      # no CIGAR: nothing
  sam_record flagged 1280 chr1 801 60 10M   # 800-809: secondary and duplicate flags are not looked at
  sam_record first 0 chr1 1 60 5S10M        # 0-9
  sam_record last 0 chr1 991 60 10M         # 990-999
  sam_record one 0 chr3 1 60 1M             # 0
  sam_record three 0 chr4 1 60 3M           # 0-2
} > in.sam
sam_to_bam in

# region line | expected fraction
cases=(
  $'chr1\t100\t110'          1          # fully covered by the mapping-quality-10 record
  $'chr1\t95\t105'           0.5        # record starts inside the region
  $'chr1\t105\t115'          0.5        # record ends inside; the quality-9 record adds nothing
  $'chr1\t110\t120'          0          # record ends at the region start
  $'chr1\t200\t215'          1
  $'chr1\t300\t320'          1
  $'chr1\t310\t330'          0.5
  $'chr1\t500\t520'          0.15
  $'chr1\t600\t610'          1          # three overlapping records count once
  $'chr1\t600\t615'          1
  $'chr1\t700\t710'          0
  $'chr1\t800\t810'          1
  $'chr1\t109\t112'          0.333333
  $'chr1\t108\t111'          0.666667
  $'chr1\t-5\t5'             0.5        # positions below 0 are part of the length
  $'chr1\t-20\t-10'         0          # wholly below 0
  $'chr1\t990\t1010'         0.5        # so are positions past the reference end
  $'chr1\t150\t150'          0          # empty and reversed regions
  $'chr1\t150\t100'          0
  $'chr2\t0\t100'            0          # a reference without alignments
  $'chr3\t0\t10001'          9.999e-05
  $'chr4\t0\t30000'          0.0001
  $'chr3\t0\t1000000'        1e-06
  'chr1 100   110'           1          # blanks instead of tabs
  $'chr1\t100\t110\tname\t+\r' 1        # extra columns and a carriage return ride along
  $'  chr1\t100\t110abc'     1          # leading blanks; digits followed by text read as 110
)
expected=""
: > regions.bed
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  printf '%s\n' "${cases[i]}" >> regions.bed
  expected+="${cases[i]}"$'\t'"${cases[i + 1]}"$'\n'
done
# The last line has no final newline and is still measured.
printf 'chr1\t600\t605' >> regions.bed
expected+=$'chr1\t600\t605\t1\n'

run "$PEAKBIN" in.bam regions.bed out.bed
expect_status 0 "coverage table"
expect_stderr_empty "coverage table"
expect_stdout "" "coverage table"
expect_file out.bed "$expected" "coverage table"
finish
