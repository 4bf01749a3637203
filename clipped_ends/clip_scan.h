// The clipped-end scan shared by tailclip and seamfind: start-up, the region list,
// region mode through the index and whole-file mode in file order. The programs
// differ only in their command line and their per-record callback.
#pragma once

#include <fstream>
#include <string>

#include "sam_legacy.h"

// Callback context, one per run.
class Output {
public:
    std::ofstream *outFilePtr;
    int minClipping;
    int minq;
    std::string chrom;
};

struct tmpstruct_t {
    int beg;
    int end;
};

// Least stored query length outside both soft clips that a reported record needs.
const int MIN_ALIGNED_LENGTH = 500;

// Clips and reference span of a record that passed the mapping-quality and
// aligned-length tests.
struct ClippedRecord {
    int leftClipping;
    int rightClipping;
    int tStart;
    int tEnd;
};

// The tests both callbacks share; false when the record is dropped.
bool MeasureClippedRecord(const bam1_t *b, const Output &output, ClippedRecord &rec);

// What the engine needs to know of a program's command line.
struct ClipProgram {
    const char *name;      // for messages
    const char *usage;     // the usage line
    int fixedArgs;         // positional arguments before the optional region argument
    int mapqArg;           // position of the mapping-quality argument, 0 when the program has none
    int clipArg;           // position of the clipping threshold
    int outArg;            // position of the output path
    bam_fetch_f callback;  // the per-record callback
};

// Runs the whole program; returns its exit status.
int RunClipScan(int argc, char **argv, const ClipProgram &program);
