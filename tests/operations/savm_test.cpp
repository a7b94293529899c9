// Tests of SAVMOV: the move of a hydrograph to another location, the emptied source, a move of an
// empty location and a move onto itself.
#include <gtest/gtest.h>

#include "floodrun/operations/savm.h"
#include "tests/support/floodrun_harness.h"

namespace floodrun {
namespace {

// Checks what savm leaves at both ends of a move. fill() gives a location ordinates 10, 20, 30 and
// so on with non-zero header values, savm moves it from its third argument to its fourth, and at()
// reads either location back from the harness's job. Ordinates count from 1, so
// ordinates[pointCount] is the last one in use.
class Savm : public harness::RunTest {
protected:
    HydrographLocation& at(int32_t l) { return job->hydrographs.locations[l]; }
    void fill(int32_t l, int32_t n) {
        HydrographLocation& h = at(l);
        for (int32_t i = 1; i <= n; ++i) h.ordinates[i] = static_cast<float>(10 * i);
        h.pointCount = n;
        h.timeIncrement = 0.5f;
        h.startTime = 2.0f;
        h.baseflow = 3.0f;
        h.drainageArea = 1.25f;
        h.crossSectionId = 8;
    }
};

TEST_F(Savm, MovesTheHydrographAndEmptiesTheSourceButForItsBaseflow) {
    fill(1, 4);
    // Old values over the whole table show that the move clears the target past the four points it
    // brings: ordinates 5 to MAX_POINTS must read 0, not 99.
    for (int32_t i = 1; i <= MAX_POINTS; ++i) at(5).ordinates[i] = 99.0f;  // an older hydrograph
    savm(run, *job, 1, 5);
    const HydrographLocation& t = at(5);
    EXPECT_EQ(t.pointCount, 4);
    EXPECT_EQ(t.ordinates[1], 10.0f);
    EXPECT_EQ(t.ordinates[4], 40.0f);
    EXPECT_EQ(t.ordinates[5], 0.0f);
    EXPECT_EQ(t.ordinates[MAX_POINTS], 0.0f);
    EXPECT_EQ(t.timeIncrement, 0.5f);
    EXPECT_EQ(t.startTime, 2.0f);
    EXPECT_EQ(t.baseflow, 3.0f);
    EXPECT_EQ(t.drainageArea, 1.25f);

    const HydrographLocation& f = at(1);
    EXPECT_EQ(f.pointCount, 0);
    EXPECT_EQ(f.ordinates[1], 0.0f);
    EXPECT_EQ(f.ordinates[4], 0.0f);
    EXPECT_EQ(f.timeIncrement, 0.0f);
    EXPECT_EQ(f.startTime, 0.0f);
    EXPECT_EQ(f.drainageArea, 0.0f);
    EXPECT_EQ(f.baseflow, 3.0f);
}

TEST_F(Savm, MovingAnEmptyLocationEmptiesTheTarget) {
    // The target is filled and location 3 is not, so only the move can clear it.
    fill(2, 6);
    savm(run, *job, 3, 2);
    EXPECT_EQ(at(2).pointCount, 0);
    EXPECT_EQ(at(2).ordinates[1], 0.0f);
    EXPECT_EQ(at(2).timeIncrement, 0.0f);
}

TEST_F(Savm, MovingALocationOntoItselfEmptiesIt) {
    fill(4, 6);
    savm(run, *job, 4, 4);
    // The result is that of an emptied source, baseflow included.
    EXPECT_EQ(at(4).pointCount, 0);
    EXPECT_EQ(at(4).ordinates[3], 0.0f);
    EXPECT_EQ(at(4).timeIncrement, 0.0f);
    EXPECT_EQ(at(4).baseflow, 3.0f);
}

}  // namespace
}  // namespace floodrun
