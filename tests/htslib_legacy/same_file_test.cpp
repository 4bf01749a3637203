/*
 * Checks the guard against writing over an input, which compares files by identity instead of by
 * path, and the list of places where the index of a BAM file may lie. The fixture makes two files
 * with equal content, plus a hard and a symbolic link to the first, so content alone cannot decide
 * the answer.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "hts_handles.h"
#include "same_file.h"

namespace {

class SameFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/same_file_test.XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        dir_ = dir;
        for (const char *name : {"a", "b"}) {
            std::string cmd = "echo x > '" + At(name) + "'";
            ASSERT_EQ(std::system(cmd.c_str()), 0);
        }
        ASSERT_EQ(link(At("a").c_str(), At("hard").c_str()), 0);
        // The target is relative to the directory of the link, so it resolves whatever the working
        // directory is.
        ASSERT_EQ(symlink("a", At("soft").c_str()), 0);
    }
    void TearDown() override {
        std::string cmd = "rm -rf '" + dir_ + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    std::string At(const char *name) const { return dir_ + "/" + name; }
    std::string dir_;
};

// A missing path equals nothing, not even itself, because there is no inode to compare.
TEST_F(SameFileTest, ByDeviceAndInode) {
    const struct {
        const char *a, *b;
        bool same;
    } cases[] = {
        {"a", "a", true},       {"a", "hard", true},  {"soft", "a", true}, {"a", "b", false},
        {"a", "missing", false}, {"missing", "missing", false},
    };
    for (const auto &c : cases) EXPECT_EQ(SameFile(At(c.a).c_str(), At(c.b).c_str()), c.same) << c.a << " " << c.b;
    // A path spelled another way is still the same file.
    EXPECT_TRUE(SameFile(At("a").c_str(), (dir_ + "/./a").c_str()));
}

TEST_F(SameFileTest, FirstInputThatIsTheOutput) {
    std::string a = At("a"), b = At("b"), hard = At("hard"), missing = At("missing");
    // The comparison is by address: the result is the caller's own pointer from the list. Null
    // entries are skipped.
    EXPECT_EQ(InputSameAsOutput(hard.c_str(), {b.c_str(), nullptr, a.c_str()}), a.c_str());
    EXPECT_EQ(InputSameAsOutput(a.c_str(), {b.c_str(), nullptr}), nullptr);
    EXPECT_EQ(InputSameAsOutput(missing.c_str(), {missing.c_str(), a.c_str()}), nullptr);
    EXPECT_EQ(InputSameAsOutput(a.c_str(), {}), nullptr);
}

// CSI names come before BAI names, and for each the full name before the one with its extension
// replaced. The dot in d.x belongs to the directory and .bam has no stem, so neither yields a
// replaced name. An index given after ##idx## is the single candidate.
TEST(BamIndexPaths, WhereHtslibLooks) {
    const struct {
        const char *bam;
        std::vector<std::string> paths;
    } cases[] = {
        {"in.bam", {"in.bam.csi", "in.csi", "in.bam.bai", "in.bai"}},
        {"d.x/in", {"d.x/in.csi", "d.x/in.bai"}},
        {".bam", {".bam.csi", ".bam.bai"}},
        {"in.bam##idx##other.bai", {"other.bai"}},
    };
    for (const auto &c : cases) EXPECT_EQ(BamIndexPaths(c.bam), c.paths) << c.bam;
}

}  // namespace
