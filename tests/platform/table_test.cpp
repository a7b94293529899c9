// Tests of the 1-based tables: first and last elements, ranges of elements, and faults on either side
// of the bounds.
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

TEST(Table, ARangeOfElementsIsCheckedAtBothEndsOnce) {
    platform::Table<int32_t, 5> t;
    t[2] = 20;
    t[5] = 50;
    const auto middle = t.elements(2, 4);
    ASSERT_EQ(middle.size(), 4u);
    EXPECT_EQ(middle.front(), 20);
    EXPECT_EQ(middle.back(), 50);
    EXPECT_TRUE(t.elements(6, 0).empty());  // nothing asked, nothing checked
    EXPECT_THROW(t.elements(0, 1), platform::IndexFault);
    EXPECT_THROW(t.elements(3, 4), platform::IndexFault);  // runs past element 5
    EXPECT_THROW(t.elements(1, -1), platform::IndexFault);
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
