// BLASR's SequenceToTupleList computes the first tuple of each run inside assert(),
// so under NDEBUG it lists garbage codes; its reference output needs asserts on.
#undef NDEBUG
#include <cassert>

#include <algorithm>
#include <random>
#include <string>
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
    std::vector<uint32_t> positions;
    for (const KmerPosition &p : list.tuples) positions.push_back(p.pos);
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, (std::vector<uint32_t>{0, 5, 6}));
    // ACGT at 0 and acgt at 5 are one k-mer; the list is sorted by code, then position.
    ASSERT_EQ(list.tuples.size(), 3u);
    EXPECT_EQ(list.tuples[0].code, list.tuples[1].code);
    EXPECT_LT(list.tuples[0].pos, list.tuples[1].pos);
}

TEST(KmerMatch, NoAnchorsOutsideTheRangeOfK) {
    const std::string seq = "ACGTACGTACGTACGTACGTACGTACGTACGTACGTACGT";
    for (int k : {0, 33, -1}) EXPECT_TRUE(OwnHits(seq, seq, k, 1000).empty()) << "k " << k;
    EXPECT_TRUE(OwnHits("ACG", seq, 4, 1000).empty());
    EXPECT_TRUE(OwnHits(seq, seq, 4, 0).empty());
}

}  // namespace
