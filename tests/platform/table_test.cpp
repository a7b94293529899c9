// Tests of the 1-based tables: first and last elements, and faults on either side of the bounds.
#include "platform/table.h"

#include <gtest/gtest.h>

namespace {

TEST(Table, IndexesFromOneAndChecksBothEnds) {
    platform::Table<int32_t, 3> t;
    t[1] = 10;
    t[3] = 30;
    EXPECT_EQ(t[1], 10);
    EXPECT_EQ(t[3], 30);
    EXPECT_EQ(*t.begin(), 10);
    EXPECT_THROW(t[0], platform::IndexFault);
    EXPECT_THROW(t[4], platform::IndexFault);
}

TEST(Table2, ChecksRowsAndColumns) {
    platform::Table2<float, 2, 3> m;
    m(2, 3) = 1.5f;
    EXPECT_EQ(m(2, 3), 1.5f);
    EXPECT_EQ(m(1, 1), 0.0f);
    EXPECT_THROW(m(3, 1), platform::IndexFault);
    EXPECT_THROW(m(1, 4), platform::IndexFault);
    EXPECT_THROW(m(0, 1), platform::IndexFault);
}

}  // namespace
