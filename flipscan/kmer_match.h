// Exact k-mer matching for k from 1 to 32 in 64-bit codes: the sorted k-mer list of
// a target and the hit-limited lookup of a query's k-mers in it.
#pragma once

#include <cstdint>
#include <vector>

#include <pbdata/FASTASequence.hpp>

#include "stranded_fragment.h"

struct KmerPosition {
    uint64_t code;
    uint32_t pos;
};

// (code, position) of every target k-mer made only of A, C, G, T (either case),
// sorted by code, then position.
struct TargetKmerList {
    int k = 0;
    std::vector<KmerPosition> tuples;
};

void SequenceToKmerList(const FASTASequence &target, int k, TargetKmerList &list);

// Appends one anchor per target occurrence of every query k-mer (A, C, G, T only)
// that occurs 1 to hitLimit times in the target, in query-position order:
// x = query position, y = target position, weight, length, index, chainPrev and cost 0,
// above -1.
void StoreKmerMatches(const FASTASequence &query, const TargetKmerList &list,
                      std::vector<StrandedFragment> &anchors, int hitLimit);

// The same over a plain buffer of bases, for a query that is not held in a FASTASequence.
void StoreKmerMatches(const unsigned char *bases, uint32_t length, const TargetKmerList &list,
                      std::vector<StrandedFragment> &anchors, int hitLimit);

// dest[length - 1 - i] = complement of bases[i] through BLASR's ReverseComplementNuc
// (either case kept, N and n kept, any other byte 127). dest must not overlap bases.
void ReverseComplementBases(const unsigned char *bases, uint32_t length, unsigned char *dest);
