// One SAM alignment line as the worker reads it: its columns, the reference window it
// is aligned to, and the soft clips of its CIGAR.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The first ten columns (split at blanks and tabs); columns that are not there, or
// that follow an integer column (FLAG, POS, MAPQ, PNEXT, TLEN) that is no number, are
// empty. The views point into the parsed line.
struct SamColumns {
    std::string_view qname, rname, pos, cigar, tlen, seq;
    char *seqBytes = nullptr;  // SEQ's bytes inside the line, for a read that views them
    int count = 0;                   // columns read, at most ten
    const char *badNumber = nullptr;  // name of the integer column that is no number, if any
};

void SplitSamColumns(std::string &line, SamColumns &columns);

// A whole-column decimal integer (optional sign) that fits in 32 bits.
bool ParseInt(std::string_view text, int &value);

// The reference window of an alignment at pos over tlen with margin w on a chromosome
// of length chromLength, in 32-bit arithmetic. refLength is the final length (a
// computed 0 becomes the rest of the chromosome). False when the window does not lie
// inside the chromosome.
bool CutWindow(int pos, int tlen, int w, uint32_t chromLength, int &refStart, int &refLength);

// Soft clips at the front and the end of the read: the last S met before the first
// M, I or D from either end; the backward scan stays above the first M, I or D.
// ops is scratch space for the parsed (length, operation) pairs.
void GetSoftClips(std::string_view cigar, int &frontClip, int &endClip, std::vector<std::pair<int, char>> &ops);

// The worker's acceptance test of a detector result on a read of readLength bases.
bool AcceptResult(int count, const int box[4], int readLength);
