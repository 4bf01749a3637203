// seamfind: seven-column lines for alignments soft-clipped beyond a threshold at
// either end; no mapping-quality filter and no progress lines.
#include <iostream>

#include "clip_scan.h"
#include "record_measures.h"

namespace {

int WriteTailclip(const bam1_t *b, void *data) {
    Output &output = *static_cast<Output *>(data);
    ClippedRecord rec;
    if (!MeasureClippedRecord(b, output, rec)) return 0;
    if (rec.leftClipping > output.minClipping || rec.rightClipping > output.minClipping) {
        *output.outFilePtr << output.chrom << "\t" << rec.tStart << "\t" << rec.tEnd << "\t" << bam_get_qname(b)
                           << "\t" << rec.leftClipping << "\t" << rec.rightClipping << "\t" << GetStrand(b)
                           << std::endl;
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    const ClipProgram program{"seamfind", "usage: seamfind input.bam minClipping out.bed [region]", 3, 0, 2, 3,
                              WriteTailclip};
    return RunClipScan(argc, argv, program);
}
