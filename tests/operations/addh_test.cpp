// Tests of ADDHYD: the sum on a common axis, a later start by a fraction of an increment, exchanged
// inputs, an output named as an input, truncation, and the completion of the reach summary record.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "floodrun/operations/addh.h"
#include "tests/support/columns.h"
#include "tests/support/floodrun_harness.h"

namespace floodrun {
namespace {

// The expected print lines are given by the positions of their layouts.
constexpr auto line = &harness::renderedLine;

// Fixture for a job standing at an ADDHYD record for cross section 7. A test fills the input
// locations with hydrograph(), names the result with output(), calls addh() directly, then reads
// ordinates and printed lines back out of the job.
class Addh : public harness::RunTest {
protected:
    // The printer of the job in hand (made again for it, as a test may start a fresh job).
    Printer& printer() { return printer_.emplace(run, job->status); }
    // A reference returned by printer() ends with the next call, because emplace destroys the
    // Printer held here before building another.
    std::optional<Printer> printer_;

protected:
    Addh() {
        printToString();
        job->status.pageNumber = 1;
        job->operation.operation = Operation::Addhyd;
        // Must agree with the id output() gives; the warnings expected below print it as well.
        job->operation.crossSection = 7;
    }

    HydrographLocation& at(int32_t l) { return job->hydrographs.locations[l]; }
    void hydrograph(int32_t l, const std::vector<float>& q, float t0, float dt, float baseflow, float area = 0.0f) {
        harness::putHydrograph(at(l), q, t0, dt, baseflow, area);
    }
    // The record's output location, named as COMPUT execution names it.
    void output(int32_t l) {
        at(l).crossSectionId = 7;
        at(l).structureId = 0;
    }
    // Ordinates 1..n, n the point count unless given.
    std::vector<float> ordinates(int32_t l, int32_t n = -1) {
        // An explicit n reads that many ordinates whatever the point count says; the resampling
        // test uses it to see an input continued with its baseflow.
        return harness::ordinatesOf(at(l), n < 0 ? at(l).pointCount : n);
    }
    std::vector<std::string> printed() { return printedLines(); }
};

// Location 2 runs out after two points, so ordinates 3 to 5 add its baseflow: 3 + 2 = 5, 4 + 2 =
// 6, 5 + 2 = 7. Adding nothing there would make the total drop where the shorter hydrograph ends.
TEST_F(Addh, EqualAxesAddOrdinateByOrdinateAndTheShorterGoesOnWithItsBaseflow) {
    hydrograph(1, {1, 2, 3, 4, 5}, 0.0f, 0.5f, 0.5f, 1.0f);
    hydrograph(2, {10, 10}, 0.0f, 0.5f, 2.0f, 2.5f);
    output(3);
    int32_t i1 = 1, i2 = 2;
    addh(printer(), *job, run.temp1, i1, i2, 3, 0.5f);
    EXPECT_EQ(ordinates(3), (std::vector<float>{11, 12, 5, 6, 7}));
    EXPECT_EQ(at(3).baseflow, 2.5f);
    EXPECT_EQ(at(3).drainageArea, 3.5f);
    EXPECT_EQ(at(3).timeIncrement, 0.5f);
    EXPECT_EQ(at(3).startTime, 0.0f);
    EXPECT_EQ(at(3).ordinates[6], 0.0f);
    EXPECT_TRUE(printed().empty());
}

TEST_F(Addh, LaterStartByTwoAndAHalfIncrementsIsResampledOntoTheFirstAxis) {
    hydrograph(1, std::vector<float>(10, 10.0f), 0.0f, 1.0f, 1.0f);
    hydrograph(2, {2, 4, 6, 4, 2}, 2.5f, 1.0f, 2.0f);
    output(3);
    int32_t i1 = 1, i2 = 2;
    addh(printer(), *job, run.temp1, i1, i2, 3, 1.0f);
    // Location 2 on the axis 0, 1, 2, ...: its baseflow at 0, 1 and 2, then 3, 5, 5, 3 from 3 hours
    // on, then its baseflow again up to the length of location 1.
    EXPECT_EQ(ordinates(2, 10), (std::vector<float>{2, 2, 2, 3, 5, 5, 3, 2, 2, 2}));
    // Resampling rewrites the input in place: its start moves from 2.5 to the next axis point.
    EXPECT_EQ(at(2).startTime, 3.0f);
    EXPECT_EQ(ordinates(3), (std::vector<float>{12, 12, 12, 13, 15, 15, 13, 12, 12, 12}));
    EXPECT_EQ(at(3).startTime, 0.0f);
    EXPECT_EQ(at(3).baseflow, 3.0f);
}

TEST_F(Addh, InputsNamedLaterFirstGiveTheSameSum) {
    hydrograph(1, {1, 5, 9, 5, 1, 1}, 0.0f, 1.0f, 1.0f);
    hydrograph(2, {3, 6, 3}, 2.0f, 1.0f, 0.0f);
    // Second copies of both inputs, because addh() can rewrite the locations it is given and the
    // second call must start from the same data.
    hydrograph(4, {1, 5, 9, 5, 1, 1}, 0.0f, 1.0f, 1.0f);
    hydrograph(5, {3, 6, 3}, 2.0f, 1.0f, 0.0f);
    output(3);
    output(6);
    int32_t a1 = 1, a2 = 2;
    addh(printer(), *job, run.temp1, a1, a2, 3, 1.0f);
    int32_t b1 = 5, b2 = 4;  // the later one first
    addh(printer(), *job, run.temp1, b1, b2, 6, 1.0f);
    EXPECT_EQ(b1, 4);  // exchanged: the earlier one first
    EXPECT_EQ(b2, 5);
    // Starting two hours late, location 2 first adds its baseflow of 0 twice, then gives 9 + 3, 5
    // + 6 and 1 + 3, then adds 0 again.
    EXPECT_EQ(ordinates(3), (std::vector<float>{1, 5, 12, 11, 4, 1}));
    EXPECT_EQ(ordinates(6), ordinates(3));
}

// Location 3 is named first, yet the message says 4 OR 3: the exchange is made before the empty
// input is reported, so the printed order can differ from the order of the call.
TEST_F(Addh, EmptyInputWarningNamesTheLocationsInTheExchangedOrder) {
    hydrograph(3, {4, 8, 4}, 2.0f, 1.0f, 0.0f);
    output(5);  // location 4 is empty
    int32_t i1 = 3, i2 = 4;
    addh(printer(), *job, run.temp1, i1, i2, 5, 1.0f);
    const std::vector<std::string> lines = printed();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], line({{2, "***WARNING - "},
                              {17, "XSECTION   7"},
                              {29, " NO HYDROGRAPH IN INPUT LOCATION 4 OR 3 IN ADDHYD OPERATION***"}}));
    EXPECT_EQ(job->status.linesOnPage, 0);  // written without asking page control
}

// The sum starts from zeros, so the 10s of location 1 are gone and the result is location 2 alone.
// Baseflow (1 + 0.5) and drainage area (2 + 3) still come from both inputs.
TEST_F(Addh, OutputNamedAsAnInputAddsTheOtherToZeros) {
    hydrograph(1, {10, 10, 10, 10, 10}, 0.0f, 1.0f, 1.0f, 2.0f);
    hydrograph(2, {5, 6, 7, 6, 5}, 0.0f, 1.0f, 0.5f, 3.0f);
    output(1);
    int32_t i1 = 1, i2 = 2;
    addh(printer(), *job, run.temp1, i1, i2, 1, 1.0f);
    EXPECT_EQ(ordinates(1), (std::vector<float>{5, 6, 7, 6, 5}));
    EXPECT_EQ(at(1).baseflow, 1.5f);
    EXPECT_EQ(at(1).drainageArea, 5.0f);
}

// A start at 250 hours puts the first ordinate of location 2 on ordinate 251. Ordinate 250 still
// gets its baseflow, 1 + 0.5, and 251 gets 1 + 2. Only 50 of its 100 ordinates fit up to 300; the
// rest are dropped, which the warning reports.
TEST_F(Addh, ALaterHydrographPastThreeHundredOrdinatesIsTruncatedWithAWarning) {
    hydrograph(1, std::vector<float>(MAX_POINTS, 1.0f), 0.0f, 1.0f, 0.0f);
    hydrograph(2, std::vector<float>(100, 2.0f), 250.0f, 1.0f, 0.5f);
    output(3);
    int32_t i1 = 1, i2 = 2;
    addh(printer(), *job, run.temp1, i1, i2, 3, 1.0f);
    EXPECT_EQ(at(3).pointCount, MAX_POINTS);
    EXPECT_EQ(at(3).ordinates[250], 1.5f);
    EXPECT_EQ(at(3).ordinates[251], 3.0f);
    EXPECT_EQ(at(3).ordinates[MAX_POINTS], 3.0f);
    const std::vector<std::string> lines = printed();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], line({{2, "*** WARNING - "},
                              {17, "XSECTION   7"},
                              {29, " RUNOFF VOLUME TRUNCATED WHEN ADDING HYDROGRAPHS STORED IN LOCATIONS 1 AND 2"}}));
    // The blank line and the warning are both counted, unlike the lines of the empty-input
    // warning.
    EXPECT_EQ(job->status.linesOnPage, 2);
}

TEST_F(Addh, AHydrographStartingThreeHundredIncrementsLaterGivesOnlyItsBaseflow) {
    hydrograph(1, std::vector<float>(MAX_POINTS, 1.0f), 0.0f, 1.0f, 0.0f);
    hydrograph(2, {9, 9, 9}, 300.0f, 1.0f, 0.5f);
    output(3);
    int32_t i1 = 1, i2 = 2;
    addh(printer(), *job, run.temp1, i1, i2, 3, 1.0f);
    EXPECT_EQ(at(3).pointCount, MAX_POINTS);
    for (int32_t j : {1, 150, MAX_POINTS}) EXPECT_EQ(at(3).ordinates[j], 1.5f) << j;
}

// The flag is set and the record's section equals lastReachSection, so the last record on temp1 is
// completed. The sum is 2, 5, 10, 5, which puts the combined peak of 10 at ordinate 3.
TEST_F(Addh, LocalInflowAtTheRoutedSectionCompletesTheLastReachSummary) {
    ReachSummaryRecord earlier, routed;
    earlier.crossSection = 4;
    routed.crossSection = 7;
    routed.outflowPeak = 8.0f;
    run.temp1.write(earlier);
    run.temp1.write(routed);
    job->reach.runoffAfterReach = 1;
    job->reach.lastReachSection = 7;
    hydrograph(1, {1, 4, 9, 4}, 1.0f, 0.5f, 0.0f);
    hydrograph(2, {1, 1, 1, 1}, 1.0f, 0.5f, 0.0f);
    output(3);
    int32_t i1 = 1, i2 = 2;
    addh(printer(), *job, run.temp1, i1, i2, 3, 0.5f);

    // The completion uses up the flag; at another section it stays set, as the next test shows.
    EXPECT_EQ(job->reach.runoffAfterReach, 0);
    EXPECT_EQ(run.temp1.size(), 2);
    EXPECT_EQ(run.temp1.position(), 2);  // a following REACH appends after it
    run.temp1.rewind();
    ReachSummaryRecord r;
    ASSERT_TRUE(run.temp1.readNext(r));
    EXPECT_EQ(r.combinedPeak, 0.0f);
    ASSERT_TRUE(run.temp1.readNext(r));
    EXPECT_EQ(r.crossSection, 7);
    // The other fields of the record survive the completion.
    EXPECT_EQ(r.outflowPeak, 8.0f);
    EXPECT_EQ(r.combinedPeak, 10.0f);
    EXPECT_EQ(r.combinedPeakTime, 2.0f);  // ordinate 3: 2 x 0.5 + 1
}

// The last routed section is 6 but the fixture's ADDHYD stands at 7, so the hydrographs are added
// without completing a record.
TEST_F(Addh, AnAddhydAtAnotherSectionLeavesTheReachSummaryAlone) {
    ReachSummaryRecord routed;
    routed.crossSection = 6;
    run.temp1.write(routed);
    job->reach.runoffAfterReach = 1;
    job->reach.lastReachSection = 6;
    hydrograph(1, {1, 4, 9, 4}, 1.0f, 0.5f, 0.0f);
    hydrograph(2, {1, 1, 1, 1}, 1.0f, 0.5f, 0.0f);
    output(3);
    int32_t i1 = 1, i2 = 2;
    addh(printer(), *job, run.temp1, i1, i2, 3, 0.5f);
    EXPECT_EQ(job->reach.runoffAfterReach, 1);
    run.temp1.rewind();
    ReachSummaryRecord r;
    ASSERT_TRUE(run.temp1.readNext(r));
    EXPECT_EQ(r.combinedPeak, 0.0f);
}

}  // namespace
}  // namespace floodrun
