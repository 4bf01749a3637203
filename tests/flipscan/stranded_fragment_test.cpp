/*
 * Checks the operations on sets of anchors, which are points (x, y) with a strand, a weight and
 * chain links. Most tests build a set from plain coordinates, let one function change it in place,
 * and compare the coordinates left over, so both the content and the order of the survivors count.
 * The last tests cover the sort orders and the matching of two sequences, whose output must
 * already be in the stranded order. Coordinates are unsigned 32-bit values, and several cases pin
 * down how they wrap or are read as signed.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "anchor_fixtures.h"
#include "stranded_fragment.h"

namespace {

using XY = std::pair<uint32_t, uint32_t>;

// Leaves strand and weight to the defaults of Anchor; tests that depend on them call Anchor
// directly.
std::vector<StrandedFragment> FromXY(const std::vector<XY> &xy) {
    std::vector<StrandedFragment> set;
    for (const XY &p : xy) set.push_back(Anchor(p.first, p.second));
    return set;
}

std::vector<XY> ToXY(const std::vector<StrandedFragment> &set) {
    std::vector<XY> xy;
    for (const StrandedFragment &f : set) xy.emplace_back(f.x, f.y);
    return xy;
}

TEST(StrandedFragment, DefaultValue) {
    std::vector<StrandedFragment> set(1);
    const StrandedFragment &f = set[0];
    // The unset coordinates are the largest 32-bit value, so a default fragment cannot be mistaken
    // for one at the origin.
    EXPECT_EQ(f.x, 4294967295u);
    EXPECT_EQ(f.y, 4294967295u);
    EXPECT_EQ(f.weight, 0u);
    EXPECT_EQ(f.length, 0u);
    EXPECT_EQ(f.index, 0);
    EXPECT_EQ(f.chainPrev, 0);
    EXPECT_EQ(f.cost, 0);
    EXPECT_EQ(f.above, 0);
    EXPECT_EQ(f.chainLength, 0u);
    EXPECT_EQ(f.strand, 1);
}

TEST(StrandedFragment, CopiesCarryTheStrand) {
    std::vector<StrandedFragment> set = {Anchor(1, 2, 10, 0), Anchor(0, 1, 10, 1)};
    set[0] = set[1];
    EXPECT_EQ(set[0].strand, 1);
    EXPECT_EQ(set[0].x, 0u);
}

TEST(ClearFragmentSet, RenumbersAndResetsOnlyTheChainLinks) {
    std::vector<StrandedFragment> set = {Anchor(5, 6, 11, 1), Anchor(7, 8, 11, 0), Anchor(9, 9, 11, 1)};
    // The values differ from what the reset writes, so a field that was skipped and a field that
    // was wrongly reset both show.
    for (StrandedFragment &f : set) {
        f.index = 42;
        f.chainPrev = 3;
        f.above = 2;
        f.cost = -17;
        f.chainLength = 4;
    }
    ClearFragmentSet(set);
    for (size_t i = 0; i < set.size(); i++) {
        EXPECT_EQ(set[i].index, static_cast<int>(i));
        EXPECT_EQ(set[i].chainPrev, 0);
        // A cleared set has above at -1, unlike a newly made fragment, where it is 0.
        EXPECT_EQ(set[i].above, -1);
        EXPECT_EQ(set[i].cost, -17);
        EXPECT_EQ(set[i].chainLength, 4u);
        EXPECT_EQ(set[i].weight, 11u);
    }
    EXPECT_EQ(ToXY(set), (std::vector<XY>{{5, 6}, {7, 8}, {9, 9}}));
    EXPECT_EQ(set[1].strand, 0);
}

TEST(Flip, SwapStrandAndRotateChain) {
    std::vector<StrandedFragment> set = {Anchor(0, 3, 10, 1), Anchor(99, 4, 10, 0)};
    // Mirrors x within the given length: x becomes 100 - 1 - x, so 0 turns into 99 and 99 into 0.
    // y and the strand field stay as they are.
    SwapStrand(set, 100);
    EXPECT_EQ(ToXY(set), (std::vector<XY>{{99, 3}, {0, 4}}));
    EXPECT_EQ(set[0].strand, 1);

    std::vector<StrandedFragment> wrap = {Anchor(5, 0)};
    SwapStrand(wrap, 3);
    // An x beyond the length wraps: 3 - 1 - 5 is -3, which is 4294967293 unsigned.
    EXPECT_EQ(wrap[0].x, 4294967293u);

    std::vector<StrandedFragment> chain = FromXY({{90, 1}, {80, 2}, {70, 3}});
    // The x values come out in reverse order and lowered by 11 - 1 = 10, so 90, 80, 70 become 60,
    // 70, 80, while y keeps its place. A descending chain thus becomes an ascending one.
    RotateChain(chain, 11);
    EXPECT_EQ(ToXY(chain), (std::vector<XY>{{60, 1}, {70, 2}, {80, 3}}));

    std::vector<StrandedFragment> one = FromXY({{50, 7}});
    RotateChain(one, 11);
    EXPECT_EQ(one[0].x, 40u);

    std::vector<StrandedFragment> none;
    RotateChain(none, 11);
    EXPECT_TRUE(none.empty());
}

TEST(GetChainBox, FromFirstAndLastAnchor) {
    int box[4] = {9, 9, 9, 9};
    GetChainBox(FromXY({{10, 200}, {30, 250}, {60, 300}}), 11, box);
    // The entries are first x + 1, last x - 11 + 1, first y + 11 and last y: 10 + 1, 60 - 10, 200
    // + 11 and 300.
    EXPECT_EQ(std::vector<int>(box, box + 4), (std::vector<int>{11, 50, 211, 300}));

    // An empty chain has no first anchor to read; the old entries must still be overwritten, here
    // with zeros.
    GetChainBox({}, 11, box);
    EXPECT_EQ(std::vector<int>(box, box + 4), (std::vector<int>{0, 0, 0, 0}));

    GetChainBox(FromXY({{3, 4294967290u}}), 11, box);  // wraps; read as signed
    EXPECT_EQ(std::vector<int>(box, box + 4), (std::vector<int>{4, -7, 5, -6}));
}

TEST(RemoveBox, HalfOpenRectangleKeepsOrder) {
    const int box[4] = {11, 50, 211, 300};
    std::vector<StrandedFragment> set =
        FromXY({{50, 250}, {11, 211}, {30, 300}, {49, 299}, {10, 250}, {30, 210}, {20, 220}});
    // Lower bounds are inside, upper bounds outside: (11, 211) and (49, 299) go, while x = 50 and
    // y = 300 stay. The result is the number removed.
    EXPECT_EQ(RemoveBox(set, box), 3);
    EXPECT_EQ(ToXY(set), (std::vector<XY>{{50, 250}, {30, 300}, {10, 250}, {30, 210}}));

    std::vector<StrandedFragment> empty;
    EXPECT_EQ(RemoveBox(empty, box), 0);
    const int zero[4] = {0, 0, 0, 0};
    set = FromXY({{0, 0}, {5, 5}});
    // The all-zero box that GetChainBox gives for an empty chain contains nothing, not even the
    // anchor at (0, 0).
    EXPECT_EQ(RemoveBox(set, zero), 0);

    // Entries are compared unsigned: a box end of -1 means 4294967295.
    const int wide[4] = {0, -1, 0, -1};
    EXPECT_EQ(RemoveBox(set, wide), 2);
}

struct SparseCase {
    const char *name;
    std::vector<XY> in;
    std::vector<XY> out;
};

// A failing case prints its name, not the bytes of the row.
void PrintTo(const SparseCase &c, std::ostream *os) { *os << c.name; }

class RemoveSparse : public testing::TestWithParam<SparseCase> {};

// An inner anchor goes when x or y differs by more than 100 from either neighbour. The first and
// last anchors have one neighbour each and stay, provided the set has at least three.
TEST_P(RemoveSparse, MaxGapHundred) {
    const SparseCase &c = GetParam();
    std::vector<StrandedFragment> set = FromXY(c.in);
    const int removed = RemoveSparseMatches(set, 100);
    EXPECT_EQ(ToXY(set), c.out);
    // Sets of fewer than three anchors are emptied, yet the returned count is 0, so a caller
    // cannot tell from the count that anchors were dropped.
    EXPECT_EQ(removed, c.in.size() < 3 ? 0 : static_cast<int>(c.in.size() - c.out.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveSparse,
    testing::Values(SparseCase{"Empty", {}, {}}, SparseCase{"OneIsCleared", {{1, 1}}, {}},
                    SparseCase{"TwoAreCleared", {{1, 1}, {2, 2}}, {}},
                    SparseCase{"MiddleOfThreeGoes", {{0, 0}, {500, 500}, {600, 600}}, {{0, 0}, {600, 600}}},
                    SparseCase{"ExactlyMaxGapStays", {{0, 0}, {100, 100}, {200, 200}}, {{0, 0}, {100, 100}, {200, 200}}},
                    SparseCase{"GapInYAlone", {{0, 0}, {10, 111}, {20, 120}}, {{0, 0}, {20, 120}}},
                    SparseCase{"GapAheadOnly", {{0, 0}, {10, 10}, {20, 111}}, {{0, 0}, {20, 111}}},
                    // a predecessor further on wraps the difference to near 2^32
                    SparseCase{"DecreaseWraps", {{50, 50}, {40, 60}, {70, 70}}, {{50, 50}, {70, 70}}},
                    // neighbours are taken from the input, not from the survivors
                    SparseCase{"NeighboursFromInput",
                               {{0, 0}, {1000, 1000}, {1050, 1050}, {1100, 1100}, {1150, 1150}},
                               {{0, 0}, {1050, 1050}, {1100, 1100}, {1150, 1150}}}),
    [](const testing::TestParamInfo<SparseCase> &info) { return std::string(info.param.name); });

// Two anchors are duplicates when x and y agree, whatever their strand. Equal anchors apart from
// each other both stay, so only a sorted set becomes free of duplicates.
TEST(RemoveDuplicates, FirstOfEachAdjacentRunStays) {
    std::vector<StrandedFragment> set = {Anchor(1, 1, 10, 1), Anchor(1, 1, 10, 0), Anchor(1, 2, 10, 0),
                                         Anchor(1, 1, 10, 0)};
    set[0].cost = 5;
    RemoveDuplicates(set);
    EXPECT_EQ(ToXY(set), (std::vector<XY>{{1, 1}, {1, 2}, {1, 1}}));
    EXPECT_EQ(set[0].strand, 1);
    EXPECT_EQ(set[0].cost, 5);

    std::vector<StrandedFragment> same = FromXY({{3, 3}, {3, 3}, {3, 3}});
    RemoveDuplicates(same);
    EXPECT_EQ(same.size(), 1u);
    std::vector<StrandedFragment> empty;
    RemoveDuplicates(empty);
    EXPECT_TRUE(empty.empty());
}

// Each anchor is compared with the first of its run, not with its predecessor: (1, 2) shares x
// with (1, 1) and both go, but (3, 2) shares y = 2 with (1, 2) alone and stays.
TEST(RemoveColRowMatches, RunsSharingARowOrColumnWithTheirFirstGo) {
    std::vector<StrandedFragment> set = FromXY({{1, 1}, {1, 2}, {3, 2}, {5, 5}, {7, 7}});
    EXPECT_EQ(RemoveColRowMatches(set), 2);
    EXPECT_EQ(ToXY(set), (std::vector<XY>{{3, 2}, {5, 5}, {7, 7}}));

    std::vector<StrandedFragment> one = FromXY({{4, 4}});
    EXPECT_EQ(RemoveColRowMatches(one), 0);
    EXPECT_EQ(one.size(), 1u);

    std::vector<StrandedFragment> tail = FromXY({{1, 1}, {2, 5}, {2, 6}});
    EXPECT_EQ(RemoveColRowMatches(tail), 2);
    EXPECT_EQ(ToXY(tail), (std::vector<XY>{{1, 1}}));
}

// The stranded order goes by y, then x, then strand with 1 before 0. The fragment's own operator
// goes by the diagonal y - x first: (10, 5) lies on -5 and so comes before (0, 0).
TEST(Orderings, StrandedAndFragment) {
    const StrandedLexicographicFragmentSort less;
    EXPECT_TRUE(less(Anchor(9, 5), Anchor(1, 6)));
    EXPECT_TRUE(less(Anchor(1, 6), Anchor(2, 6)));
    EXPECT_TRUE(less(Anchor(1, 6, 10, 1), Anchor(1, 6, 10, 0)));
    EXPECT_FALSE(less(Anchor(1, 6, 10, 0), Anchor(1, 6, 10, 1)));
    EXPECT_FALSE(less(Anchor(1, 6, 10, 1), Anchor(1, 6, 10, 1)));

    EXPECT_TRUE(Anchor(10, 5) < Anchor(0, 0));
    EXPECT_TRUE(Anchor(3, 3) < Anchor(4, 4));
    EXPECT_FALSE(Anchor(4, 4) < Anchor(3, 3));
    EXPECT_TRUE(Anchor(0, 4294967295u) < Anchor(0, 0));  // diagonal read as signed: -1
}

TEST(StoreMatches, BothStrandsInOneSortedSet) {
    const int k = 5;
    FASTASequence target, query;
    target.Copy(std::string("GGGGAACCTTTTTTTTTTACGTAC"));
    // Query of 30 ending in TCCCC, the reverse complement of target 0..4 (GGGGA).
    query.Copy(std::string("CCCCCCCCCCCCCCCCCCCCCCCCCTCCCC"));
    std::vector<StrandedFragment> set;
    // The forward strands share no 5-mer, so the single hit comes from the reverse complement. Its
    // x is a forward query position: the hit at 0 of the reverse complement becomes 30 - 0 - 5 =
    // 25, where TCCCC starts.
    StoreMatches(query, target, k, set);
    ASSERT_EQ(set.size(), 1u);
    const StrandedFragment &f = set.front();
    EXPECT_EQ(f.y, 0u);
    EXPECT_EQ(f.x, static_cast<uint32_t>(30 - 0 - k));
    EXPECT_EQ(f.strand, 1);
    EXPECT_EQ(f.weight, static_cast<unsigned int>(k));
    EXPECT_EQ(f.length, static_cast<unsigned int>(k));
    EXPECT_TRUE(std::is_sorted(set.begin(), set.end(), StrandedLexicographicFragmentSort()));
}

TEST(StoreMatches, HitLimitOfHundred) {
    const int k = 4;
    std::string repeated;
    // The N keeps matches from running across two copies, so ACGT occurs exactly 100 times.
    for (int i = 0; i < 100; i++) repeated += "ACGTN";
    FASTASequence query;
    query.Copy(std::string("ACGT"));
    std::vector<StrandedFragment> set;
    {
        FASTASequence target;
        target.Copy(repeated);
        StoreMatches(query, target, k, set);
    }
    // ACGT is its own reverse complement: 100 forward and 100 reverse-complement anchors.
    EXPECT_EQ(set.size(), 200u);
    // Both anchors have the same x and y here, so the strand alone decides their order.
    EXPECT_EQ(set[0].strand, 1);
    EXPECT_EQ(set[1].strand, 0);

    set.clear();
    FASTASequence target;
    // One more copy makes 101 occurrences, and then the word gives no anchors at all instead of
    // the first hundred.
    target.Copy(repeated + "ACGT");
    StoreMatches(query, target, k, set);
    EXPECT_TRUE(set.empty());
}

}  // namespace
