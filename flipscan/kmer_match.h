// Exact k-mer matching for k from 1 to 32 in 64-bit codes: the k-mer index of a
// target, the hit-limited lookup of a query's k-mers in it, and the integer-key sorts
// that put fresh matches into the detector's orders.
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
// grouped into 2^bucketBits buckets by a hash of the code (the code itself when it
// has no more bits than that): bucket b holds tuples[bucketStart[b], bucketStart[b + 1])
// in position order, so every code's positions ascend. The buffers are kept from
// target to target, so a reused list does not allocate once it has grown.
struct TargetKmerList {
    int k = 0;
    int bucketBits = 0;
    std::vector<KmerPosition> tuples;
    std::vector<uint32_t> bucketStart;
};

void SequenceToKmerList(const FASTASequence &target, int k, TargetKmerList &list);

// The bucket of a code in a list with 2^bits buckets (1 to 31) for k-mers of size k:
// the code itself when 2k <= bits, else the top bits of a Fibonacci hash, which
// spreads codes that differ only in their low bits, as neighbouring k-mers do.
inline uint32_t KmerBucket(uint64_t code, int k, int bits) {
    if (bits >= 2 * k) return static_cast<uint32_t>(code);
    return static_cast<uint32_t>((code * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

// Appends one anchor per target occurrence of every query k-mer (A, C, G, T only)
// that occurs 1 to hitLimit times in the target, in query-position order and, for
// one query position, in target-position order: x = query position, y = target
// position, weight, length, index, chainPrev and cost 0, above -1.
void StoreKmerMatches(const FASTASequence &query, const TargetKmerList &list,
                      std::vector<StrandedFragment> &anchors, int hitLimit);

// The same over a plain buffer of bases, for a query that is not held in a FASTASequence.
void StoreKmerMatches(const unsigned char *bases, uint32_t length, const TargetKmerList &list,
                      std::vector<StrandedFragment> &anchors, int hitLimit);

// Buffers of the anchor sorts below, kept by the caller from set to set.
struct AnchorSortBuffers {
    std::vector<uint64_t> words, wordBuffer;
    std::vector<StrandedFragment> anchors;
};

// Sorts anchors in the order of Fragment's own operator<: the diagonal y - x (32-bit
// wrap-around, compared as signed), then x. A radix sort, stable, so on a set without
// two equal (x, y) it gives what std::sort gives.
void SortByDiagonal(std::vector<StrandedFragment> &set, AnchorSortBuffers &buffers);

// Sorts anchors by y, then x, which is StrandedLexicographicFragmentSort's order on a
// set of one strand; also a stable radix sort.
void SortByYThenX(std::vector<StrandedFragment> &set, AnchorSortBuffers &buffers);

// dest[length - 1 - i] = complement of bases[i] through BLASR's ReverseComplementNuc
// (either case kept, N and n kept, any other byte 127). dest must not overlap bases.
void ReverseComplementBases(const unsigned char *bases, uint32_t length, unsigned char *dest);
