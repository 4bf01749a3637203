// BLASR's SequenceToTupleList computes the first tuple of each run inside assert(),
// so under NDEBUG it lists garbage codes; its reference output needs asserts on.
#undef NDEBUG
#include <cassert>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <alignment/tuples/DNATuple.hpp>
#include <alignment/tuples/TupleList.hpp>
#include <alignment/tuples/TupleMatching.hpp>
#include <alignment/tuples/TupleMetrics.hpp>
#include <gtest/gtest.h>

#include "kmer_match.h"

namespace {

// A type of this file's own, so the assert-enabled instantiation of BLASR's templates
// cannot be merged with one compiled under NDEBUG elsewhere.
struct ReferenceSequence : FASTASequence {};

using Hits = std::vector<std::pair<uint32_t, uint32_t>>;

// Keeps the query positions with 1..limit hits; hits are grouped by query position.
Hits ApplyLimit(const Hits &all, size_t limit) {
    Hits kept;
    for (size_t i = 0; i < all.size();) {
        size_t e = i;
        while (e < all.size() && all[e].first == all[i].first) e++;
        if (e - i <= limit) kept.insert(kept.end(), all.begin() + static_cast<std::ptrdiff_t>(i), all.begin() + static_cast<std::ptrdiff_t>(e));
        i = e;
    }
    return kept;
}

Hits BlasrHits(const std::string &query, const std::string &target, int k) {
    ReferenceSequence q, t;
    q.Copy(query);
    t.Copy(target);
    TupleMetrics tm;
    tm.Initialize(k);
    TupleList<PositionDNATuple> list;
    SequenceToTupleList(t, tm, list);
    list.Sort();
    std::vector<Fragment> matches;
    StoreMatchingPositions(q, tm, list, matches);
    Hits hits;
    for (const Fragment &f : matches) hits.emplace_back(f.x, f.y);
    return hits;
}

bool IsBase(char c) { return std::string("ACGTacgt").find(c) != std::string::npos; }

Hits BruteForceHits(const std::string &query, const std::string &target, int k) {
    auto valid = [k](const std::string &s, size_t p) {
        for (size_t i = p; i < p + static_cast<size_t>(k); i++)
            if (!IsBase(s[i])) return false;
        return true;
    };
    Hits hits;
    const size_t kk = static_cast<size_t>(k);
    for (size_t qp = 0; qp + kk <= query.size(); qp++) {
        if (!valid(query, qp)) continue;
        for (size_t tp = 0; tp + kk <= target.size(); tp++) {
            size_t i = 0;
            while (i < kk && std::toupper(query[qp + i]) == std::toupper(target[tp + i])) i++;
            if (i == kk && valid(target, tp)) hits.emplace_back(qp, tp);
        }
    }
    return hits;
}

Hits OwnHits(const std::string &query, const std::string &target, int k, int limit) {
    FASTASequence q, t;
    q.Copy(query);
    t.Copy(target);
    TargetKmerList list;
    SequenceToKmerList(t, k, list);
    std::vector<StrandedFragment> anchors;
    anchors.push_back(StrandedFragment());  // matches are appended, never replace
    StoreKmerMatches(q, list, anchors, limit);
    EXPECT_EQ(anchors[0].x, 4294967295u);
    Hits hits;
    for (size_t i = 1; i < anchors.size(); i++) {
        const StrandedFragment &f = anchors[i];
        EXPECT_TRUE(f.weight == 0 && f.length == 0 && f.index == 0 && f.chainPrev == 0 && f.cost == 0 && f.above == -1)
            << "anchor " << i;
        hits.emplace_back(f.x, f.y);
    }
    return hits;
}

// Mostly upper case, some lower case, N and other letters; with stretches copied
// from elsewhere (case changed) so that longer k-mers repeat too.
std::string RandomSequence(std::mt19937 &rng, size_t n, const std::string &donor, bool fewOthers = false) {
    const std::string letters = fewOthers ? std::string(60, 'A') + std::string(60, 'C') + std::string(60, 'G') +
                                                std::string(60, 'T') + "acgtacgtacgtacgtNnRX"
                                          : "ACGTACGTACGTACGTACGTACGTACGTacgtacgtNnRYXK-*";
    std::string s;
    while (s.size() < n) {
        if (!donor.empty() && rng() % 8 == 0) {
            const size_t len = 40 + rng() % 60, from = rng() % (donor.size() - len);
            for (size_t i = 0; i < len; i++) {
                char c = donor[from + i];
                s += rng() % 4 == 0 ? static_cast<char>(std::tolower(c)) : static_cast<char>(std::toupper(c));
            }
        } else {
            s += letters[rng() % letters.size()];
        }
    }
    return s;
}

const int LIMITS[] = {1, 3, 100, 1000000};

TEST(KmerMatch, SameAnchorsAsBlasrForKUpToFifteen) {
    std::mt19937 rng(11);
    for (int k = 1; k <= 15; k++) {
        for (int round = 0; round < 3; round++) {
            // A stretch of bases only, present twice, gives k-mers past the limit of 1.
            std::string twice;
            for (int i = 0; i < 300; i++) twice += "ACGTacgt"[rng() % 8];
            const std::string target = RandomSequence(rng, 1500, "") + twice + RandomSequence(rng, 1500, "") + twice;
            const std::string query =
                RandomSequence(rng, 700, target) + twice.substr(100, 100) + RandomSequence(rng, 700, target);
            const Hits blasr = BlasrHits(query, target, k);
            ASSERT_FALSE(blasr.empty()) << "k " << k;
            if (k >= 8) {
                ASSERT_NE(ApplyLimit(blasr, 1).size(), blasr.size()) << "k " << k;  // the limit bites
            }
            for (int limit : LIMITS) {
                ASSERT_EQ(OwnHits(query, target, k, limit), ApplyLimit(blasr, static_cast<size_t>(limit)))
                    << "k " << k << " round " << round << " limit " << limit;
            }
        }
    }
}

TEST(KmerMatch, LongKmersAgainstBruteForce) {
    std::mt19937 rng(5);
    for (int k : {16, 20, 31, 32}) {
        std::string target = RandomSequence(rng, 2500, "", true);
        for (int copy = 0; copy < 4; copy++) target += "ACGTT" + target.substr(100, 150);  // 5 copies
        target += target.substr(1200, 200);  // 2 copies
        const std::string query =
            RandomSequence(rng, 600, target, true) + target.substr(90, 170) + RandomSequence(rng, 600, target, true);
        const Hits all = BruteForceHits(query, target, k);
        ASSERT_FALSE(ApplyLimit(all, 1).empty());
        ASSERT_NE(ApplyLimit(all, 3).size(), all.size());
        for (int limit : LIMITS)
            EXPECT_EQ(OwnHits(query, target, k, limit), ApplyLimit(all, static_cast<size_t>(limit)))
                << "k " << k << " limit " << limit;
    }
}

TEST(KmerMatch, ListHoldsOnlyKmersOfBases) {
    FASTASequence t;
    t.Copy(std::string("ACGTNacgtA"));
    TargetKmerList list;
    SequenceToKmerList(t, 4, list);
    std::vector<std::pair<uint64_t, uint32_t>> tuples;
    for (const KmerPosition &p : list.tuples) tuples.emplace_back(p.code, p.pos);
    std::sort(tuples.begin(), tuples.end());
    // ACGT at 0 and acgt at 5 are one k-mer (code 0b00011011); cgtA at 6 is another.
    EXPECT_EQ(tuples, (std::vector<std::pair<uint64_t, uint32_t>>{{27, 0}, {27, 5}, {108, 6}}));
}

// The form the lookup had before it was hashed: a list sorted by code, then position,
// and a binary search for every query k-mer. Codes as in the list: 2 bits a base, A = 0.
Hits SortedListHits(const std::string &query, const std::string &target, int k, size_t limit) {
    auto kmers = [k](const std::string &s) {
        std::vector<std::pair<uint64_t, uint32_t>> out;
        for (size_t p = 0; p + static_cast<size_t>(k) <= s.size(); p++) {
            uint64_t code = 0;
            bool ok = true;
            for (size_t i = p; ok && i < p + static_cast<size_t>(k); i++) {
                const size_t b = std::string("ACGT").find(static_cast<char>(std::toupper(s[i])));
                ok = b != std::string::npos;
                code = (code << 2) | b;
            }
            if (ok) out.emplace_back(code, static_cast<uint32_t>(p));
        }
        return out;
    };
    auto list = kmers(target);
    std::sort(list.begin(), list.end());
    Hits hits;
    for (const auto &[code, qpos] : kmers(query)) {
        auto lo = std::lower_bound(list.begin(), list.end(), std::make_pair(code, uint32_t{0}));
        auto hi = std::upper_bound(lo, list.end(), std::make_pair(code, ~uint32_t{0}));
        if (hi == lo || static_cast<size_t>(hi - lo) > limit) continue;
        for (auto it = lo; it != hi; ++it) hits.emplace_back(qpos, it->second);
    }
    return hits;
}

// True when some bucket of the list holds two different codes, so the lookup has to
// pass over k-mers of other codes.
bool HasSharedBucket(const std::string &target, int k) {
    FASTASequence t;
    t.Copy(target);
    TargetKmerList list;
    SequenceToKmerList(t, k, list);
    for (size_t b = 0; b + 1 < list.bucketStart.size(); b++) {
        for (uint32_t i = list.bucketStart[b]; i < list.bucketStart[b + 1]; i++) {
            EXPECT_EQ(KmerBucket(list.tuples[i].code, k, list.bucketBits), b);
            if (list.tuples[i].code != list.tuples[list.bucketStart[b]].code) return true;
        }
    }
    return false;
}

TEST(KmerMatch, SameAnchorsAsASortedListOnLargeSets) {
    struct Case {
        const char *label;
        int k;
        size_t targetLength;
        bool lowComplexity;  // long runs of one and two bases: k-mers past every limit
    };
    const Case cases[] = {
        {"k1", 1, 300, false},          {"k2_runs", 2, 2000, true},   {"k5", 5, 20000, false},
        {"k8_runs", 8, 20000, true},    {"k11", 11, 40000, false},    {"k11_runs", 11, 40000, true},
        {"k15", 15, 30000, true},       {"k16", 16, 30000, true},     {"k17", 17, 30000, false},
        {"k24_runs", 24, 30000, true},  {"k31", 31, 30000, true},     {"k32_runs", 32, 30000, true},
    };
    std::mt19937 rng(17);
    for (const Case &c : cases) {
        // Long k-mers need long runs of bases: fewer other letters for them.
        const bool fewOthers = c.k > 12;
        std::string target = RandomSequence(rng, c.targetLength, "", fewOthers);
        if (c.lowComplexity) {
            for (const char *unit : {"A", "T", "AC", "GT", "acgt"}) {
                std::string run;
                for (int i = 0; i < 150; i++) run += unit;
                const size_t at = rng() % (target.size() - run.size());
                target.replace(at, run.size(), run);
            }
        }
        const std::string query = RandomSequence(rng, 3000, target, fewOthers);
        for (int limit : LIMITS)
            EXPECT_EQ(OwnHits(query, target, c.k, limit), SortedListHits(query, target, c.k, static_cast<size_t>(limit)))
                << c.label << " limit " << limit;
        // Up to k 8 every code has a bucket of its own at these sizes; above, they share.
        if (c.k >= 11) {
            EXPECT_TRUE(HasSharedBucket(target, c.k)) << c.label;
        }
    }
}

// A k-mer that occurs exactly as often as the limit gives all its anchors, one more
// occurrence gives none; all-A (code 0) and, for k = 32, all-T (every bit set) are
// the codes at both ends of the range.
TEST(KmerMatch, HitLimitIsInclusive) {
    for (int k : {4, 11, 16, 32}) {
        for (char base : {'A', 'T'}) {
            const std::string marker(static_cast<size_t>(k), base);
            for (int limit : {1, 3, 100}) {
                for (int copies : {limit, limit + 1}) {
                    std::string target;
                    Hits expected;
                    for (int i = 0; i < copies; i++) {
                        target += i % 2 ? "CGC" : "GCG";
                        expected.emplace_back(3, static_cast<uint32_t>(target.size()));
                        target += marker;
                    }
                    target += "CGC";
                    const std::string query = "GCG" + marker + "CGC";
                    Hits hits;
                    for (const auto &h : OwnHits(query, target, k, limit))
                        if (h.first == 3) hits.push_back(h);
                    EXPECT_EQ(hits, copies <= limit ? expected : Hits{})
                        << "k " << k << " base " << base << " limit " << limit << " copies " << copies;
                }
            }
        }
    }
}

TEST(KmerMatch, NoAnchorsOutsideTheRangeOfK) {
    const std::string seq = "ACGTACGTACGTACGTACGTACGTACGTACGTACGTACGT";
    for (int k : {0, 33, -1}) EXPECT_TRUE(OwnHits(seq, seq, k, 1000).empty()) << "k " << k;
    EXPECT_TRUE(OwnHits("ACG", seq, 4, 1000).empty());
    EXPECT_TRUE(OwnHits(seq, seq, 4, 0).empty());
}

// The radix sorts against std::sort with the orders they stand for, on distinct
// (x, y) pairs: fresh matches (x ascending), sets in no order, spreads past 32 bits
// in all (the comparison fallback) and diagonals that wrap around. Ties of the first
// key (one diagonal, a few y values) make the second key count.
TEST(AnchorSort, SameOrderAsStdSort) {
    enum Shape { RANDOM, ONE_DIAGONAL, TIES };
    struct Case {
        const char *label;
        size_t n;
        uint32_t span;  // of x and y; 0: the full 32-bit range
        Shape shape;
        bool xAscending;
    };
    const Case cases[] = {
        {"empty", 0, 100, RANDOM, false},
        {"one", 1, 100, RANDOM, false},
        {"two", 2, 100, RANDOM, false},
        {"small", 1000, 2000, TIES, false},
        {"read_sized", 20000, 15000, RANDOM, false},
        {"fresh_matches", 20000, 15000, TIES, true},
        {"long_read", 50000, 300000, TIES, false},
        {"one_diagonal", 3000, 0, ONE_DIAGONAL, true},
        {"full_range", 5000, 0, TIES, false},
        {"full_range_fresh", 5000, 0, TIES, true},
    };
    std::mt19937 rng(23);
    AnchorSortBuffers buffers;
    for (const Case &c : cases) {
        auto coordinate = [&]() { return c.span ? static_cast<uint32_t>(rng() % c.span) : static_cast<uint32_t>(rng()); };
        std::set<std::pair<uint32_t, uint32_t>> pairs;
        while (pairs.size() < c.n) {
            const uint32_t x = coordinate();
            uint32_t y = coordinate();
            if (c.shape == ONE_DIAGONAL || (c.shape == TIES && rng() % 3 == 0)) {
                y = x + 5;
            } else if (c.shape == TIES && rng() % 2 == 0) {
                y = static_cast<uint32_t>(rng() % 4) * (c.span ? c.span / 4 : 1u << 30);
            }
            pairs.emplace(x, y);
        }
        std::vector<StrandedFragment> set;
        for (const auto &[x, y] : pairs) {
            StrandedFragment f;
            f.x = x;
            f.y = y;
            f.strand = 0;
            set.push_back(f);
        }
        if (!c.xAscending) std::shuffle(set.begin(), set.end(), rng);
        for (size_t i = 0; i < set.size(); i++) set[i].weight = static_cast<unsigned>(i);  // anchors move whole

        auto fields = [](const std::vector<StrandedFragment> &v) {
            std::vector<std::tuple<uint32_t, uint32_t, unsigned>> out;
            for (const StrandedFragment &f : v) out.emplace_back(f.x, f.y, f.weight);
            return out;
        };
        std::vector<StrandedFragment> byDiagonal = set, expected = set;
        SortByDiagonal(byDiagonal, buffers);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(fields(byDiagonal), fields(expected)) << c.label << " by diagonal";

        std::vector<StrandedFragment> byY = set;
        expected = set;
        SortByYThenX(byY, buffers);
        std::sort(expected.begin(), expected.end(), StrandedLexicographicFragmentSort());
        EXPECT_EQ(fields(byY), fields(expected)) << c.label << " by y";
    }
}

}  // namespace
