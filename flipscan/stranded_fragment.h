// The k-mer anchor between a query and its reference window, its orderings and the
// operations that reset, flip, box and thin anchor sets.
#pragma once

#include <vector>

#include <alignment/algorithms/alignment/sdp/SDPFragment.hpp>
#include <pbdata/FASTASequence.hpp>

class StrandedFragment : public Fragment {
public:
    int strand;  // 0: anchor of the query as given; 1: anchor of its reverse complement
    StrandedFragment();
};

// y, then x, ascending; at equal (x, y) the reverse-complement anchor first.
struct StrandedLexicographicFragmentSort {
    template <typename T>
    bool operator()(const T &a, const T &b) const {
        if (a.y != b.y) return a.y < b.y;
        if (a.x != b.x) return a.x < b.x;
        return a.strand > b.strand;
    }
};

void ClearFragmentSet(std::vector<StrandedFragment> &set);
void SwapStrand(std::vector<StrandedFragment> &set, int qlen);
void RotateChain(std::vector<StrandedFragment> &chain, int k);
void GetChainBox(const std::vector<StrandedFragment> &chain, int k, int box[4]);
int RemoveBox(std::vector<StrandedFragment> &set, const int box[4]);
int RemoveSparseMatches(std::vector<StrandedFragment> &set, int maxGap);
void RemoveDuplicates(std::vector<StrandedFragment> &set);
int RemoveColRowMatches(std::vector<StrandedFragment> &set);
void StoreMatches(FASTASequence &query, FASTASequence &target, int k, std::vector<StrandedFragment> &set);
