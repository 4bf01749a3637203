/*
 * Checks how CreateCandidateInversionChains moves runs of anchors out of a set and into
 * candidates. Most inputs come from ChainOfRuns, which lays runs end to end with chosen diagonal
 * jumps, so the expected cuts follow from the run sizes and jumps alone. The parameterised test
 * compares sizes and then checks that no anchor is lost or duplicated. The single tests cover
 * which anchors are taken, repeated passes and leftover chaining fields.
 */
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "anchor_fixtures.h"
#include "candidate_chains.h"

namespace {

const int K = 10;  // cut threshold 2k = 20
const int READ_LENGTH = 5000;
// Fewest anchors a run needs to become a candidate; a run of 19 stays in the set.
const int MIN_SIZE = 20;

// The sizes and jumps go straight to ChainOfRuns, which reads one jump between each two runs, so
// jumps needs one entry fewer than sizes. The order of candidateSizes matters, because the test
// compares whole vectors.
struct RunsCase {
    const char *name;
    std::vector<int> sizes;
    std::vector<int> jumps;
    std::vector<int> candidateSizes;
    size_t left;  // anchors no candidate took
};

// A failing case prints its name, not the bytes of the row.
void PrintTo(const RunsCase &c, std::ostream *os) { *os << c.name; }

class CandidateRuns : public testing::TestWithParam<RunsCase> {};

TEST_P(CandidateRuns, CutsAtJumpsAndKeepsRunsOfTheMinimum) {
    const RunsCase &c = GetParam();
    // Strand 1 differs from the builder's default of 0, so the strand check below would notice a
    // candidate anchor that was rebuilt instead of copied.
    std::vector<StrandedFragment> set = ChainOfRuns(c.sizes, c.jumps, K, 1);
    // Taken before the call, which removes anchors from the set.
    const size_t total = set.size();
    std::vector<std::vector<StrandedFragment>> candidates(3, std::vector<StrandedFragment>(2));  // discarded

    CreateCandidateInversionChains(set, K, READ_LENGTH, MIN_SIZE, candidates);

    std::vector<int> sizes;
    for (const auto &cand : candidates) sizes.push_back(static_cast<int>(cand.size()));
    EXPECT_EQ(sizes, c.candidateSizes);
    EXPECT_EQ(set.size(), c.left);

    // Candidates are copies in chain order, share no anchor and leave the set.
    std::set<std::pair<uint32_t, uint32_t>> seen;
    size_t taken = 0;
    for (const auto &cand : candidates) {
        for (size_t i = 0; i < cand.size(); i++) {
            if (i > 0) {
                EXPECT_LT(cand[i - 1].x, cand[i].x);
            }
            EXPECT_EQ(cand[i].strand, 1);
            EXPECT_EQ(cand[i].length, static_cast<unsigned int>(K));
            // The insert reports false for a position already seen, within this candidate or an
            // earlier one. Runs never repeat a position, so (x, y) identifies an anchor.
            EXPECT_TRUE(seen.insert({cand[i].x, cand[i].y}).second);
        }
        taken += cand.size();
    }
    // Together with the next check this accounts for the whole input: the totals match and nothing
    // taken is still in the set.
    EXPECT_EQ(taken + set.size(), total);
    for (const StrandedFragment &f : set) EXPECT_EQ(seen.count({f.x, f.y}), 0u);
    EXPECT_TRUE(std::is_sorted(set.begin(), set.end(), [](const StrandedFragment &a, const StrandedFragment &b) {
        return std::make_pair(a.x, a.y) < std::make_pair(b.x, b.y);
    }));
}

// The pair at jumps 20 and 21 fixes the threshold as exclusive: a jump of 20 leaves one candidate
// of 40, while 21 gives two of 20. In ShortRunsAroundACandidate the runs of 19 and 3 stay behind,
// hence 22 left.
INSTANTIATE_TEST_SUITE_P(
    Cases, CandidateRuns,
    testing::Values(
        RunsCase{"Empty", {}, {}, {}, 0},
        RunsCase{"OneAnchor", {1}, {}, {}, 1},
        RunsCase{"NoJumpIsOneCandidate", {50}, {}, {50}, 0},
        RunsCase{"JumpOfTwoKIsNoCut", {20, 20}, {20}, {40}, 0},
        RunsCase{"JumpOfTwoKPlusOneCuts", {20, 20}, {21}, {20, 20}, 0},
        RunsCase{"JumpBackOfTwoKPlusOneCuts", {20, 20}, {-21}, {20, 20}, 0},
        RunsCase{"BothRunsOfOnePass", {25, 30}, {40}, {25, 30}, 0},
        RunsCase{"ShortRunsAroundACandidate", {19, 25, 3}, {40, 40}, {25}, 22},
        RunsCase{"LastRunBelowMinimumStays", {25, 19}, {40}, {25}, 19},
        RunsCase{"ExactMinimumClosedByJump", {20, 5}, {40}, {20}, 5},
        RunsCase{"OneBelowMinimumDropped", {19, 5}, {40}, {}, 24}),
    [](const testing::TestParamInfo<RunsCase> &info) { return std::string(info.param.name); });

TEST(CandidateChains, CandidateRunCoversChainPositionsNineteenToFortyThree) {
    std::vector<StrandedFragment> set = ChainOfRuns({19, 25, 3}, {40, 40}, K, 1);
    // The call changes the set, so the original positions are kept for comparison; the 25
    // candidate anchors are input 19 to 19 + 24 = 43.
    const std::vector<StrandedFragment> input = set;
    std::vector<std::vector<StrandedFragment>> candidates;
    CreateCandidateInversionChains(set, K, READ_LENGTH, MIN_SIZE, candidates);
    ASSERT_EQ(candidates.size(), 1u);
    for (size_t i = 0; i < 25; i++) {
        EXPECT_EQ(candidates[0][i].x, input[19 + i].x);
        EXPECT_EQ(candidates[0][i].y, input[19 + i].y);
    }
}

TEST(CandidateChains, LaterPassesChainWhatIsLeft) {
    // Two chains that cannot link (the second lies ahead in x and below in y): the
    // first pass takes the longer, the second pass the other.
    std::vector<StrandedFragment> set;
    // The shorter run is appended first, so finding the run of 30 in candidates[0] shows that
    // chain length decides, not the order of insertion.
    AppendRun(set, 1000, 0, 25, K, 1);
    AppendRun(set, 0, 5000, 30, K, 1);
    std::vector<std::vector<StrandedFragment>> candidates;
    CreateCandidateInversionChains(set, K, READ_LENGTH, MIN_SIZE, candidates);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].size(), 30u);
    EXPECT_EQ(candidates[0][0].x, 0u);
    EXPECT_EQ(candidates[1].size(), 25u);
    EXPECT_EQ(candidates[1][0].x, 1000u);
    EXPECT_TRUE(set.empty());
}

TEST(CandidateChains, StaleChainingFieldsDoNotMatter) {
    // A set handed over with the chaining fields of an earlier pass is reset first.
    std::vector<StrandedFragment> set = ChainOfRuns({25, 30}, {40}, K, 1);
    for (size_t i = 0; i < set.size(); i++) {
        // With 55 anchors these values run from 54 down to 0, so each is a valid index into the
        // set and could pass for a real link.
        set[i].above = static_cast<int>(set.size() - 1 - i);
        set[i].chainPrev = 3;
        set[i].index = 99;
    }
    std::vector<std::vector<StrandedFragment>> candidates;
    CreateCandidateInversionChains(set, K, READ_LENGTH, MIN_SIZE, candidates);
    ASSERT_EQ(candidates.size(), 2u);
    // The expected sizes equal those of BothRunsOfOnePass, which has the same runs and jump. Both
    // come from one chain, so they appear in chain order with the shorter first.
    EXPECT_EQ(candidates[0].size(), 25u);
    EXPECT_EQ(candidates[1].size(), 30u);
}

}  // namespace
