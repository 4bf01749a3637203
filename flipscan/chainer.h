// The one way the detector calls BLASR's sparse-dynamic-programming chainer.
#pragma once

#include <vector>

#include <alignment/algorithms/alignment/sdp/SparseDynamicProgramming.hpp>

#include "stranded_fragment.h"

// Release 5.3.5 numbers AlignmentType Local = 0 and Global = 1; the callers name the
// value, so the constants below carry it.
constexpr int CHAIN_LOCAL = 0;     // lowest-cost chain
constexpr int CHAIN_MOST_ANCHORS = 1;  // chain with the most anchors
static_assert(Local == CHAIN_LOCAL && Global == CHAIN_MOST_ANCHORS, "BLASR AlignmentType numbering changed");

// Sorts set by x, then y, and fills chain with the positions of the chosen chain in
// that order. Needs above == -1 on every anchor and no two anchors with equal (x, y):
// BLASR asserts the latter, and the chosen chain's links, in builds with asserts on.
// Every caller meets both, so no guard here: k-mer matches are distinct pairs with
// above -1, and a set chained again goes through ClearFragmentSet (and, where the
// candidate's anchors join it, RemoveDuplicates) first.
inline int ChainAnchors(int queryLength, std::vector<StrandedFragment> &set, int k, int insertion, int deletion,
                        int match, std::vector<int> &chain, int alignType) {
    return SDPLongestCommonSubsequence<StrandedFragment>(static_cast<DNALength>(queryLength), set,
                                                         static_cast<DNALength>(k), insertion, deletion, match,
                                                         chain, static_cast<AlignmentType>(alignType));
}
