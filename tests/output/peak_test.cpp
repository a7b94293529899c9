// Tests of the peak determination: confirmed and superseded peaks, parabolic refinement, flat peaks,
// the time-increment and no-peak warnings, the largest ordinate, the peak table and the main peak.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "floodrun/output/peak.h"
#include "tests/support/columns.h"
#include "tests/support/floodrun_harness.h"

namespace floodrun {
namespace {

// The expected print lines are given by the positions of their layouts.
constexpr auto line = &harness::renderedLine;

class PeakTest : public harness::RunTest {
protected:
    // The printer of the job in hand (made again for it, as a test may start a fresh job).
    Printer& printer() { return printer_.emplace(run, job->status); }
    std::optional<Printer> printer_;

protected:
    PeakTest() {
        printToString();
        job->operation.operation = Operation::Resvor;
        job->operation.crossSection = 12;
        job->operation.output.set(OutputOption::Peak);
    }

    MainPeak find(const std::vector<float>& q, float baseflow = 0.0f, int32_t ratingPoints = 0, float t0 = 0.0f,
                  float dt = 1.0f) {
        for (size_t i = 0; i < q.size(); ++i) job->ratingWork[static_cast<int32_t>(i) + 1] = q[i];
        return peak(printer(), *job, static_cast<int32_t>(q.size()), ratingPoints, t0, dt, baseflow, job->ratingWork);
    }
    void rating(const std::vector<float>& e, const std::vector<float>& q) { harness::putRating(*job, e, q); }
    std::vector<std::string> printed() { return printedLines(); }
    // The rows of the peak table (after its heading), as rendered.
    std::vector<std::string> tableRows() {
        std::vector<std::string> lines = printed();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find("PEAK TIME(HRS)") != std::string::npos)
                return {lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, lines.end()};
        return {};
    }
};

struct PeakCase {
    const char* name;
    std::vector<float> q;
    float baseflow;
    float rate, time;
    PeakKind kind;
    int32_t entries;        // rows of the peak table
    bool incrementWarning;  // and the hydrograph is then printed (HYD set)
    bool noPeakWarning;
};

class PeakExamples : public PeakTest, public ::testing::WithParamInterface<PeakCase> {};

TEST_P(PeakExamples, MainPeakTableAndWarnings) {
    const PeakCase& c = GetParam();
    const MainPeak m = find(c.q, c.baseflow);
    EXPECT_NEAR(m.rate, c.rate, 0.005f);
    EXPECT_NEAR(m.time, c.time, 0.005f);
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_EQ(job->operation.output.has(OutputOption::Hyd), c.incrementWarning);
    std::vector<std::string> rows = tableRows();
    EXPECT_EQ(static_cast<int32_t>(rows.size()), c.entries);
    const std::string all = [&] {
        std::string s;
        for (const auto& l : printed()) s += l + "\n";
        return s;
    }();
    EXPECT_EQ(all.find("MAIN TIME INCREMENT MAY BE TOO LARGE") != std::string::npos, c.incrementWarning);
    EXPECT_EQ(all.find("NO PEAK FOUND") != std::string::npos, c.noPeakWarning);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PeakExamples,
    ::testing::Values(
        PeakCase{"Symmetric", {0, 10, 20, 10, 0}, 0, 20.0f, 2.0f, PeakKind::Ordinary, 1, false, false},
        PeakCase{"Refined", {0, 10, 30, 20, 0}, 0, 30.4167f, 2.1667f, PeakKind::Ordinary, 1, false, false},
        PeakCase{"WithinFivePercent", {0, 60, 100, 95, 0}, 0, 103.40f, 2.39f, PeakKind::Ordinary, 1, false, false},
        PeakCase{"TooCoarse", {0, 20, 100, 90, 0}, 0, 106.81f, 2.39f, PeakKind::Ordinary, 1, true, false},
        PeakCase{"RisingToTheEnd", {0, 1, 2, 3, 4}, 0, 4.0f, 4.0f, PeakKind::LargestOrdinate, 1, false, true},
        PeakCase{"FlatTop", {0, 100, 100, 100, 50}, 0, 100.0f, 1.0f, PeakKind::FlatTop, 1, false, false},
        PeakCase{"AllBaseflow", {10, 10, 10}, 10, 10.0f, 0.0f, PeakKind::LargestOrdinate, 1, false, false},
        // The bump to 10 is superseded by the rise to 9.6; the largest ordinate is added after it.
        PeakCase{"SupersededBump", {0, 10, 9.5f, 9.6f, 9.0f, 2}, 0, 10.0f, 1.0f, PeakKind::Ordinary, 2, false, false},
        // The refined 10.30 exceeds the largest ordinate, so nothing is added; it is also more than
        // 5 % above its own ordinate 9.8 and warns.
        PeakCase{
            "RefinedAboveLargest", {0, 10, 9.5f, 9.8f, 5}, 0, 10.2963f, 2.5588f, PeakKind::Ordinary, 1, true, false},
        // A peak confirmed at ordinate n - 1 is refined, not taken as flat.
        PeakCase{"PeakAtNextToLast", {0, 5, 10, 0}, 0, 10.2083f, 1.8333f, PeakKind::Ordinary, 1, false, false}),
    [](const ::testing::TestParamInfo<PeakCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(PeakTest, SupersededBumpTableListsBothEntriesInOrder) {
    find({0, 10, 9.5f, 9.6f, 9.0f, 2});
    EXPECT_EQ(tableRows(),
              (std::vector<std::string>{line({{11, "      2.64"}, {41, "        9.64"}, {76, "(NULL)"}}),
                                        line({{11, "      1.00"}, {41, "       10.00"}, {76, "(NULL)"}})}));
}

TEST_F(PeakTest, RefinementScalesWithTheTimeIncrementAndStart) {
    // The parabola of the 0, 10, 30, 20, 0 example on a half-hour axis from 1 hour: the vertex lies
    // 7/12 hour after ordinate 2, its height is the same 30.42.
    const MainPeak m = find({0, 10, 30, 20, 0}, 0.0f, 0, 1.0f, 0.5f);
    EXPECT_NEAR(m.rate, 30.4167f, 0.0005f);
    EXPECT_NEAR(m.time, 2.0833f, 0.0005f);
}

TEST_F(PeakTest, TimeIncrementWarningNamesThePlaceAndPercent) {
    find({0, 20, 100, 90, 0});
    const std::vector<std::string> lines = printed();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "*** WARNING-MAIN TIME INCREMENT MAY BE TOO LARGE.");
    EXPECT_EQ(lines[2], line({{10, " COMPUTED PEAK(    106.81) AT "},
                              {40, "XSECTION  12"},
                              {53, "EXCEEDS MAX. ADJACENT HYDROGRAPH COORDINATE BY   6 %."}}));
}

TEST_F(PeakTest, NoPeakWarningWithTheLastRise) {
    const MainPeak m = find({0, 1, 2, 3, 4.5f}, 0.0f, 0, 1.0f, 0.5f);
    EXPECT_EQ(m.time, 3.0f);
    const std::vector<std::string> lines = printed();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "*** WARNING-NO PEAK FOUND, MAXIMUM DISCHARGE =        4.50 CFS.");
}

TEST_F(PeakTest, FlatPeakIsMarked) {
    find({0, 100, 100, 100, 50}, 0.0f, 0, 2.0f);
    EXPECT_EQ(tableRows(), (std::vector<std::string>{line({{11, "      3.00"},
                                                           {41, "      100.00"},
                                                           {53, "*"},
                                                           {76, "(NULL) "},
                                                           {86, "* FIRST POINT OF FLAT PEAK"}})}));
}

TEST_F(PeakTest, TwelvePeaksKeepTheTenLargestAndTheLargestOrdinateMakesEleven) {
    // Twelve bumps of heights 10, 3, 11, 12, 2, 13..19, then a rise to 25 at the last ordinate.
    const std::vector<float> heights = {10, 3, 11, 12, 2, 13, 14, 15, 16, 17, 18, 19};
    std::vector<float> q = {0};
    for (float h : heights) {
        q.push_back(h);
        q.push_back(0);
    }
    q.push_back(25);
    const MainPeak m = find(q);
    EXPECT_EQ(m.rate, 25.0f);
    EXPECT_EQ(m.time, static_cast<float>(q.size() - 1));
    const std::vector<std::string> rows = tableRows();
    ASSERT_EQ(rows.size(), 11u);
    const std::vector<std::string> expected = {"10.00", "11.00", "12.00", "13.00", "14.00", "15.00",
                                               "16.00", "17.00", "18.00", "19.00", "25.00"};
    for (size_t k = 0; k < rows.size(); ++k)
        EXPECT_EQ(rows[k].substr(39, 12), std::string(12 - expected[k].size(), ' ') + expected[k]) << k;
}

TEST_F(PeakTest, ElevationsFromTheRatingOrANote) {
    rating({100, 102, 106}, {0, 20, 60});
    // RESVOR with a rating: elevation of 20 is 102, of 40 is 104 (interpolated).
    const MainPeak m = find({0, 20, 40, 20, 0}, 0.0f, 3);
    EXPECT_EQ(m.elevation, 104.0f);
    EXPECT_EQ(tableRows(),
              (std::vector<std::string>{line({{11, "      2.00"}, {41, "       40.00"}, {72, "    104.00"}})}));
}

TEST_F(PeakTest, RunoffNeverShowsElevationsAndDivertShowsItsNote) {
    rating({100, 102, 106}, {0, 20, 60});
    job->operation.operation = Operation::Runoff;
    const MainPeak m = find({0, 20, 40, 20, 0}, 0.0f, 3);
    EXPECT_EQ(m.elevation, 0.0f);
    EXPECT_EQ(tableRows()[0].substr(74), "(RUNOFF)");
}

TEST_F(PeakTest, DivertWithOnePointRatingShowsItsNote) {
    job->operation.operation = Operation::Divert;
    find({0, 20, 40, 20, 0}, 0.0f, 1);
    EXPECT_EQ(tableRows()[0].substr(74), "(DIVERT)");
}

TEST_F(PeakTest, FewerThanThreeOrdinatesGiveZerosAndNoPrint) {
    const MainPeak m = find({5, 50});
    EXPECT_EQ(m.rate, 0.0f);
    EXPECT_EQ(m.kind, PeakKind::Ordinary);
    EXPECT_TRUE(printed().empty());
}

TEST_F(PeakTest, WithoutPeakOptionNothingIsPrintedButTheMainPeakIsFound) {
    job->operation.output.clear(OutputOption::Peak);
    const MainPeak m = find({0, 10, 30, 20, 0});
    EXPECT_NEAR(m.rate, 30.4167f, 0.0005f);
    EXPECT_TRUE(printed().empty());
}

TEST_F(PeakTest, EqualLargestEntriesTheLastWins) {
    const MainPeak m = find({0, 20, 0, 20, 0}, 0.0f, 0, 0.0f, 1.0f);
    EXPECT_EQ(m.rate, 20.0f);
    EXPECT_EQ(m.time, 3.0f);
}

// Elevations on ratings with flat intervals: dead storage below a spillway crest (two points at
// 0 cfs) and a flat top. Inside the table a flat interval gives the elevation of the point found
// (the crest); beyond either end a flat interval gives that end point; never NaN or infinity.
struct FlatRatingCase {
    const char* name;
    std::vector<float> e, q;
    float discharge;
    float elevation;
};

class FlatRatings : public PeakTest, public ::testing::WithParamInterface<FlatRatingCase> {};

TEST_P(FlatRatings, ElevationIsFiniteAndTakenFromThePointsAround) {
    const FlatRatingCase& c = GetParam();
    rating(c.e, c.q);
    const int32_t points = static_cast<int32_t>(c.e.size());
    const float inFloat = ratingElevation(job->ratingWork, points, c.discharge);
    const double inDouble = ratingElevation(job->ratingWork, points, static_cast<double>(c.discharge));
    EXPECT_NEAR(inFloat, c.elevation, 0.0005f);
    EXPECT_NEAR(inDouble, static_cast<double>(c.elevation), 0.0005);
}

const std::vector<float> DEAD_E = {200, 205, 206, 208, 210};
const std::vector<float> DEAD_Q = {0, 0, 30, 150, 400};
const std::vector<float> TOP_E = {100, 102, 104, 106};
const std::vector<float> TOP_Q = {0, 50, 200, 200};

INSTANTIATE_TEST_SUITE_P(
    Cases, FlatRatings,
    ::testing::Values(FlatRatingCase{"NoFlowIsTheCrest", DEAD_E, DEAD_Q, 0.0f, 205.0f},
                      FlatRatingCase{"NegativeFlowIsTheBottom", DEAD_E, DEAD_Q, -3.0f, 200.0f},
                      FlatRatingCase{"AboveTheCrestInterpolates", DEAD_E, DEAD_Q, 15.0f, 205.5f},
                      FlatRatingCase{"AboveAFlatTopIsTheTop", TOP_E, TOP_Q, 500.0f, 106.0f},
                      FlatRatingCase{"OnAFlatTopIsTheFirstPointReached", TOP_E, TOP_Q, 200.0f, 104.0f},
                      FlatRatingCase{"BelowASlopedStartExtrapolates", TOP_E, TOP_Q, -25.0f, 99.0f},
                      FlatRatingCase{"AboveASlopedTopExtrapolates", DEAD_E, DEAD_Q, 650.0f, 212.0f},
                      FlatRatingCase{"FarBeyondTheTopIsTheTop", TOP_E, {0, 1e-30f, 1e-29f, 2e-29f}, 3e38f, 106.0f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PeakTest, PeakOfDeadStorageOutflowAtTheCrestHasTheCrestElevation) {
    rating(DEAD_E, DEAD_Q);
    const MainPeak m = find({0, 0, 0, 0, 0, 0}, 0.0f, 5);
    EXPECT_EQ(m.elevation, 205.0f);
    for (const std::string& row : tableRows()) EXPECT_EQ(row.find("NaN"), std::string::npos) << row;
}

// Before any INCREM record the main time increment is 0: a hydrograph computed then has no parabola
// through its ordinates, and its peak stays at the ordinate instead of becoming NaN.
TEST_F(PeakTest, WithoutATimeIncrementThePeakStaysAtItsOrdinate) {
    const MainPeak m = find({0, 10, 30, 20, 0}, 0.0f, 0, 1.5f, 0.0f);
    EXPECT_EQ(m.rate, 30.0f);
    EXPECT_EQ(m.time, 1.5f);
    const std::vector<std::string> rows = tableRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].find("NaN"), std::string::npos) << rows[0];
}

}  // namespace
}  // namespace floodrun
