// Tests of DIVERT: the split by a discharge and by the two ratings at a common level, the rating and
// baseflow messages, the division of baseflow and drainage area, and the refused records.
#include "floodrun/operations/dive.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "floodrun/operations/dive_prepare.h"
#include "floodrun/operations/dive_ratings.h"
#include "tests/support/floodrun_harness.h"

namespace floodrun {
namespace {

// Fixture that builds a DIVERT record and its tables in a job, then runs preparation and split in
// that order. A test sets the ratings and the inflow at location 1, calls record() and divert(),
// and reads the channel's share from location 2 and the diverted share from location 3.
class DiveTest : public harness::RunTest {
protected:
    // The printer of the job in hand (made again for it, as a test may start a fresh job).
    Printer& printer() { return printer_.emplace(run, job->status); }
    std::optional<Printer> printer_;

protected:
    DiveTest() { fresh(); }
    // A new job and an empty print file.
    void fresh() {
        // Destroys the job before it, so references taken from hydrograph() or out of the job's
        // tables must not be used past this call.
        job = std::make_unique<Job>();
        job->operation.operation = Operation::Divert;
        printToString();
    }
    std::string printed() { return printedText(); }
    HydrographLocation& hydrograph(int32_t l, std::initializer_list<float> q, float baseflow = 0.0f,
                                   float area = 0.0f) {
        // Start at 2 hours and increment of 0.5 are fixed here; the split by discharge expects
        // both to be passed on to the outputs.
        return harness::putHydrograph(job->hydrographs.locations[l], q, 2.0f, 0.5f, baseflow, area);
    }
    void section(int32_t n, std::initializer_list<float> e, std::initializer_list<float> q) {
        CrossSection& t = job->sections[n];
        // The count comes from the elevations alone, so a caller must give as many discharges.
        t.pointCount = harness::putValues(t.elevation, e);
        harness::putValues(t.discharge, q);
    }
    void structure(int32_t n, std::initializer_list<float> e, std::initializer_list<float> q) {
        Structure& t = job->structures[n];
        t.pointCount = harness::putValues(t.elevation, e);
        harness::putValues(t.discharge, q);
    }
    std::vector<float> ordinates(int32_t l) const { return harness::ordinatesOf(job->hydrographs.locations[l]); }
    // The DIVERT record at cross section `xs` (or structure `st`) from location 1 into 2 and 3.
    void record(int32_t xs, int32_t st, float field1, float field2, float field3) {
        // Field 1 is the discharge the channel keeps, where 0 selects the split by ratings; field
        // 2 is the fraction of the drainage area left to the channel; field 3 is the number of the
        // diverted section.
        StandardControlRecord& op = job->operation;
        op.crossSection = xs;
        op.structure = st;
        op.location1 = 1;
        op.location2 = 2;
        op.location3 = 3;
        op.dataField1 = field1;
        op.dataField2 = field2;
        op.dataField3 = field3;
        job->hydrographs.locations[3].crossSectionId = xs;  // setu step 1
        job->hydrographs.locations[3].structureId = st;
    }
    float divert() {
        // Preparation comes first: it gives the outputs their section and structure ids and
        // returns the area fraction that dive() is handed.
        const float fraction = prepareDivert(*job);
        const StandardControlRecord& op = job->operation;
        dive(printer(), *job, op.location1, op.location2, op.location3, op.dataField1, fraction);
        return fraction;
    }
};

// Up to 100 stays in the channel and only the excess is diverted: 150 splits into 100 and 50,
// while 50 and 80 pass whole and leave 0 for location 3.
TEST_F(DiveTest, SplitByDischargeKeepsUpToItInTheChannel) {
    hydrograph(1, {50.0f, 150.0f, 80.0f}, 0.0f, 10.0f);
    record(4, 0, 100.0f, 0.3f, 9.0f);
    divert();
    EXPECT_EQ(ordinates(2), (std::vector<float>{50.0f, 100.0f, 80.0f}));
    EXPECT_EQ(ordinates(3), (std::vector<float>{0.0f, 50.0f, 0.0f}));
    for (int32_t l : {2, 3}) {
        EXPECT_EQ(job->hydrographs.locations[l].timeIncrement, 0.5f);
        EXPECT_EQ(job->hydrographs.locations[l].startTime, 2.0f);
        EXPECT_EQ(job->hydrographs.locations[l].ordinates[4], 0.0f);
    }
    // The input location holds no hydrograph afterwards.
    const HydrographLocation& in = job->hydrographs.locations[1];
    EXPECT_EQ(in.pointCount, 0);
    EXPECT_EQ(in.timeIncrement, 0.0f);
    EXPECT_EQ(in.startTime, 0.0f);
    EXPECT_EQ(in.drainageArea, 0.0f);
}

// The total at a merged level is the channel's discharge plus the diverted one: at 1.0 it is 10 +
// 10 = 20. At 2.5 the channel is extrapolated to 40, giving 40 + 40 = 80. At 0.5 and below the
// diverted section carries nothing.
TEST_F(DiveTest, MergedRatingsOfTheWorkedExample) {
    section(4, {0.0f, 1.0f, 2.0f}, {0.0f, 10.0f, 30.0f});
    section(9, {0.5f, 1.5f, 2.5f}, {0.0f, 20.0f, 40.0f});
    // The columns point into the job's sections and copy nothing, so they hold only while this job
    // lives.
    const RatingColumns channel{&job->sections[4].elevation, &job->sections[4].discharge, 3};
    const RatingColumns diverted{&job->sections[9].elevation, &job->sections[9].discharge, 3};
    SplitTable table;
    buildSplitTable(channel, diverted, table);
    ASSERT_EQ(table.count, 6);
    const float elevations[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f};
    const float totals[] = {0.0f, 5.0f, 20.0f, 40.0f, 60.0f, 80.0f};
    for (int32_t i = 1; i <= 6; ++i) {
        EXPECT_EQ(table.elevation[i], elevations[i - 1]) << i;
        EXPECT_FLOAT_EQ(table.total[i], totals[i - 1]) << i;
    }

    // The inflow is found among the totals to get the common level, and both ratings are read
    // there. 30 lies halfway between 20 and 40, so the level is 1.25 and both give 15. 3 gives
    // level 0.3, below the diverted section; 100 runs on to level 3.0 and 50 from both.
    hydrograph(1, {3.0f, 30.0f, 100.0f});
    record(4, 0, 0.0f, 0.0f, 9.0f);
    divert();
    const std::vector<float> one = ordinates(2);
    const std::vector<float> two = ordinates(3);
    const float expected[][2] = {{3.0f, 0.0f}, {15.0f, 15.0f}, {50.0f, 50.0f}};  // 100 is extrapolated
    ASSERT_EQ(one.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(one[i], expected[i][0]) << i;
        EXPECT_FLOAT_EQ(two[i], expected[i][1]) << i;
    }
}

// The first case covers a level put in front, a shared level entered once and two levels appended.
// The next two place one rating wholly above or below the other, and the last adds nothing to the
// channel's levels.
TEST_F(DiveTest, MergeInsertsAppendsAndSkipsSharedElevations) {
    const struct {
        std::vector<float> channel, diverted, merged;
    } cases[] = {
        {{1.0f, 2.0f, 3.0f}, {0.0f, 2.0f, 4.0f, 5.0f}, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}},
        {{1.0f, 2.0f}, {3.0f, 4.0f}, {1.0f, 2.0f, 3.0f, 4.0f}},
        {{3.0f, 4.0f}, {1.0f, 2.0f}, {1.0f, 2.0f, 3.0f, 4.0f}},
        {{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
    };
    for (const auto& c : cases) {
        Table<float, MAX_RATING_POINTS> e1, q1, e2, q2;
        for (size_t i = 0; i < c.channel.size(); ++i) {
            e1[int32_t(i + 1)] = c.channel[i];
            // Placeholder discharges that rise with the point number; the test compares elevations
            // alone.
            q1[int32_t(i + 1)] = float(i);
        }
        for (size_t i = 0; i < c.diverted.size(); ++i) {
            e2[int32_t(i + 1)] = c.diverted[i];
            q2[int32_t(i + 1)] = float(i);
        }
        SplitTable table;
        buildSplitTable({&e1, &q1, int32_t(c.channel.size())}, {&e2, &q2, int32_t(c.diverted.size())}, table);
        std::vector<float> merged;
        for (int32_t i = 1; i <= table.count; ++i) merged.push_back(table.elevation[i]);
        EXPECT_EQ(merged, c.merged);
    }
}

// Below the first elevation the discharge is 0, not the first value of 5. Above the last it
// follows the last interval, 10 more per unit of elevation, so 5.0 gives 30 + 10 = 40.
TEST_F(DiveTest, RatingDischargeBelowAtBetweenAndAboveTheTable) {
    section(4, {1.0f, 2.0f, 4.0f}, {5.0f, 10.0f, 30.0f});
    const RatingColumns r{&job->sections[4].elevation, &job->sections[4].discharge, 3};
    const float cases[][2] = {{0.5f, 0.0f}, {1.0f, 5.0f}, {1.5f, 7.5f}, {3.0f, 20.0f}, {4.0f, 30.0f}, {5.0f, 40.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ratingDischarge(r, c[0]), c[1]) << c[0];
}

// An unusable table is reported but is no job error: location 2 gets the inflow unchanged and
// location 3 gets zeros of the same length.
TEST_F(DiveTest, NoUsableRatingPassesTheWholeInflowToTheChannel) {
    const struct {
        const char* what;
        float divertedSection;
        int32_t divertedPoints;
        int32_t channelPoints;
        const char* message;
    } cases[] = {
        {"no diverted section", 0.0f, 3, 3,
         "***RATING TABLE FOR INFLOW XSECTION/STRUCTURE   4/ 0 OR OUTFLOW XSECTION   0 HAS ONE POINT OR LESS -- ERROR***"},
        {"diverted section above 200", 201.0f, 3, 3, "OUTFLOW XSECTION 201 HAS ONE POINT"},
        {"diverted section of one point", 9.0f, 1, 3, "OUTFLOW XSECTION   9 HAS ONE POINT"},
        {"channel section of one point", 9.0f, 3, 1, "XSECTION/STRUCTURE   4/ 0 OR"},
    };
    for (const auto& c : cases) {
        // dive() empties location 1 and changes the job, so a case starts from a new job and an
        // empty print file.
        fresh();
        section(4, {0.0f, 1.0f, 2.0f}, {0.0f, 10.0f, 30.0f});
        // Overrides the count section() has just set. The values stay in the table, so the count
        // alone makes the rating unusable.
        job->sections[4].pointCount = c.channelPoints;
        section(9, {0.5f, 1.5f, 2.5f}, {0.0f, 20.0f, 40.0f});
        job->sections[9].pointCount = c.divertedPoints;
        hydrograph(1, {3.0f, 30.0f, 100.0f});
        record(4, 0, 0.0f, 0.0f, c.divertedSection);
        divert();
        EXPECT_EQ(ordinates(2), (std::vector<float>{3.0f, 30.0f, 100.0f})) << c.what;
        EXPECT_EQ(ordinates(3), (std::vector<float>{0.0f, 0.0f, 0.0f})) << c.what;
        EXPECT_EQ(job->status.jobErrorFlag, 0) << c.what;
        EXPECT_NE(printed().find(c.message), std::string::npos) << c.what;
    }
}

// The first ordinate equals the baseflow of 5, so its split serves as the split of the baseflow: 3
// for the channel and 2 diverted, which still add up to 5.
TEST_F(DiveTest, BaseflowFollowsTheFirstOrdinateAtBaseflow) {
    hydrograph(1, {5.0f, 9.0f, 6.0f}, 5.0f);
    record(4, 0, 3.0f, 0.0f, 9.0f);
    divert();
    EXPECT_EQ(job->hydrographs.locations[2].baseflow, 3.0f);
    EXPECT_EQ(job->hydrographs.locations[3].baseflow, 2.0f);
    EXPECT_EQ(printed(), "");
}

// No ordinate comes down to 5, so there is no split to take the baseflow from. The channel gets
// the whole 5, although the split discharge is 3, and a message reports it.
TEST_F(DiveTest, InflowAboveBaseflowThroughoutLeavesTheBaseflowWithTheChannel) {
    hydrograph(1, {5.5f, 9.0f, 6.0f}, 5.0f);
    record(4, 0, 3.0f, 0.0f, 9.0f);
    divert();
    EXPECT_EQ(job->hydrographs.locations[2].baseflow, 5.0f);
    EXPECT_EQ(job->hydrographs.locations[3].baseflow, 0.0f);
    EXPECT_EQ(printed(),
              "*** ENTIRE INFLOW HYDROGRAPH EXCEEDS BASEFLOW. BASEFLOW 'VALUE PASSED TO OUTFLOW HYDROGRAPH # 1.\n");
}

// The channel gets field 2 times the area of 10 and the diverted hydrograph the rest. Values
// outside 0 to 1 count as 0, so 1.5 and -0.2 send the whole area to location 3.
TEST_F(DiveTest, DrainageAreaIsDividedByTheFraction) {
    const struct {
        float field2, area1, area2;
    } cases[] = {
        {0.3f, 3.0f, 7.0f}, {1.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {1.5f, 0.0f, 10.0f}, {-0.2f, 0.0f, 10.0f}};
    for (const auto& c : cases) {
        // Loaded again for the next case, because dive() clears the points and area of its input.
        hydrograph(1, {1.0f, 2.0f}, 1.0f, 10.0f);
        record(4, 0, 3.0f, c.field2, 9.0f);
        divert();
        EXPECT_FLOAT_EQ(job->hydrographs.locations[2].drainageArea, c.area1) << c.field2;
        EXPECT_FLOAT_EQ(job->hydrographs.locations[3].drainageArea, c.area2) << c.field2;
    }
}

// Only the preparation runs here. A field 3 of 8.6 names section 9, so the value is not cut to 8.
// The channel output takes the record's own section and structure; the diverted one has structure
// 0.
TEST_F(DiveTest, PreparationGivesTheOutputsTheirPlaces) {
    record(4, 12, 3.0f, 0.5f, 8.6f);
    EXPECT_EQ(prepareDivert(*job), 0.5f);
    EXPECT_EQ(job->hydrographs.locations[2].crossSectionId, 4);
    EXPECT_EQ(job->hydrographs.locations[2].structureId, 12);
    EXPECT_EQ(job->hydrographs.locations[3].crossSectionId, 9);
    EXPECT_EQ(job->hydrographs.locations[3].structureId, 0);
}

// With section 0 the channel rating comes from structure 12. Its values are those of section 4 in
// the worked example, so 30 again meets level 1.25 and splits into 15 and 15.
TEST_F(DiveTest, StructureRatingIsUsedWhenTheRecordHasNoSection) {
    structure(12, {0.0f, 1.0f, 2.0f}, {0.0f, 10.0f, 30.0f});
    section(9, {0.5f, 1.5f, 2.5f}, {0.0f, 20.0f, 40.0f});
    hydrograph(1, {30.0f});
    record(0, 12, 0.0f, 0.0f, 9.0f);
    divert();
    EXPECT_FLOAT_EQ(job->hydrographs.locations[2].ordinates[1], 15.0f);
    EXPECT_FLOAT_EQ(job->hydrographs.locations[3].ordinates[1], 15.0f);
}

// The cases pair the input with the first output, the input with the second, and the two outputs
// with one another. dive() is called directly, without the preparation, and has to refuse before
// it clears the input.
TEST_F(DiveTest, OneLocationNamedTwiceIsRefusedAndTheInputKept) {
    const int32_t cases[][3] = {{1, 1, 3}, {1, 2, 1}, {1, 2, 2}};
    for (const auto& c : cases) {
        fresh();
        hydrograph(c[0], {50.0f, 150.0f, 80.0f}, 0.0f, 10.0f);
        dive(printer(), *job, c[0], c[1], c[2], 100.0f, 0.5f);
        EXPECT_EQ(job->status.jobErrorFlag, 1);
        EXPECT_EQ(ordinates(c[0]), (std::vector<float>{50.0f, 150.0f, 80.0f}));
        EXPECT_EQ(job->hydrographs.locations[c[0]].drainageArea, 10.0f);
    }
    // fresh() empties the print file, so only the message of the last case, with locations 1, 2
    // and 2, is left to compare.
    EXPECT_EQ(printed(),
              "***DIVERT INPUT HYDROGRAPH 1, OUTPUT #1 2 AND OUTPUT #2 2 MUST BE THREE DIFFERENT "
              "LOCATIONS -- ERROR***\n");
}

// A falling table stops the split before anything moves: the flag is set, the input keeps its
// point and location 2 stays empty. A table of one point or less is treated differently: it is
// reported and the inflow still passes to the channel.
TEST_F(DiveTest, DescendingStructureRatingIsRefused) {
    structure(12, {2.0f, 1.0f, 0.0f}, {30.0f, 10.0f, 0.0f});
    section(9, {0.5f, 1.5f, 2.5f}, {0.0f, 20.0f, 40.0f});
    hydrograph(1, {30.0f});
    record(0, 12, 0.0f, 0.0f, 9.0f);
    divert();
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    EXPECT_EQ(job->hydrographs.locations[1].pointCount, 1);
    EXPECT_EQ(job->hydrographs.locations[2].pointCount, 0);
    EXPECT_EQ(printed(), "***RATING TABLE FOR INFLOW STRUCTURE 12 ELEVATIONS NOT ALL INCREASING -- ERROR***\n");
}

}  // namespace
}  // namespace floodrun
