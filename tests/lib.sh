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
