# Shared helpers for the black-box tests: source it, call the checks, end with `finish`.
# Each test runs in a fresh temporary directory that is removed on success.
set -u
TEST_NAME=$(basename "$0" .sh)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/${TEST_NAME}.XXXXXX")
cd "$WORK" || exit 2
FAILURES=0

fail() { echo "FAIL [$TEST_NAME]: $*" >&2; FAILURES=$((FAILURES + 1)); }

# run CMD...: runs a command, keeping its stdout, stderr and status in OUT, ERR, STATUS.
run() {
  "$@" >out.txt 2>err.txt
  STATUS=$?
  OUT=$(cat out.txt)
  ERR=$(cat err.txt)
}

expect_status() { [ "$STATUS" -eq "$1" ] || fail "$2: exit status $STATUS, expected $1 (stderr: $ERR)"; }

# expect_file PATH EXPECTED-TEXT LABEL: the file holds exactly the text (printf %s semantics).
expect_file() {
  if [ ! -e "$1" ]; then fail "$3: $1 does not exist"; return; fi
  printf '%s' "$2" >expected.tmp
  cmp -s expected.tmp "$1" || fail "$3: $1 differs:$(diff expected.tmp "$1" | head -20)"
}
expect_stdout() { printf '%s' "$1" >expected.tmp; cmp -s expected.tmp out.txt || fail "$2: stdout differs:$(diff expected.tmp out.txt | head -20)"; }
expect_stderr_has() { grep -qF -- "$1" err.txt || fail "$2: stderr lacks '$1' (stderr: $ERR)"; }
expect_stderr_empty() { [ ! -s err.txt ] || fail "$1: stderr not empty: $ERR"; }
expect_no_file() { [ ! -e "$1" ] || fail "$2: $1 exists"; }

# sam_to_bam NAME: turns NAME.sam (SAM text) into a sorted, indexed NAME.bam.
sam_to_bam() {
  samtools sort -o "$1.bam" "$1.sam" 2>/dev/null && samtools index "$1.bam" || { echo "fixture $1 failed" >&2; exit 2; }
}

finish() {
  if [ "$FAILURES" -eq 0 ]; then
    cd / && rm -rf "$WORK"
    exit 0
  fi
  echo "$FAILURES check(s) failed in $TEST_NAME; work dir kept: $WORK" >&2
  exit 1
}

# sam_record QNAME FLAG RNAME POS MAPQ CIGAR: one SAM line whose SEQ (all A) has the
# length that the CIGAR's M, I, S, = and X operations give (none for CIGAR "*").
sam_record() {
  awk -v q="$1" -v f="$2" -v r="$3" -v p="$4" -v m="$5" -v c="$6" 'BEGIN {
    n = 0; s = c
    while (match(s, /^[0-9]+[MIDNSHP=X]/)) {
      len = substr(s, 1, RLENGTH - 1) + 0; op = substr(s, RLENGTH, 1)
      if (op ~ /[MIS=X]/) n += len
      s = substr(s, RLENGTH + 1)
    }
    seq = ""; for (i = 0; i < n; i++) seq = seq "A"
    if (seq == "") seq = "*"
    printf "%s\t%s\t%s\t%s\t%s\t%s\t*\t0\t0\t%s\t*\n", q, f, r, p, m, c, seq
  }'
}

# bam_set_ids BAM QNAME TID MTID: sets, in place, the reference id and the mate
# reference id of the record named QNAME in BAM, which must be uncompressed (`samtools
# view -u`, `samtools sort -l 0`): the bytes keep their places (and the file its
# time), so an index made before still holds. Makes records that no htslib writer would write.
bam_set_ids() {
  python3 - "$@" <<'PY' || { echo "bam_set_ids $* failed" >&2; exit 2; }
import os, struct, sys, zlib
path, qname, tid, mtid = sys.argv[1], sys.argv[2].encode() + b"\0", int(sys.argv[3]), int(sys.argv[4])
times = os.stat(path)
data = bytearray(open(path, "rb").read())
off, done = 0, False
while off < len(data):
    bsize = struct.unpack_from("<H", data, off + 16)[0] + 1
    cdata = bytes(data[off + 18:off + bsize - 8])
    raw = zlib.decompress(cdata, -15)
    at = raw.find(qname)
    if at >= 36 and not done:
        # The record's name is at its offset 36; refID at 4, next_refID at 24.
        name_in_block = cdata.find(qname)
        struct.pack_into("<i", data, off + 18 + name_in_block - 32, tid)
        struct.pack_into("<i", data, off + 18 + name_in_block - 12, mtid)
        raw = zlib.decompress(bytes(data[off + 18:off + bsize - 8]), -15)
        struct.pack_into("<I", data, off + bsize - 8, zlib.crc32(raw))
        done = True
    off += bsize
if not done:
    sys.exit("no record " + sys.argv[2])
open(path, "wb").write(data)
os.utime(path, ns=(times.st_atime_ns, times.st_mtime_ns))  # the index stays no older than the file
PY
}

# bgzf_compress: standard input as BGZF blocks with the end-of-file block, on
# standard output; for BAM bytes that no htslib writer would write.
bgzf_compress() {
  python3 -c '
import struct, sys, zlib
def block(raw):
    c = zlib.compressobj(6, zlib.DEFLATED, -15)
    data = c.compress(raw) + c.flush()
    head = struct.pack("<4BI2BH2BHH", 31, 139, 8, 4, 0, 0, 255, 6, 66, 67, 2, len(data) + 25)
    return head + data + struct.pack("<II", zlib.crc32(raw), len(raw))
raw = sys.stdin.buffer.read()
out = b"".join(block(raw[i:i + 65280]) for i in range(0, len(raw), 65280))
sys.stdout.buffer.write(out + block(b""))' || { echo "bgzf_compress failed" >&2; exit 2; }
}
