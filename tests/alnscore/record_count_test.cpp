#include <gtest/gtest.h>

#include <cstdint>

#include "table_row.h"

namespace {

// The count goes on past 2^31 records, and so do the progress lines.
TEST(CountRecord, PastThirtyTwoBits) {
    const struct {
        int64_t before;
        bool progress;
    } cases[] = {
        {0, false}, {99999, true}, {100000, false}, {2147399999, true}, {INT32_MAX, false}, {2147499999, true},
        {INT64_C(9999999999999), true},
    };
    for (const auto &c : cases) {
        int64_t count = c.before;
        EXPECT_EQ(CountRecord(count), c.progress) << c.before;
        EXPECT_EQ(count, c.before + 1);
    }
}

}  // namespace
