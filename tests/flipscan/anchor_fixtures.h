// Small anchor builders shared by the flipscan unit tests.
#pragma once

#include <cstdint>
#include <vector>

#include "stranded_fragment.h"

inline StrandedFragment Anchor(uint32_t x, uint32_t y, int k = 10, int strand = 0) {
    StrandedFragment f;
    f.x = x;
    f.y = y;
    f.weight = static_cast<unsigned int>(k);
    f.length = static_cast<unsigned int>(k);
    f.above = -1;
    f.strand = strand;
    return f;
}

// A run of n anchors on one diagonal, 12 bases apart (more than k + 1 for k 10, so
// neighbours never overlap), starting at (x, y).
inline void AppendRun(std::vector<StrandedFragment> &set, uint32_t x, uint32_t y, int n, int k = 10,
                      int strand = 0) {
    for (int i = 0; i < n; i++) set.push_back(Anchor(x + 12u * static_cast<uint32_t>(i), y + 12u * static_cast<uint32_t>(i), k, strand));
}

// Runs of the given sizes laid end to end; between run i and i + 1 the diagonal
// y - x changes by jumps[i] (positive: y steps further ahead).
inline std::vector<StrandedFragment> ChainOfRuns(const std::vector<int> &sizes, const std::vector<int> &jumps,
                                                 int k = 10, int strand = 0) {
    std::vector<StrandedFragment> set;
    uint32_t x = 0, y = 1000;
    for (size_t r = 0; r < sizes.size(); r++) {
        if (r > 0) {
            const int j = jumps[r - 1];
            x = set.back().x + 12u + static_cast<uint32_t>(j < 0 ? -j : 0);
            y = set.back().y + 12u + static_cast<uint32_t>(j > 0 ? j : 0);
        }
        AppendRun(set, x, y, sizes[r], k, strand);
    }
    return set;
}
