// Tests of the list routines of the summaries: the ascending sort of the summary lists, the
// descending sort of a row of peaks with its reordered flag, the search, and the matrix position.
#include <gtest/gtest.h>

#include <vector>

#include "floodrun/summary/sear.h"
#include "floodrun/summary/sort.h"
#include "floodrun/summary/srt2.h"

namespace floodrun {
namespace {

TEST(Sort, SortsTheFirstNEntriesAscending) {
    struct Case {
        std::vector<int32_t> values;
        int32_t n;
        std::vector<int32_t> expected;
    };
    const std::vector<Case> cases = {
        {{7, -1, 2, -3}, 4, {-3, -1, 2, 7}},  // structures first, the highest number first
        {{5, 4, 3, 2, 1}, 5, {1, 2, 3, 4, 5}},
        {{1, 2, 3, 4}, 4, {1, 2, 3, 4}},
        {{2, 1, 2, 1, 2}, 5, {1, 1, 2, 2, 2}},
        {{2, 1, 3, 4, 5, 6}, 6, {1, 2, 3, 4, 5, 6}},  // last exchange at the first pair ends the sort
        {{1, 3, 2, 5, 4, 0}, 6, {0, 1, 2, 3, 4, 5}},
        {{9, 8, 1}, 2, {8, 9, 1}},  // entries past n stay where they are
        {{9, 8}, 1, {9, 8}},
        {{9, 8}, 0, {9, 8}},
    };
    for (const Case& c : cases) {
        platform::Table<int32_t, 6> list;
        for (size_t k = 0; k < c.values.size(); ++k) list[static_cast<int32_t>(k) + 1] = c.values[k];
        sort(c.n, list);
        for (size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_EQ(list[static_cast<int32_t>(k) + 1], c.expected[k]) << "case starting " << c.values[0];
    }
}

TEST(Srt2, SortsDescendingAndSaysWhetherItReordered) {
    struct Case {
        std::vector<float> values;
        std::vector<float> expected;
        int32_t reordered;
    };
    const std::vector<Case> cases = {
        {{50.0f, 80.0f, 80.0f}, {80.0f, 80.0f, 50.0f}, 1},
        {{80.0f, 80.0f, 50.0f}, {80.0f, 80.0f, 50.0f}, 0},  // equal values are not exchanged
        {{3.0f, 2.0f, 1.0f, 0.0f}, {3.0f, 2.0f, 1.0f, 0.0f}, 0},
        {{0.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 0.0f}, 1},
        {{-1.0E25f, 7.0f}, {7.0f, -1.0E25f}, 1},
        {{4.0f}, {4.0f}, 0},
    };
    for (const Case& c : cases) {
        platform::Table<float, 10> v;
        for (size_t k = 0; k < c.values.size(); ++k) v[static_cast<int32_t>(k) + 1] = c.values[k];
        int32_t reordered = 0;
        srt2(static_cast<int32_t>(c.values.size()), v, reordered);
        EXPECT_EQ(reordered, c.reordered) << "case starting " << c.values[0];
        for (size_t k = 0; k < c.expected.size(); ++k) EXPECT_EQ(v[static_cast<int32_t>(k) + 1], c.expected[k]);
    }
}

TEST(Srt2, NeverClearsTheReorderedFlag) {
    platform::Table<float, 10> v;
    v[1] = 9.0f;
    v[2] = 1.0f;
    int32_t reordered = 1;
    srt2(2, v, reordered);
    EXPECT_EQ(reordered, 1);
}

TEST(Sear, FindsTheFirstPositionOfAKeyWithinTheCount) {
    platform::Table<int32_t, 5> list;
    list[1] = -3;
    list[2] = 5;
    list[3] = 5;
    list[4] = 8;
    EXPECT_EQ(sear(4, 5, 5, list, list), 2);
    EXPECT_EQ(sear(4, -3, -3, list, list), 1);
    EXPECT_EQ(sear(4, 7, 7, list, list), 0);
    EXPECT_EQ(sear(3, 8, 8, list, list), 0);  // beyond the count
    EXPECT_EQ(sear(0, -3, -3, list, list), 0);
    EXPECT_EQ(sear(5, 0, 0, list, list), 5);  // slot 5 holds 0
}

TEST(Sear, MatchesBothKeysOfAPair) {
    platform::Table<int32_t, 3> first, second;
    first[1] = 1;
    second[1] = 2;
    first[2] = 1;
    second[2] = 3;
    EXPECT_EQ(sear(2, 1, 3, first, second), 2);
    EXPECT_EQ(sear(2, 2, 1, first, second), 0);
}

TEST(MatrixIndex, RunsIdentifiersFastestThenStormsThenAlternates) {
    // 3 storms, 4 identifiers.
    EXPECT_EQ(matrixIndex(1, 1, 1, 3, 4), 1);
    EXPECT_EQ(matrixIndex(1, 1, 4, 3, 4), 4);
    EXPECT_EQ(matrixIndex(1, 2, 1, 3, 4), 5);
    EXPECT_EQ(matrixIndex(2, 1, 1, 3, 4), 13);
    EXPECT_EQ(matrixIndex(2, 3, 4, 3, 4), 24);
}

}  // namespace
}  // namespace floodrun
