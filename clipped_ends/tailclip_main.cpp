// tailclip: nine-column lines for alignments soft-clipped beyond a threshold at the
// left end, the right end or both, with progress counts on standard error.
#include <iostream>

#include "clip_scan.h"
#include "record_measures.h"

namespace {

int numProcessed = 0;
int numFound = 0;

int WriteTailclip(const bam1_t *b, void *data) {
    Output &output = *static_cast<Output *>(data);
    if (static_cast<int>(b->core.qual) < output.minq) return 0;
    int leftClipping, rightClipping;
    GetClipping(b, leftClipping, rightClipping);
    int tStart = static_cast<int>(b->core.pos);
    int tEnd = static_cast<int>(static_cast<unsigned>(tStart) + static_cast<unsigned>(GetTLen(b)));
    if (b->core.l_qseq - leftClipping - rightClipping < MIN_ALIGNED_LENGTH) return 0;

    bool left = leftClipping > output.minClipping;
    bool right = rightClipping > output.minClipping;
    if (left || right) {
        std::ostream &out = *output.outFilePtr;
        out << output.chrom << "\t" << tStart << "\t" << tEnd << "\t" << bam_get_qname(b) << "\t";
        if (left && right) {
            out << leftClipping << "\tboth" << "\t";
        } else if (left) {
            out << leftClipping << "\tleft" << "\t";
        } else {
            out << rightClipping << "\tright\t";
        }
        out << leftClipping << "\t" << rightClipping << "\t" << GetStrand(b) << std::endl;
        if (!(left && right)) numFound++;
    }
    if (numProcessed > 0 && numProcessed % 10000 == 0) {
        std::cerr << " processed " << numProcessed << " found " << numFound << " "
                  << static_cast<float>(numFound) / static_cast<float>(numProcessed) << std::endl;
    }
    numProcessed++;
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    const ClipProgram program{"tailclip", "usage: tailclip input.bam minMapQV minClipping out.bed [region]",
                              4, 2, 3, 4, WriteTailclip};
    return RunClipScan(argc, argv, program);
}
