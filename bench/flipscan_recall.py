#!/usr/bin/env python3
"""Inversion recall of flipscan on aligner output: simulation and scoring.

  flipscan_recall.py sim --genome g.fa --reads r.fa [...]
      a random genome of an E. coli-sized and a lambda-sized chromosome, and long
      reads from both strands: some carry one planted inversion, the others none
  flipscan_recall.py score --sam a.sam --table t.tab --label L [--seconds S]
      one line of figures for the table flipscan wrote from the aligned reads
  flipscan_recall.py header
      the column names of those lines

Read names tell the truth, as in tests/flipscan/make_reads.py: inv_<chrom>_<start>_<end>_<n>
for a read whose reference stretch [start, end) (0-based) is inverted, plain_<n> for
a control read. A planted event is found when a table row of one of its reads
overlaps it on the reference; flipscan takes POS as a 0-based offset, so its table
coordinates are one above the 0-based ones and are shifted back before comparing.
"""
import argparse
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "flipscan"))
from make_reads import mutate, revcomp, write_fasta  # noqa: E402

# Sizes of E. coli K-12 MG1655 and of phage lambda.
CHROMS = (("ecoli_sim", 4641652), ("lambda_sim", 48502))
SIZE_BINS = ((50, 200), (201, 1000), (1001, 5000))


def place_events(a, rng):
    """(chrom, start, end) of each planted inversion, sizes spread evenly on a log scale.

    Events lie at least one maximum read length apart and from the chromosome ends, so
    no read reaches two of them; the lambda-sized chromosome gets one, the rest go on
    the large one."""
    n = a.events
    sizes = [round(a.min_inv * (a.max_inv / a.min_inv) ** (i / (n - 1))) for i in range(n)] if n > 1 else [a.min_inv]
    rng.shuffle(sizes)
    events = []
    for k, (name, length) in enumerate(CHROMS):
        count = min(1, n) if k == 1 else n - min(1, n)
        if not count:
            continue
        slot = (length - 2 * a.max_len) // count
        if slot < a.max_inv or (count > 1 and slot < a.max_len + a.max_inv):
            sys.exit("flipscan_recall.py: %s too short for %d events" % (name, count))
        for i in range(count):
            size = sizes.pop()
            room = slot - size - (a.max_len if count > 1 else 0)
            start = a.max_len + i * slot + rng.randint(0, room)
            events.append((name, start, start + size))
    return events


def simulate(a):
    rng = random.Random(a.seed)
    genome = {name: "".join(rng.choices("ACGT", k=length)) for name, length in CHROMS}
    with open(a.genome, "w") as f:
        for name, _ in CHROMS:
            write_fasta(f, name, genome[name])
    events = place_events(a, rng)
    n = 0
    with open(a.reads, "w") as f:
        def emit(qname, stretch):
            if rng.random() < 0.5:
                stretch = revcomp(stretch)  # reads come from both strands
            write_fasta(f, qname, mutate(stretch, a.error, rng))

        for chrom, start, end in events:
            size = end - start
            ref = genome[chrom]
            for _ in range(a.depth):
                length = rng.randint(max(a.min_len, size + 2 * a.flank), max(a.max_len, size + 2 * a.flank))
                pos = rng.randint(end + a.flank - length, start - a.flank)
                stretch = ref[pos:start] + revcomp(ref[start:end]) + ref[end:pos + length]
                emit("inv_%s_%d_%d_%d" % (chrom, start, end, n), stretch)
                n += 1
        total = sum(length for _, length in CHROMS)
        for _ in range(a.controls):
            length = rng.randint(a.min_len, a.max_len)
            r = rng.randrange(total)
            chrom = CHROMS[0][0] if r < CHROMS[0][1] else CHROMS[1][0]
            ref = genome[chrom]
            pos = rng.randint(0, len(ref) - length)
            emit("plain_%d" % n, ref[pos:pos + length])
            n += 1


def parse_truth(qname):
    """(chrom, start, end) of an inversion read's event, or None for a control read."""
    if not qname.startswith("inv_"):
        return None
    rest, start, end, _ = qname[4:].rsplit("_", 3)
    return rest, int(start), int(end)


def size_bin(size):
    for i, (lo, hi) in enumerate(SIZE_BINS):
        if lo <= size <= hi:
            return i
    return len(SIZE_BINS) - 1


HEADER = "%-30s %6s %6s %7s %7s %7s %9s %5s %8s %8s %6s" % (
    "options", "recall", "found", "50-200", "201-1k", "1k-5k", "reads", "rows", "off_rows", "controls", "wall_s")


def score(a):
    events, inv_reads, controls = set(), set(), set()
    for line in open(a.sam):
        if line.startswith("@"):
            continue
        col = line.split("\t", 3)
        truth = parse_truth(col[0])
        if truth is None:
            controls.add(col[0])
            continue
        events.add(truth)
        inv_reads.add(col[0])
    found, found_reads, rows, control_rows, off_rows = set(), set(), 0, 0, 0
    for line in open(a.table):
        rname, start, end, qname = line.rstrip("\n").split("\t")[:4]
        rows += 1
        truth = parse_truth(qname)
        if truth is None:
            control_rows += 1
            continue
        chrom, ev_start, ev_end = truth
        # Table coordinates are one above 0-based ones (POS read as an offset).
        if rname == chrom and int(start) - 1 < ev_end and int(end) - 1 > ev_start:
            found.add(truth)
            found_reads.add(qname)
        else:
            off_rows += 1
    per_bin = []
    for i, (lo, hi) in enumerate(SIZE_BINS):
        in_bin = [e for e in events if size_bin(e[2] - e[1]) == i]
        per_bin.append("%d/%d" % (sum(e in found for e in in_bin), len(in_bin)))
    print("%-30s %6.2f %6s %7s %7s %7s %9s %5d %8d %8s %6s" % (
        a.label, len(found) / max(len(events), 1), "%d/%d" % (len(found), len(events)), per_bin[0], per_bin[1],
        per_bin[2], "%d/%d" % (len(found_reads), len(inv_reads)), rows, off_rows,
        "%d/%d" % (control_rows, len(controls)), a.seconds))


def main():
    p = argparse.ArgumentParser()
    sub = p.add_subparsers(dest="cmd", required=True)
    s = sub.add_parser("sim")
    s.add_argument("--genome", required=True)
    s.add_argument("--reads", required=True, help="FASTA of the simulated reads")
    s.add_argument("--events", type=int, default=40, help="planted inversions")
    s.add_argument("--min-inv", type=int, default=50)
    s.add_argument("--max-inv", type=int, default=5000)
    s.add_argument("--depth", type=int, default=3, help="reads carrying each inversion")
    s.add_argument("--controls", type=int, default=120, help="reads without an inversion")
    s.add_argument("--min-len", type=int, default=5000)
    s.add_argument("--max-len", type=int, default=20000)
    s.add_argument("--flank", type=int, default=1000, help="least read length on each side of an inversion")
    s.add_argument("--error", type=float, default=0.04)
    s.add_argument("--seed", type=int, default=9)
    c = sub.add_parser("score")
    c.add_argument("--sam", required=True)
    c.add_argument("--table", required=True)
    c.add_argument("--label", required=True)
    c.add_argument("--seconds", default="-")
    sub.add_parser("header")
    a = p.parse_args()
    if a.cmd == "header":
        print(HEADER)
    else:
        simulate(a) if a.cmd == "sim" else score(a)


if __name__ == "__main__":
    main()
