// seamfind: seven-column lines for alignments soft-clipped beyond a threshold at
// either end; no mapping-quality filter and no progress lines.
#include <iostream>

#include "clip_scan.h"
#include "record_measures.h"

namespace {

int WriteTailclip(const bam1_t *b, void *data) {
    Output &output = *static_cast<Output *>(data);
    if (static_cast<int>(b->core.qual) < output.minq) return 0;
    int leftClipping, rightClipping;
    GetClipping(b, leftClipping, rightClipping);
    int tStart = static_cast<int>(b->core.pos);
    int tEnd = static_cast<int>(static_cast<unsigned>(tStart) + static_cast<unsigned>(GetTLen(b)));
    if (b->core.l_qseq - leftClipping - rightClipping < MIN_ALIGNED_LENGTH) return 0;
    if (leftClipping > output.minClipping || rightClipping > output.minClipping) {
        *output.outFilePtr << output.chrom << "\t" << tStart << "\t" << tEnd << "\t" << bam_get_qname(b) << "\t"
                           << leftClipping << "\t" << rightClipping << "\t" << GetStrand(b) << std::endl;
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    const ClipProgram program{"seamfind", "usage: seamfind input.bam minClipping out.bed [region]", 3, 0, 2, 3,
                              WriteTailclip};
    return RunClipScan(argc, argv, program);
}
