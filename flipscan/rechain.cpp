#include "rechain.h"

#include <algorithm>

#include "chainer.h"

int TestFragmentSet(std::vector<StrandedFragment> &forwardSet, int k, int readLength,
                    std::vector<StrandedFragment> &candidate) {
    int box[4] = {0, 0, 0, 0};  // an empty candidate's box holds no anchor
    if (!candidate.empty()) {
        // Into forward read coordinates: the stretch of the read the k-mers come from.
        SwapStrand(candidate, readLength);
        RotateChain(candidate, k);
        GetChainBox(candidate, k, box);
    }
    RemoveBox(forwardSet, box);

    // Capacity freed by RemoveBox is reused; the insert only allocates when the
    // candidate outnumbers the anchors its box removed.
    forwardSet.insert(forwardSet.begin(), candidate.begin(), candidate.end());
    ClearFragmentSet(forwardSet);
    // At equal (x, y) the candidate's anchor (strand 1) sorts first and survives.
    std::sort(forwardSet.begin(), forwardSet.end(), StrandedLexicographicFragmentSort());
    RemoveDuplicates(forwardSet);

    std::vector<int> chain;
    ChainAnchors(readLength, forwardSet, k, 5, 5, -5, chain, CHAIN_MOST_ANCHORS);
    return static_cast<int>(chain.size());
}
