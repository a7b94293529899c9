// Tests of RESVOR: the preparation (copy for 0 or 1 points, initial outflow from the starting
// elevation), storage-indication routing by hand on a small structure, the end test, the time-step
// warning, HOLDOUT, re-sampling, the refused tables, and the mass balance of a flood through a pool.
#include "floodrun/operations/resv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "floodrun/operations/resv_prepare.h"
#include "tests/support/floodrun_harness.h"

namespace floodrun {
namespace {

class ResvTest : public harness::RunTest {
protected:
    // The printer of the job in hand (made again for it, as a test may start a fresh job).
    Printer& printer() { return printer_.emplace(run, job->status); }
    std::optional<Printer> printer_;

protected:
    ResvTest() {
        printToString();
        job->storm.mainTimeIncrement = 0.5f;
    }
    HydrographLocation& hydrograph(int32_t l, const std::vector<float>& q, float dt = 0.5f, float baseflow = 0.0f) {
        return harness::putHydrograph(job->hydrographs.locations[l], q, 1.5f, dt, baseflow, 4.0f);
    }
    // Structure 3 with storage given in cfs-hours, as the job table holds it.
    void structure(std::initializer_list<float> e, std::initializer_list<float> o, std::initializer_list<float> s) {
        Structure& t = job->structures[3];
        t.pointCount = harness::putValues(t.elevation, e);
        harness::putValues(t.discharge, o);
        harness::putValues(t.storage, s);
    }
    // The RESVOR record from location 1 into 2 at structure 3, prepared and routed as setu does.
    void route(float startingElevation = 0.0f) {
        int32_t given = 0;
        float outflow = 0.0f;
        const int32_t ns = prepareResvor(*job, 3, startingElevation, 1, 2, given, outflow);
        if (ns > 1) resv(printer(), *job, 1, 2, given, outflow, ns, 3);
    }
    std::vector<float> ordinates(int32_t l, int32_t n = 0) const {
        const HydrographLocation& loc = job->hydrographs.locations[l];
        return harness::ordinatesOf(loc, n > 0 ? n : loc.pointCount);
    }
    std::string printed() { return printedText(); }
    // A linear structure: outflow = 2/3 of 2S/DELTA T + O at DELTA T = 4 hours.
    void smallPool() {
        job->storm.mainTimeIncrement = 4.0f;
        structure({100.0f, 101.0f}, {0.0f, 100.0f}, {0.0f, 100.0f});
        hydrograph(1, {0.0f, 60.0f, 0.0f}, 4.0f);
    }
};

TEST_F(ResvTest, StructureOfNoneOrOnePointCopiesTheInflow) {
    for (int32_t points : {0, 1}) {
        job->structures[3].pointCount = points;
        hydrograph(1, {1.0f, 7.0f, 3.0f}, 0.25f, 1.0f);
        job->hydrographs.locations[2].pointCount = 99;
        int32_t given = -1;
        float outflow = -1.0f;
        EXPECT_EQ(prepareResvor(*job, 3, 102.0f, 1, 2, given, outflow), points);
        const HydrographLocation& out = job->hydrographs.locations[2];
        EXPECT_EQ(ordinates(2), (std::vector<float>{1.0f, 7.0f, 3.0f}));
        EXPECT_EQ(out.timeIncrement, 0.25f);
        EXPECT_EQ(out.startTime, 1.5f);
        EXPECT_EQ(out.baseflow, 1.0f);
        EXPECT_EQ(out.drainageArea, 4.0f);
    }
    int32_t given = 0;
    float outflow = 0.0f;
    hydrograph(1, {5.0f});
    EXPECT_EQ(prepareResvor(*job, 0, 0.0f, 1, 2, given, outflow), 0);  // no structure number
    EXPECT_EQ(job->hydrographs.locations[2].pointCount, 1);
}

TEST_F(ResvTest, StartingElevationGivesTheInitialOutflow) {
    structure({100.0f, 102.0f, 104.0f}, {0.0f, 20.0f, 60.0f}, {0.0f, 10.0f, 30.0f});
    const struct {
        float elevation;
        int32_t given;
        float outflow;
    } cases[] = {
        {0.0f, 0, 0.0f},   // not given
        {99.0f, 1, 0.0f},  // below the table: its first discharge
        {100.0f, 1, 0.0f},  {101.0f, 1, 10.0f}, {103.0f, 1, 40.0f},
        {104.0f, 1, 60.0f}, {105.0f, 1, 80.0f},  // above the table: along the last two points
    };
    for (const auto& c : cases) {
        int32_t given = -1;
        float outflow = -1.0f;
        EXPECT_EQ(prepareResvor(*job, 3, c.elevation, 1, 2, given, outflow), 3);
        EXPECT_EQ(given, c.given) << c.elevation;
        EXPECT_FLOAT_EQ(outflow, c.outflow) << c.elevation;
    }
    const auto& work = job->ratingWork;
    EXPECT_EQ(work[WORK_ELEVATION + 2], 102.0f);
    EXPECT_EQ(work[WORK_DISCHARGE + 3], 60.0f);
    EXPECT_EQ(work[WORK_THIRD + 3], 30.0f);
}

TEST_F(ResvTest, SmallPoolRoutedByHand) {
    // W = 2S/4 + O = 0, 150, so O = 2/3 SI. SI(2) = 60 gives 40; SI(3) = 60 + 60 - 80 = 40 gives
    // 26.67; then SI(i) = -SI(i-1)/3 with no inflow, and the outflow dies away in a damped swing.
    smallPool();
    route();
    const HydrographLocation& out = job->hydrographs.locations[2];
    ASSERT_EQ(out.pointCount, 12);  // |O(11)|, |O(12)| within 0.01 of the baseflow
    const std::vector<float> o = ordinates(2);
    const float expected[] = {0.0f, 40.0f, 26.666667f, -8.888889f, 2.962963f, -0.987654f, 0.329218f};
    for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(o[i], expected[i], 1e-4f) << i + 1;
    EXPECT_EQ(out.timeIncrement, 4.0f);
    EXPECT_EQ(out.startTime, 1.5f);
    EXPECT_EQ(out.drainageArea, 4.0f);
    // SI/DELTA T < O/2 wherever SI > 0, at points 2, 3, 5, 7, 9; point 11 is the return within
    // 0.01 cfs of the baseflow and is not checked.
    EXPECT_EQ(printed(),
              "\n         *** WARNING - STRUCTURE  3 DELTA T IS TOO LARGE.  O /2 >  S /DELTA T OCCURED  5 "
              "TIMES STARTING WITH POINT  2\n");
    // The inflow was continued with its baseflow as far as routing went.
    EXPECT_EQ(job->hydrographs.locations[1].pointCount, 3);
    EXPECT_EQ(job->hydrographs.locations[1].ordinates[12], 0.0f);
}

TEST_F(ResvTest, HoldoutStoresInflowMinusOutflow) {
    smallPool();
    job->status.holdout = 1;
    route();
    const std::vector<float> o = ordinates(2, 4);
    EXPECT_NEAR(o[0], 0.0f, 1e-5f);
    EXPECT_NEAR(o[1], 20.0f, 1e-4f);        // 60 - 40
    EXPECT_NEAR(o[2], -26.666667f, 1e-4f);  // negative where the outflow exceeds the inflow
    EXPECT_NEAR(o[3], 8.888889f, 1e-4f);
    EXPECT_EQ(job->hydrographs.locations[2].pointCount, 12);
}

TEST_F(ResvTest, InflowEqualToTheOutflowPassesThroughUntilItChanges) {
    structure({100.0f, 101.0f, 102.0f}, {0.0f, 20.0f, 100.0f}, {0.0f, 30.0f, 80.0f});
    hydrograph(1, {10.0f, 10.0f, 10.0f, 50.0f, 30.0f, 10.0f}, 0.5f, 10.0f);
    route();
    const std::vector<float> o = ordinates(2);
    ASSERT_GE(o.size(), 4u);
    EXPECT_EQ(o[0], 10.0f);
    EXPECT_EQ(o[1], 10.0f);
    EXPECT_EQ(o[2], 10.0f);
    EXPECT_GT(o[3], 10.0f);
    EXPECT_LT(o[3], 50.0f);
}

TEST_F(ResvTest, GivenInitialOutflowStartsTheOutflow) {
    structure({100.0f, 102.0f, 104.0f}, {0.0f, 20.0f, 60.0f}, {0.0f, 100.0f, 300.0f});
    hydrograph(1, {0.0f, 0.0f, 0.0f});
    route(101.0f);  // 10 cfs at the start, draining to the baseflow
    const std::vector<float> o = ordinates(2);
    EXPECT_EQ(o[0], 10.0f);
    EXPECT_LT(o[1], 10.0f);
    EXPECT_LE(fabsf(o.back()), 0.01f);
}

TEST_F(ResvTest, InflowAtAnotherIncrementIsResampledInPlace) {
    structure({100.0f, 101.0f, 102.0f}, {0.0f, 20.0f, 100.0f}, {0.0f, 30.0f, 80.0f});
    hydrograph(1, {0.0f, 20.0f, 40.0f, 0.0f}, 1.0f);
    route();
    const HydrographLocation& in = job->hydrographs.locations[1];
    EXPECT_EQ(in.timeIncrement, 0.5f);
    EXPECT_EQ(in.pointCount, 7);
    EXPECT_EQ(ordinates(1, 7), (std::vector<float>{0.0f, 10.0f, 20.0f, 30.0f, 40.0f, 20.0f, 0.0f}));
    EXPECT_EQ(job->hydrographs.locations[2].timeIncrement, 0.5f);
}

TEST_F(ResvTest, OutflowThatNeverReturnsToBaseflowFillsTheStore) {
    structure({100.0f, 101.0f, 102.0f}, {0.0f, 20.0f, 100.0f}, {0.0f, 30.0f, 80.0f});
    std::vector<float> steady(MAX_POINTS, 50.0f);
    steady[0] = 0.0f;
    hydrograph(1, steady);
    route();
    EXPECT_EQ(job->hydrographs.locations[2].pointCount, MAX_POINTS);
    EXPECT_NEAR(job->hydrographs.locations[2].ordinates[MAX_POINTS], 50.0f, 0.5f);
}

TEST_F(ResvTest, TablesThatCannotBeRoutedAreRefused) {
    const struct {
        const char* what;
        float increment;
        std::vector<float> o, s;
        const char* message;
    } cases[] = {
        {"storage indication falls",
         0.5f,
         {0.0f, 20.0f, 30.0f},
         {0.0f, 50.0f, 10.0f},
         "***ERROR - STRUCTURE  3 STORAGE INDICATION (2S/DELTA T + O) NOT INCREASING AT POINT  3.  CALLING EXIT."},
        {"storage indication repeats", 0.5f, {0.0f, 0.0f, 30.0f}, {0.0f, 0.0f, 10.0f}, "NOT INCREASING AT POINT  2."},
        {"first outflow between equal discharges",
         0.5f,
         {10.0f, 10.0f, 30.0f},
         {0.0f, 50.0f, 100.0f},
         "***ERROR - STRUCTURE  3 DISCHARGES OF POINTS  1 AND  2 ARE EQUAL.  CALLING EXIT."},
        {"no main time increment",
         0.0f,
         {0.0f, 20.0f, 30.0f},
         {0.0f, 50.0f, 100.0f},
         "***ERROR - STRUCTURE  3 CANNOT BE ROUTED, NO MAIN TIME INCREMENT HAS BEEN GIVEN.  CALLING EXIT."},
    };
    for (const auto& c : cases) {
        job = std::make_unique<Job>();
        printToString();
        job->storm.mainTimeIncrement = c.increment;
        Structure& t = job->structures[3];
        t.pointCount = 3;
        for (int32_t k = 1; k <= 3; ++k) {
            t.elevation[k] = 100.0f + static_cast<float>(k);
            t.discharge[k] = c.o[static_cast<size_t>(k - 1)];
            t.storage[k] = c.s[static_cast<size_t>(k - 1)];
        }
        hydrograph(1, {5.0f, 40.0f, 5.0f}, 1.0f);
        route();
        EXPECT_EQ(job->status.jobErrorFlag, 1) << c.what;
        EXPECT_EQ(job->hydrographs.locations[2].pointCount, 0) << c.what;
        EXPECT_EQ(job->hydrographs.locations[1].timeIncrement, 1.0f) << c.what;  // not re-sampled
        EXPECT_NE(printed().find(c.message), std::string::npos) << c.what;
        // One message, once: nothing of it is started again on a second line.
        EXPECT_EQ(harness::occurrences(printed(), "STRUCTURE"), 1u) << c.what << "\n" << printed();
    }
}

TEST_F(ResvTest, RepeatedZeroDischargesBelowTheCrestAreRouted) {
    // Dead storage: no outflow until the second point; the lookup never divides by the equal pair.
    structure({100.0f, 101.0f, 102.0f, 103.0f}, {0.0f, 0.0f, 50.0f, 200.0f}, {0.0f, 100.0f, 200.0f, 300.0f});
    hydrograph(1, {0.0f, 40.0f, 80.0f, 40.0f, 0.0f});
    route();
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    for (float q : ordinates(2)) EXPECT_TRUE(std::isfinite(q));
}

TEST_F(ResvTest, FloodThroughAPoolKeepsItsVolumeAndPeaksOnTheFallingLimb) {
    // 11 points, 50 acre-feet a foot, discharge rising faster than linearly; a triangular flood of
    // 1000 cfs peaking at 5 hours and ending at 15 hours, on a main time increment of 0.5 hours.
    Structure& t = job->structures[3];
    const float discharge[] = {0, 100, 250, 450, 700, 1000, 1350, 1750, 2200, 2700, 3250};
    t.pointCount = 11;
    for (int32_t k = 1; k <= 11; ++k) {
        t.elevation[k] = 99.0f + static_cast<float>(k);
        t.discharge[k] = discharge[k - 1];
        t.storage[k] = 12.1f * 50.0f * static_cast<float>(k - 1);
    }
    std::vector<float> flood;
    for (int32_t i = 0; i <= 30; ++i)
        flood.push_back(i <= 10 ? 100.0f * static_cast<float>(i) : 50.0f * static_cast<float>(30 - i));
    hydrograph(1, flood);
    route();
    EXPECT_EQ(printed(), "");  // no time-step warning for a pool this size

    const std::vector<float> in = ordinates(1, 31);
    const std::vector<float> out = ordinates(2);
    ASSERT_LT(out.size(), static_cast<size_t>(MAX_POINTS));  // returned to the baseflow
    double inVolume = 0.0;
    double outVolume = 0.0;
    for (float q : in) inVolume += static_cast<double>(q);
    for (float q : out) outVolume += static_cast<double>(q);
    EXPECT_NEAR(outVolume / inVolume, 1.0, 0.02);

    size_t inPeak = 0;
    size_t outPeak = 0;
    for (size_t i = 0; i < in.size(); ++i)
        if (in[i] > in[inPeak]) inPeak = i;
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i] > out[outPeak]) outPeak = i;
    EXPECT_LT(out[outPeak], in[inPeak]);
    EXPECT_GT(outPeak, inPeak);
    // Storage is largest where the outflow meets the falling inflow.
    size_t crossing = inPeak;
    while (crossing < in.size() && out[crossing] < in[crossing]) ++crossing;
    ASSERT_LT(crossing, in.size());
    EXPECT_LE(outPeak > crossing ? outPeak - crossing : crossing - outPeak, 1u);
}

}  // namespace
}  // namespace floodrun
