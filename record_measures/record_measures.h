// Measures of one BAM alignment record, read from its CIGAR and flag.
// These are this system's own CIGAR sums, not htslib's: see each function.
#pragma once

#include <htslib/sam.h>

#include <cstdint>
#include <vector>

// Summed lengths of the M and D operations (htslib's bam_cigar2rlen also counts N, = and X).
int GetTLen(const bam1_t *b);
// Summed lengths of the M and I operations.
int GetQLen(const bam1_t *b);
// 1 when the record is on the reverse strand (flag bit 0x10), else 0.
int GetStrand(const bam1_t *b);
// Soft-clip lengths at the left and right end, each end looking past at most one
// hard clip; the word used for the left clip is never used for the right. Returns 0.
int GetClipping(const bam1_t *b, int &leftClip, int &rightClip);
// M / (M + I + D) in single precision; 0/0 (no such operation) gives the default NaN.
float GetAccuracy(const bam1_t *b);

// Byte bins holding one more than the highest mapping quality stored into each.
int GetNBins(int length, int binSize);
int GetBin(int pos, int binSize);
void SetMax(int binIndex, int value, std::vector<unsigned char> &bins);
void StoreMapQV(int start, int length, int binSize, unsigned char mapqv, std::vector<unsigned char> &bins);
