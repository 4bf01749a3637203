#!/usr/bin/env python3
"""A read set that drives flipscan's k-mer matching through its awkward cases.

  flipscan_compare_reads.py --genome g.fa --sam r.sam [--reads 120] [--seed 5]

One chromosome of random bases with low-complexity stretches planted in it (runs of
one base, two-base and 50-base tandem repeats, so some k-mers occur hundreds of times
in a window), lower-case stretches and runs of N; reads of 1 to 15 kb (every fortieth
60 to 80 kb) copied from it with 0 to 4% errors, some with an inverted stretch, some
written as their reverse complement, a third with soft-clipped junk at one or both
ends. Read names: see make_reads.py.
"""
import argparse
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "flipscan"))
from make_reads import mutate, revcomp, sam_line, write_fasta  # noqa: E402


def genome(rng, length):
    seq = [rng.choice("ACGT") for _ in range(length)]
    for _ in range(length // 8000):
        kind = rng.randrange(5)
        at = rng.randrange(length - 3000)
        if kind == 0:
            piece = rng.choice("ACGT") * rng.randint(50, 400)
        elif kind == 1:
            piece = "".join(rng.choice("ACGT") for _ in range(2)) * rng.randint(50, 600)
        elif kind == 2:
            unit = "".join(rng.choice("ACGT") for _ in range(50))
            piece = unit * rng.randint(5, 40)
        elif kind == 3:
            piece = "".join(seq[at:at + rng.randint(100, 2000)]).lower()
        else:
            piece = "N" * rng.randint(1, 200)
        seq[at:at + len(piece)] = piece
    return "".join(seq[:length])


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--genome", required=True)
    p.add_argument("--sam", required=True)
    p.add_argument("--reads", type=int, default=120)
    p.add_argument("--chrom-len", type=int, default=400000)
    p.add_argument("--seed", type=int, default=5)
    a = p.parse_args()
    rng = random.Random(a.seed)
    ref = genome(rng, a.chrom_len)
    with open(a.genome, "w") as f:
        write_fasta(f, "chrR", ref)
    with open(a.sam, "w") as f:
        f.write("@HD\tVN:1.6\tSO:unsorted\n@SQ\tSN:chrR\tLN:%d\n" % len(ref))
        for n in range(a.reads):
            # A few long reads: their anchor sets span more than 16 bits in x and y.
            length = rng.randint(60000, 80000) if n % 40 == 39 else rng.randint(1000, 15000)
            pos = rng.randint(0, len(ref) - length)
            stretch = ref[pos:pos + length]
            qname = "plain_%d" % n
            if rng.random() < 0.4:
                inv_len = rng.randint(length // 10, length * 2 // 5)
                inv_start = rng.randint(length // 5, length - length // 5 - inv_len)
                stretch = (stretch[:inv_start] + revcomp(stretch[inv_start:inv_start + inv_len]) +
                           stretch[inv_start + inv_len:])
                qname = "inv_chrR_%d_%d_%d" % (pos + inv_start, pos + inv_start + inv_len, n)
            seq = mutate(stretch, rng.choice((0.0, 0.01, 0.04, 0.04)), rng)
            flag = 0
            if rng.random() < 0.25:
                seq, flag = revcomp(seq), 16
            cigar = "%dM" % len(seq)
            if rng.random() < 1 / 3:
                front = "".join(rng.choice("ACGT") for _ in range(rng.choice((0, rng.randint(1, 2500)))))
                end = "".join(rng.choice("ACGT") for _ in range(rng.randint(1, 2500)))
                cigar = ("%dS" % len(front) if front else "") + cigar + "%dS" % len(end)
                seq = front + seq + end
            f.write(sam_line(qname, flag, "chrR", pos, cigar, length, seq))


if __name__ == "__main__":
    main()
