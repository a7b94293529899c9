// Tests of the hydrograph output: levelling and effective end, headings, discharge and elevation rows,
// empty hydrographs, volumes, the READHD punch records and the operation summary entry.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "floodrun/output/outp.h"
#include "floodrun/output/peak.h"
#include "tests/support/columns.h"
#include "tests/support/floodrun_harness.h"

namespace floodrun {
namespace {

// The expected print lines are given by the positions of their layouts, the punch records by columns.
constexpr auto line = &harness::renderedLine;
constexpr auto card = &harness::punchRecord;

// Fixture for calls of outp on one hydrograph at a time. A test puts ordinates into a location of
// the job, sets output options, calls outp, then compares the printed lines, the punch records,
// the job itself or the summary records in run.temp4.
class OutpTest : public harness::RunTest {
protected:
    OutpTest() {
        // Both outputs must go to strings before outp runs, since printed() and punched() read
        // them back from there.
        printToString();
        punchToString();
        job->status.pageNumber = 1;  // a page is under way: no page header in small outputs
        job->operation.operation = Operation::Resvor;
        // Section 12, alternate 4 and storm 7 reappear in the expected headings, punch notes and
        // summary records, so changing them here means changing those texts too.
        job->operation.crossSection = 12;
        job->lastExecutive.alternate = 4;
        job->lastExecutive.storm = 7;
    }

    // Returns a reference to the location inside the job, so a test can see what outp changed in
    // the store. Ordinates count from 1: q[0] becomes ordinates[1]. The baseflow comes before the
    // times here but after them in putHydrograph, so the order of the arguments matters in both
    // calls.
    HydrographLocation& hydrograph(int32_t l, const std::vector<float>& q, float baseflow = 0.0f, float t0 = 0.0f,
                                   float dt = 1.0f, float area = 0.0f) {
        HydrographLocation& h = harness::putHydrograph(job->hydrographs.locations[l], q, t0, dt, baseflow, area);
        h.crossSectionId = 12;
        return h;
    }
    // Adds flags to those already set and clears none. Since outp may remove a flag itself, a test
    // can also check afterwards which ones are left.
    void options(std::initializer_list<OutputOption> flags) {
        for (OutputOption k : flags) job->operation.output.set(k);
    }
    void rating(const std::vector<float>& e, const std::vector<float>& q) { harness::putRating(*job, e, q); }
    std::vector<std::string> printed() { return printedLines(); }
    std::vector<std::string> punched() { return punchedLines(); }
    bool printedContains(const std::string& text) {
        for (const auto& l : printed())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

// Under Resvor the heading is printed after two empty lines, which is why it is found at index 2
// of the printed lines.
const std::string sectionHeading = line({{2, "OPERATION RESVOR"}, {21, "CROSS SECTION  12"}});

TEST_F(OutpTest, LevelsOrdinatesWithinHalfAHundredthOfBaseflow) {
    HydrographLocation& h = hydrograph(1, {10.0f, 10.004f, 10.006f, 12.0f, 10.004f, 10.004f}, 10.0f);
    outp(printer(), run, *job, 1, 0, OUTPUT_NORMAL);
    EXPECT_EQ(h.ordinates[2], 10.0f);
    EXPECT_EQ(h.ordinates[3], 10.006f);
    EXPECT_EQ(h.ordinates[5], 10.0f);
    EXPECT_EQ(h.ordinates[6], 10.004f);  // the last ordinate is never levelled
    EXPECT_TRUE(printed().empty());      // no option: nothing printed
}

// With holdout set, the tail is kept as given, so the row shows all six ordinates. The value
// -0.003 is still in the store and prints as -0.00, rounded but with its sign.
TEST_F(OutpTest, HoldoutNeitherLevelsNorTrimsAndPrintsNegativeOrdinates) {
    job->status.holdout = 1;
    HydrographLocation& h = hydrograph(1, {0.0f, 5.0f, -0.003f, -2.0f, 0.0f, 0.0f});
    options({OutputOption::Hyd});
    outp(printer(), run, *job, 1, 0, OUTPUT_NORMAL);
    EXPECT_EQ(h.ordinates[3], -0.003f);
    const std::vector<std::string> lines = printed();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[5], "   0.00    DISCHG        0.00      5.00     -0.00     -2.00      0.00      0.00");
}

// The same data without holdout: -0.003 is levelled to 0, and the -2 does not count as flow. The
// last ordinate above baseflow is the second, and the table ends one ordinate later, at the third.
TEST_F(OutpTest, WithoutHoldoutTheSameHydrographEndsAfterItsLastFlow) {
    HydrographLocation& h = hydrograph(1, {0.0f, 5.0f, -0.003f, -2.0f, 0.0f, 0.0f});
    options({OutputOption::Hyd});
    outp(printer(), run, *job, 1, 0, OUTPUT_NORMAL);
    EXPECT_EQ(h.ordinates[3], 0.0f);
    EXPECT_EQ(printed().back(), "   0.00    DISCHG        0.00      5.00      0.00");
}

TEST_F(OutpTest, TwentyOrdinatesEndingAtTheTwelfthArePrintedPunchedAndIntegratedOverThirteen) {
    std::vector<float> q;
    for (int32_t i = 1; i <= 12; ++i) q.push_back(static_cast<float>(i));
    // The store holds 20 ordinates, but the hydrograph ends effectively at 13, one after the last
    // flow. Print, punch and volume must all use this shorter length.
    q.resize(20, 0.0f);
    hydrograph(2, q);
    options({OutputOption::Hyd, OutputOption::Vol, OutputOption::File});
    outp(printer(), run, *job, 2, 0, OUTPUT_NORMAL);
    const std::vector<std::string> lines = printed();
    // heading (3), time heading (2), two rows, volume (2), punch note (2)
    ASSERT_EQ(lines.size(), 11u);
    // A row holds ten ordinates, so the second begins with ordinate 11, at 0 + 10 * 1 = 10 h, and
    // has three values.
    EXPECT_EQ(lines[6], "  10.00    DISCHG       11.00     12.00      0.00");
    // Simpson over 1, 2, ..., 12, 0: (1 + 0 + 4 * 42 + 2 * 35) / 3 = 79.67 cfs-hours.
    EXPECT_EQ(lines[8], line({{4,
                               "RUNOFF VOLUME ABOVE BASEFLOW =     79.67 CFS-HRS,     6.58 ACRE-FEET;"
                               "   BASEFLOW =   0.00 CFS"}}));
    const std::vector<std::string> cards = punched();
    // Thirteen ordinates at five to a record need three records. The third has two fields left
    // over, filled with the last ordinate, here 0.
    ASSERT_EQ(cards.size(), 6u);  // identification, values, three ordinate records, ENDTBL
    EXPECT_EQ(
        cards[4],
        card({{1, " 8"}, {13, "       11.00       12.00        0.00        0.00        0.00"}, {73, "       3"}}));
}

// Rows keep their fixed places of ten ordinates. The first flow is ordinate 24, so rows 1 to 10
// and 11 to 20 are skipped and the table starts at ordinate 21, at 1 + 20 * 0.5 = 11 h. It ends at
// ordinate 26, one after the last value above the baseflow of 5.
TEST_F(OutpTest, TableStartsAtTheRowOfTheFirstOrdinateAboveBaseflow) {
    std::vector<float> q(30, 5.0f);
    q[23] = 8.0f;  // ordinate 24
    q[24] = 6.0f;  // ordinate 25
    hydrograph(1, q, 5.0f, 1.0f, 0.5f);
    options({OutputOption::Hyd});
    outp(printer(), run, *job, 1, 0, OUTPUT_NORMAL);
    const std::vector<std::string> lines = printed();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "", "", sectionHeading, "",
                         line({{2, "TIME(HRS)"},
                               {20, "FIRST HYDROGRAPH POINT =  1.00 HOURS"},
                               {62, "TIME INCREMENT = 0.50 HOURS"},
                               {95, "DRAINAGE AREA =   0.00 SQ.MI."}}),
                         "  11.00    DISCHG        5.00      5.00      5.00      8.00      6.00      5.00"}));
    EXPECT_EQ(job->status.linesOnPage, 6);  // 3 + 2 + 1 counted lines
}

// One volume calculation: the hydrograph, the expected printed text and the expected depth in the
// summary record. An area of 0 means that no depth can be formed; the text then leaves out the
// inches and the record holds 0.
struct VolumeCase {
    const char* name;
    std::vector<float> q;
    float baseflow;
    float area;
    std::string shown;  // from layout position 4
    float inches;
};

class OutpVolume : public OutpTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(OutpVolume, VolumeLineAndSummaryInches) {
    const VolumeCase& c = GetParam();
    job->status.fullPrint = 1;
    hydrograph(1, c.q, c.baseflow, 0.0f, 1.0f, c.area);
    // Sum is set next to Vol so that the depth also reaches the summary record, where it can be
    // checked to more places than the two decimals printed.
    options({OutputOption::Vol, OutputOption::Sum});
    outp(printer(), run, *job, 1, 0, OUTPUT_NORMAL);
    std::vector<std::string> lines = printed();
    ASSERT_FALSE(lines.empty());
    // The volume line is the last one printed, as the summary entry adds no line of its own here.
    EXPECT_EQ(lines.back(), line({{4, c.shown}}));
    OperationSummaryRecord record;
    // The record has just been written, so the file must go back to its start before it can be
    // read.
    run.temp4.rewind();
    ASSERT_TRUE(run.temp4.readNext(record));
    // The depth follows from the volume: 24 cfs-hours are 24 * 3600 / 43560 = 1.98 acre-feet, and
    // spread over one square mile of 640 acres this is 1.98336 * 12 / 640 = 0.037188 inches.
    EXPECT_NEAR(record.runoffVolume, c.inches, 1e-6f);
}

// The sums at a step of one hour: {0, 6, 12, 6, 0} gives (4 * 6 + 2 * 12 + 4 * 6) / 3 = 24. Four
// ordinates make three intervals, an odd number that Simpson's rule cannot cover alone, so the
// first two give (4 * 6 + 6) / 3 = 10 and the last a trapezoid of 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutpVolume,
    ::testing::Values(
        // Simpson: 24.0 cfs-hours, 1.98336 acre-feet, 0.037188 inches on one square mile.
        VolumeCase{"Simpson",
                   {0, 6, 12, 6, 0},
                   0.0f,
                   1.0f,
                   "RUNOFF VOLUME ABOVE BASEFLOW =  0.04 WATERSHED INCHES,     24.00 CFS-HRS,     1.98 "
                   "ACRE-FEET;   BASEFLOW =   0.00 CFS",
                   0.0371880f},
        // Four ordinates: Simpson over three and a trapezoid, 13.0; no area gives no inches.
        VolumeCase{"SimpsonAndTrapezoid",
                   {0, 6, 6, 0},
                   0.0f,
                   0.0f,
                   "RUNOFF VOLUME ABOVE BASEFLOW =     13.00 CFS-HRS,     1.07 ACRE-FEET;   BASEFLOW =   0.00 CFS",
                   0.0f},
        // The baseflow is taken off: 32 - 4 * 2 = 24.
        VolumeCase{"AboveBaseflow",
                   {2, 8, 14, 8, 2},
                   2.0f,
                   1.0f,
                   "RUNOFF VOLUME ABOVE BASEFLOW =  0.04 WATERSHED INCHES,     24.00 CFS-HRS,     1.98 "
                   "ACRE-FEET;   BASEFLOW =   2.00 CFS",
                   0.0371880f}),
    [](const ::testing::TestParamInfo<VolumeCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(OutpTest, PunchesTwoIdentificationRecordsAndPadsTheLastOrdinateRecord) {
    std::vector<float> q;
    for (int32_t i = 1; i <= 13; ++i) q.push_back(1.5f * static_cast<float>(i));
    HydrographLocation& h = hydrograph(3, q, 0.0f, 2.0f, 0.25f, 1.5f);
    // The helper has already set cross section 12, so the hydrograph now belongs to a section and
    // a structure. It gets an identification record for each, and a printed note for each, but its
    // values and ordinates are punched once.
    h.structureId = 3;
    options({OutputOption::File});
    outp(printer(), run, *job, 3, 0, OUTPUT_NORMAL);
    EXPECT_EQ(
        punched(),
        (std::vector<std::string>{
            card({{1, " 7 READHD 8"}, {17, "3"}, {73, "XSEC  12"}}),
            card({{1, " 7 READHD 8"}, {17, "3"}, {73, "STR    3"}}),
            card({{1, " 7 READHD 9"}, {13, "      2.0000      0.2500      1.5000      0.0000"}, {73, "A 4  S 7"}}),
            card({{1, " 8"}, {13, "        1.50        3.00        4.50        6.00        7.50"}, {73, "       1"}}),
            card({{1, " 8"}, {13, "        9.00       10.50       12.00       13.50       15.00"}, {73, "       2"}}),
            card({{1, " 8"}, {13, "       16.50       18.00       19.50       19.50       19.50"}, {73, "       3"}}),
            card({{1, " 9 ENDTBL"}})}));
    EXPECT_EQ(h.ordinates[14], 19.5f);  // the store is filled up as the record was
    EXPECT_EQ(h.ordinates[15], 19.5f);
    // Filling up stops at the end of the third record: ordinates 14 and 15 take the value of the
    // thirteenth, and 16 is left alone.
    EXPECT_EQ(h.ordinates[16], 0.0f);
    EXPECT_EQ(printed(),
              (std::vector<std::string>{"", "", sectionHeading, "",
                                        line({{25,
                                               "--- HYDROGRAPH FOR XSECTION  12, ALTERNATE  4, STORM  7, ADDED TO "
                                               "OUTPUT HYDROGRAPH FILE ---"}}),
                                        "",
                                        line({{25,
                                               "--- HYDROGRAPH FOR STRUCTURE  3, ALTERNATE  4, STORM  7, ADDED TO "
                                               "OUTPUT HYDROGRAPH FILE ---"}})}));
}

// With the hydrograph option set, a hydrograph without flow prints a message in place of its
// table. The File option is also removed from the job, so nothing is punched, not even an ENDTBL.
TEST_F(OutpTest, NoFlowWithHydrographOptionPrintsTheMessageAndPunchesNothing) {
    hydrograph(1, {0, 0, 0, 0, 0});
    options({OutputOption::Hyd, OutputOption::File});
    outp(printer(), run, *job, 1, 0, OUTPUT_NORMAL);
    EXPECT_FALSE(job->operation.output.has(OutputOption::File));
    EXPECT_TRUE(punched().empty());
    EXPECT_EQ(printed(), (std::vector<std::string>{"", "", sectionHeading, "",
                                                   line({{34, "----- HYDROGRAPH CONTAINS NO FLOW -----"}}), ""}));
}

// Without the hydrograph option there is no message, the File option stays set and the zero
// ordinates are punched. Five of them fill one record exactly.
TEST_F(OutpTest, NoFlowWithPeakOnlyStillPunches) {
    HydrographLocation& h = hydrograph(1, {0, 0, 0, 0, 0});
    h.ordinates[2] = 0.001f;  // levelled away
    options({OutputOption::Peak, OutputOption::File});
    outp(printer(), run, *job, 1, 0, OUTPUT_NORMAL);
    EXPECT_TRUE(job->operation.output.has(OutputOption::File));
    EXPECT_EQ(punched().size(), 4u);  // identification, values, one ordinate record, ENDTBL
    EXPECT_FALSE(printedContains("NO FLOW"));
}

// The 10.002 is levelled to 10 first, which leaves no ordinate above the baseflow. The message
// then gives the baseflow and is the last line, whereas the message for no flow is followed by an
// empty line.
TEST_F(OutpTest, AllBaseflowPrintsTheBaseflowAndPunchesNothing) {
    hydrograph(1, {10, 10.002f, 10, 10}, 10.0f);
    options({OutputOption::Hyd, OutputOption::File});
    outp(printer(), run, *job, 1, 0, OUTPUT_NORMAL);
    EXPECT_TRUE(punched().empty());
    EXPECT_EQ(printed().back(), line({{34, "HYDROGRAPH IS ALL BASEFLOW(     10.00 CFS)"}}));
}

// The fifth argument is the number of rating points. One point is too few for elevations, so outp
// takes the Elev option out of the job, and as no other option is set, not even a heading is
// printed.
TEST_F(OutpTest, ElevationsWithoutARatingAreDroppedQuietlyWithoutFullprint) {
    hydrograph(1, {0, 20, 40, 20, 0});
    options({OutputOption::Elev});
    outp(printer(), run, *job, 1, 1, OUTPUT_NORMAL);
    EXPECT_FALSE(job->operation.output.has(OutputOption::Elev));
    EXPECT_TRUE(printed().empty());
}

// Full print adds just the message: the output is this one line, with no section heading or empty
// lines around it.
TEST_F(OutpTest, ElevationsWithoutARatingAreReportedWithFullprint) {
    job->status.fullPrint = 1;
    hydrograph(1, {0, 20, 40, 20, 0});
    options({OutputOption::Elev});
    outp(printer(), run, *job, 1, 1, OUTPUT_NORMAL);
    EXPECT_EQ(printed(), (std::vector<std::string>{"***ELEVATION OUTPUT OPTION REQUESTED BUT NO ELEVATIONS GIVEN***"}));
}

// The rating has three points, so elevations can be found: 20 cfs is the second point, at 102, and
// 40 is halfway from 20 to 60, which gives 104. The empty line at index 5 stands where the
// discharge row would be.
TEST_F(OutpTest, ElevationRowsAloneArePrecededByAnEmptyLine) {
    rating({100, 102, 106}, {0, 20, 60});
    hydrograph(1, {0, 20, 40, 20, 0});
    options({OutputOption::Elev});
    outp(printer(), run, *job, 1, 3, OUTPUT_NORMAL);
    const std::vector<std::string> lines = printed();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "   0.00      ELEV      100.00    102.00    104.00    102.00    100.00");
}

// The elevation row directly follows the discharge row of the same time, with no empty line
// between them. That makes seven lines again, as with elevations alone.
TEST_F(OutpTest, DischargeAndElevationRowsAlternate) {
    rating({100, 102, 106}, {0, 20, 60});
    hydrograph(1, {0, 20, 40, 20, 0});
    options({OutputOption::Hyd, OutputOption::Elev});
    outp(printer(), run, *job, 1, 3, OUTPUT_NORMAL);
    const std::vector<std::string> lines = printed();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5], "   0.00    DISCHG        0.00     20.00     40.00     20.00      0.00");
    EXPECT_EQ(lines[6], "   0.00      ELEV      100.00    102.00    104.00    102.00    100.00");
}

TEST_F(OutpTest, DivertOutputsWithFullprint) {
    job->status.fullPrint = 1;
    job->operation.operation = Operation::Divert;
    // The number of the diverted section is found through the operation's third location: location
    // 4 holds section 30. The hydrograph being printed is at location 2, so both locations must be
    // filled in for the heading.
    job->operation.location3 = 4;
    job->hydrographs.locations[4].crossSectionId = 30;
    hydrograph(2, {0, 20, 40, 20, 0});
    options({OutputOption::Hyd});
    outp(printer(), run, *job, 2, 0, OUTPUT_NORMAL);
    std::vector<std::string> lines = printed();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], line({{21, "XSECTION =  12"}, {54, "XSECTION =  12"}, {80, "DIVERTED XSECTION =  30"}}));
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], line({{51, "OUTPUT #1 HYDROGRAPH"}}));
}

// The helper stores section 12, which is replaced by 30 here. The operation still names section
// 12, so the 30 in the heading must come from the hydrograph's own location. OUTPUT_DIVERTED
// selects the second output's heading, where OUTPUT_NORMAL gave the first.
TEST_F(OutpTest, DivertedOutputWithoutFullprintHasItsOwnHeading) {
    job->operation.operation = Operation::Divert;
    hydrograph(4, {0, 20, 40, 20, 0}).crossSectionId = 30;
    options({OutputOption::Hyd});
    outp(printer(), run, *job, 4, 0, OUTPUT_DIVERTED);
    std::vector<std::string> lines = printed();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], line({{13, "OUTPUT #2 DIVERTED HYDROGRAPH, CROSS SECTION =  30"}}));
}

TEST_F(OutpTest, SummaryEntriesAddEachValueOnceAndWriteEveryRecord) {
    // The main time increment of 0.5 belongs to the storm and differs from the hydrograph's own
    // step of 1, so the record shows which of the two was taken.
    job->storm.mainTimeIncrement = 0.5f;
    job->lastExecutive.rainTable = 2;
    job->lastExecutive.antecedentMoisture = 3;
    job->summary.lastRunoffRainfall = 5.5f;
    job->summary.lastRunoffDuration = 24.0f;
    job->operation.operation = Operation::Addhyd;
    HydrographLocation& h = hydrograph(1, {0, 10, 30, 20, 0}, 0.0f, 1.0f, 1.0f, 2.0f);
    // With no section number, the structure identifies the entry, stored as -7. The minus sign
    // keeps structures apart from cross sections of the same number.
    h.crossSectionId = 0;
    h.structureId = 7;
    options({OutputOption::Sum});
    outp(printer(), run, *job, 1, 0, OUTPUT_NORMAL);
    // The option is set again so that the second call makes its entry whatever the first one left
    // set. The same alternate, storm and structure come twice: the lists must still hold one of
    // each, while the file gets two records.
    options({OutputOption::Sum});
    outp(printer(), run, *job, 1, 0, OUTPUT_NORMAL);

    const SummaryArea& s = job->summary;
    EXPECT_EQ(s.summaryWritten, 1);
    EXPECT_EQ(s.alternateCount, 1);
    EXPECT_EQ(s.stormCount, 1);
    ASSERT_EQ(s.identifierCount, 1);
    EXPECT_EQ(s.identifiers[1], -7);
    EXPECT_EQ(run.temp4.size(), 2);
    OperationSummaryRecord r;
    run.temp4.rewind();
    ASSERT_TRUE(run.temp4.readNext(r));
    EXPECT_EQ(r.alternate, 4);
    EXPECT_EQ(r.storm, 7);
    EXPECT_EQ(r.identifier, -7);
    EXPECT_EQ(r.drainageArea, 2.0f);
    EXPECT_EQ(r.rainTable, 2);
    EXPECT_EQ(r.antecedentMoisture, 3);
    EXPECT_EQ(r.mainTimeIncrement, 0.5f);
    EXPECT_EQ(r.startTime, 1.0f);
    EXPECT_EQ(r.totalRainfall, 5.5f);
    EXPECT_EQ(r.stormDuration, 24.0f);
    // The peak is the top of a parabola through the highest ordinate and its neighbours 10, 30 and
    // 20. It lies 5 / 30 = 0.1667 of a step after the middle one, which is at 1 + 2 * 1 = 3 h, and
    // reaches 30 + 25 / 60 = 30.4167.
    EXPECT_NEAR(r.mainPeakRate, 30.4167f, 0.0005f);
    EXPECT_NEAR(r.mainPeakTime, 3.1667f, 0.0005f);
    EXPECT_EQ(r.mainPeakKind, PeakKind::Ordinary);
    EXPECT_EQ(r.operation, 4);
    EXPECT_EQ(r.operationAgain, 4);
    EXPECT_TRUE(printed().empty());  // SUM alone prints nothing
}

// One entry more than a summary list holds: the entry is refused with a warning, its record is still
// written (summary table 1 shows it) and the hydrograph still prints.
struct FullListCase {
    const char* name;
    int32_t list;  // 1 alternates, 2 storms, 3 identifiers
    std::string warning;
};

// Fills one of the three lists to its capacity and then offers a value that is not yet in it. A
// value already in the list would need no new place, so it would not bring out the warning.
class OutpFullList : public OutpTest, public ::testing::WithParamInterface<FullListCase> {};

TEST_P(OutpFullList, RefusesTheEntryWithAWarning) {
    const FullListCase& c = GetParam();
    SummaryArea& s = job->summary;
    HydrographLocation& h = hydrograph(1, {0, 20, 40, 20, 0});
    // Points at the counter inside the job, so the check after outp reads its current value and
    // not a copy made before.
    int32_t* count = nullptr;
    int32_t capacity = 0;
    if (c.list == 1) {
        for (int32_t k = 1; k <= SUMMARY_ALTERNATES; ++k) s.alternates[k] = k;
        s.alternateCount = SUMMARY_ALTERNATES;
        count = &s.alternateCount;
        capacity = SUMMARY_ALTERNATES;
        // The list holds 1 to its capacity, so the fixture's alternate 4 would be found in it.
        // Alternate 0 is not there and needs a new place.
        job->lastExecutive.alternate = 0;
    } else if (c.list == 2) {
        for (int32_t k = 1; k <= SUMMARY_STORMS; ++k) s.storms[k] = k;
        s.stormCount = SUMMARY_STORMS;
        count = &s.stormCount;
        capacity = SUMMARY_STORMS;
        job->lastExecutive.storm = 11;
    } else {
        // These entries are positive and so stand for cross sections. Structure 5 is stored as -5
        // and does not match the 5 in the list, which makes it a new entry.
        for (int32_t k = 1; k <= SUMMARY_IDENTIFIERS; ++k) s.identifiers[k] = k;
        s.identifierCount = SUMMARY_IDENTIFIERS;
        count = &s.identifierCount;
        capacity = SUMMARY_IDENTIFIERS;
        h.crossSectionId = 0;
        h.structureId = 5;
    }
    options({OutputOption::Hyd, OutputOption::Sum});
    outp(printer(), run, *job, 1, 0, OUTPUT_NORMAL);
    EXPECT_EQ(*count, capacity);
    EXPECT_EQ(run.temp4.size(), 1);
    const std::vector<std::string> lines = printed();
    // Five heading lines, one row, an empty line and the warning: the refused entry does not stop
    // the table, and its message comes after it.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[5], "   0.00    DISCHG        0.00     20.00     40.00     20.00      0.00");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], c.warning);
}

// The texts hold the capacities 100, 10 and 300 as written numbers, while the test fills the lists
// by the constants. If a capacity changes, the text here must change with it, and storm 11 must
// still lie outside its list.
INSTANTIATE_TEST_SUITE_P(
    Lists, OutpFullList,
    ::testing::Values(
        FullListCase{"Alternates", 1,
                     "***WARNING - SUMMARY TABLES HOLD 100 ALTERNATES. ALTERNATE  0 IS LEFT OUT OF SUMMARY "
                     "TABLE 3***"},
        FullListCase{"Storms", 2,
                     "***WARNING - SUMMARY TABLES HOLD  10 STORMS. STORM 11 IS LEFT OUT OF SUMMARY TABLE 3***"},
        FullListCase{"Identifiers", 3,
                     "***WARNING - SUMMARY TABLES HOLD 300 XSECTIONS/STRUCTURES. STRUCTURE  5 IS LEFT OUT OF "
                     "SUMMARY TABLE 3***"}),
    [](const ::testing::TestParamInfo<FullListCase>& testCase) { return std::string(testCase.param.name); });

// The neighbours of the highest ordinate are equal, so the parabola's top falls on the ordinate
// itself: 20 cfs at 2 h. No rating is given, and the elevation column shows (NULL) in place of a
// number.
TEST_F(OutpTest, PeakOptionPrintsThePeakTableUnderTheHeading) {
    hydrograph(1, {0, 10, 20, 10, 0});
    options({OutputOption::Peak});
    outp(printer(), run, *job, 1, 0, OUTPUT_NORMAL);
    const std::vector<std::string> lines = printed();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2], sectionHeading);
    EXPECT_EQ(lines[5], line({{11, "      2.00"}, {41, "       20.00"}, {76, "(NULL)"}}));
}

}  // namespace
}  // namespace floodrun
