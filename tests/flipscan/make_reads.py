#!/usr/bin/env python3
"""Writes a random genome (FASTA) and reads copied from it (SAM), some with a planted
inverted segment, for flipscan's tests and benchmark. Standard library only.

Each SAM line: QNAME FLAG RNAME POS MAPQ CIGAR * 0 TLEN SEQ *, with POS the 0-based
start of the copied stretch (flipscan reads POS as an offset) and TLEN its span.
Read names tell the truth: inv_<chrom>_<start>_<end>_<n> for a read whose reference
stretch [start, end) is inverted in the read, plain_<n> for the others.
"""
import argparse
import random

COMPLEMENT = str.maketrans("ACGTacgtNn", "TGCAtgcaNn")


def revcomp(s):
    return s.translate(COMPLEMENT)[::-1]


def mutate(seq, rate, rng):
    if rate <= 0:
        return seq
    out = []
    for base in seq:
        r = rng.random()
        if r < rate / 3:
            out.append(rng.choice("ACGT"))  # substitution
        elif r < 2 * rate / 3:
            continue  # deletion
        elif r < rate:
            out.append(base)
            out.append(rng.choice("ACGT"))  # insertion
        else:
            out.append(base)
    return "".join(out)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--genome", required=True)
    p.add_argument("--sam", required=True)
    p.add_argument("--chroms", type=int, default=1)
    p.add_argument("--chrom-len", type=int, default=50000)
    p.add_argument("--reads", type=int, default=10)
    p.add_argument("--min-len", type=int, default=3000)
    p.add_argument("--max-len", type=int, default=3000)
    p.add_argument("--error", type=float, default=0.0)
    p.add_argument("--inverted", type=float, default=0.5, help="fraction of reads with an inversion")
    p.add_argument("--clip", type=int, default=0, help="soft-clipped random bases at each end")
    p.add_argument("--seed", type=int, default=1)
    a = p.parse_args()
    rng = random.Random(a.seed)

    chroms = {}
    with open(a.genome, "w") as f:
        for c in range(a.chroms):
            name = "chr%d" % (c + 1)
            seq = "".join(rng.choice("ACGT") for _ in range(a.chrom_len))
            chroms[name] = seq
            f.write(">%s\n" % name)
            for i in range(0, len(seq), 80):
                f.write(seq[i:i + 80] + "\n")

    names = list(chroms)
    with open(a.sam, "w") as f:
        f.write("@HD\tVN:1.6\tSO:unsorted\n")
        for name in names:
            f.write("@SQ\tSN:%s\tLN:%d\n" % (name, len(chroms[name])))
        for n in range(a.reads):
            chrom = rng.choice(names)
            ref = chroms[chrom]
            length = rng.randint(a.min_len, a.max_len)
            pos = rng.randint(0, len(ref) - length)
            stretch = ref[pos:pos + length]
            if rng.random() < a.inverted:
                inv_len = rng.randint(length // 5, length * 2 // 5)
                inv_start = rng.randint(length // 5, length - length // 5 - inv_len)
                stretch = (stretch[:inv_start] + revcomp(stretch[inv_start:inv_start + inv_len]) +
                           stretch[inv_start + inv_len:])
                qname = "inv_%s_%d_%d_%d" % (chrom, pos + inv_start, pos + inv_start + inv_len, n)
            else:
                qname = "plain_%d" % n
            seq = mutate(stretch, a.error, rng)
            cigar = "%dM" % len(seq)
            if a.clip:
                left = "".join(rng.choice("ACGT") for _ in range(a.clip))
                right = "".join(rng.choice("ACGT") for _ in range(a.clip))
                seq = left + seq + right
                cigar = "%dS%s%dS" % (a.clip, cigar, a.clip)
            f.write("%s\t0\t%s\t%d\t60\t%s\t*\t0\t%d\t%s\t*\n" % (qname, chrom, pos, cigar, length, seq))


if __name__ == "__main__":
    main()
