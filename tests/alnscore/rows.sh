# Rows: the mapping-quality threshold, the end column from htslib's reference length,
# the three measures, the read-name column and the header line.
ALNSCORE=$1; source "$2"

# Unsorted on purpose: rows come in file order.
{
  printf '@SQ\tSN:chr1\tLN:100000\n@SQ\tSN:chr2\tLN:100000\n'
  sam_record r1 0 chr1 1001 60 10S80M2I3D5S
  sam_record q30 0 chr1 11 30 10M
  sam_record q31 16 chr2 21 31 50M1000N50M
  sam_record q255 0 chr1 101 255 27M2I
  sam_record clipped 0 chr1 501 60 5H20S5H
  sam_record eqx 0 chr1 601 60 50=2X48=
  sam_record ins 0 chr1 701 60 10I
  sam_record nocigar 0 chr1 801 60 '*'
  sam_record unplaced 4 '*' 0 60 10I
  sam_record unplacedq30 4 '*' 0 30 10I
} > in.sam
samtools view -b -o in.bam in.sam 2>/dev/null

rows=(
  $'r1\tchr1\t1000\t1083\t82\t83\t0.941176'
  $'q31\tchr2\t20\t1120\t100\t100\t1'
  $'q255\tchr1\t100\t127\t29\t27\t0.931035'
  $'clipped\tchr1\t500\t500\t0\t0\t-nan'
  $'eqx\tchr1\t600\t700\t0\t0\t-nan'
  $'ins\tchr1\t700\t700\t10\t0\t0'
  $'nocigar\tchr1\t800\t801\t0\t0\t-nan'
  $'unplaced\t*\t-1\t4294967295\t10\t0\t0'
)
withNames=$'name\tqLength\ttLength\taccuracy\n'
withoutNames=$'qLength\ttLength\taccuracy\n'
for row in "${rows[@]}"; do
  withNames+="$row"$'\n'
  withoutNames+="${row#*$'\t'}"$'\n'
done

run "$ALNSCORE" in.bam names.txt -n
expect_status 0 "with -n"
expect_stderr_empty "with -n"
expect_file names.txt "$withNames" "with -n"

# Only an exact "-n" as the third of three arguments names the rows, silently.
for args in "" "-N" "--n" "-nn" "n" "-n extra" "other -n"; do
  # shellcheck disable=SC2086
  run "$ALNSCORE" in.bam table.txt $args
  expect_status 0 "arguments '$args'"
  expect_stderr_empty "arguments '$args'"
  expect_stdout "" "arguments '$args'"
  expect_file table.txt "$withoutNames" "arguments '$args'"
done

for args in "" "in.bam"; do
  # shellcheck disable=SC2086
  run "$ALNSCORE" $args
  expect_status 1 "usage with '$args'"
  expect_stdout $'usage: alnscore file.bam output_table.txt [-n]\n  -n  prints first column as read names.\n' "usage with '$args'"
done
finish
