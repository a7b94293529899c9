// Tests of REACH: the no-routing copies, one pass with given coefficients and its lag, truncation of the
// routed ordinates, the shift past the store's end, the constant baseflow, iteration on a limited or a
// table exponent, the messages and warnings, and the reach summary record.
#include "floodrun/operations/reac.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "floodrun/input/read.h"
#include "floodrun/operations/comp.h"
#include "tests/support/floodrun_harness.h"

namespace floodrun {
namespace {

// Checks the routing of a flood from location 1 to location 2 against hand calculations, the
// stored ordinates, the printed text and the summary record. hydrograph() and, for table
// coefficients, channel() fill the job; reach() then runs reac and reads the record back from
// run.temp1. Coefficients are given as X and M, and 0 for both asks for the table of the section.
// The records belong to the run and not to the job, so fresh() does not clear them.
class ReacTest : public harness::RunTest {
protected:
    // The printer of the job in hand (made again for it, as a test may start a fresh job).
    Printer& printer() { return printer_.emplace(run, job->status); }
    std::optional<Printer> printer_;

protected:
    ReacTest() { fresh(); }
    void fresh() {
        job = std::make_unique<Job>();
        job->storm.mainTimeIncrement = 0.5f;
        job->lastExecutive.alternate = 3;
        job->lastExecutive.storm = 2;
        printToString();
    }
    // With a start time of 1.0 and an increment of 0.5, ordinate 11 falls at 1.0 + 10 x 0.5 = 6.0,
    // the inflow peak time that the tests expect. The drainage area of 10 enters the volume
    // checks.
    HydrographLocation& hydrograph(int32_t l, const std::vector<float>& q, float dt = 0.5f, float baseflow = 0.0f) {
        return harness::putHydrograph(job->hydrographs.locations[l], q, 1.0f, dt, baseflow, 10.0f);
    }
    // A triangular flood above `baseflow`: rising for `rise` steps to `peak`, falling for `fall` steps.
    static std::vector<float> triangle(float peak, int32_t rise, int32_t fall, float baseflow = 0.0f,
                                       int32_t before = 0) {
        std::vector<float> q(static_cast<size_t>(before), baseflow);
        for (int32_t i = 0; i <= rise; ++i)
            q.push_back(baseflow + peak * static_cast<float>(i) / static_cast<float>(rise));
        // Starts one step below the peak, so the peak is not stored twice. triangle(1000, 10, 20)
        // gives 11 + 20 = 31 ordinates and, at 0.5 hours a step, holds 1000 x 15 / 2 = 7500
        // cfs-hours.
        for (int32_t i = fall - 1; i >= 0; --i)
            q.push_back(baseflow + peak * static_cast<float>(i) / static_cast<float>(fall));
        return q;
    }
    ReachSummaryRecord reach(float length, float x, float m, int32_t section = 5) {
        // reac takes X and M by reference and leaves in them the values it used, which must match
        // the record.
        float xWork = x;
        float mWork = m;
        const int32_t before = run.temp1.size();
        reac(printer(), *job, run.temp1, 1, 2, length, xWork, mWork, section);
        ReachSummaryRecord r;
        // A refused reach writes no record. The caller then gets a default one, as stepping back
        // would not lead to a record of this reach.
        if (run.temp1.size() == before) return r;
        run.temp1.backUp();
        run.temp1.readNext(r);
        EXPECT_EQ(xWork, r.coefficientX);
        EXPECT_EQ(mWork, r.exponentM);
        return r;
    }
    std::vector<float> ordinates(int32_t l, int32_t n = 0) const {
        const HydrographLocation& loc = job->hydrographs.locations[l];
        return harness::ordinatesOf(loc, n > 0 ? n : loc.pointCount);
    }
    std::string printed() { return printedText(); }
    // Section 5: five points of a channel rating, with the exponents the reader derives.
    void channel() {
        CrossSection& t = job->sections[5];
        const float area[] = {0.0f, 50.0f, 150.0f, 400.0f, 1000.0f};
        const float discharge[] = {0.0f, 100.0f, 600.0f, 2500.0f, 9000.0f};
        for (int32_t i = 1; i <= 5; ++i) {
            t.elevation[i] = 100.0f + static_cast<float>(i);
            t.endArea[i] = area[i - 1];
            t.discharge[i] = discharge[i - 1];
        }
        t.pointCount = 5;
        // Derives the exponents from the areas and discharges, so the table and its point count
        // must be complete first.
        weig(*job, 5);
    }
    static size_t count(const std::string& text, const std::string& part) { return harness::occurrences(text, part); }
};

const char* const LENGTH_WARNING =
    "\n     ***  WARNING  REACH   5 LENGTH FACTOR (K*) GREATER THAN 1.0, CONSIDER DIVIDING REACH LENGTH  ***\n";
const char* const COEFFICIENT_WARNING =
    "\n     ***  WARNING  REACH   5 ATT-KIN COEFF.(C) GREATER THAN 0.667, CONSIDER REDUCING MAIN TIME INCREMENT  ***\n";

TEST_F(ReacTest, GivenCoefficientsRouteOnceAndLagByTheTravelTime) {
    // A flood of 7500 cfs-hours peaking at 1000 cfs; X = 0.5, M = 1.2 over 80000 feet. By hand:
    // K* = 1.8497, T = 43822 s, C = 0.040249.
    hydrograph(1, triangle(1000.0f, 10, 20));
    const ReachSummaryRecord r = reach(80000.0f, 0.5f, 1.2f);
    EXPECT_EQ(r.routingPasses, 1);
    EXPECT_FLOAT_EQ(r.coefficientX, 0.5f);
    EXPECT_EQ(r.exponentM, 1.2f);
    EXPECT_NEAR(r.lengthFactor, 1.8497f, 1e-3f);
    EXPECT_NEAR(r.travelParameter, 43821.75f, 5.0f);
    // Follows from T with the increment of 1800 s: 2 x 1800 / (2 x 43821.75 + 1800) = 3600 /
    // 89443.5 = 0.04025.
    EXPECT_NEAR(r.attKinCoefficient, 0.0402489f, 1e-5f);
    EXPECT_EQ(r.inflowPeak, 1000.0f);
    EXPECT_EQ(r.inflowPeakTime, 6.0f);
    EXPECT_NEAR(r.inflowVolume, 7500.0f * 0.0015495f / 10.0f, 1e-5f);
    // The storage-routed peak lags 13 steps; the travel time asks for nt of them, so the outflow is
    // moved later until its peak lags exactly nt steps.
    const int32_t nt = static_cast<int32_t>(r.kinematicPeakTravel / 0.5f + 0.5f);
    EXPECT_EQ(r.storagePeakTravel, 6.5f);
    // Adding 0.5 before the cast rounds the travel time to the nearest step. A count above 13
    // makes sure that this flood really needs the later move.
    ASSERT_GT(nt, 13);
    EXPECT_EQ(r.outflowPeakTime - r.inflowPeakTime, static_cast<float>(nt) * 0.5f);
    const std::vector<float> out = ordinates(2);
    float peak = 0.0f;
    for (float q : out) peak = q > peak ? q : peak;
    EXPECT_EQ(peak, r.outflowPeak);
    EXPECT_LT(r.outflowPeak, 1000.0f);
    EXPECT_FLOAT_EQ(r.peakRatio, r.outflowPeak / 1000.0f);
    double volume = 0.0;
    for (float q : out) volume += static_cast<double>(q) * 0.5;
    EXPECT_NEAR(volume / 7500.0, 1.0, 0.02);
    // K* of 1.85 exceeds 1.0 while C of 0.04 stays under 0.667, so only the length warning
    // appears; the coefficient lines are absent because full print is off.
    EXPECT_EQ(printed(), LENGTH_WARNING);

    EXPECT_EQ(r.alternate, 3);
    EXPECT_EQ(r.storm, 2);
    EXPECT_EQ(r.crossSection, 5);
    EXPECT_EQ(r.reachLength, 80000.0f);
    EXPECT_EQ(r.mainTimeIncrement, 0.5f);
    EXPECT_EQ(r.combinedPeak, 0.0f);
    EXPECT_EQ(job->reach.lastReachSection, 5);
    const HydrographLocation& o = job->hydrographs.locations[2];
    EXPECT_EQ(o.timeIncrement, 0.5f);
    EXPECT_EQ(o.startTime, 1.0f);
    EXPECT_EQ(o.drainageArea, 10.0f);
    EXPECT_EQ(o.ordinates[o.pointCount + 1], 0.0f);
}

// Each routed ordinate is recomputed from the one stored before it, so the loss in one step does
// not pass into the next comparison and the difference shows how that step alone was cut.
TEST_F(ReacTest, RoutedOrdinatesAreTruncatedToThousandths) {
    hydrograph(1, triangle(1000.0f, 10, 20, 2.5f), 0.5f, 2.5f);
    const ReachSummaryRecord r = reach(80000.0f, 2.0f, 1.5f);  // C = 0.42, no translation
    ASSERT_EQ(r.storagePeakTravel, 1.0f);
    // Below 1.25 hours the travel time rounds to at most 2 steps, the lag that the storage routing
    // already has. The outflow is then not moved, and out[i] can be compared with in[i - 1].
    ASSERT_EQ(r.kinematicPeakTravel < 1.25f, true);
    // The outflow runs on past the 31 inflow points, so the inflow is read to the end of the
    // store.
    const std::vector<float> in = ordinates(1, MAX_POINTS);
    const std::vector<float> out = ordinates(2);
    const double c = r.attKinCoefficient;
    int32_t truncatedDown = 0;
    for (size_t i = 1; i < out.size(); ++i) {
        const double exact = (1.0 - c) * static_cast<double>(out[i - 1]) + c * static_cast<double>(in[i - 1]);
        if (exact < 2.505) {
            EXPECT_EQ(out[i], 2.5f) << i + 1;  // at or near the baseflow: exactly the baseflow
            continue;
        }
        const double thousandths = static_cast<double>(out[i]) * 1000.0;
        EXPECT_NEAR(thousandths, std::round(thousandths), 0.1) << i + 1;
        const double routed = static_cast<double>(out[i]);
        EXPECT_LE(routed, exact + 2e-4) << i + 1;  // never rounded up
        EXPECT_GT(routed, exact - 1.001e-3) << i + 1;
        // A loss of more than half a thousandth cannot come from rounding to the nearest: 12.3458
        // stored as 12.345 loses 0.0008, while rounding would give 12.346. The check after the
        // loop requires at least one such ordinate.
        if (exact - routed > 5e-4) ++truncatedDown;
    }
    EXPECT_GT(truncatedDown, 0);
    // The output ends one ordinate after the last flow above baseflow + 0.005 (a value of exactly
    // baseflow + 0.005 is kept as it is).
    EXPECT_LE(out.back(), 2.505f);
    EXPECT_GT(out[out.size() - 2], 2.505f);
}

TEST_F(ReacTest, TranslationPastTheEndOfTheStoreKeepsThreeHundredOrdinates) {
    hydrograph(1, triangle(1000.0f, 10, 20, 0.0f, 269));  // 300 ordinates, peak at 280
    const ReachSummaryRecord r = reach(80000.0f, 0.5f, 1.2f);
    const HydrographLocation& o = job->hydrographs.locations[2];
    EXPECT_EQ(o.pointCount, MAX_POINTS);
    // The routed peak (ordinate 293) moved 9 later is lost; the highest value kept is the last.
    EXPECT_EQ(r.outflowPeakTime, static_cast<float>(MAX_POINTS - 1) * 0.5f + 1.0f);
    EXPECT_EQ(r.outflowPeak, o.ordinates[MAX_POINTS]);
    // The move leaves 9 vacated places at the start, which must hold the baseflow of 0.
    for (int32_t i = 1; i <= 10; ++i) EXPECT_EQ(o.ordinates[i], 0.0f) << i;
}

TEST_F(ReacTest, InflowAtBaseflowIsCopiedWithZeroStatistics) {
    // Full print is on so that the empty text expected below shows the copy itself printing no
    // coefficient lines.
    job->status.fullPrint = 1;
    hydrograph(1, std::vector<float>(12, 5.0f), 0.5f, 5.0f);
    const ReachSummaryRecord r = reach(80000.0f, 0.5f, 1.2f);
    EXPECT_EQ(ordinates(2), std::vector<float>(12, 5.0f));
    EXPECT_EQ(r.outflowPeak, 5.0f);
    EXPECT_EQ(r.inflowPeakTime, 0.0f);
    EXPECT_EQ(r.outflowPeakTime, 0.0f);
    EXPECT_EQ(r.attKinCoefficient, 0.0f);
    // The given 0.5 and 1.2 come back as 0, in the record and, through the check in reach(), in
    // the caller's variables.
    EXPECT_EQ(r.coefficientX, 0.0f);
    EXPECT_EQ(r.exponentM, 0.0f);
    EXPECT_EQ(r.routingPasses, 0);
    EXPECT_EQ(r.lengthFactor, 0.0f);
    EXPECT_EQ(r.inflowVolume, 0.0f);
    EXPECT_EQ(r.peakRatio, 0.0f);
    EXPECT_EQ(printed(), "");  // the outflow's baseflow equals the inflow peak: no lines
}

TEST_F(ReacTest, InflowDippingBelowItsBaseflowIsCopiedWithAWarning) {
    std::vector<float> q(40, 0.0f);
    q[0] = 50.0f;
    q[1] = 60.0f;
    // Against a baseflow of 50 the ordinates sum to 0 + 10 - 38 x 50 = -1890, so the volume is
    // negative although one ordinate lies above the baseflow.
    hydrograph(1, q, 0.5f, 50.0f);
    const ReachSummaryRecord r = reach(80000.0f, 0.5f, 1.2f);
    EXPECT_EQ(ordinates(2), q);
    EXPECT_EQ(r.attKinCoefficient, 0.0f);
    EXPECT_EQ(r.inflowVolume, 0.0f);
    EXPECT_EQ(r.outflowPeak, 50.0f);
    EXPECT_EQ(printed(),
              "\n     ***  WARNING  REACH   5 INFLOW VOLUME ABOVE BASEFLOW IS NEGATIVE, HYDROGRAPH NOT ROUTED  ***\n");
}

// The coefficient comes out at 1.00, so the hydrograph is copied and no pass is counted. Unlike
// the copy of an inflow at baseflow, the record keeps the given X.
TEST_F(ReacTest, ShortReachThatDoesNotAttenuateIsCopied) {
    job->status.fullPrint = 1;
    hydrograph(1, triangle(1000.0f, 10, 20));
    const ReachSummaryRecord r = reach(20000.0f, 2.0f, 1.5f);
    EXPECT_EQ(ordinates(2), triangle(1000.0f, 10, 20));
    EXPECT_EQ(r.attKinCoefficient, 1.0f);
    EXPECT_EQ(r.outflowPeak, 1000.0f);
    EXPECT_EQ(r.outflowPeakTime, r.inflowPeakTime);
    EXPECT_EQ(r.routingPasses, 0);
    EXPECT_EQ(r.storagePeakTravel, 0.0f);
    EXPECT_EQ(r.kinematicPeakTravel, 0.0f);
    EXPECT_FLOAT_EQ(r.coefficientX, 2.0f);
    EXPECT_EQ(
        printed(),
        std::string("\n           MODIFIED ATT-KIN ROUTING COEFFICIENT = 1.00      PEAK TRAVEL TIME =   0.00 HOURS\n") +
            COEFFICIENT_WARNING);
}

// The whole flood is raised by 20 - 5 = 15: its peak of 1005 becomes 1020, and the volume above
// baseflow stays the same. Mode 1 turns to 2 once the value is applied, and the second reach, from
// location 3 to 4, keeps its own baseflow of 5.
TEST_F(ReacTest, ConstantBaseflowIsAppliedToTheFirstReachOnly) {
    job->baseflow.baseflowMode = 1;
    job->baseflow.baseflowValue = 20.0f;
    hydrograph(1, triangle(1000.0f, 10, 20, 5.0f), 0.5f, 5.0f);
    hydrograph(3, triangle(1000.0f, 10, 20, 5.0f), 0.5f, 5.0f);
    const ReachSummaryRecord r = reach(80000.0f, 0.5f, 1.2f);
    const HydrographLocation& in = job->hydrographs.locations[1];
    EXPECT_EQ(in.baseflow, 20.0f);
    EXPECT_EQ(in.ordinates[1], 20.0f);
    EXPECT_EQ(in.ordinates[MAX_POINTS], 20.0f);
    EXPECT_EQ(r.inflowPeak, 1020.0f);
    EXPECT_EQ(r.baseflow, 20.0f);
    EXPECT_EQ(job->hydrographs.locations[2].baseflow, 20.0f);
    EXPECT_EQ(job->baseflow.baseflowMode, 2);
    // The change above baseflow is the same flood: 7500 cfs-hours over 10 square miles.
    EXPECT_NEAR(r.inflowVolume, 7500.0f * 0.0015495f / 10.0f, 1e-4f);

    float x = 0.5f;
    float m = 1.2f;
    reac(printer(), *job, run.temp1, 3, 4, 80000.0f, x, m, 6);
    EXPECT_EQ(job->hydrographs.locations[3].baseflow, 5.0f);
    EXPECT_EQ(job->hydrographs.locations[4].baseflow, 5.0f);
}

// With a base time set and an inflow baseflow of 0, the record carries -1 in place of the
// baseflow.
TEST_F(ReacTest, TriangularBaseflowWithoutBaseflowIsMarkedInTheSummary) {
    job->baseflow.baseflowBaseTime = 12.0f;
    hydrograph(1, triangle(1000.0f, 10, 20));
    EXPECT_EQ(reach(80000.0f, 0.5f, 1.2f).baseflow, -1.0f);
}

// M of 2.5 is held to 2.0, and X is refitted so that both pairs give nearly the same area, (Q / X)
// to the power 1 / M, at the outflow peak. That peak depends on the X used, so routing is repeated
// until the areas differ by no more than 5 percent, here within 10 passes.
TEST_F(ReacTest, ExponentAboveTheLimitIteratesUntilTheAreasAgree) {
    job->status.fullPrint = 1;
    hydrograph(1, triangle(1000.0f, 10, 20));
    const ReachSummaryRecord r = reach(2000000.0f, 0.2f, 2.5f);
    EXPECT_GT(r.routingPasses, 1);
    EXPECT_LE(r.routingPasses, 10);
    EXPECT_EQ(r.exponentM, 2.0f);
    const float a1 = powf(r.outflowPeak / r.coefficientX, 1.0f / 2.0f);
    const float a2 = powf(r.outflowPeak / 0.2f, 1.0f / 2.5f);
    EXPECT_LE(fabsf(a1 - a2) / a2 * 100.0f, 5.0f);
    const std::string text = printed();
    char adjusted[120];
    std::snprintf(adjusted, sizeof adjusted,
                  "\n           INPUT COEFFICIENTS ADJUSTED DUE TO LIMITS, X=%6.2f M= 2.00 USED IN ROUTING\n",
                  static_cast<double>(r.coefficientX));
    EXPECT_NE(text.find(adjusted), std::string::npos) << text;
    EXPECT_NE(text.find("MODIFIED ATT-KIN ROUTING COEFFICIENT = 0.01"), std::string::npos) << text;
}

TEST_F(ReacTest, TableCoefficientsAreIteratedAndReported) {
    channel();
    job->status.fullPrint = 1;
    hydrograph(1, triangle(1000.0f, 10, 20));
    const ReachSummaryRecord r = reach(100000.0f, 0.0f, 0.0f);
    EXPECT_GE(r.routingPasses, 1);
    // The bounds enclose the log slopes of the table on both sides of 600 cfs: ln 6 / ln 3 = 1.631
    // below it and ln 4.167 / ln 2.667 = 1.455 above it.
    EXPECT_GT(r.exponentM, 1.42f);
    EXPECT_LT(r.exponentM, 1.64f);
    // The coefficients in use meet the table at the outflow peak within 5 percent.
    float area = 0.0f;
    float exponent = 0.0f;
    comp(printer(), *job, r.outflowPeak, area, exponent, 5, LOOKUP_ITERATION);
    EXPECT_LE(fabsf(powf(r.outflowPeak / r.coefficientX, 1.0f / r.exponentM) - area) / area, 0.05f);
    char used[120];
    std::snprintf(used, sizeof used,
                  "\n           COEFFICIENTS USED IN ROUTING RELATED TO CROSS SECTION AREA,  X=%6.2f M=%5.2f\n",
                  static_cast<double>(r.coefficientX), static_cast<double>(r.exponentM));
    const std::string text = printed();
    EXPECT_EQ(text.find(used), 0u) << text;
    EXPECT_NE(text.find("\n           MODIFIED ATT-KIN ROUTING COEFFICIENT = 0.13"), std::string::npos) << text;
}

// Three points give one pass and no iteration: M is the exponent of point 3, and X = 100 / 50 to
// the power M makes the curve pass through an area of 50 at 100 cfs. The inflow peak of 1000
// exceeds the table's 600 by the 400 named in the warning.
TEST_F(ReacTest, ThreePointTableRoutesOnceOnThePowerLawThroughPoint2) {
    CrossSection& t = job->sections[5];
    const float area[] = {0.0f, 50.0f, 150.0f};
    const float discharge[] = {0.0f, 100.0f, 600.0f};
    for (int32_t i = 1; i <= 3; ++i) {
        t.elevation[i] = 100.0f + static_cast<float>(i);
        t.endArea[i] = area[i - 1];
        t.discharge[i] = discharge[i - 1];
    }
    t.pointCount = 3;
    weig(*job, 5);
    hydrograph(1, triangle(1000.0f, 10, 20));
    const ReachSummaryRecord r = reach(100000.0f, 0.0f, 0.0f);
    EXPECT_EQ(r.routingPasses, 1);
    EXPECT_FLOAT_EQ(r.exponentM, t.exponent[3]);
    EXPECT_NEAR(r.coefficientX, 100.0f / powf(50.0f, t.exponent[3]), 1e-4f);
    EXPECT_NE(printed().find("INFLOW EXCEEDED MAX.FLOW IN XSECTN TABLE   5 BY  400.0 CFS"), std::string::npos);
}

// Routing with table coefficients can look the rating up more than once, so the count of 1 guards
// against a repeated line. 20000 exceeds the last discharge of 9000 by 11000; the second flood
// peaks at 80, under the second table value of 100.
TEST_F(ReacTest, RatingLookupWarningsArePrintedOnce) {
    channel();
    hydrograph(1, triangle(20000.0f, 10, 20));
    reach(100000.0f, 0.0f, 0.0f);
    std::string text = printed();
    EXPECT_EQ(count(text, "*** WARNING - INFLOW EXCEEDED MAX.FLOW IN XSECTN TABLE   5 BY11000.0 CFS"), 1u) << text;

    // fresh() also drops the section table, so channel() has to fill it again.
    fresh();
    channel();
    hydrograph(1, triangle(80.0f, 10, 20));
    reach(100000.0f, 0.0f, 0.0f);
    text = printed();
    EXPECT_EQ(count(text,
                    "***WARNING - LACK OF LOW FLOW DEFINITION FOR XSECT TABLE  5. MAX.FLOW LESS THAN 2ND "
                    "TABLE VALUE."),
              1u)
        << text;
}

TEST_F(ReacTest, FlowStillRunningAtTheEndOfTheInflowIsWarned) {
    std::vector<float> q = triangle(1000.0f, 10, 20);
    // Keeps 14 steps after the peak: 1000 x (20 - 14) / 20 = 300.
    q.resize(25);  // ends at 300 cfs, 30 percent of the peak
    hydrograph(1, q);
    const ReachSummaryRecord r = reach(80000.0f, 2.0f, 1.5f);
    EXPECT_FLOAT_EQ(r.endFlowPercent, 30.0f);
    EXPECT_NE(printed().find("\n     *** WARNING - REACH   5 INFLOW HYDROGRAPH VOLUME TRUNCATED ABOVE BASEFLOW AT     "
                             "300.00 CFS,  30.00 % OF PEAK.\n"),
              std::string::npos);
}

TEST_F(ReacTest, InflowAtAnotherIncrementIsResampledFirst) {
    std::vector<float> coarse;
    // Every second ordinate of the 31 gives 16 at 1.0 hour. The peak, at index 10, is among them,
    // so interpolating along straight lines restores the original 31 exactly.
    for (size_t i = 0; i < 31; i += 2) coarse.push_back(triangle(1000.0f, 10, 20)[i]);
    hydrograph(1, coarse, 1.0f);
    const ReachSummaryRecord r = reach(80000.0f, 2.0f, 1.5f);
    const HydrographLocation& in = job->hydrographs.locations[1];
    EXPECT_EQ(in.timeIncrement, 0.5f);
    EXPECT_EQ(in.pointCount, 31);
    EXPECT_EQ(ordinates(1, 31), triangle(1000.0f, 10, 20));
    EXPECT_EQ(r.inflowPeakTime, 6.0f);
}

TEST_F(ReacTest, ReachesThatCannotBeRoutedAreRefused) {
    const struct {
        const char* what;
        float increment, length, x, m;
        bool brokenTable;
        const char* message;
    } cases[] = {
        {"table coefficients without a table", 0.5f, 80000.0f, 0.0f, 0.0f, false,
         "***ERROR - REACH   5 HAS NO COEFFICIENTS X AND M AND NO XSECTION TABLE OF 3 OR MORE POINTS.  CALLING EXIT."},
        {"no main time increment", 0.0f, 80000.0f, 0.5f, 1.2f, false,
         "***ERROR - REACH   5 CANNOT BE ROUTED, NO MAIN TIME INCREMENT HAS BEEN GIVEN.  CALLING EXIT."},
        {"negative length", 0.5f, -100.0f, 0.5f, 1.2f, false,
         "***ERROR - REACH   5 LENGTH     -100.00 FEET IS NEGATIVE.  CALLING EXIT."},
        {"table whose exponents are all 0", 0.5f, 80000.0f, 0.0f, 0.0f, true,
         "***ERROR - REACH   5 ATT-KIN ROUTING COEFFICIENT CANNOT BE COMPUTED FROM THE LENGTH AND RATING GIVEN."},
    };
    for (const auto& c : cases) {
        fresh();
        // Must follow fresh(), which sets the increment to 0.5.
        job->storm.mainTimeIncrement = c.increment;
        if (c.brokenTable) {
            channel();
            // Zeroed after channel(), because that call derives the exponents through weig.
            for (int32_t i = 1; i <= 5; ++i) job->sections[5].exponent[i] = 0.0f;
        }
        hydrograph(1, triangle(1000.0f, 10, 20));
        reach(c.length, c.x, c.m);
        EXPECT_EQ(job->status.jobErrorFlag, 1) << c.what;
        EXPECT_EQ(run.temp1.size(), 0) << c.what;
        EXPECT_EQ(job->hydrographs.locations[2].pointCount, 0) << c.what;
        EXPECT_NE(printed().find(c.message), std::string::npos) << c.what;
    }
}

}  // namespace
}  // namespace floodrun
