#include "candidate_chains.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "chainer.h"

namespace {

// Diagonal y - x in wrap-around 32-bit arithmetic, read as signed.
int32_t Diagonal(const StrandedFragment &f) { return static_cast<int32_t>(f.y - f.x); }

// |diag(a) - diag(b)|, the difference taken in 32-bit wrap-around arithmetic.
int64_t JumpSize(const StrandedFragment &a, const StrandedFragment &b) {
    const int32_t jump = static_cast<int32_t>(static_cast<uint32_t>(Diagonal(a)) - static_cast<uint32_t>(Diagonal(b)));
    return std::llabs(static_cast<int64_t>(jump));
}

// Drops the anchors at the sorted positions in taken, keeping the others in order.
void RemovePositions(std::vector<StrandedFragment> &set, const std::vector<int> &taken) {
    size_t next = 0, c = 0;
    for (size_t i = 0; i < set.size(); i++) {
        if (next < taken.size() && static_cast<size_t>(taken[next]) == i) {
            next++;
            continue;
        }
        if (c != i) set[c] = set[i];
        c++;
    }
    set.resize(c);
}

}  // namespace

void CreateCandidateInversionChains(std::vector<StrandedFragment> &set, int k, int readLength, int minSize,
                                    std::vector<std::vector<StrandedFragment>> &candidates) {
    candidates.clear();
    const int64_t maxJump = 2 * static_cast<int64_t>(k);
    std::vector<int> chain;
    std::vector<int> taken;  // set positions that went into candidates this pass
    for (;;) {
        ClearFragmentSet(set);
        ChainAnchors(readLength, set, k, 2, 2, -5, chain, CHAIN_MOST_ANCHORS);
        const int n = static_cast<int>(chain.size());
        if (n < 2) return;

        bool appended = false;
        taken.clear();
        // Chain positions s..end form one run; it becomes a candidate when big enough.
        auto closeRun = [&](int s, int end) {
            if (end + 1 - s < minSize) return;
            candidates.emplace_back();
            std::vector<StrandedFragment> &candidate = candidates.back();
            candidate.reserve(static_cast<size_t>(end + 1 - s));
            for (int c = s; c <= end; c++) {
                candidate.push_back(set[static_cast<size_t>(chain[static_cast<size_t>(c)])]);
                taken.push_back(chain[static_cast<size_t>(c)]);
            }
            appended = true;
        };
        int s = 0;
        for (int i = 0; i + 1 < n; i++) {
            const StrandedFragment &a = set[static_cast<size_t>(chain[static_cast<size_t>(i)])];
            const StrandedFragment &b = set[static_cast<size_t>(chain[static_cast<size_t>(i) + 1])];
            if (JumpSize(a, b) <= maxJump) continue;
            closeRun(s, i);
            s = i + 1;
        }
        // The run after the last cut (or a chain without a cut) is a candidate too,
        // else a clean inversion is only found when a stray anchor chains after it.
        closeRun(s, n - 1);

        std::sort(taken.begin(), taken.end());
        RemovePositions(set, taken);
        if (!appended) return;
    }
}
