// What the detector relies on in BLASR's SDPLongestCommonSubsequence, checked against
// the installed library itself.
#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "anchor_fixtures.h"
#include "chainer.h"

namespace {

const int K = 10;

auto Key(const StrandedFragment &f) { return std::make_tuple(f.x, f.y, f.weight, f.length, f.strand); }

int Chain(std::vector<StrandedFragment> &set, std::vector<int> &chain, int type, int indel = 2) {
    return ChainAnchors(4000, set, K, indel, indel, -5, chain, type);
}

TEST(ChainerContract, EmptySetEmptiesTheChain) {
    std::vector<StrandedFragment> set;
    std::vector<int> chain = {7, 8, 9};
    EXPECT_EQ(Chain(set, chain, CHAIN_MOST_ANCHORS), 0);
    EXPECT_TRUE(chain.empty());
}

TEST(ChainerContract, ResortsByXThenYAndLeavesAnchorFieldsAlone) {
    std::vector<StrandedFragment> set;
    std::mt19937 rng(7);
    for (int i = 0; i < 300; i++) {
        const uint32_t x = rng() % 3000, y = rng() % 3000;
        set.push_back(Anchor(x, y, K, static_cast<int>(rng() % 2)));
    }
    std::sort(set.begin(), set.end(), [](const StrandedFragment &a, const StrandedFragment &b) {
        return std::make_pair(a.x, a.y) < std::make_pair(b.x, b.y);
    });
    set.erase(std::unique(set.begin(), set.end(),
                          [](const StrandedFragment &a, const StrandedFragment &b) { return a.x == b.x && a.y == b.y; }),
              set.end());
    std::vector<decltype(Key(set[0]))> before;
    for (const StrandedFragment &f : set) before.push_back(Key(f));
    std::shuffle(set.begin(), set.end(), rng);
    ClearFragmentSet(set);

    std::vector<int> chain;
    const int n = Chain(set, chain, CHAIN_MOST_ANCHORS);
    ASSERT_EQ(set.size(), before.size());
    for (size_t i = 0; i < set.size(); i++) {
        EXPECT_EQ(Key(set[i]), before[i]) << "position " << i;
        EXPECT_EQ(set[i].index, static_cast<int>(i));
    }
    // Chain positions run from the chain's first anchor to its last, following chainPrev.
    ASSERT_EQ(n, static_cast<int>(chain.size()));
    ASSERT_GE(n, 2);
    EXPECT_EQ(set[static_cast<size_t>(chain[0])].chainPrev, -1);
    for (size_t c = 1; c < chain.size(); c++) {
        EXPECT_LT(chain[c - 1], chain[c]);
        EXPECT_EQ(set[static_cast<size_t>(chain[c])].chainPrev, chain[c - 1]);
    }
    EXPECT_EQ(set[static_cast<size_t>(chain.back())].chainLength, static_cast<unsigned int>(n));
}

// Chain A: 8 anchors whose every link drifts by 10; chain B: 4 anchors on one
// diagonal, ahead in x and below in y, so neither can link to the other.
std::vector<StrandedFragment> DriftingAndCleanChains() {
    std::vector<StrandedFragment> set;
    for (uint32_t i = 0; i < 8; i++) set.push_back(Anchor(20 * i, 1000 + 30 * i, K));
    for (uint32_t i = 0; i < 4; i++) set.push_back(Anchor(200 + 20 * i, 100 + 20 * i, K));
    return set;
}

TEST(ChainerContract, TypeOneTakesTheMostAnchorsTypeZeroTheCheapest) {
    std::vector<int> chain;
    std::vector<StrandedFragment> set = DriftingAndCleanChains();
    EXPECT_EQ(Chain(set, chain, CHAIN_MOST_ANCHORS), 8);
    EXPECT_EQ(set[static_cast<size_t>(chain.front())].x, 0u);

    set = DriftingAndCleanChains();
    EXPECT_EQ(Chain(set, chain, CHAIN_LOCAL), 4);
    EXPECT_EQ(set[static_cast<size_t>(chain.front())].x, 200u);
}

TEST(ChainerContract, OnATieTheFirstAnchorInSortedOrderEndsTheChain) {
    // Two chains of 5 that cannot link; the one ending at the smaller x wins.
    std::vector<StrandedFragment> set;
    AppendRun(set, 300, 10, 5, K);
    AppendRun(set, 0, 2000, 5, K);
    std::vector<int> chain;
    ASSERT_EQ(Chain(set, chain, CHAIN_MOST_ANCHORS), 5);
    EXPECT_EQ(set[static_cast<size_t>(chain.front())].x, 0u);
}

TEST(ChainerContract, StaleAboveIsKeptNotCleared) {
    // Nothing lies above either anchor, so the chainer never writes their above.
    std::vector<StrandedFragment> set = {Anchor(0, 0, K), Anchor(100, 100, K)};
    set[0].above = -1;
    set[1].above = -7;
    std::vector<int> chain;
    Chain(set, chain, CHAIN_MOST_ANCHORS);
    EXPECT_EQ(set[0].above, -1);
    EXPECT_EQ(set[1].above, -7);
}

TEST(ChainerContract, AboveIsSetOnAnAnchorOverlappedFromAbove) {
    // (5, 10) covers query bases 5..14, so (7, 12) lies below it in the y-then-x sweep.
    std::vector<StrandedFragment> set = {Anchor(7, 12, K), Anchor(5, 10, K)};
    std::vector<int> chain;
    Chain(set, chain, CHAIN_MOST_ANCHORS);
    ASSERT_EQ(set[0].x, 5u);
    EXPECT_EQ(set[0].above, -1);
    EXPECT_EQ(set[1].above, 0);
}

}  // namespace

namespace {

TEST(ChainerContract, AnchorsFromQueryLengthPlusKOnAreNotChained) {
    // The sweep runs over query rows below queryLength + fragmentLength only.
    std::vector<StrandedFragment> set;
    AppendRun(set, 0, 0, 5, K);   // x 0..48
    AppendRun(set, 60, 60, 5, K);  // x 60..108
    std::vector<int> chain;
    EXPECT_EQ(ChainAnchors(50, set, K, 2, 2, -5, chain, CHAIN_MOST_ANCHORS), 5);
    EXPECT_EQ(ChainAnchors(200, set, K, 2, 2, -5, chain, CHAIN_MOST_ANCHORS), 10);
}

}  // namespace
