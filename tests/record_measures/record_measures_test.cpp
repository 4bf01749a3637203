/*
 * Checks the measures taken from a BAM record: aligned lengths, clipping, accuracy and strand, and
 * the helpers that keep a highest mapping quality per bin. Records are built in memory from a
 * CIGAR text and a flag, without a sequence, so the measures under test can rest on the CIGAR and
 * the flag alone. One table runs all CIGAR measures on each row; the bin tests work on plain byte
 * vectors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "record_measures.h"

namespace {

using Record = std::unique_ptr<bam1_t, decltype(&bam_destroy1)>;

// A record with the given CIGAR text ("" for none) and flag; no sequence.
Record MakeRecord(const std::string &cigarText, uint16_t flag = 0) {
    Record b(bam_init1(), &bam_destroy1);
    std::vector<uint32_t> cigar;
    if (!cigarText.empty()) {
        uint32_t *words = nullptr;
        size_t mem = 0;
        ssize_t n = sam_parse_cigar(cigarText.c_str(), nullptr, &words, &mem);
        EXPECT_GT(n, 0) << cigarText;
        // The words are copied because the parser allocated the array, which has to be freed with
        // free.
        cigar.assign(words, words + n);
        std::free(words);
    }
    int ret = bam_set1(b.get(), 2, "r1", flag, 0, 100, 60, cigar.size(), cigar.data(), -1, -1, 0, 0, nullptr,
                       nullptr, 0);
    EXPECT_GE(ret, 0);
    return b;
}

struct MeasureCase {
    const char *cigar;
    int tlen, qlen, leftClip, rightClip;
    double accuracy;  // NaN where 0/0
};

const double NaN = std::nan("");

const MeasureCase kCases[] = {
    {"", 0, 0, 0, 0, NaN},
    {"100M", 100, 100, 0, 0, 1},
    {"10S90M", 90, 90, 10, 0, 1},
    {"90M10S", 90, 90, 0, 10, 1},
    {"5H10S80M2I3D5S7H", 83, 82, 10, 5, 80.0 / 85.0},
    {"27M2I", 27, 29, 0, 0, 27.0 / 29.0},
    {"5M5D", 10, 5, 0, 0, 0.5},
    {"10I", 0, 10, 0, 0, 0},
    {"20S", 0, 0, 20, 0, NaN},
    {"30H", 0, 0, 0, 0, NaN},
    {"5H20S", 0, 0, 20, 0, NaN},
    {"5H20S5H", 0, 0, 20, 0, NaN},
    {"20S5H", 0, 0, 20, 0, NaN},
    {"5H5H20S50M", 50, 50, 0, 0, 1},
    {"50M20S5H5H", 50, 50, 0, 0, 1},
    {"10S30M5S20M15S", 50, 50, 10, 15, 1},
    {"50M1000N50M", 100, 100, 0, 0, 1},
    {"50=2X48=", 0, 0, 0, 0, NaN},
};

// A failing case prints its CIGAR, not the bytes of the row.
void PrintTo(const MeasureCase &c, std::ostream *os) { *os << "CIGAR \"" << c.cigar << '"'; }

// The CIGAR as a test name: '=' becomes "Eq", an empty CIGAR "NoCigar".
std::string CaseName(const ::testing::TestParamInfo<MeasureCase> &info) {
    std::string name;
    for (const char *p = info.param.cigar; *p; p++) name += *p == '=' ? std::string("Eq") : std::string(1, *p);
    return name.empty() ? "NoCigar" : name;
}

class MeasureTable : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureTable, AllMeasures) {
    const MeasureCase &c = GetParam();
    Record b = MakeRecord(c.cigar);
    EXPECT_EQ(GetTLen(b.get()), c.tlen);
    EXPECT_EQ(GetQLen(b.get()), c.qlen);
    int left = 77, right = 88;  // stale values must be overwritten
    EXPECT_EQ(GetClipping(b.get(), left, right), 0);
    EXPECT_EQ(left, c.leftClip);
    EXPECT_EQ(right, c.rightClip);
    float accuracy = GetAccuracy(b.get());
    if (std::isnan(c.accuracy)) {
        EXPECT_TRUE(std::isnan(accuracy));
        EXPECT_TRUE(std::signbit(accuracy)) << "0/0 must give the NaN with the sign bit set";
    } else {
        // The expected quotient is rounded to float first, as an exact comparison with the double
        // would fail for values such as 27 / 29.
        EXPECT_EQ(accuracy, static_cast<float>(c.accuracy));
    }
    // Calls repeat and do not change the record.
    EXPECT_EQ(GetTLen(b.get()), c.tlen);
}

INSTANTIATE_TEST_SUITE_P(Cigars, MeasureTable, ::testing::ValuesIn(kCases), CaseName);

TEST(Accuracy, PrintsInSinglePrecision) {
    auto text = [](const char *cigar) {
        std::ostringstream out;
        // The temporary record lives until the end of this statement, so the raw pointer stays
        // valid during the call.
        out << GetAccuracy(MakeRecord(cigar).get());
        return out.str();
    };
    EXPECT_EQ(text("27M2I"), "0.931035");  // the double quotient would print 0.931034
    EXPECT_EQ(text("10S80M2I3D5S"), "0.941176");
    EXPECT_EQ(text(""), "-nan");
}

TEST(Strand, FlagBit16) {
    // The other bits must not matter: 20 is 16 + 4 and 2064 is 2048 + 16.
    for (uint16_t flag : {16, 20, 2064}) EXPECT_EQ(GetStrand(MakeRecord("10M", flag).get()), 1) << flag;
    for (uint16_t flag : {0, 4, 256}) EXPECT_EQ(GetStrand(MakeRecord("10M", flag).get()), 0) << flag;
}

TEST(Bins, CountsAndIndexes) {
    // An exact multiple gives one bin more than the quotient, 100 / 10 + 1 = 11, while 105 / 10 is
    // just cut to 10.
    EXPECT_EQ(GetNBins(100, 10), 11);
    EXPECT_EQ(GetNBins(105, 10), 10);
    EXPECT_EQ(GetNBins(5, 10), 0);
    EXPECT_EQ(GetNBins(0, 10), 1);
    EXPECT_EQ(GetBin(105, 10), 10);
}

// The byte holds value + 1, so 20 is stored as 21. A value is stored when it is at least the byte,
// which is why 21 replaces 21 with 22.
TEST(Bins, SetMaxKeepsOneMoreThanTheHighestValue) {
    std::vector<unsigned char> bins(3, 0);
    SetMax(0, 20, bins);
    EXPECT_EQ(bins[0], 21);
    SetMax(0, 10, bins);  // lower value: unchanged
    EXPECT_EQ(bins[0], 21);
    SetMax(0, 21, bins);  // equal to the byte: stores value + 1
    EXPECT_EQ(bins[0], 22);
    SetMax(1, 255, bins);  // 256 kept to its low 8 bits
    EXPECT_EQ(bins[1], 0);
    SetMax(2, -1, bins);
    EXPECT_EQ(bins[2], 0);
}

TEST(Bins, StoreMapQVTouchesEveryBinOfTheStretch) {
    std::vector<unsigned char> bins(4, 0);
    StoreMapQV(5, 10, 10, 30, bins);
    EXPECT_EQ(bins, (std::vector<unsigned char>{31, 0, 0, 0}));
    // Positions up to 35 reach bins 0 to 3. Bin 0 keeps its 31, as 7 is lower; the others get 7 +
    // 1 = 8.
    StoreMapQV(0, 35, 10, 7, bins);
    EXPECT_EQ(bins, (std::vector<unsigned char>{31, 8, 8, 8}));
    // An empty or negative stretch must leave the bins alone, although 99 would beat what they
    // hold.
    StoreMapQV(0, 0, 10, 99, bins);
    StoreMapQV(0, -5, 10, 99, bins);
    EXPECT_EQ(bins, (std::vector<unsigned char>{31, 8, 8, 8}));
}

}  // namespace
