/*
 * Checks the region parser and the record fetch that offer the old samtools-style calls on top of
 * htslib. Region texts are parsed against a small header held in memory. The fetch tests write a
 * sorted BAM file with that header to a temporary directory, index it, and compare the names that
 * the callback collects with the overlaps expected.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sam_legacy.h"

namespace {

// The third name contains a colon, so the parser has to consult the header to tell a name from a
// range.
const char kHeader[] = "@SQ\tSN:chr1\tLN:100000\n@SQ\tSN:chr2\tLN:5000\n@SQ\tSN:HLA:01\tLN:3000\n";

// Texts use 1-based inclusive positions, results 0-based half-open ones: 101-200 becomes 100 to
// 200. The text is a string_view so that it can carry a NUL byte.
struct RegionCase {
    std::string_view text;
    int ret, ref, beg, end;
};

TEST(ParseRegion, NameStartEnd) {
    sam_hdr_t *header = sam_hdr_parse(sizeof kHeader - 1, kHeader);
    ASSERT_NE(header, nullptr);
    const RegionCase cases[] = {
        {"chr1", 0, 0, 0, INT_MAX},
        {"chr2:101-200", 0, 1, 100, 200},
        {"chr2:1,001-2,000", 0, 1, 1000, 2000},
        {"chr2:150", 0, 1, 149, INT_MAX},
        {"chr2:200-200", 0, 1, 199, 200},
        {"chr2:0-100", 0, 1, 0, 100},
        {"HLA:01", 0, 2, 0, INT_MAX},
        {"HLA:01:5-9", 0, 2, 4, 9},
        {"chrX", -1, -1, 0, 0},
        {"chrX:1-100", -1, -1, 0, 0},
        {"chr1:300-200", -1, -1, 0, 0},
        {"chr1:201-200", -1, -1, 0, 0},
        {"chr2:5-", 0, 1, 4, INT_MAX},
        {"chr2:-100", 0, 1, 0, 100},
        {"chr2:", 0, 1, 0, INT_MAX},
        {"{HLA:01}:5-9", 0, 2, 4, 9},
        {"{chr2}", 0, 1, 0, INT_MAX},
        {"{chr2", -1, -1, 0, 0},
        {"chr2:1-3000000000", 0, 1, 0, INT_MAX},     // beyond 32 bits: to the end
        {"chr2:9223372036854775807", 0, 1, INT_MAX, INT_MAX},
        {"chr2:5x", -1, -1, 0, 0},
        {"chr2:5-9-", -1, -1, 0, 0},
        // Numbers beyond 64 bits do not parse (they used to wrap: 2^64 + 1 read as 1).
        {"chr1:18446744073709551617", -1, -1, 0, 0},
        {"chr1:1-18446744073709551617", -1, -1, 0, 0},
        {"chr1:9223372036854775808", -1, -1, 0, 0},
        // An end of 0 is an empty interval, not the reference's end.
        {"chr1:1-0", -1, -1, 0, 0},
        {"chr1:0-0", -1, -1, 0, 0},
        // A NUL inside the word: not the name before it.
        {std::string_view("chr1\0:1-100", 11), -1, -1, 0, 0},
        {std::string_view("chr1\0", 5), -1, -1, 0, 0},
    };
    for (const RegionCase &c : cases) {
        // ref starts at 99 so that a failure must actively set it to -1; beg and end are compared
        // on success alone.
        int ref = 99, beg = 0, end = 0;
        EXPECT_EQ(bam_parse_region(header, c.text, &ref, &beg, &end), c.ret) << c.text;
        EXPECT_EQ(ref, c.ref) << c.text;
        if (c.ret == 0) {
            EXPECT_EQ(beg, c.beg) << c.text;
            EXPECT_EQ(end, c.end) << c.text;
        }
    }
    sam_hdr_destroy(header);
}

// Collects (name) of every record the fetch hands over.
int Collect(const bam1_t *b, void *data) {
    // data must be the address of a vector of strings, as the cast cannot check it. Appending
    // keeps the order in which records are handed over.
    static_cast<std::vector<std::string> *>(data)->push_back(bam_get_qname(b));
    return 0;
}

class Fetch : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this array, so it cannot be a pointer to a literal.
        char dir[] = "/tmp/sam_legacy_test.XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        dir_ = dir;
        path_ = dir_ + "/in.bam";
        samFile *out = hts_open(path_.c_str(), "wb");
        sam_hdr_t *header = sam_hdr_parse(sizeof kHeader - 1, kHeader);
        ASSERT_EQ(sam_hdr_write(out, header), 0);
        // (name, tid, pos, matched length): sorted by position. Length 0 stands for
        // 5S10I5S, a record that covers no reference base.
        const std::vector<std::tuple<const char *, int, int, int>> records = {
            {"a", 0, 10, 100}, {"b", 0, 50, 10}, {"z", 0, 120, 0}, {"c", 0, 150, 100}, {"d", 0, 5000, 100},
            {"e", 1, 10, 100}};
        bam1_t *b = bam_init1();
        for (const auto &[name, tid, pos, len] : records) {
            std::vector<uint32_t> cigar{bam_cigar_gen(len, BAM_CMATCH)};
            if (len == 0)
                cigar = {bam_cigar_gen(5, BAM_CSOFT_CLIP), bam_cigar_gen(10, BAM_CINS), bam_cigar_gen(5, BAM_CSOFT_CLIP)};
            // The query length counts inserted and clipped bases: 5 + 10 + 5 = 20 for the record
            // without reference bases. The sequence must have the same length.
            size_t qlen = bam_cigar2qlen(cigar.size(), cigar.data());
            std::string seq(qlen, 'A');
            ASSERT_GE(bam_set1(b, 1, name, 0, tid, pos, 60, cigar.size(), cigar.data(), -1, -1, 0, qlen, seq.c_str(),
                               nullptr, 0),
                      0);
            ASSERT_GE(sam_write1(out, header, b), 0);
        }
        bam_destroy1(b);
        sam_hdr_destroy(header);
        // Closing writes out the buffered data and the end of the file, so it has to come before
        // indexing.
        ASSERT_EQ(hts_close(out), 0);
        // A minimum shift of 0 asks for a BAI index, the format the fetch test loads.
        ASSERT_EQ(sam_index_build(path_.c_str(), 0), 0);
    }
    void TearDown() override {
        std::string cmd = "rm -rf '" + dir_ + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    std::string dir_, path_;
};

TEST_F(Fetch, OverlappingRecordsOfOneReferenceInFileOrder) {
    samfile_t *in = samopen(path_.c_str(), "rb", nullptr);
    ASSERT_NE(in, nullptr);
    ASSERT_TRUE(samfile_is_bam(in));
    hts_idx_t *idx = hts_idx_load(path_.c_str(), HTS_FMT_BAI);
    ASSERT_NE(idx, nullptr);
    // A query holds the reference number, the start and the end, 0-based and half-open.
    const std::pair<std::vector<int>, std::vector<std::string>> cases[] = {
        {{0, 0, 60}, {"a", "b"}},           // b ends at 60: [50, 60) overlaps [0, 60)
        {{0, 60, 150}, {"a"}},              // c starts at 150: outside a half-open end
        {{0, 109, 151}, {"a", "c"}},        // a's last base is 109
        {{0, 110, 150}, {}},                // z at 120 covers no reference base
        {{0, 120, 121}, {}},
        {{0, -50, 0}, {}},                  // wholly below 0: nothing, and no error
        {{0, 0, INT_MAX}, {"a", "b", "c", "d"}},
        {{1, 0, INT_MAX}, {"e"}},
        {{2, 0, INT_MAX}, {}},
    };
    for (const auto &[query, expected] : cases) {
        // A fresh list for each query, since the callback only appends.
        std::vector<std::string> names;
        // A query that finds nothing also returns 0, so an empty list is not an error.
        EXPECT_EQ(bam_fetch(in->x.bam, in->header, idx, query[0], query[1], query[2], &names, Collect), 0);
        EXPECT_EQ(names, expected) << query[0] << ":" << query[1] << "-" << query[2];
    }
    hts_idx_destroy(idx);
    samclose(in);
}

TEST_F(Fetch, OpenFailuresAndFormats) {
    EXPECT_EQ(samopen((dir_ + "/missing.bam").c_str(), "rb", nullptr), nullptr);
    std::string samPath = dir_ + "/in.sam";
    std::string cmd = "printf '@SQ\\tSN:chr1\\tLN:10\\n' > '" + samPath + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The mode asks for BAM, but the text file opens all the same, and the check below must report
    // what the file really is.
    samfile_t *sam = samopen(samPath.c_str(), "rb", nullptr);
    ASSERT_NE(sam, nullptr);
    EXPECT_FALSE(samfile_is_bam(sam));
    samclose(sam);
}

}  // namespace
