#!/usr/bin/env python3
"""Adds soft-clipped junk to a share of the reads of a SAM file, as aligners leave it.

  add_clipped_junk.py IN.sam OUT.sam [--share 0.33] [--max-junk 3000] [--seed 7]

On the chosen alignment lines random bases (not from the genome) go in front of SEQ,
behind it, or both, each end 100 to max-junk bases, and the CIGAR gets the matching
S operations; POS and TLEN stay, so the aligned part still lies where it was.
Header lines and the other reads pass through unchanged.
"""
import argparse
import random


def main():
    p = argparse.ArgumentParser()
    p.add_argument("input")
    p.add_argument("output")
    p.add_argument("--share", type=float, default=1 / 3)
    p.add_argument("--max-junk", type=int, default=3000)
    p.add_argument("--seed", type=int, default=7)
    a = p.parse_args()
    rng = random.Random(a.seed)

    def junk():
        n = rng.randint(100, a.max_junk)
        return "".join(rng.choice("ACGT") for _ in range(n))

    with open(a.input) as src, open(a.output, "w") as dst:
        for line in src:
            if line.startswith("@") or rng.random() >= a.share:
                dst.write(line)
                continue
            col = line.rstrip("\n").split("\t")
            side = rng.randrange(3)  # 0 front, 1 end, 2 both
            front = junk() if side != 1 else ""
            end = junk() if side != 0 else ""
            col[5] = ("%dS" % len(front) if front else "") + col[5] + ("%dS" % len(end) if end else "")
            col[9] = front + col[9] + end
            dst.write("\t".join(col) + "\n")


if __name__ == "__main__":
    main()
