// Tests of RUNOFF: the internal time increment, the storm time axis, the curve number equation, the
// output length, the baseflow triangle and its refusals, and the runoff volume against the storm.
#include "floodrun/operations/rnof.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "floodrun/deck/blkd.h"
#include "floodrun/numerics/intg.h"
#include "floodrun/operations/rnof_curve_number.h"
#include "tests/support/floodrun_harness.h"

namespace floodrun {
namespace {

using harness::RecordingPrint;

constexpr int32_t L = 2;  // the output location of every test

class RunoffTest : public harness::RunTest {
protected:
    // The printer of the job in hand (made again for it, as a test may start a fresh job).
    Printer& printer() { return printer_.emplace(run, job->status); }
    std::optional<Printer> printer_;

protected:
    RunoffTest() {
        print = recordPrint(RecordingPrint::TrailingBlanks::Kept);
        installBuiltInTables(*job);
        job->status.pageNumber = 1;  // a page is under way: no header in the way
        job->storm.rainDepth = 4.0f;
        job->storm.rainDuration = 1.0f;
        job->storm.mainTimeIncrement = 0.5f;
        job->storm.antecedentMoisture = 2;
    }

    HydrographLocation& loc() { return job->hydrographs.locations[L]; }
    void runoff(float cn, float tc, float area, int32_t table, int32_t overprint = 0) {
        rnof(printer(), *job, cn, tc, area, table, L, overprint);
    }
    std::vector<float> ordinates() { return harness::ordinatesOf(loc()); }
    // Runoff volume above baseflow in watershed inches, as the hydrograph output converts it.
    float watershedInches(float area, float baseflow = 0.0f) {
        float v = intg(1, loc().pointCount, loc().timeIncrement, loc().ordinates);
        v -= static_cast<float>(loc().pointCount - 1) * baseflow * loc().timeIncrement;
        return 0.01875f * (0.08264f * v) / area;
    }

    RecordingPrint* print = nullptr;
};

// Tc 1.5 h, main increment 0.5 h, table 2 (0.25 h), rain duration 1.0: D = 0.19995, Tp = 0.999975,
// the smallest of D, 0.25 and 0.5 is D, Tp / D rounds to 5 steps, and the increment Tp / 5 prints 0.2000.
TEST_F(RunoffTest, InternalIncrementOfTheWorkedExample) {
    job->status.fullPrint = 1;
    runoff(75.0f, 1.5f, 2.0f, 2);
    ASSERT_EQ(print->lines.size(), 1u);
    EXPECT_EQ(print->lines[0], std::string(12, ' ') + "INTERNAL HYDROGRAPH TIME INCREMENT= 0.2000 HOURS");
    EXPECT_EQ(job->status.linesOnPage, 1);
    // Storm 24 h plus the unit hydrograph base 50 * Tp / 10 = 4.999875 h: INT(57.99975 + 1) = 58.
    EXPECT_EQ(loc().pointCount, 58);
    EXPECT_EQ(loc().timeIncrement, 0.5f);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
}

TEST_F(RunoffTest, InternalIncrementIsWrittenOverThePrintedCurveNumberLine) {
    job->status.fullPrint = 1;
    const CurveNumberSelection s = selectCurveNumber(printer(), *job, 72.0f, 2, 3);
    runoff(s.curveNumber, 1.5f, 2.0f, 2, s.incrementOverprint);
    ASSERT_EQ(print->lines.size(), 2u);
    EXPECT_EQ(print->lines[0], std::string(12, ' ') + "COMPUTED CURVE NO. = 86.");
    EXPECT_EQ(print->lines[1], "+" + std::string(45, ' ') + "INTERNAL HYDROGRAPH TIME INCREMENT= 0.2000 HOURS");
    EXPECT_EQ(job->status.linesOnPage, 1);
}

TEST_F(RunoffTest, InternalIncrementHasItsOwnLineWhenNoCurveNumberLineWasPrinted) {
    // Moisture condition 3 with a record curve number of 100 prints no curve number line, so there is
    // nothing to write over: the increment takes a line of its own rather than the line before.
    job->status.fullPrint = 1;
    const CurveNumberSelection s = selectCurveNumber(printer(), *job, 100.0f, 2, 3);
    runoff(s.curveNumber, 1.5f, 2.0f, 2, s.incrementOverprint);
    ASSERT_EQ(print->lines.size(), 1u);
    EXPECT_EQ(print->lines[0], std::string(12, ' ') + "INTERNAL HYDROGRAPH TIME INCREMENT= 0.2000 HOURS");
}

TEST_F(RunoffTest, NothingIsPrintedWithoutFullprint) {
    runoff(75.0f, 1.5f, 2.0f, 2);
    EXPECT_TRUE(print->lines.empty());
    EXPECT_EQ(job->status.linesOnPage, 0);
}

TEST_F(RunoffTest, RainDurationOfOneKeepsTheTableTimeAxis) {
    // Table 2 covers 24 hours at 0.25 h; table 6 covers 1.0 at 0.02.
    runoff(75.0f, 1.5f, 2.0f, 2);
    EXPECT_EQ(job->summary.lastRunoffDuration, 24.0f);
    runoff(75.0f, 1.5f, 2.0f, 6);
    EXPECT_EQ(job->summary.lastRunoffDuration, 1.0f);
    EXPECT_EQ(loc().pointCount, 12);  // INT((1.0 + 4.999875) / 0.5 + 1)
}

TEST_F(RunoffTest, OtherRainDurationsScaleTheTableTimeAxis) {
    // Table 6 at a duration of 24.0 is the same storm as its values at 0.48 h with duration 1.0.
    job->storm.rainDuration = 24.0f;
    runoff(75.0f, 1.5f, 2.0f, 6);
    EXPECT_EQ(job->summary.lastRunoffDuration, 24.0f);
    EXPECT_FLOAT_EQ(job->summary.lastRunoffRainfall, 4.0f);
    const std::vector<float> scaled = ordinates();

    job->rainTables[7] = job->rainTables[6];
    job->rainTables[7].timeIncrement = 0.48f;
    job->storm.rainDuration = 1.0f;
    runoff(75.0f, 1.5f, 2.0f, 7);
    const std::vector<float> own = ordinates();
    ASSERT_GE(scaled.size(), 55u);
    ASSERT_GE(own.size(), 55u);
    float peak = 0.0f;
    for (size_t i = 0; i < 55; ++i) {
        EXPECT_NEAR(scaled[i], own[i], 0.01f + 1.0e-3f * own[i]) << "ordinate " << i + 1;
        peak = std::max(peak, own[i]);
    }
    EXPECT_GT(peak, 100.0f);

    // Table 1 (24 h at 0.5 h) read as a dimensionless table at 24.0 spreads it over 24 * 24 hours:
    // a far lower peak than on its own time axis.
    job->storm.rainDuration = 1.0f;
    runoff(75.0f, 1.5f, 2.0f, 1);
    const float ownPeak = *std::max_element(loc().ordinates.begin(), loc().ordinates.end());
    job->storm.rainDuration = 24.0f;
    runoff(75.0f, 1.5f, 2.0f, 1);
    EXPECT_EQ(job->summary.lastRunoffDuration, 24.0f);
    const float scaledPeak = *std::max_element(loc().ordinates.begin(), loc().ordinates.end());
    EXPECT_LT(scaledPeak, ownPeak / 10.0f);
}

TEST_F(RunoffTest, ExtendsTheRainTableWithItsLastValue) {
    RainTable& t = job->rainTables[7];
    for (int32_t i = 1; i <= 10; ++i) t.values[i] = 0.08f * static_cast<float>(i);  // ends at 0.8
    t.pointCount = 10;
    t.timeIncrement = 1.0f;
    runoff(80.0f, 2.0f, 1.0f, 7);
    for (int32_t i = 11; i <= 301; ++i) ASSERT_EQ(t.values[i], t.values[10]) << i;
    EXPECT_FLOAT_EQ(job->summary.lastRunoffRainfall, 4.0f * 0.8f);
    EXPECT_EQ(job->summary.lastRunoffDuration, 9.0f);
}

// The runoff volume of the hydrograph (integrated by Simpson's rule and converted to watershed inches
// as the hydrograph output does) agrees with the curve number runoff (P - 0.2S)^2 / (P + 0.8S) of the
// storm's total rain.
struct VolumeCase {
    float curveNumber;
    float depth;
    float tc;
    float area;
    int32_t table;
};

class RunoffVolume : public RunoffTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(RunoffVolume, AgreesWithTheCurveNumberEquation) {
    const VolumeCase& c = GetParam();
    job->storm.rainDepth = c.depth;
    runoff(c.curveNumber, c.tc, c.area, c.table);
    ASSERT_EQ(job->status.jobErrorFlag, 0);
    ASSERT_LT(loc().pointCount, MAX_POINTS);
    const float s = 1000.0f / c.curveNumber - 10.0f;
    const float excess = c.depth - 0.2f * s;
    const float expected = excess * excess / (c.depth + 0.8f * s);
    const float got = watershedInches(c.area);
    EXPECT_NEAR(got, expected, 0.02f * expected) << "CN " << c.curveNumber << ", P " << c.depth;
    EXPECT_EQ(loc().ordinates[1], 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Storms, RunoffVolume,
    ::testing::Values(VolumeCase{100.0f, 2.0f, 1.5f, 2.0f, 2},  // S = 0: all the rain runs off
                      VolumeCase{100.0f, 6.0f, 3.0f, 10.0f, 4}, VolumeCase{90.0f, 3.0f, 1.5f, 2.0f, 2},
                      VolumeCase{75.0f, 5.0f, 0.8f, 0.5f, 1}, VolumeCase{60.0f, 8.0f, 2.5f, 25.0f, 3},
                      VolumeCase{80.0f, 1.5f, 1.0f, 1.0f, 5}, VolumeCase{70.0f, 10.0f, 6.0f, 120.0f, 2}));

TEST_F(RunoffTest, LongStormYieldsExactly300Ordinates) {
    // 48 hours at a main increment of 0.1 h would need 500 ordinates.
    job->storm.mainTimeIncrement = 0.1f;
    runoff(80.0f, 1.0f, 1.0f, 4);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_EQ(loc().pointCount, MAX_POINTS);
    EXPECT_GT(loc().ordinates[300], 0.0f);  // still running off when the hydrograph is cut
    EXPECT_EQ(loc().ordinates[1], 0.0f);
}

TEST_F(RunoffTest, RainTableOf300ValuesHoldsItsLastValueAfterItsEnd) {
    // A table of 300 values whose last value jumps: after its end (2.99 h) the rain must stay at the
    // last value, not swing between the last two values and run off again on every rise.
    RainTable& t = job->rainTables[7];
    for (int32_t i = 1; i <= 299; ++i) t.values[i] = 0.5f * static_cast<float>(i - 1) / 298.0f;
    t.values[300] = 1.0f;
    t.pointCount = 300;
    t.timeIncrement = 0.01f;
    job->storm.rainDepth = 2.0f;
    job->storm.mainTimeIncrement = 0.02f;
    runoff(100.0f, 0.1f, 1.0f, 7);
    ASSERT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_NEAR(watershedInches(1.0f), 2.0f, 0.04f);
    EXPECT_EQ(t.values[301], 1.0f);
}

class BaseflowTest : public RunoffTest {
protected:
    BaseflowTest() {
        job->storm.rainDepth = 0.0f;  // no runoff: the ordinates are the baseflow alone
        job->baseflow.baseflowValue = 0.5f;
    }
    void triangle(float peakTime, float baseTime) {
        job->baseflow.baseflowPeakTime = peakTime;
        job->baseflow.baseflowBaseTime = baseTime;
    }
    // Peak rate of the triangle: twice the volume over the base time.
    float peakRate(float area, float baseTime) const { return 2.0f * (0.5f * area * 1.008333f * 640.0f) / baseTime; }
};

TEST_F(BaseflowTest, TriangleRisesToThePeakAtKpAndKpPlusOne) {
    triangle(2.0f, 6.0f);  // Kp = 5, Kb = 13 at 0.5 h
    runoff(75.0f, 1.5f, 1.0f, 2);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    const float qb = peakRate(1.0f, 6.0f);
    const std::vector<float> expected{0.0f,
                                      qb / 4.0f,
                                      qb / 2.0f,
                                      3.0f * qb / 4.0f,
                                      qb,
                                      qb,
                                      6.0f * qb / 7.0f,
                                      5.0f * qb / 7.0f,
                                      4.0f * qb / 7.0f,
                                      3.0f * qb / 7.0f,
                                      2.0f * qb / 7.0f,
                                      qb / 7.0f,
                                      0.0f,
                                      0.0f};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(loc().ordinates[static_cast<int32_t>(i) + 1], expected[i]) << "ordinate " << i + 1;
    EXPECT_EQ(loc().ordinates[1], 0.0f);
    EXPECT_EQ(loc().pointCount, 58);  // the hydrograph already outlasts the base time
}

TEST_F(BaseflowTest, AddsToTheRunoffAndKeepsOrdinateOneZero) {
    job->storm.rainDepth = 4.0f;
    runoff(75.0f, 1.5f, 1.0f, 2);
    const std::vector<float> runoffOnly = ordinates();
    triangle(2.0f, 6.0f);
    runoff(75.0f, 1.5f, 1.0f, 2);
    EXPECT_EQ(loc().ordinates[1], 0.0f);
    EXPECT_FLOAT_EQ(loc().ordinates[5], runoffOnly[4] + peakRate(1.0f, 6.0f));
    EXPECT_FLOAT_EQ(loc().ordinates[6], runoffOnly[5] + peakRate(1.0f, 6.0f));
    EXPECT_EQ(loc().ordinates[20], runoffOnly[19]);
}

TEST_F(BaseflowTest, ExtendsTheHydrographBeyondTheBaseTime) {
    // Table 6 at duration 1.0 gives 12 ordinates (5.5 h); a base time of 20 h needs 42 (20.5 h).
    triangle(2.0f, 20.0f);  // Kp = 5, Kb = 41
    runoff(75.0f, 1.5f, 1.0f, 6);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_EQ(loc().pointCount, 42);
    const float qb = peakRate(1.0f, 20.0f);
    EXPECT_FLOAT_EQ(loc().ordinates[5], qb);
    EXPECT_FLOAT_EQ(loc().ordinates[6], qb);
    EXPECT_FLOAT_EQ(loc().ordinates[40], qb / 35.0f);
    EXPECT_EQ(loc().ordinates[41], 0.0f);
    EXPECT_EQ(loc().ordinates[42], 0.0f);
}

TEST_F(BaseflowTest, NoTriangleWithoutAPeakTime) {
    triangle(0.0f, 6.0f);
    runoff(75.0f, 1.5f, 1.0f, 2);
    EXPECT_EQ(*std::max_element(loc().ordinates.begin(), loc().ordinates.end()), 0.0f);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
}

TEST_F(BaseflowTest, BaseTimeBeyond300OrdinatesIsRefused) {
    job->storm.rainDepth = 4.0f;
    runoff(75.0f, 1.5f, 1.0f, 2);
    const std::vector<float> runoffOnly = ordinates();
    triangle(2.0f, 400.0f);
    runoff(75.0f, 1.5f, 1.0f, 2);
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    ASSERT_EQ(print->lines.size(), 4u);
    EXPECT_EQ(print->lines[3],
              " **********BASEFLOW HYD BASETIME EXCEEDS 300 PTS -- BASEFLOW NOT ADDED, CALLING EXIT. "
              "HYD BASETIME =    149.500");
    EXPECT_EQ(job->status.linesOnPage, 5);
    // The runoff stays without baseflow, with the point count reached so far.
    EXPECT_EQ(loc().pointCount, MAX_POINTS);
    for (size_t i = 0; i < runoffOnly.size(); ++i)
        ASSERT_EQ(loc().ordinates[static_cast<int32_t>(i) + 1], runoffOnly[i]) << i + 1;
    for (int32_t i = static_cast<int32_t>(runoffOnly.size()) + 1; i <= MAX_POINTS; ++i)
        ASSERT_EQ(loc().ordinates[i], 0.0f) << i;
}

struct ShortTriangle {
    float peakTime;
    float baseTime;
};

class BaseflowTooShort : public BaseflowTest, public ::testing::WithParamInterface<ShortTriangle> {};

TEST_P(BaseflowTooShort, IsRefusedAndTheRunoffKept) {
    job->storm.rainDepth = 4.0f;
    runoff(75.0f, 1.5f, 1.0f, 2);
    const std::vector<float> runoffOnly = ordinates();
    triangle(GetParam().peakTime, GetParam().baseTime);
    runoff(75.0f, 1.5f, 1.0f, 2);
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    ASSERT_EQ(print->lines.size(), 6u);
    EXPECT_EQ(print->lines[3],
              " **********BASEFLOW HYD PEAK TIME OR BASETIME TOO SHORT -- BASEFLOW NOT ADDED, CALLING EXIT.");
    EXPECT_EQ(print->lines[5],
              std::string(11, ' ') +
                  "THE PEAK TIME MUST BE AT LEAST ONE MAIN TIME INCREMENT, AND THE BASE TIME AT LEAST TWO "
                  "WHOLE INCREMENTS MORE.");
    EXPECT_EQ(job->status.linesOnPage, 6);
    EXPECT_EQ(ordinates(), runoffOnly);
}

INSTANTIATE_TEST_SUITE_P(Triangles, BaseflowTooShort,
                         ::testing::Values(ShortTriangle{0.25f, 6.0f},  // Kp = 1: peak inside the first increment
                                           ShortTriangle{2.0f, 2.5f},   // Kb = Kp + 1
                                           ShortTriangle{2.0f, 0.0f},   // no base time
                                           ShortTriangle{3.0f, 2.0f},   // base before the peak
                                           ShortTriangle{1.0e30f, 6.0f}));

TEST_F(BaseflowTest, ShortestUsableTriangle) {
    triangle(0.5f, 1.5f);  // Kp = 2, Kb = 4
    runoff(75.0f, 1.5f, 1.0f, 2);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    const float qb = peakRate(1.0f, 1.5f);
    EXPECT_EQ(loc().ordinates[1], 0.0f);
    EXPECT_FLOAT_EQ(loc().ordinates[2], qb);
    EXPECT_FLOAT_EQ(loc().ordinates[3], qb);
    EXPECT_EQ(loc().ordinates[4], 0.0f);
}

TEST_F(RunoffTest, MainIncrementTooManyInternalStepsIsRefused) {
    // Tc 0.5 h: the internal increment is 0.0667 h and the unit hydrograph 26 points; a main increment
    // of 24 h is 360 internal steps.
    job->storm.mainTimeIncrement = 24.0f;
    loc().pointCount = 40;
    loc().ordinates[3] = 9.0f;
    runoff(75.0f, 0.5f, 1.0f, 2);
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    ASSERT_EQ(print->lines.size(), 6u);
    EXPECT_EQ(print->lines[3],
              " **********INTERNAL HYDROGRAPH TIME INCREMENT TOO SMALL FOR THE MAIN TIME INCREMENT -- RUNOFF "
              "NOT COMPUTED, CALLING EXIT.");
    EXPECT_EQ(print->lines[4], std::string(11, ' ') +
                                   "INTERNAL HYDROGRAPH TIME INCREMENT= 0.0667 HOURS, MAIN TIME INCREMENT = "
                                   "24.00 HOURS, UNIT HYDROGRAPH POINTS =  26");
    EXPECT_EQ(loc().pointCount, 0);
    EXPECT_EQ(loc().timeIncrement, 0.0f);
    EXPECT_EQ(loc().ordinates[3], 0.0f);

    // Half that main increment is 180 steps and fits.
    print->lines.clear();
    job->status.jobErrorFlag = 0;
    job->storm.mainTimeIncrement = 12.0f;
    runoff(75.0f, 0.5f, 1.0f, 2);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_TRUE(print->lines.empty());
    EXPECT_EQ(loc().pointCount, 3);
}

TEST_F(RunoffTest, UnitHydrographFilling300PointsIsRefused) {
    // Tc 12 h on table 6 at 0.02 h: the internal increment is 0.02 h and the unit hydrograph would be
    // 2000 points long.
    job->storm.rainDuration = 1.0f;
    runoff(75.0f, 12.0f, 1.0f, 6);
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    ASSERT_EQ(print->lines.size(), 6u);
    EXPECT_NE(print->lines[4].find("UNIT HYDROGRAPH POINTS = 300"), std::string::npos);
}

struct UnusableValues {
    float curveNumber;
    float tc;
    float tableIncrement;
    float mainIncrement;
};

class RunoffUnusable : public RunoffTest, public ::testing::WithParamInterface<UnusableValues> {};

TEST_P(RunoffUnusable, IsRefusedBeforeComputing) {
    const UnusableValues& v = GetParam();
    job->rainTables[7] = job->rainTables[2];
    job->rainTables[7].timeIncrement = v.tableIncrement;
    job->storm.mainTimeIncrement = v.mainIncrement;
    loc().pointCount = 10;
    runoff(v.curveNumber, v.tc, 1.0f, 7);
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    ASSERT_EQ(print->lines.size(), 6u);
    EXPECT_EQ(print->lines[3].substr(0, 46), " **********RUNOFF NOT COMPUTED, CALLING EXIT. ");
    EXPECT_EQ(loc().pointCount, 0);
    EXPECT_EQ(job->status.linesOnPage, 6);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RunoffUnusable,
    ::testing::Values(UnusableValues{0.0f, 1.5f, 0.25f, 0.5f}, UnusableValues{-5.0f, 1.5f, 0.25f, 0.5f},
                      UnusableValues{101.0f, 1.5f, 0.25f, 0.5f}, UnusableValues{75.0f, 0.0f, 0.25f, 0.5f},
                      UnusableValues{75.0f, 1.5f, 0.0f, 0.5f}, UnusableValues{75.0f, 1.5f, 0.25f, 0.0f}));

TEST_F(RunoffTest, RefusedValuesAreShownInTheMessage) {
    job->storm.mainTimeIncrement = 0.0f;  // a job without INCREM
    runoff(75.0f, 1.5f, 1.0f, 2);
    ASSERT_EQ(print->lines.size(), 6u);
    EXPECT_EQ(print->lines[3],
              " **********RUNOFF NOT COMPUTED, CALLING EXIT. CURVE NO. =  75.0, TIME OF CONCENTRATION =   1.500 "
              "HOURS,");
    EXPECT_EQ(print->lines[4], std::string(11, ' ') +
                                   "RAIN TABLE  2 TIME INCREMENT =  0.2500 HOURS, MAIN TIME INCREMENT =  0.00 HOURS.");
}

TEST_F(RunoffTest, RainTableNotLoadedIsRefused) {
    runoff(75.0f, 1.5f, 1.0f, 8);
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    ASSERT_EQ(print->lines.size(), 4u);
    EXPECT_EQ(print->lines[3],
              " RAINTABLE NUMBER   8 HAS NOT BEEN LOADED.  JOB CANCELLED AND SUMMARY PRINTED TO THIS POINT.");
}

TEST_F(RunoffTest, DimensionlessHydrographWithoutPeakIsRefused) {
    job->dimensionless.intervalsToPeak = 0;
    runoff(75.0f, 1.5f, 1.0f, 2);
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    ASSERT_EQ(print->lines.size(), 4u);
    EXPECT_EQ(print->lines[3].substr(0, 11), " **********");
    EXPECT_EQ(loc().pointCount, 0);
}

}  // namespace
}  // namespace floodrun
