#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "region_coverage.h"

namespace {

using Record = std::unique_ptr<bam1_t, decltype(&bam_destroy1)>;

// A record of mapping quality 60 at a 0-based position, with the given CIGAR text.
Record MakeRecord(int64_t pos, const std::string &cigarText) {
    Record b(bam_init1(), &bam_destroy1);
    uint32_t *words = nullptr;
    size_t mem = 0;
    ssize_t n = sam_parse_cigar(cigarText.c_str(), nullptr, &words, &mem);
    EXPECT_GT(n, 0) << cigarText;
    std::vector<uint32_t> cigar(words, words + n);
    std::free(words);
    EXPECT_GE(bam_set1(b.get(), 2, "r1", 0, 0, 0, 60, cigar.size(), cigar.data(), -1, -1, 0, 0, nullptr, nullptr, 0),
              0);
    b->core.pos = pos;  // also below 0, which bam_set1 refuses
    return b;
}

struct ExtentCase {
    const char *name;
    int start, end;
    int64_t refLength;
    size_t entries;     // positions that get an entry: the part on the reference
    int64_t pos;        // one record, when cigar is not empty
    const char *cigar;
    int64_t covered;    // positions it covers in the region
};

const ExtentCase kExtents[] = {
    {"OnReference", 100, 110, 1000, 10, 95, "10M", 5},
    {"PastReferenceEnd", 990, 1010, 1000, 10, 990, "10M", 10},
    {"OverhangsReferenceEnd", 990, 1010, 1000, 10, 985, "20M", 15},
    {"WhollyPastReference", 2000, 3000, 1000, 0, 1990, "100M", 90},
    {"BelowZero", -5, 5, 1000, 5, -3, "6M", 6},
    {"WhollyBelowZero", -20, -10, 1000, 0, -15, "2M", 2},
    {"WhollyOffEmptyReference", -5, 5, 0, 0, -3, "6M", 6},
    {"FullRangeOnSmallReference", 0, INT32_MAX, 100000, 100000, 99995, "10M", 10},
    {"SpanPast2To31", 2147483000, INT32_MAX, INT32_MAX, 647, 2147483000, "1000M", 647},
    {"SpanPast2To31PastReference", 2147483000, INT32_MAX, 2147483100, 100, 2147482999, "1000M", 647},
    // M and D lengths that add up past 2^31 wrap to a negative span: nothing.
    {"SummedLengthWraps", 0, 1000, 1000, 1000, 10,
     "268435455M268435455M268435455M268435455M268435455M268435455M268435455M268435455M268435455M", 0},
    {"EndBelowStart", INT32_MAX, -INT32_MAX, 1000, 0, 0, "10M", 0},
    {"EndFarBelowStart", INT32_MAX, INT32_MIN, 1000, 0, 0, "10M", 0},
    {"EndEqualsStart", INT32_MAX, INT32_MAX, INT32_MAX, 0, 2147483000, "1000M", 0},
    {"FullRangeOnFullReference", INT32_MIN, INT32_MAX, 0, 0, 0, "", 0},
};

class RegionExtent : public testing::TestWithParam<ExtentCase> {};

TEST_P(RegionExtent, SizesByTheReferenceAndDividesByTheRegion) {
    const ExtentCase &c = GetParam();
    RegionCoverage coverage = MakeRegionCoverage(c.start, c.end, c.refLength, MIN_COVERAGE_MAPQ);
    EXPECT_EQ(coverage.covered.size(), c.entries);
    if (*c.cigar != '\0') {
        Record b = MakeRecord(c.pos, c.cigar);
        SetMapq(b.get(), &coverage);
        SetMapq(b.get(), &coverage);  // breadth: a second pass over the same span adds nothing
    }
    int64_t length = int64_t{c.end} - c.start;
    float expected = length > 0 ? static_cast<float>(c.covered) / static_cast<float>(length) : 0.0f;
    EXPECT_EQ(CoveredFraction(coverage), expected);
}

std::string ExtentName(const testing::TestParamInfo<ExtentCase> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, RegionExtent, testing::ValuesIn(kExtents), ExtentName);

// Spans off the reference in any order, overlapping or not, count once each position.
TEST(OffReference, CountsTheUnionOfSpans) {
    RegionCoverage coverage = MakeRegionCoverage(-100, 1100, 1000, MIN_COVERAGE_MAPQ);
    const std::pair<int64_t, const char *> records[] = {
        {1050, "20M"}, {1000, "10M"}, {1005, "10M"}, {-50, "10M"}, {1060, "30M"}, {-100, "5M"}, {-48, "2M"}, {995, "6M"},
    };
    for (const auto &[pos, cigar] : records) {
        Record b = MakeRecord(pos, cigar);
        SetMapq(b.get(), &coverage);
    }
    // Past the end: 1000-1014 and 1050-1089; below 0: -100..-96 and -50..-41; on it: 995-999.
    EXPECT_EQ(CoveredFraction(coverage), static_cast<float>(15 + 40 + 5 + 10 + 5) / 1200.0f);
}

}  // namespace
