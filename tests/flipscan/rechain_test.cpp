#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "anchor_fixtures.h"
#include "chainer.h"
#include "rechain.h"

namespace {

const int K = 10;

std::vector<uint32_t> Xs(const std::vector<StrandedFragment> &set) {
    std::vector<uint32_t> xs;
    for (const StrandedFragment &f : set) xs.push_back(f.x);
    return xs;
}

const StrandedFragment *Find(const std::vector<StrandedFragment> &set, uint32_t x, uint32_t y) {
    for (const StrandedFragment &f : set)
        if (f.x == x && f.y == y) return &f;
    return nullptr;
}

// Candidate of read length 100: x 10, 20, 30 flip to 60, 70, 80; box (61, 71, 110, 300).
std::vector<StrandedFragment> SmallCandidate() {
    return {Anchor(10, 100, K, 1), Anchor(20, 200, K, 1), Anchor(30, 300, K, 1)};
}

TEST(TestFragmentSet, FlipsTheCandidateAndRemovesForwardAnchorsInItsBox) {
    std::vector<StrandedFragment> candidate = SmallCandidate();
    std::vector<StrandedFragment> forward = {
        Anchor(61, 110),  // box corner: removed
        Anchor(70, 299),  // inside: removed
        Anchor(71, 150),  // x at box[1]: stays
        Anchor(65, 300),  // y at box[3]: stays
        Anchor(60, 100),  // same (x, y) as a flipped anchor: only the flipped one stays
        Anchor(0, 0),
    };
    const int n = TestFragmentSet(forward, K, 100, candidate);

    EXPECT_EQ(Xs(candidate), (std::vector<uint32_t>{60, 70, 80}));
    EXPECT_EQ(candidate[0].y, 100u);
    EXPECT_EQ(candidate[2].strand, 1);

    EXPECT_EQ(Find(forward, 61, 110), nullptr);
    EXPECT_EQ(Find(forward, 70, 299), nullptr);
    EXPECT_NE(Find(forward, 71, 150), nullptr);
    EXPECT_NE(Find(forward, 65, 300), nullptr);
    ASSERT_NE(Find(forward, 60, 100), nullptr);
    EXPECT_EQ(Find(forward, 60, 100)->strand, 1);
    EXPECT_EQ(forward.size(), 6u);  // 3 flipped + 3 forward survivors
    EXPECT_TRUE(std::is_sorted(forward.begin(), forward.end(), [](const StrandedFragment &a, const StrandedFragment &b) {
        return std::make_pair(a.x, a.y) < std::make_pair(b.x, b.y);
    }));
    EXPECT_GE(n, 3);
}

TEST(TestFragmentSet, EmptyCandidate) {
    std::vector<StrandedFragment> candidate, forward;
    EXPECT_EQ(TestFragmentSet(forward, K, 100, candidate), 0);

    AppendRun(forward, 0, 0, 7);
    EXPECT_EQ(TestFragmentSet(forward, K, 200, candidate), 7);
    EXPECT_TRUE(candidate.empty());
    EXPECT_EQ(forward.size(), 7u);
}

TEST(TestFragmentSet, ChainsWithDriftPenaltiesOfFive) {
    // Found by search: the chain with the most anchors has 4 anchors under drift
    // penalties 5 and 3 under the 2 of every other chaining.
    const std::vector<StrandedFragment> anchors = {Anchor(24, 12), Anchor(24, 36), Anchor(24, 84),
                                                   Anchor(48, 36), Anchor(84, 0),  Anchor(84, 84)};
    std::vector<StrandedFragment> withTwo = anchors;
    std::vector<int> chain;
    ASSERT_EQ(ChainAnchors(200, withTwo, K, 2, 2, -5, chain, CHAIN_MOST_ANCHORS), 3);

    std::vector<StrandedFragment> forward = anchors, candidate;
    EXPECT_EQ(TestFragmentSet(forward, K, 200, candidate), 4);
}

TEST(TestFragmentSet, FlippedInversionBridgesTheForwardGap) {
    // Read of 800 bases whose stretch 300..499 is the reverse complement of the
    // window's; forward anchors every 10 bases outside it, reverse-complement anchors
    // inside it (read k-mer p appears at rc position 800 - p - k, window 790 - p).
    const int readLength = 800;
    std::vector<StrandedFragment> forward;
    for (uint32_t p = 0; p < 300; p += 10) forward.push_back(Anchor(p, p));
    for (uint32_t p = 500; p < 800; p += 10) forward.push_back(Anchor(p, p));
    forward.push_back(Anchor(400, 330));  // stray anchor inside the inversion's box
    std::vector<StrandedFragment> candidate;
    for (uint32_t p = 490; p >= 300; p -= 10) candidate.push_back(Anchor(800 - p - K, 790 - p, K, 1));

    EXPECT_EQ(TestFragmentSet(forward, K, readLength, candidate), 80);
    for (const StrandedFragment &f : candidate) EXPECT_EQ(f.x, f.y);
    EXPECT_EQ(Find(forward, 400, 330), nullptr);
}

}  // namespace
