/*
 * Checks the helpers that read a SAM line and judge a result: cutting a window from a chromosome,
 * finding soft clips, splitting columns, parsing integers and testing a count with a box. The
 * tests are independent tables of inputs and expected outputs, so a new edge case is usually one
 * more row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sam_line.h"

namespace {

// The window is a 0-based start and a length. For pos 100, tlen 500 and w 50 it starts at 100 - 50
// = 50 and is 500 + 2 * 50 = 600 long. In rows with inside false, refStart and refLength are
// placeholders that are not compared.
struct WindowCase {
    int pos, tlen, w;
    uint32_t chromLength;
    bool inside;
    int refStart, refLength;
};

TEST(CutWindow, FourCasesAndWindowsOutsideTheChromosome) {
    const WindowCase cases[] = {
        {100, 500, 50, 1000, true, 50, 600},   // margin on both sides
        {30, 500, 50, 1000, true, 0, 530},     // starts at 0, ends where the span ends
        {700, 500, 50, 1000, true, 650, 350},  // runs to the chromosome end
        {30, 990, 50, 1000, true, 0, 950},     // ends the margin before the chromosome end
        {100, 0, 0, 1000, true, 100, 900},     // TLEN 0: to the chromosome end
        {1000, 0, 0, 1000, true, 1000, 0},     // empty window at the very end
        {100, 900, 0, 1000, true, 100, 900},   // ends exactly at the end
        {100, -50, 0, 1000, false, 0, 0},      // negative length
        {100, 500, -300, 1000, false, 0, 0},   // negative margin shrinks it below 0
        {1500, 10, 0, 1000, false, 0, 0},      // POS past the end
        {10, 10, 100, 1000, true, 0, 20},      // margin larger than the position
        {10, 10, 1000, 1000, true, 0, 1000},   // L - w is 0: to the chromosome end
        {10, 10, 1500, 1000, false, 0, 0},     // L - w would be negative
    };
    for (const WindowCase &c : cases) {
        int refStart = -1, refLength = -1;
        bool inside = CutWindow(c.pos, c.tlen, c.w, c.chromLength, refStart, refLength);
        SCOPED_TRACE("pos " + std::to_string(c.pos) + " tlen " + std::to_string(c.tlen) + " w " + std::to_string(c.w));
        ASSERT_EQ(inside, c.inside);
        if (!inside) continue;
        EXPECT_EQ(refStart, c.refStart);
        EXPECT_EQ(refLength, c.refLength);
    }
}

// A CIGAR of one clip alone, such as 100S, counts as front. Of neighbouring clips the one next to
// the aligned part is taken, so 3S2S10M4S1S gives 2 and 4. Trailing digits without an operation
// are ignored, while a missing or too large length gives 0 for both ends.
TEST(GetSoftClips, ClipsFromEitherEnd) {
    struct {
        const char *cigar;
        int front, end;
    } cases[] = {
        {"10S80M10S", 10, 10}, {"5H10S80M7S3H", 10, 7}, {"100S", 100, 0},     {"5S40=1X54=3S", 3, 3},
        {"*", 0, 0},           {"", 0, 0},              {"80M", 0, 0},        {"3S2S10M4S1S", 2, 4},
        {"10M5I10M6S", 0, 6},  {"7S10D", 7, 0},         {"4S10M5S3", 4, 5},   {"S10M", 0, 0},
        {"99999999999S10M", 0, 0},
    };
    // One buffer serves all rows, so operations of the previous CIGAR must not leak into the next
    // result.
    std::vector<std::pair<int, char>> ops;
    for (const auto &c : cases) {
        int front = -1, end = -1;
        GetSoftClips(c.cigar, front, end, ops);
        EXPECT_EQ(front, c.front) << c.cigar;
        EXPECT_EQ(end, c.end) << c.cigar;
    }
}

TEST(SplitSamColumns, TakesTheFirstTenColumnsAtBlanksAndTabs) {
    std::string line = "q1\t0\tchr1 100\t60\t10M\t*\t0\t500\tACGTACGTAC\t*\textra";
    SamColumns c;
    SplitSamColumns(line, c);
    EXPECT_EQ(c.qname, "q1");
    EXPECT_EQ(c.rname, "chr1");
    EXPECT_EQ(c.pos, "100");
    EXPECT_EQ(c.cigar, "10M");
    EXPECT_EQ(c.tlen, "500");
    EXPECT_EQ(c.seq, "ACGTACGTAC");
    // seqBytes points into the line itself, so the string must outlive the use of that pointer.
    EXPECT_EQ(c.seqBytes, line.data() + line.find("ACGT"));
    EXPECT_EQ(c.count, 10);
    EXPECT_EQ(c.badNumber, nullptr);

    std::string shortLine = "q2 0 ";
    // The struct still holds the first line's values here; the columns this line lacks must come
    // back empty.
    SplitSamColumns(shortLine, c);
    EXPECT_EQ(c.qname, "q2");
    EXPECT_TRUE(c.rname.empty());
    EXPECT_TRUE(c.seq.empty());
    EXPECT_EQ(c.count, 2);
}

// The split stops at the bad column and count includes it: 2 for FLAG, 9 for TLEN. The text
// columns checked after it stay empty, those before it keep their text. A leading sign is
// accepted, as in +16 and -7.
TEST(SplitSamColumns, AnIntegerColumnThatIsNoNumberEndsTheLine) {
    const struct {
        const char *line;
        const char *rname, *cigar, *tlen, *seq, *badNumber;
        int count;
    } cases[] = {
        {"q\tabc\tchr1\t5\t60\t10M\t*\t0\t10\tACGTACGTAC", "", "", "", "", "FLAG", 2},
        {"q\t0\tchr1\tp5\t60\t10M\t*\t0\t10\tACGTACGTAC", "chr1", "", "", "", "POS", 4},
        {"q\t0\tchr1\t5\tx\t10M\t*\t0\t10\tACGTACGTAC", "chr1", "", "", "", "MAPQ", 5},
        {"q\t0\tchr1\t5\t60\t10M\t*\tp\t10\tACGTACGTAC", "chr1", "10M", "", "", "PNEXT", 8},
        {"q\t0\tchr1\t5\t60\t10M\t*\t0\t1e3\tACGTACGTAC", "chr1", "10M", "1e3", "", "TLEN", 9},
        {"q\t+16\tchr1\t5\t-1\t10M\t=\t-7\t10\tACGTACGTAC", "chr1", "10M", "10", "ACGTACGTAC", nullptr, 10},
    };
    for (const auto &c : cases) {
        std::string line = c.line;
        SamColumns cols;
        SplitSamColumns(line, cols);
        EXPECT_EQ(cols.qname, "q") << c.line;
        EXPECT_EQ(cols.rname, c.rname) << c.line;
        EXPECT_EQ(cols.cigar, c.cigar) << c.line;
        EXPECT_EQ(cols.tlen, c.tlen) << c.line;
        EXPECT_EQ(cols.seq, c.seq) << c.line;
        EXPECT_STREQ(cols.badNumber, c.badNumber) << c.line;
        EXPECT_EQ(cols.count, c.count) << c.line;
    }
}

TEST(ParseInt, WholeColumnIntegersOnly) {
    int v = 0;
    EXPECT_TRUE(ParseInt("123", v));
    EXPECT_EQ(v, 123);
    EXPECT_TRUE(ParseInt("-7", v));
    EXPECT_EQ(v, -7);
    EXPECT_TRUE(ParseInt("+8", v));
    EXPECT_EQ(v, 8);
    for (const char *bad : {"", "12a", "abc", "+", "++1", "99999999999", " 1"}) EXPECT_FALSE(ParseInt(bad, v)) << bad;
}

// The count must be above 20: with the same box, 21 passes and 20 fails. Both position limits are
// exclusive.
TEST(AcceptResult, CountAndPositionTests) {
    // Read of 1000 bases: box[0] must be above 10, box[1] below 990.
    const struct {
        int count, box0, box1;
        bool accepted;
    } cases[] = {
        {21, 11, 989, true}, {20, 11, 989, false}, {21, 10, 500, false},
        {21, 11, 990, false}, {500, 400, 600, true},
    };
    for (const auto &c : cases) {
        // box[2] and box[3] are window coordinates and play no part.
        int box[4] = {c.box0, c.box1, 5000, 6000};
        EXPECT_EQ(AcceptResult(c.count, box, 1000), c.accepted) << c.count << " " << c.box0 << " " << c.box1;
    }
}

}  // namespace
