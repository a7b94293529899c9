// Tests of the re-sampling of a stored hydrograph onto a new start time and time increment.
// Hand-computed expectations on small hydrographs; the store is the job's seven locations.
#include "floodrun/numerics/inte.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "tests/support/floodrun_harness.h"

namespace floodrun {
namespace {

class InteTest : public ::testing::Test {
protected:
    // Location 3 holds the given ordinates at start ts and increment dt.
    HydrographLocation& store(float ts, float dt, std::initializer_list<float> ordinates) {
        HydrographLocation& loc = job->hydrographs.locations[3];
        harness::putOrdinates(loc, ordinates);
        loc.startTime = ts;
        loc.timeIncrement = dt;
        return loc;
    }
    std::vector<float> ordinates(int32_t n) const { return harness::ordinatesOf(job->hydrographs.locations[3], n); }
    std::unique_ptr<Job> job = std::make_unique<Job>();
};

TEST_F(InteTest, SameAxisReproducesTheHydrographExactly) {
    HydrographLocation& loc = store(1.0f, 0.1f, {0.0f, 3.3f, 7.7f, 12.1f, 5.5f, 1.1f, 0.0f});
    float start = 1.0f;
    int32_t count = -1;
    EXPECT_TRUE(inte(*job, 3, 0.1f, start, count));
    EXPECT_EQ(count, 7);
    EXPECT_EQ(ordinates(7), (std::vector<float>{0.0f, 3.3f, 7.7f, 12.1f, 5.5f, 1.1f, 0.0f}));
    EXPECT_EQ(loc.pointCount, 7);
    EXPECT_EQ(loc.startTime, 1.0f);
    EXPECT_EQ(loc.timeIncrement, 0.1f);
}

TEST_F(InteTest, EarlierStartMovesForwardByWholeNewIncrements) {
    // Old axis 2.0, 3.0, ... 6.0; new start 0.25 moves by 0.5 to 2.25 (the first time not before 2.0).
    HydrographLocation& loc = store(2.0f, 1.0f, {0.0f, 10.0f, 20.0f, 10.0f, 0.0f});
    float start = 0.25f;
    int32_t count = 0;
    ASSERT_TRUE(inte(*job, 3, 0.5f, start, count));
    EXPECT_EQ(start, 2.25f);
    EXPECT_EQ(loc.startTime, 2.25f);
    // 2.25 .. 5.75: eight values, none after the last old time 6.0.
    EXPECT_EQ(count, 8);
    const std::vector<float> expected{2.5f, 7.5f, 12.5f, 17.5f, 17.5f, 12.5f, 7.5f, 2.5f};
    const std::vector<float> got = ordinates(8);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(got[i], expected[i]) << "ordinate " << i + 1;
}

TEST_F(InteTest, StartInsideTheHydrographIsKept) {
    store(0.0f, 1.0f, {0.0f, 10.0f, 20.0f, 10.0f, 0.0f});
    float start = 1.5f;
    int32_t count = 0;
    ASSERT_TRUE(inte(*job, 3, 1.0f, start, count));
    EXPECT_EQ(start, 1.5f);
    EXPECT_EQ(count, 3);  // 1.5, 2.5, 3.5
    EXPECT_EQ(ordinates(3), (std::vector<float>{15.0f, 15.0f, 5.0f}));
}

TEST_F(InteTest, FinerIncrementEndsAtTheLastOldTime) {
    // Old 0, 1, 2 hours; new increment 0.25 gives 0 .. 2.0 exactly (the sums of 0.25 are exact).
    HydrographLocation& loc = store(0.0f, 1.0f, {0.0f, 8.0f, 4.0f});
    float start = 0.0f;
    int32_t count = 0;
    ASSERT_TRUE(inte(*job, 3, 0.25f, start, count));
    EXPECT_EQ(count, 9);
    EXPECT_EQ(ordinates(9), (std::vector<float>{0.0f, 2.0f, 4.0f, 6.0f, 8.0f, 7.0f, 6.0f, 5.0f, 4.0f}));
    EXPECT_EQ(loc.ordinates[10], 0.0f);
}

TEST_F(InteTest, FinerIncrementNeverExtrapolates) {
    // 0.3 does not divide the 2-hour span: 0, 0.3, ... 1.8 (7 values), nothing at 2.1.
    store(0.0f, 1.0f, {0.0f, 10.0f, 0.0f});
    float start = 0.0f;
    int32_t count = 0;
    ASSERT_TRUE(inte(*job, 3, 0.3f, start, count));
    EXPECT_EQ(count, 7);
}

TEST_F(InteTest, CoarserIncrementPicksCoincidentOrdinatesAndInterpolatesElsewhere) {
    // Old every 0.5 h from 0 to 4; new every 1.5 h: 0, 1.5, 3.0 coincide with old ordinates 1, 4, 7.
    store(0.0f, 0.5f, {1.0f, 2.0f, 3.0f, 40.0f, 5.0f, 6.0f, 70.0f, 8.0f, 9.0f});
    float start = 0.0f;
    int32_t count = 0;
    ASSERT_TRUE(inte(*job, 3, 1.5f, start, count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(ordinates(3), (std::vector<float>{1.0f, 40.0f, 70.0f}));

    // Shifted by 0.25 h the same axis lies half-way between old ordinates.
    store(0.0f, 0.5f, {1.0f, 2.0f, 3.0f, 40.0f, 5.0f, 6.0f, 70.0f, 8.0f, 9.0f});
    start = 0.25f;
    ASSERT_TRUE(inte(*job, 3, 1.5f, start, count));
    EXPECT_EQ(count, 3);  // 0.25, 1.75, 3.25
    EXPECT_EQ(ordinates(3), (std::vector<float>{1.5f, 22.5f, 39.0f}));
}

TEST_F(InteTest, MoreThanThreeHundredNewOrdinatesKeepsTheFirst300) {
    // 100 ordinates an hour apart (99 hours) onto 0.25 h would give 397 values.
    HydrographLocation& loc = job->hydrographs.locations[3];
    for (int32_t i = 1; i <= 100; ++i) loc.ordinates[i] = static_cast<float>(i - 1);
    loc.pointCount = 100;
    loc.startTime = 0.0f;
    loc.timeIncrement = 1.0f;
    float start = 0.0f;
    int32_t count = 0;
    ASSERT_TRUE(inte(*job, 3, 0.25f, start, count));
    EXPECT_EQ(count, MAX_POINTS);
    EXPECT_EQ(loc.pointCount, MAX_POINTS);
    EXPECT_FLOAT_EQ(loc.ordinates[300], 74.75f);  // time 299 * 0.25
}

TEST_F(InteTest, OrdinatesAfterTheNewCountAreCleared) {
    HydrographLocation& loc = store(0.0f, 0.5f, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f});
    float start = 0.0f;
    int32_t count = 0;
    ASSERT_TRUE(inte(*job, 3, 2.0f, start, count));
    EXPECT_EQ(count, 3);
    for (int32_t i = 4; i <= MAX_POINTS; ++i) ASSERT_EQ(loc.ordinates[i], 0.0f) << i;
}

TEST_F(InteTest, LocationsOwnStartTimeMayBePassed) {
    HydrographLocation& loc = store(3.0f, 1.0f, {0.0f, 4.0f, 0.0f});
    int32_t count = 0;
    ASSERT_TRUE(inte(*job, 3, 0.5f, loc.startTime, count));
    EXPECT_EQ(loc.startTime, 3.0f);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(ordinates(5), (std::vector<float>{0.0f, 2.0f, 4.0f, 2.0f, 0.0f}));
}

TEST_F(InteTest, ZeroOrNegativeIncrementIsRefusedWithoutChange) {
    for (float increment : {0.0f, -0.5f}) {
        HydrographLocation& loc = store(2.0f, 1.0f, {0.0f, 10.0f, 0.0f});
        float start = 0.0f;  // earlier than the stored start: a zero increment would never reach it
        int32_t count = 7;
        EXPECT_FALSE(inte(*job, 3, increment, start, count));
        EXPECT_EQ(count, 0);
        EXPECT_EQ(start, 0.0f);
        EXPECT_EQ(loc.pointCount, 3);
        EXPECT_EQ(loc.timeIncrement, 1.0f);
        EXPECT_EQ(loc.ordinates[2], 10.0f);
    }
}

TEST_F(InteTest, IncrementTooSmallToMoveTheStartIsRefused) {
    store(0.0f, 1.0f, {0.0f, 10.0f, 0.0f});
    float start = -1.0e9f;  // adding 0.5 h does not change the sum
    int32_t count = 0;
    EXPECT_FALSE(inte(*job, 3, 0.5f, start, count));
    EXPECT_EQ(start, -1.0e9f);
}

}  // namespace
}  // namespace floodrun
