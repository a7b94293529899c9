// Tests of the RUNOFF convolution: whole hydrographs of small storms worked out by hand, and the two
// ways the discharges are summed (all together, four at a time, and one by one as the ordinates need
// them) giving the same ordinates for the same storm.
#include "floodrun/operations/rnof.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "floodrun/deck/blkd.h"
#include "tests/support/floodrun_harness.h"

namespace floodrun {
namespace {

using harness::RecordingPrint;

constexpr int32_t L = 3;           // the output location of every test
constexpr int32_t TABLE = 7;       // the rain table of every test, a user table
constexpr float MAIN_STEP = 0.2f;  // main time increment, hours
constexpr float TC = 1.5f;         // time of concentration, hours

class RunoffConvolutionTest : public harness::RunTest {
protected:
    // The printer of the job in hand (made again for it, as a test may start a fresh job).
    Printer& printer() { return printer_.emplace(run, job->status); }
    std::optional<Printer> printer_;

protected:
    RunoffConvolutionTest() {
        recordPrint(RecordingPrint::TrailingBlanks::Kept);
        installBuiltInTables(*job);
        job->status.pageNumber = 1;
        job->storm.rainDuration = 1.0f;
        job->storm.mainTimeIncrement = MAIN_STEP;
        job->storm.antecedentMoisture = 2;
    }

    // A triangular dimensionless hydrograph of three points, 0, 1, 0: one interval to the peak and
    // an ordinate sum of 1.
    void triangularUnitHydrograph() {
        DimensionlessHydrograph& d = job->dimensionless;
        d = DimensionlessHydrograph{};
        d.ordinates[1] = 0.0f;
        d.ordinates[2] = 1.0f;
        d.ordinates[3] = 0.0f;
        d.pointCount = 3;
        d.intervalsToPeak = 1;
        d.ordinateSum = 1.0f;
    }

    void rainTable(const std::vector<float>& values, float timeIncrement) {
        RainTable& t = job->rainTables[TABLE];
        t = RainTable{};
        for (size_t i = 0; i < values.size(); ++i) t.values[static_cast<int32_t>(i) + 1] = values[i];
        t.pointCount = static_cast<int32_t>(values.size());
        t.timeIncrement = timeIncrement;
    }

    std::vector<float> runoff(float cn, float area) {
        rnof(printer(), *job, cn, TC, area, TABLE, L);
        EXPECT_EQ(job->status.jobErrorFlag, 0);
        return harness::ordinatesOf(job->hydrographs.locations[L]);
    }
};

// The storm and unit hydrograph of both hand-worked cases:
//   Tc = 1.5 h: D = 0.1333 * 1.5 = 0.19995 h, Tp = D / 2 + 0.6 * 1.5 = 0.999975 h.
//   Internal step: min(D, table step 1.0, main step 0.2) = 0.19995; Tp / 0.19995 + 0.5 = 5.5 -> 5 steps
//   to the peak, step = Tp / 5 = 0.199995 h (just under the main step).
//   Unit hydrograph: dTu = Tp / 1 = Tp, base 2 * Tp; qp = 645.333 * A / (1 * Tp) cfs per inch, and at
//   the internal steps U(i) = qp * u(i) with u(2..11) = .2 .4 .6 .8 1 .8 .6 .4 .2 0.
//   Rain: two points, 0 and 1 at 1.0 h apart: the depth falls evenly over 1 h, a fifth in each of the
//   first five internal steps (the sixth takes the last 0.000025 h of it, too little to show).
//   Output: INT((1.0 + 2 * 0.999975) / 0.2 + 1) = 15 ordinates at 0.2 h.
//   Each ordinate at (io - 1) * 0.2 h lies within 0.0004 of a step of internal step io - 1, so it is
//   q(io - 1) = sum over j of E(j) * U(io - j + 1) to within 0.04 % of the peak.

// Curve number 100 (S = 0, all rain runs off), depth 1 inch on 1 square mile: E(1..5) = 0.2 inch each,
// so q(N) = 0.2 * qp * (u(N + 1) + u(N) + ... + u(N - 3)) with 0.2 * qp = 645.333 / 5 = 129.0666 cfs:
//   N     1   2    3    4    5    6    7    8    9   10   11   12   13   14
//   sum  .2  .6  1.2  2.0  3.0  3.6  3.8  3.6  3.0  2.0  1.2   .6   .2   0
// The peak, 3.8 * 129.0666 = 490.45 cfs, is ordinate 8, at 1.4 h.
TEST_F(RunoffConvolutionTest, AllRainRunningOffGivesTheHandWorkedHydrograph) {
    triangularUnitHydrograph();
    rainTable({0.0f, 1.0f}, 1.0f);
    job->storm.rainDepth = 1.0f;
    const std::vector<float> q = runoff(100.0f, 1.0f);
    const float sums[] = {0.0f, 0.2f, 0.6f, 1.2f, 2.0f, 3.0f, 3.6f, 3.8f, 3.6f, 3.0f, 2.0f, 1.2f, 0.6f, 0.2f, 0.0f};
    ASSERT_EQ(q.size(), std::size(sums));
    for (size_t i = 0; i < q.size(); ++i) EXPECT_NEAR(q[i], sums[i] * 129.0666f, 0.2f) << "ordinate " << i + 1;
    const auto peak = std::max_element(q.begin(), q.end());
    EXPECT_NEAR(*peak, 490.45f, 0.2f);
    EXPECT_EQ(peak - q.begin() + 1, 8);  // at (8 - 1) * 0.2 = 1.4 h
}

// Curve number 80: S = 1000 / 80 - 10 = 2.5, initial abstraction 0.2 S = 0.5 inch. Depth 1.5 inches
// evenly over 1 h: P = 0.3, 0.6, 0.9, 1.2, 1.5 at the ends of the five steps, and
// Q = (P - 0.5)^2 / (P + 2.0) = 0, .01/2.6, .16/2.9, .49/3.2, 1/3.5
//   = 0, .0038462, .0551724, .1531250, .2857143, so
// E(1..5) = 0, .0038462, .0513263, .0979526, .1325893 (unequal: a convolution that pairs an increment
// with the wrong unit ordinate gives other values). On 2 square miles qp = 645.333 * 2 / 0.999975 =
// 1290.699 cfs per inch, and q(N) / qp = sum of E(j) * u(N - j + 2):
//   N=4: .0038462*.6 + .0513263*.4 + .0979526*.2                                = .042429
//   N=5: .0038462*.8 + .0513263*.6 + .0979526*.4 + .1325893*.2                  = .099572
//   N=6: .0038462*1  + .0513263*.8 + .0979526*.6 + .1325893*.4                  = .156714
//   N=7: .0038462*.8 + .0513263*1  + .0979526*.8 + .1325893*.6                  = .212319
//   N=8: .0038462*.6 + .0513263*.8 + .0979526*1  + .1325893*.8                  = .247393
//   N=9: .0038462*.4 + .0513263*.6 + .0979526*.8 + .1325893*1                   = .243286
//   N=10: .0038462*.2 + .0513263*.4 + .0979526*.6 + .1325893*.8                 = .186143
// The peak, .247393 * 1290.699 = 319.31 cfs, is ordinate 9, at 1.6 h; the next is 314.01 cfs.
TEST_F(RunoffConvolutionTest, CurveNumberEightyGivesTheHandWorkedPeak) {
    triangularUnitHydrograph();
    rainTable({0.0f, 1.0f}, 1.0f);
    job->storm.rainDepth = 1.5f;
    const std::vector<float> q = runoff(80.0f, 2.0f);
    ASSERT_EQ(q.size(), 15u);
    const struct {
        int32_t ordinate;
        float cfs;
    } expected[] = {{1, 0.0f},     {2, 0.0f},     {5, 54.763f},   {6, 128.517f},  {7, 202.271f},
                    {8, 274.040f}, {9, 319.309f}, {10, 314.008f}, {11, 240.254f}, {15, 0.0f}};
    for (const auto& e : expected)
        EXPECT_NEAR(q[static_cast<size_t>(e.ordinate - 1)], e.cfs, 0.35f) << "ordinate " << e.ordinate;
    const auto peak = std::max_element(q.begin(), q.end());
    EXPECT_NEAR(*peak, 319.31f, 0.35f);
    EXPECT_EQ(peak - q.begin() + 1, 9);  // at 1.6 h
}

// The same storm summed both ways. A storm's increments depend only on its rain up to each step, so a
// rain table that goes on at its last value for longer gives the same increments as the short one
// (which RUNOFF itself extends with its last value), only more ordinates. With the built-in unit
// hydrograph (base 50 * Tp / 10 = 4.999875 h) and Tc 1.5 h the internal step is 0.199995 h, and at a
// main step of 0.5 h:
//   short storm, 201 points at 0.25 h (50 h): INT(54.999875 / 0.5 + 1) = 110 ordinates, the last at
//     54.5 h, at internal step 273: every discharge is summed together, four at a time;
//   long storm, 300 points (74.75 h): INT(79.749875 / 0.5 + 1) = 160 ordinates, the last at 79.5 h, at
//     internal step 398, past the 300 increments held at once: every discharge is summed one by one as
//     its ordinate needs it.
// Both sum the same terms in the same order, so the first 110 ordinates must be equal to the bit.
TEST_F(RunoffConvolutionTest, BothWaysOfSummingGiveTheSameOrdinates) {
    job->storm.mainTimeIncrement = 0.5f;
    job->storm.rainDepth = 5.0f;
    // Storms whose increments all differ: one that rises slowly and bursts in its middle, one that
    // starts at its heaviest and rains from the first step.
    std::vector<float> middleBurst;
    std::vector<float> earlyBurst;
    for (int32_t i = 0; i <= 200; ++i) {
        const float x = static_cast<float>(i) / 200.0f;
        middleBurst.push_back(x * x * (3.0f - 2.0f * x));
        earlyBurst.push_back(1.0f - (1.0f - x) * (1.0f - x) * (1.0f - x));
    }
    for (const auto& [storm, cn] : {std::pair{middleBurst, 75.0f}, std::pair{middleBurst, 98.0f},
                                    std::pair{earlyBurst, 60.0f}, std::pair{earlyBurst, 100.0f}}) {
        rainTable(storm, 0.25f);
        const std::vector<float> together = runoff(cn, 3.0f);
        std::vector<float> longer = storm;
        longer.resize(300, storm.back());
        rainTable(longer, 0.25f);
        const std::vector<float> oneByOne = runoff(cn, 3.0f);
        ASSERT_EQ(together.size(), 110u);
        ASSERT_EQ(oneByOne.size(), 160u);
        EXPECT_GT(*std::max_element(together.begin(), together.end()), 10.0f) << "CN " << cn;
        for (size_t i = 0; i < together.size(); ++i)
            ASSERT_EQ(together[i], oneByOne[i]) << "CN " << cn << ", ordinate " << i + 1;
    }
}

}  // namespace
}  // namespace floodrun
