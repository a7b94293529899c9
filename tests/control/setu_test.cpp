// Tests of the operation step of a COMPUT: the decoding of the output options, the place given to
// the output location, the preparations per operation, the reach sequence flags and the report.
#include <gtest/gtest.h>

#include <algorithm>

#include "executive_fixture.h"
#include "floodrun/control/setu.h"
#include "floodrun/deck/run_ended_early.h"
#include "tests/support/floodrun_harness.h"

namespace floodrun::exectest {
namespace {

class Setu : public ExecutiveTest {
protected:
    Setu() {
        job->lastExecutive.rainTable = 2;
        job->lastExecutive.antecedentMoisture = 2;
        job->storm.rainDepth = 5.0f;
        job->storm.rainDuration = 24.0f;
    }
    // Puts `r` at list index 1, copies it into the current operation as the walk does, and runs it.
    void perform(const StandardControlRecord& r) {
        job->list.records[1] = r;
        job->list.recordCount = 1;
        job->operation = r;
        print->lines.clear();
        setu(printer(), run, *job, 1);
    }
    // Location `l` holds a small hydrograph at 0.5 hours.
    void hydrograph(int32_t l, std::initializer_list<float> ordinates, float start = 0.0f) {
        HydrographLocation& h = job->hydrographs.locations[l];
        h = HydrographLocation{};
        harness::putHydrograph(h, ordinates, start, 0.5f, 0.0f, 1.0f);
    }
    // A cross-section table of three points.
    void section(int32_t n, float base) {
        CrossSection& s = job->sections[n];
        s.pointCount = 3;
        s.drainageArea = 1.0f;
        for (int32_t k = 1; k <= 3; ++k) {
            s.elevation[k] = base + static_cast<float>(k);
            s.discharge[k] = 100.0f * static_cast<float>(k - 1);
            s.endArea[k] = 50.0f * static_cast<float>(k - 1);
        }
    }
};

StandardControlRecord record(Operation operation, int32_t section, int32_t structure, int32_t l1, int32_t l2,
                             int32_t l3, std::string_view options = "000000") {
    StandardControlRecord r;
    r.operation = operation;
    r.crossSection = section;
    r.structure = structure;
    r.location1 = l1;
    r.location2 = l2;
    r.location3 = l3;
    r.output = harness::outputOptions(options);
    return r;
}

TEST_F(Setu, TheOutputLocationTakesThePlaceOfTheRecord) {
    hydrograph(1, {1.0f, 2.0f, 3.0f});
    perform(record(Operation::Savmov, 12, 4, 1, 0, 6));
    EXPECT_EQ(job->hydrographs.locations[6].crossSectionId, 12);
    EXPECT_EQ(job->hydrographs.locations[6].structureId, 4);
}

TEST_F(Setu, SavmovMovesAndIsNeverReported) {
    hydrograph(1, {1.0f, 20.0f, 3.0f});
    perform(record(Operation::Savmov, 3, 0, 1, 0, 5, "111111"));
    EXPECT_EQ(job->hydrographs.locations[5].pointCount, 3);
    EXPECT_EQ(job->hydrographs.locations[5].ordinates[2], 20.0f);
    EXPECT_EQ(job->hydrographs.locations[1].pointCount, 0);
    EXPECT_TRUE(print->lines.empty());
}

// With output options 0 the operation runs and nothing is printed for it; with PEAK it is reported.
TEST_F(Setu, AddhydIsReportedOnlyWithOutputOptions) {
    for (std::string_view options : {"000000", "100000"}) {
        SCOPED_TRACE(options);
        hydrograph(1, {0.0f, 10.0f, 30.0f, 10.0f, 0.0f});
        hydrograph(2, {0.0f, 5.0f, 20.0f, 5.0f, 0.0f});
        perform(record(Operation::Addhyd, 7, 0, 1, 2, 3, options));
        EXPECT_EQ(job->status.jobErrorFlag, 0);
        EXPECT_EQ(job->hydrographs.locations[3].ordinates[3], 50.0f);
        EXPECT_EQ(print->lines.empty(), options == "000000");
        EXPECT_EQ(job->operation.output.has(OutputOption::Peak), options == "100000");
    }
}

TEST_F(Setu, ACrossSectionAboveTheLimitEndsTheRun) {
    hydrograph(1, {1.0f, 2.0f, 3.0f});
    EXPECT_THROW(perform(record(Operation::Savmov, 201, 0, 1, 0, 2)), RunEndedEarly);
    const std::vector<std::string> b = body();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[1], "          CROSS-SECTION NUMBER  201 EXCEEDS LIMIT OF 200  CALLING EXIT.");
    // Nothing has been moved.
    EXPECT_EQ(job->hydrographs.locations[1].pointCount, 3);
}

TEST_F(Setu, ResvorWithoutAStructureTablePassesTheInflowOn) {
    hydrograph(1, {0.0f, 40.0f, 10.0f}, 1.5f);
    job->hydrographs.locations[1].baseflow = 2.0f;
    perform(record(Operation::Resvor, 0, 9, 1, 0, 4));
    const HydrographLocation& h = job->hydrographs.locations[4];
    EXPECT_EQ(h.pointCount, 3);
    EXPECT_EQ(h.ordinates[2], 40.0f);
    EXPECT_EQ(h.startTime, 1.5f);
    EXPECT_EQ(h.baseflow, 2.0f);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
}

TEST_F(Setu, ReachOfAnEmptyInputOnARatedSectionIsACopyAndEndsTheReachSequence) {
    section(8, 100.0f);
    job->reach.lastWasReach = 1;
    hydrograph(1, {});
    job->hydrographs.locations[1].timeIncrement = 0.0f;
    hydrograph(2, {9.0f, 9.0f});
    perform(record(Operation::Reach, 8, 0, 1, 0, 2));
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_EQ(job->hydrographs.locations[2].pointCount, 0);
    EXPECT_EQ(job->hydrographs.locations[2].timeIncrement, 0.0f);
    EXPECT_EQ(job->reach.lastWasReach, 0);
}

// REACH sets the reach sequence; a RUNOFF right after it is the local inflow; any other operation
// ends the sequence.
TEST_F(Setu, TheReachSequenceFlags) {
    hydrograph(1, {0.0f, 100.0f, 300.0f, 200.0f, 100.0f, 50.0f, 0.0f});
    StandardControlRecord reach = record(Operation::Reach, 8, 0, 1, 0, 2);
    reach.dataField1 = 2000.0f;
    reach.dataField2 = 1.5f;  // X and M given
    reach.dataField3 = 1.2f;
    perform(reach);
    ASSERT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_EQ(job->reach.lastWasReach, 1);
    EXPECT_EQ(job->reach.lastReachSection, 8);

    StandardControlRecord runoff = record(Operation::Runoff, 9, 0, 0, 0, 3);
    runoff.dataField1 = 1.0f;
    runoff.dataField2 = 75.0f;
    runoff.dataField3 = 1.0f;
    job->storm.startTime = 0.0f;
    perform(runoff);
    ASSERT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_GT(job->hydrographs.locations[3].pointCount, 0);
    EXPECT_EQ(job->hydrographs.locations[3].drainageArea, 1.0f);
    EXPECT_EQ(job->reach.runoffAfterReach, 1);
    EXPECT_EQ(job->reach.lastWasReach, 1);  // RUNOFF leaves it

    perform(record(Operation::Savmov, 9, 0, 3, 0, 4));
    EXPECT_EQ(job->reach.lastWasReach, 0);
    perform(runoff);
    EXPECT_EQ(job->reach.runoffAfterReach, 0);
}

// A record with both numbers is reported on the cross section's rating.
TEST_F(Setu, TheReportUsesTheCrossSectionRatingWhenBothAreGiven) {
    section(5, 100.0f);
    Structure& s = job->structures[6];
    s.pointCount = 2;
    s.elevation[1] = 50.0f;
    s.elevation[2] = 60.0f;
    hydrograph(1, {0.0f, 10.0f, 30.0f, 10.0f, 0.0f});
    hydrograph(2, {0.0f, 10.0f, 30.0f, 10.0f, 0.0f});
    perform(record(Operation::Addhyd, 5, 6, 1, 2, 3, "100000"));
    EXPECT_EQ(job->ratingWork[WORK_ELEVATION + 1], 101.0f);
    EXPECT_EQ(job->ratingWork[WORK_DISCHARGE + 3], 200.0f);
    // Structure only: its rating.
    perform(record(Operation::Addhyd, 0, 6, 1, 2, 3, "100000"));
    EXPECT_EQ(job->ratingWork[WORK_ELEVATION + 1], 50.0f);
}

// DIVERT: output 1 keeps the record's place, output 2 takes the diverted-flow section; both are
// reported, the diverted one on that section's rating.
TEST_F(Setu, DivertReportsBothOutputs) {
    hydrograph(1, {0.0f, 10.0f, 40.0f, 20.0f, 0.0f});
    StandardControlRecord r = record(Operation::Divert, 9, 0, 1, 2, 3, "100000");
    r.dataField1 = 15.0f;  // the channel keeps 15 cfs
    r.dataField2 = 1.5f;   // outside 0-1: passed as 0
    r.dataField3 = 13.6f;  // the diverted-flow section, rounded
    section(14, 300.0f);
    perform(r);
    ASSERT_EQ(job->status.jobErrorFlag, 0);
    const HydrographLocation& one = job->hydrographs.locations[2];
    const HydrographLocation& two = job->hydrographs.locations[3];
    EXPECT_EQ(one.crossSectionId, 9);
    EXPECT_EQ(two.crossSectionId, 14);
    EXPECT_EQ(two.structureId, 0);
    EXPECT_EQ(one.ordinates[3], 15.0f);
    EXPECT_EQ(two.ordinates[3], 25.0f);
    EXPECT_EQ(one.drainageArea, 0.0f);
    // Two peak tables, the last on section 14's rating.
    EXPECT_EQ(std::count_if(print->lines.begin(), print->lines.end(),
                            [](const std::string& l) { return l.find("PEAK TIME(HRS)") != std::string::npos; }),
              2);
    EXPECT_EQ(job->ratingWork[WORK_ELEVATION + 1], 301.0f);
}

}  // namespace
}  // namespace floodrun::exectest
