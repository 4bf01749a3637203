# The region-line loop: the first empty line ends it, an empty file gives an empty
# output, and a reference name that occurs twice in the header means its later id.
PEAKBIN=$1; source "$2"

{ printf '@SQ\tSN:chr1\tLN:1000\n'; sam_record a 0 chr1 1 60 10M; } > in.sam
sam_to_bam in

# region file content | expected output
cases=(
  ''                                 ''
  $'\nchr1\t0\t10\n'                 ''
  $'chr1\t0\t20\n\nchr1\t0\t10\n'    $'chr1\t0\t20\t0.5\n'
  $'chr1\t0\t20\nchr1\t0\t20\n'      $'chr1\t0\t20\t0.5\nchr1\t0\t20\t0.5\n'
)
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  printf '%s' "${cases[i]}" > regions.bed
  echo stale > out.bed
  run "$PEAKBIN" in.bam regions.bed out.bed
  expect_status 0 "region file $((i / 2))"
  expect_stderr_empty "region file $((i / 2))"
  expect_file out.bed "${cases[i + 1]}" "region file $((i / 2))"
done

# Two @SQ lines named chrA: samtools refuses such a header when writing, so the name
# of the second reference is patched in the uncompressed BAM, which is compressed again.
{ printf '@SQ\tSN:chrA\tLN:1000\n@SQ\tSN:chrB\tLN:1000\n'
  sam_record onA 0 chrA 501 60 10M; sam_record onB 0 chrB 1 60 10M; } > two.sam
sam_to_bam two
python3 - two.bam dup.bam <<'PY' || { echo "fixture dup failed" >&2; exit 2; }
import gzip, struct, sys, zlib
data = gzip.decompress(open(sys.argv[1], 'rb').read()).replace(b'chrB', b'chrA')
def block(payload):
    c = zlib.compressobj(6, zlib.DEFLATED, -15)
    comp = c.compress(payload) + c.flush()
    head = struct.pack('<BBBBIBBHBBHH', 31, 139, 8, 4, 0, 0, 255, 6, 66, 67, 2, len(comp) + 25)
    return head + comp + struct.pack('<II', zlib.crc32(payload), len(payload))
with open(sys.argv[2], 'wb') as out:
    for i in range(0, len(data), 65280):
        out.write(block(data[i:i + 65280]))
    out.write(block(b''))
PY
samtools index dup.bam 2>/dev/null || { echo "fixture dup index failed" >&2; exit 2; }
printf 'chrA\t0\t10\nchrA\t500\t510\n' > dup.bed
run "$PEAKBIN" dup.bam dup.bed out.bed
expect_status 0 "duplicate reference name"
expect_file out.bed $'chrA\t0\t10\t1\nchrA\t500\t510\t0\n' "duplicate reference name"
finish
