// Writes a coordinate-sorted synthetic BAM for the benchmarks: random reads laid
// along a few references, a chosen share of them soft-clipped beyond 100 bases.
//   make_bam out.bam long|short megabases-of-reads clipped-percent [seed]
#include <htslib/sam.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

int main(int argc, char **argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: make_bam out.bam long|short megabases clipped-percent [seed]\n");
        return 1;
    }
    const bool longReads = std::string(argv[2]) == "long";
    const double totalBases = std::atof(argv[3]) * 1e6;
    const double clippedShare = std::atof(argv[4]) / 100.0;
    std::mt19937_64 rng(argc > 5 ? std::strtoull(argv[5], nullptr, 10) : 1);

    const int nRefs = 4;
    const int64_t refLength = 200000000;
    samFile *out = hts_open(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    hts_set_threads(out, 8);
    std::string text = "@HD\tVN:1.6\tSO:coordinate\n";
    for (int r = 0; r < nRefs; r++) text += "@SQ\tSN:chr" + std::to_string(r + 1) + "\tLN:" + std::to_string(refLength) + "\n";
    sam_hdr_t *header = sam_hdr_parse(text.size(), text.c_str());
    if (sam_hdr_write(out, header) < 0) return 1;

    std::uniform_int_distribution<int> lenDist(longReads ? 2000 : 150, longReads ? 20000 : 150);
    std::uniform_int_distribution<int> clipDist(101, longReads ? 1500 : 140);
    std::uniform_real_distribution<double> unit(0, 1);
    const char bases[] = "ACGT";
    const double basesPerRef = totalBases / nRefs;
    bam1_t *b = bam_init1();
    std::string seq, qual, name;
    std::vector<uint32_t> cigar;
    long n = 0;
    for (int r = 0; r < nRefs; r++) {
        double written = 0;
        int64_t pos = 0;
        // Mean distance between read starts that spreads a reference's share of bases over its
        // length. For 400 megabases of long reads, basesPerRef is 1e8 and the step 199,970,000 *
        // 11000 / 1e8, about 21,997.
        const double meanStep = (refLength - 30000) * (longReads ? 11000.0 : 150.0) / basesPerRef;
        // The 30,000-base margin keeps alignments inside the header's LN: a read has at most
        // 20,000 bases, and its 3-base deletions, at least 200 matches apart, add about 300 at
        // most.
        while (written < basesPerRef && pos < refLength - 30000) {
            int len = lenDist(rng);
            int left = 0, right = 0;
            if (unit(rng) < clippedShare) {
                double side = unit(rng);
                // Of the clipped reads about 45% get a left clip, 45% a right one and 10% both,
                // since a side of 0.9 or more meets both tests.
                if (side < 0.45 || side >= 0.9) left = clipDist(rng);
                if (side >= 0.45) right = clipDist(rng);
                // At least 20 bases must stay aligned. Two clips of 101 on a 150-base read exceed
                // 130, so the right one goes and the left stays 101.
                if (left + right > len - 20) right = 0, left = std::min(left, len - 20);
            }
            cigar.clear();
            if (left) cigar.push_back(bam_cigar_gen(left, BAM_CSOFT_CLIP));
            int aligned = len - left - right;
            // Aligned part: matches broken by a few small indels.
            int done = 0;
            // done counts read bases, so an insertion advances it and a deletion does not; the
            // CIGAR's query length then adds up to len, as bam_set1 needs.
            while (done < aligned) {
                int m = std::min(aligned - done, 200 + static_cast<int>(unit(rng) * 800));
                cigar.push_back(bam_cigar_gen(m, BAM_CMATCH));
                done += m;
                // With three or more bases left, a 2-base insertion still leaves one to match, so
                // the aligned part ends in a match.
                if (done < aligned - 2) {
                    if (unit(rng) < 0.5) {
                        cigar.push_back(bam_cigar_gen(2, BAM_CINS));
                        done += 2;
                    } else {
                        cigar.push_back(bam_cigar_gen(3, BAM_CDEL));
                    }
                }
            }
            if (right) cigar.push_back(bam_cigar_gen(right, BAM_CSOFT_CLIP));
            seq.resize(len);
            qual.resize(len);
            for (int i = 0; i < len; i++) {
                // One draw serves both: the low two bits pick the base, the bits above give a raw
                // Phred quality of 20 to 40, without the +33 of SAM text.
                uint64_t v = rng();
                seq[i] = bases[v & 3];
                qual[i] = static_cast<char>(20 + ((v >> 2) % 21));
            }
            name = "read" + std::to_string(n++);
            int mapq = unit(rng) < 0.05 ? 0 : 60;
            uint16_t flag = (rng() & 1) ? BAM_FREVERSE : 0;
            if (bam_set1(b, name.size(), name.c_str(), flag, r, pos, mapq, cigar.size(), cigar.data(), -1, -1, 0, len,
                         seq.data(), qual.data(), 0) < 0 ||
                sam_write1(out, header, b) < 0) {
                std::fprintf(stderr, "make_bam: write failed\n");
                return 1;
            }
            written += len;
            // The step is at least 1, so positions rise within a reference, as the SO:coordinate
            // header line promises.
            pos += 1 + static_cast<int64_t>(unit(rng) * 2 * meanStep);
        }
    }
    bam_destroy1(b);
    sam_hdr_destroy(header);
    // Closing flushes what is still buffered, so a late write error shows only here.
    if (hts_close(out) != 0) return 1;
    std::fprintf(stderr, "make_bam: %ld records\n", n);
    return 0;
}
