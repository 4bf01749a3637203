#!/usr/bin/env python3
"""Fixtures for flipscan's tests and benchmark, from the standard library only.

  make_reads.py sim --genome g.fa --sam r.sam [...]   random genome and simulated reads
  make_reads.py read --genome g.fa --chrom chr1 --start S --length L [...]
                                                      one crafted SAM line on stdout

SAM lines: QNAME FLAG RNAME POS MAPQ CIGAR * 0 TLEN SEQ *, with POS the 0-based start
of the copied stretch (flipscan reads POS as an offset) and TLEN its span. Simulated
read names tell the truth: inv_<chrom>_<start>_<end>_<n> for a read whose reference
stretch [start, end) is inverted in the read, plain_<n> for the others.
"""
import argparse
import random
import sys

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


def write_fasta(f, name, seq):
    f.write(">%s\n" % name)
    for i in range(0, len(seq), 80):
        f.write(seq[i:i + 80] + "\n")


def read_fasta(path):
    chroms, name = {}, None
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith(">"):
                name = line[1:]
                chroms[name] = []
            elif name is not None:
                chroms[name].append(line)
    return {n: "".join(p) for n, p in chroms.items()}


def sam_line(qname, flag, chrom, pos, cigar, tlen, seq):
    return "%s\t%d\t%s\t%d\t60\t%s\t*\t0\t%d\t%s\t*\n" % (qname, flag, chrom, pos, cigar, tlen, seq)


def simulate(a):
    rng = random.Random(a.seed)
    chroms = {}
    with open(a.genome, "w") as f:
        for c in range(a.chroms):
            name = "chr%d" % (c + 1)
            seq = "".join(rng.choice("ACGT") for _ in range(a.chrom_len))
            chroms[name] = seq
            write_fasta(f, name, seq)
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
            f.write(sam_line(qname, 0, chrom, pos, "%dM" % len(seq), length, seq))


def crafted(a):
    ref = read_fasta(a.genome)[a.chrom]
    seq = ref[a.start:a.start + a.length]
    if a.invert:
        off, n = a.invert
        seq = seq[:off] + revcomp(seq[off:off + n]) + seq[off + n:]
    if a.revcomp:
        seq = revcomp(seq)
    rng = random.Random(a.seed)
    seq = ("".join(rng.choice("ACGT") for _ in range(a.left)) + seq +
           "".join(rng.choice("ACGT") for _ in range(a.right)))
    cigar = a.cigar or (("%dS" % a.left if a.left else "") + "%dM" % a.length + ("%dS" % a.right if a.right else ""))
    pos = a.start if a.pos is None else a.pos
    tlen = a.length if a.tlen is None else a.tlen
    sys.stdout.write(sam_line(a.name, 16 if a.revcomp else 0, a.rname or a.chrom, pos, cigar, tlen, seq))


def main():
    p = argparse.ArgumentParser()
    sub = p.add_subparsers(dest="cmd", required=True)
    s = sub.add_parser("sim")
    s.add_argument("--genome", required=True)
    s.add_argument("--sam", required=True)
    s.add_argument("--chroms", type=int, default=1)
    s.add_argument("--chrom-len", type=int, default=50000)
    s.add_argument("--reads", type=int, default=10)
    s.add_argument("--min-len", type=int, default=3000)
    s.add_argument("--max-len", type=int, default=3000)
    s.add_argument("--error", type=float, default=0.0)
    s.add_argument("--inverted", type=float, default=0.5, help="fraction of reads with an inversion")
    s.add_argument("--seed", type=int, default=1)
    r = sub.add_parser("read")
    r.add_argument("--genome", required=True)
    r.add_argument("--chrom", default="chr1")
    r.add_argument("--rname", help="RNAME to write, if not the chromosome's name")
    r.add_argument("--start", type=int, required=True)
    r.add_argument("--length", type=int, required=True)
    r.add_argument("--invert", type=int, nargs=2, metavar=("OFFSET", "LENGTH"),
                   help="reverse-complement this stretch of the read")
    r.add_argument("--revcomp", action="store_true", help="write the read as its reverse complement")
    r.add_argument("--left", type=int, default=0, help="random soft-clipped bases in front")
    r.add_argument("--right", type=int, default=0, help="random soft-clipped bases at the end")
    r.add_argument("--cigar")
    r.add_argument("--pos", type=int)
    r.add_argument("--tlen", type=int)
    r.add_argument("--name", default="read")
    r.add_argument("--seed", type=int, default=1)
    a = p.parse_args()
    simulate(a) if a.cmd == "sim" else crafted(a)


if __name__ == "__main__":
    main()
