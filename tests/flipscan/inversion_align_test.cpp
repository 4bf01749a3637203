#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "inversion_align.h"
#include "kmer_match.h"

namespace {

const int K = 11;

std::string RandomBases(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, 'A');
    for (char &c : s) c = "ACGT"[rng() % 4];
    return s;
}

std::string ReverseComplement(const std::string &s) {
    std::string rc(s.rbegin(), s.rend());
    for (char &c : rc) c = c == 'A' ? 'T' : c == 'C' ? 'G' : c == 'G' ? 'C' : c == 'T' ? 'A' : c;
    return rc;
}

// Substitutions at a fixed spacing, so a read is not an exact copy.
std::string WithErrors(std::string s, size_t every) {
    for (size_t i = every / 2; i < s.size(); i += every) s[i] = s[i] == 'A' ? 'C' : 'A';
    return s;
}

// A FASTASequence viewing a string's bytes, as the worker builds its records.
struct SeqView {
    std::string bases;
    FASTASequence seq;
    explicit SeqView(std::string b) : bases(std::move(b)) {
        seq.seq = reinterpret_cast<Nucleotide *>(&bases[0]);
        seq.length = static_cast<DNALength>(bases.size());
        seq.deleteOnExit = false;
    }
};

struct Planted {
    size_t readStart, readLength, invStart, invLength;  // inversion offsets within the read
};

// Reference of 8000 bases; the read copies [readStart, readStart + readLength) with the
// stretch [invStart, invStart + invLength) of the read reverse-complemented.
std::string PlantedRead(const std::string &ref, const Planted &p) {
    std::string read = ref.substr(p.readStart, p.readLength);
    std::string inverted = ReverseComplement(read.substr(p.invStart, p.invLength));
    return read.replace(p.invStart, p.invLength, inverted);
}

class InversionAlignTest : public ::testing::Test {
protected:
    std::string reference = RandomBases(8000, 7);
};

TEST_F(InversionAlignTest, FindsPlantedInversionsWithTheirBox) {
    const Planted cases[] = {
        {1000, 3000, 1000, 800, },
        {500, 5000, 2000, 1500},
        {0, 8000, 3000, 400},
        {2000, 2000, 600, 300},
    };
    for (const Planted &p : cases) {
        SCOPED_TRACE("read " + std::to_string(p.readLength) + " inversion at " + std::to_string(p.invStart));
        SeqView window(reference);
        SeqView read(WithErrors(PlantedRead(reference, p), 97));
        int box[4] = {-1, -1, -1, -1};
        int count = InversionAlign(read.seq, window.seq, K, box, false);
        ASSERT_GT(count, 20);
        // The candidate holds most k-mers of the inversion, never more than it has.
        EXPECT_LE(count, static_cast<int>(p.invLength) - K + 1);
        EXPECT_GT(count, static_cast<int>(p.invLength) / 2);
        // box[0], box[1]: read coordinates; box[2], box[3]: window coordinates.
        const int invRefStart = static_cast<int>(p.readStart + p.invStart);
        const int invRefEnd = invRefStart + static_cast<int>(p.invLength);
        EXPECT_NEAR(box[0], static_cast<int>(p.invStart), 3 * K);
        EXPECT_NEAR(box[1], static_cast<int>(p.invStart + p.invLength) - 2 * K, 3 * K);
        EXPECT_NEAR(box[2], invRefStart + K, 3 * K);
        EXPECT_NEAR(box[3] + K, invRefEnd, 3 * K);
        // The prebuilt k-mer list gives the same result.
        TargetKmerList list;
        SequenceToKmerList(window.seq, K, list);
        int listBox[4] = {-1, -1, -1, -1};
        EXPECT_EQ(InversionAlign(read.seq, list, K, listBox, false), count);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(listBox[i], box[i]);
    }
}

TEST(InversionAlignLongRead, ThinsMoreThan100000ForwardAnchorsOnTheGrid) {
    // A 130 kb read keeps about 125000 forward anchors, so the grid pruning runs
    // before the chaining; the flanks of the inversion lie on its optimal path.
    const std::string reference = RandomBases(140000, 3);
    const Planted p = {5000, 130000, 60000, 3000};
    SeqView window(reference);
    SeqView read(PlantedRead(reference, p));
    int box[4] = {-1, -1, -1, -1};
    int count = InversionAlign(read.seq, window.seq, K, box, false);
    ASSERT_GT(count, 2000);
    EXPECT_NEAR(box[2], static_cast<int>(p.readStart + p.invStart) + K, 3 * K);
    EXPECT_NEAR(box[3] + K, static_cast<int>(p.readStart + p.invStart + p.invLength), 3 * K);
}

TEST_F(InversionAlignTest, NoResultAndUntouchedBoxWithoutAnInversion) {
    const std::string reads[] = {
        WithErrors(reference.substr(1000, 4000), 53),  // plain copy
        reference.substr(100, K - 1),                   // shorter than k
        std::string(3000, 'N'),                         // no k-mer of A, C, G, T
        RandomBases(3000, 99),                          // unrelated
        "",
    };
    for (const std::string &r : reads) {
        SeqView window(reference);
        SeqView read(r);
        int box[4] = {-7, -7, -7, -7};
        EXPECT_EQ(InversionAlign(read.seq, window.seq, K, box, false), 0) << r.size();
        for (int v : box) EXPECT_EQ(v, -7);
    }
}

TEST_F(InversionAlignTest, AWholeInvertedReadIsOneCandidateFromTheReadStart) {
    // The sparse filter keeps the first and last of a few stray forward anchors, so the
    // detector runs; its box starts at the read start, which the worker refuses.
    SeqView window(reference);
    SeqView read(ReverseComplement(reference.substr(1000, 4000)));
    int box[4] = {-7, -7, -7, -7};
    int count = InversionAlign(read.seq, window.seq, K, box, false);
    if (count != 0) {
        EXPECT_LE(box[0], 40);
    }
}

TEST_F(InversionAlignTest, SDPAlignLiteMeasuresTheOrientation) {
    SeqView window(reference);
    const std::string stretch = reference.substr(2000, 3000);
    SeqView forward(stretch);
    SeqView reverse(ReverseComplement(stretch));
    const int kmers = static_cast<int>(stretch.size()) - K + 1;
    int fwd = SDPAlignLite(forward.seq, window.seq, K);
    EXPECT_GE(fwd, kmers * 95 / 100);
    EXPECT_LE(fwd, kmers + 20);
    EXPECT_LT(SDPAlignLite(reverse.seq, window.seq, K), kmers * 4 / 10);
    SeqView tooShort(stretch.substr(0, K - 1));
    EXPECT_EQ(SDPAlignLite(tooShort.seq, window.seq, K), 0);
    TargetKmerList list;
    SequenceToKmerList(window.seq, K, list);
    EXPECT_EQ(SDPAlignLite(forward.seq, list, K), fwd);
}

TEST_F(InversionAlignTest, LowerCaseBasesMatchAndSequencesStayUnchanged) {
    std::string lower = reference;
    for (char &c : lower) c = static_cast<char>(std::tolower(c));
    SeqView window(lower);
    const std::string readText = PlantedRead(reference, {1000, 3000, 1000, 800});
    SeqView read(readText);
    int box[4];
    EXPECT_GT(InversionAlign(read.seq, window.seq, K, box, false), 20);
    EXPECT_EQ(read.bases, readText);
    EXPECT_EQ(window.bases, lower);
}

std::vector<std::string> ReadLines(const std::string &path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<long long> Numbers(const std::string &line) {
    std::istringstream in(line);
    std::vector<long long> v;
    for (long long x; in >> x;) v.push_back(x);
    return v;
}

// Runs in a fresh directory, since the dot-plot files go into the working directory.
class DotplotTest : public InversionAlignTest {
protected:
    std::string dir, previous;
    void SetUp() override {
        char buf[4096];
        previous = getcwd(buf, sizeof buf);
        char tmpl[] = "/tmp/dotplot_test.XXXXXX";
        dir = mkdtemp(tmpl);
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(previous.c_str()), 0);
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    std::vector<std::string> Files() {
        std::vector<std::string> names;
        DIR *d = opendir(".");
        while (dirent *e = readdir(d))
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        closedir(d);
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DotplotTest, FilesOfOneRunAgreeWithEachOther) {
    std::ofstream("dotplot.candidate.9.tab") << "stale\n";
    SeqView window(reference);
    const std::string readText = PlantedRead(reference, {1000, 3000, 1000, 800});
    SeqView read(readText);
    int box[4];
    ASSERT_GT(InversionAlign(read.seq, window.seq, K, box, true), 20);

    std::vector<std::string> names = Files();
    EXPECT_EQ(names, (std::vector<std::string>{"box.candidate.0.tab", "candidate_boxex.tab", "dotplot.0.tab",
                                               "dotplot.candidate.0.tab", "dotplot.candidate.9.tab"}));
    EXPECT_EQ(ReadLines("dotplot.candidate.9.tab"), std::vector<std::string>{"stale"});

    // dotplot.0.tab: forward anchors (x, y, 0) first, then reverse-complement ones at qlen - x.
    std::vector<std::string> anchors = ReadLines("dotplot.0.tab");
    ASSERT_GT(anchors.size(), 2000u);
    size_t forward = 0;
    while (forward < anchors.size() && anchors[forward].back() == '0') ++forward;
    EXPECT_GT(forward, 1500u);
    for (size_t i = forward; i < anchors.size(); ++i) EXPECT_EQ(anchors[i].back(), '1') << i;
    for (const std::string &a : anchors) EXPECT_EQ(std::count(a.begin(), a.end(), '\t'), 2) << a;

    // candidate_boxex.tab holds first and last anchor at qlen - 1 - x; box.candidate.0.tab
    // the box of the same anchors before the test: x + 1, x + 1 - k, y + k, y.
    std::vector<std::string> boxes = ReadLines("candidate_boxex.tab");
    ASSERT_EQ(boxes.size(), 1u);
    std::vector<long long> cb = Numbers(boxes[0]);
    ASSERT_EQ(cb.size(), 5u);
    EXPECT_EQ(cb[4], 0);
    std::vector<std::string> boxLine = ReadLines("box.candidate.0.tab");
    ASSERT_EQ(boxLine.size(), 1u);
    std::vector<long long> b = Numbers(boxLine[0]);
    ASSERT_EQ(b.size(), 4u);
    const long long qlen = static_cast<long long>(readText.size());
    EXPECT_EQ(b[0], qlen - cb[0]);
    EXPECT_EQ(b[1], qlen - cb[2] - K);
    EXPECT_EQ(b[2], cb[1] + K);
    EXPECT_EQ(b[3], cb[3]);

    // The merged set of the test: forward anchors and the flipped candidate.
    std::vector<std::string> merged = ReadLines("dotplot.candidate.0.tab");
    EXPECT_GT(merged.size(), forward);
    for (const std::string &a : merged) EXPECT_EQ(a.substr(a.size() - 2), "\t0") << a;

    // A run past the early exits without candidates (an inversion too short for a
    // chain of 20) rewrites the first two files and leaves the per-candidate ones.
    SeqView shortInversion(PlantedRead(reference, {1000, 3000, 1000, 25}));
    EXPECT_EQ(InversionAlign(shortInversion.seq, window.seq, K, box, true), 0);
    EXPECT_TRUE(ReadLines("candidate_boxex.tab").empty());
    EXPECT_NE(ReadLines("dotplot.0.tab"), anchors);
    EXPECT_EQ(ReadLines("box.candidate.0.tab"), boxLine);
    EXPECT_EQ(Files().size(), 5u);
}

TEST_F(DotplotTest, EarlyExitsWriteNoFile) {
    SeqView window(reference);
    SeqView tooShort(reference.substr(0, K - 1));
    SeqView unrelated(RandomBases(3000, 5));
    int box[4];
    EXPECT_EQ(InversionAlign(tooShort.seq, window.seq, K, box, true), 0);
    EXPECT_EQ(InversionAlign(unrelated.seq, window.seq, K, box, true), 0);
    EXPECT_TRUE(Files().empty());
}

}  // namespace
