// Tests of the summary list routine: add-if-absent on one list or on a pair of lists, within the
// lists' capacity.
#include <gtest/gtest.h>

#include "floodrun/summary/inde.h"

namespace floodrun {
namespace {

// The same table goes in as both lists and the same value twice: that is how a caller uses the
// pair search on a single list. Entries start at position 1.
TEST(Inde, AddsAValueOnceToOneList) {
    platform::Table<int32_t, 5> list;
    int32_t count = 0;
    EXPECT_EQ(inde(count, 7, 7, list, list), IndeResult::Added);
    EXPECT_EQ(inde(count, -3, -3, list, list), IndeResult::Added);
    EXPECT_EQ(inde(count, 7, 7, list, list), IndeResult::Present);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(list[1], 7);
    EXPECT_EQ(list[2], -3);
}

TEST(Inde, PairsMatchOnBothValues) {
    platform::Table<int32_t, 5> first, second;
    int32_t count = 0;
    EXPECT_EQ(inde(count, 1, 2, first, second), IndeResult::Added);
    EXPECT_EQ(inde(count, 1, 3, first, second), IndeResult::Added);
    // Each half of this pair is already listed, 2 in first and 2 in second, but never at the same
    // position, so the pair counts as new.
    EXPECT_EQ(inde(count, 2, 2, first, second), IndeResult::Added);
    EXPECT_EQ(inde(count, 1, 3, first, second), IndeResult::Present);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(second[2], 3);
}

TEST(Inde, OnlyEntriesUpToTheCountAreSearched) {
    // The stale 9 sits at position 2 while the count is 1, so a search past the count would answer
    // Present.
    platform::Table<int32_t, 5> list;
    list[2] = 9;  // left over beyond the count
    int32_t count = 1;
    list[1] = 4;
    EXPECT_EQ(inde(count, 9, 9, list, list), IndeResult::Added);
    EXPECT_EQ(count, 2);
}

TEST(Inde, AFullListRefusesANewValueButFindsAnOldOne) {
    platform::Table<int32_t, 3> list;
    int32_t count = 0;
    for (int32_t v : {10, 20, 30}) ASSERT_EQ(inde(count, v, v, list, list), IndeResult::Added);
    // A refusal leaves the count at 3. The search must come before the capacity check, or the 20
    // below would also give Full.
    EXPECT_EQ(inde(count, 40, 40, list, list), IndeResult::Full);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(inde(count, 20, 20, list, list), IndeResult::Present);
}

}  // namespace
}  // namespace floodrun
