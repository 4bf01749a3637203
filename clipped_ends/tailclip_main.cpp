// tailclip: nine-column lines for alignments soft-clipped beyond a threshold at the
// left end, the right end or both, with progress counts on standard error.
#include <iostream>

#include "clip_scan.h"
#include "record_measures.h"

namespace {

// Records that passed MeasureClippedRecord, counted whether or not they give a line.
int numProcessed = 0;
int numFound = 0;

int WriteTailclip(const bam1_t *b, void *data) {
    Output &output = *static_cast<Output *>(data);
    ClippedRecord rec;
    if (!MeasureClippedRecord(b, output, rec)) return 0;

    bool left = rec.leftClipping > output.minClipping;
    bool right = rec.rightClipping > output.minClipping;
    if (left || right) {
        std::ostream &out = *output.outFilePtr;
        out << output.chrom << "\t" << rec.tStart << "\t" << rec.tEnd << "\t" << bam_get_qname(b) << "\t";
        // The fifth column is the left clip when both ends qualify: with a threshold of 100, clips
        // of 150 and 120 give 150, both, 150, 120.
        if (left && right) {
            out << rec.leftClipping << "\tboth" << "\t";
        } else if (left) {
            out << rec.leftClipping << "\tleft" << "\t";
        } else {
            out << rec.rightClipping << "\tright\t";
        }
        out << rec.leftClipping << "\t" << rec.rightClipping << "\t" << GetStrand(b) << std::endl;
        // Records clipped at both ends get a line but stay out of this count.
        if (!(left && right)) numFound++;
    }
    // Tested before the increment, so the first message comes with the 10,001st passing record;
    // the test for > 0 also keeps the ratio from dividing by zero.
    if (numProcessed > 0 && numProcessed % 10000 == 0) {
        std::cerr << " processed " << numProcessed << " found " << numFound << " "
                  << static_cast<float>(numFound) / static_cast<float>(numProcessed) << std::endl;
    }
    numProcessed++;
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    // Mapping quality is argument 2, the threshold 3 and the output 4; a fifth argument is the
    // region.
    const ClipProgram program{"tailclip", "usage: tailclip input.bam minMapQV minClipping out.bed [region]",
                              4, 2, 3, 4, WriteTailclip};
    return RunClipScan(argc, argv, program);
}
