// Tests of the tabular data reader: each table kind with its listing, record limits, checks and
// derived values, the hand-back of executive records, and the failures that end the run.
#include "floodrun/input/read.h"

#include <gtest/gtest.h>

#include "floodrun/deck/run_ended_early.h"
#include "layout/errors.h"
#include "platform/failure.h"
#include "read_fixture.h"

namespace floodrun::readtest {
namespace {

// Data field 1 carries the drainage area and data field 2 the bankfull elevation. An empty string
// leaves the field blank, which is how most tests here ask for no bankfull elevation.
std::string xsectnHeader(std::string section, std::string area, std::string bankfull) {
    return General{.code = "2", .keyword = "XSECTN", .section = section, .f1 = area, .f2 = bankfull};
}

// Section 5: drainage area 2.0, bankfull elevation 103.0 and four points, the first with no flow.
std::string section5() {
    return xsectnHeader("5", "2.0", "103.0") + ratingBody("100.0", "0.0", "0.0") + ratingBody("102.0", "10.0", "50.0") +
           ratingBody("104.0", "20.0", "120.0") + ratingBody("106.0", "40.0", "300.0") +
           std::string(Card().right(2, "9").at(4, "ENDTBL").at(73, "SECTION5"));
}

class TabularDataRead : public ReaderTest {
protected:
    void afterEndata() { job->status.afterEndata = true; }
    void noPlots() { job->status.plotWord.assign("NOPL"); }
};

TEST_F(TabularDataRead, CrossSectionIsStoredWithTheDrainageAreaFactorAndListedAfterEndata) {
    afterEndata();
    noPlots();
    deck(section5());
    read(printer(), run, *job, ReadUnit::Deck);

    EXPECT_EQ(job->status.jobErrorFlag, 0);
    const CrossSection& s = job->sections[5];
    EXPECT_EQ(s.pointCount, 4);
    EXPECT_FLOAT_EQ(s.drainageArea, 2.0f);
    const float elevation[] = {100.0f, 102.0f, 104.0f, 106.0f};
    const float discharge[] = {0.0f, 20.0f, 40.0f, 80.0f};
    const float area[] = {0.0f, 50.0f, 120.0f, 300.0f};
    for (int32_t i = 1; i <= 4; ++i) {
        EXPECT_FLOAT_EQ(s.elevation[i], elevation[i - 1]) << i;
        EXPECT_FLOAT_EQ(s.discharge[i], discharge[i - 1]) << i;
        EXPECT_FLOAT_EQ(s.endArea[i], area[i - 1]) << i;
    }
    EXPECT_GT(s.exponent[4], 0.0f);  // weig has run

    // The body records are echoed as read (before the drainage-area factor); ENDTBL shows 1-12.
    const Lines expected = {
        "",
        "",
        "",
        printLine({{4, "CROSS-SECTION DATA,  CROSS-SECTION NO."},
                   {42, "   5"},
                   {56, "DRAINAGE AREA="},
                   {70, "   2.00"},
                   {82, "BANKFULL ELEV.="},
                   {97, "  103.00"}}),
        printLine({{30, "ELEVATION"}, {42, "DISCHARGE"}, {55, "END AREA"}}),
        printLine({{1, " 8"}, {25, "      100.00"}, {37, "        0.00"}, {49, "        0.00"}}),
        printLine({{1, " 8"}, {25, "      102.00"}, {37, "       10.00"}, {49, "       50.00"}}),
        printLine({{1, " 8"}, {25, "      104.00"}, {37, "       20.00"}, {49, "      120.00"}}),
        printLine({{1, " 8"}, {25, "      106.00"}, {37, "       40.00"}, {49, "      300.00"}}),
        " 9 ENDTBL",  // columns 1-12 only
    };
    EXPECT_EQ(print->lines, expected);
    EXPECT_EQ(run.cardImage.view().substr(72, 8), "SECTION5");
}

TEST_F(TabularDataRead, BeforeEndataATableIsStoredSilentlyButItsPlotIsPrinted) {
    deck(section5());
    read(printer(), run, *job, ReadUnit::Deck);
    EXPECT_EQ(job->sections[5].pointCount, 4);
    EXPECT_EQ(pagesStarted(), 1);  // the plot's own page
    const Lines b = body();
    ASSERT_EQ(b.size(), 50u);
    EXPECT_NE(b[5].find("CROSS SECTION   5 END AREA VS DISCHARGE"), std::string::npos);

    // With NOPLOTS nothing at all is printed, but the exponents are computed.
    print->lines.clear();
    noPlots();
    deck(section5());
    read(printer(), run, *job, ReadUnit::Deck);
    EXPECT_TRUE(print->lines.empty());
    EXPECT_GT(job->sections[5].exponent[3], 0.0f);
}

TEST_F(TabularDataRead, TablesReadFromTheSavedListAreNeverListed) {
    afterEndata();
    noPlots();
    for (const std::string& line : {xsectnHeader("7", "1.0", ""), ratingBody("1.0", "1.0", "1.0"),
                                    ratingBody("2.0", "2.0", "2.0"), ratingBody("3.0", "4.0", "3.0"), endtbl()})
        run.temp2.putRecord(line.substr(0, line.size() - 1), true);
    run.temp2.rewind();
    read(printer(), run, *job, ReadUnit::SavedList);
    EXPECT_EQ(job->sections[7].pointCount, 3);
    EXPECT_TRUE(print->lines.empty());
}

TEST_F(TabularDataRead, RatingTablesOfTwentyPointsAreAcceptedAndTwentyOneAreTooMany) {
    const std::string structure9 = General{.code = "3", .keyword = "STRUCT", .structure = "9"};
    for (const bool crossSection : {true, false}) {
        for (int32_t points : {20, 21}) {
            SCOPED_TRACE(std::to_string(points) + (crossSection ? " XSECTN" : " STRUCT"));
            job = std::make_unique<Job>();
            noPlots();
            std::string text = crossSection ? xsectnHeader("9", "1.0", "") : structure9;
            std::string last;
            for (int32_t i = 1; i <= points; ++i) {
                const std::string v = std::to_string(i) + ".0";
                last = ratingBody(v, v, v);
                text += last;
            }
            deck(text + endtbl());
            print->lines.clear();
            read(printer(), run, *job, ReadUnit::Deck);
            const int32_t stored = crossSection ? job->sections[9].pointCount : job->structures[9].pointCount;
            if (points == 20) {
                EXPECT_EQ(job->status.jobErrorFlag, 0);
                EXPECT_EQ(stored, 20);
                EXPECT_TRUE(print->lines.empty());
            } else {
                EXPECT_EQ(job->status.jobErrorFlag, 1);
                EXPECT_EQ(stored, 0);
                const Lines expected = {
                    " *** TABULAR DATA ERROR-- 1)TOO MANY POINTS;2)NO ENDTBL;3)DATA CODE NOT EQUAL TO 8.   "
                    "RECORD CAUSING ERROR FOLLOWS.",
                    shown(last)};
                EXPECT_EQ(print->lines, expected);
            }
        }
    }
}

// One faulty deck with the output it should give. The cross section test compares the lines
// without page headers, while the dimensionless hydrograph test compares them as printed and takes
// an empty list to mean that the table is accepted.
struct ErrorCase {
    const char* name;
    std::string deck;
    Lines expected;  // the print lines after the error (page headers left out)
};

TEST_F(TabularDataRead, CrossSectionErrorsPrintTheirMessageAndCancelTheJob) {
    const std::string zeroFlow = ratingBody("102.0", "0.0", "50.0");
    const std::string zeroArea = ratingBody("102.0", "10.0", "0.0");
    const std::string standard = General{.code = "6", .keyword = "RUNOFF", .number = "1"};
    const std::string dischargeMessage =
        " *** ERROR -- FOLLOWING RECORD HAS A DISCHG OR END AREA VALUE LESS THAN OR = 0.0. CALLING EXIT.";
    const std::vector<ErrorCase> cases = {
        {"zero discharge at point 2",
         xsectnHeader("5", "1.0", "") + ratingBody("100.0", "0.0", "0.0") + zeroFlow + endtbl(),
         {dischargeMessage, shown(zeroFlow)}},
        {"zero end area at point 2",
         xsectnHeader("5", "1.0", "") + ratingBody("100.0", "0.0", "0.0") + zeroArea + endtbl(),
         {dischargeMessage, shown(zeroArea)}},
        {"record out of place",
         xsectnHeader("5", "1.0", "") + ratingBody("100.0", "0.0", "0.0") + standard,
         {" *** RECORD OUT OF PLACE AT OR FOLLOWING RECORD PRINTED BELOW. CALLING EXIT", shown(standard)}},
        {"two points",
         xsectnHeader("5", "1.0", "") + ratingBody("100.0", "1.0", "1.0") + ratingBody("101.0", "2.0", "2.0") +
             endtbl(),
         {" ***LESS THAN 3 RATING INFORMATION POINTS IN XSECTION   5"}},
        {"equal elevations",
         xsectnHeader("5", "2.0", "") + ratingBody("100.0", "0.0", "0.0") + ratingBody("101.0", "10.0", "20.0") +
             ratingBody("101.0", "20.0", "40.0") + endtbl(),
         {" ***XSECTION   5 RATING INFORMATION NOT ALL INCREASING", "",
          printLine({{14, "ELEVATION"}, {24, "DISCHARGE"}, {34, "AREA"}}), "",
          printLine({{11, "    100.00"}, {21, "      0.00"}, {31, "      0.00"}}),
          printLine({{11, "    101.00"}, {21, "     20.00"}, {31, "     20.00"}}),
          printLine({{11, "    101.00"}, {21, "     40.00"}, {31, "     40.00"}})}},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshJob();
        print->lines.clear();
        deck(c.deck);
        read(printer(), run, *job, ReadUnit::Deck);
        EXPECT_EQ(job->status.jobErrorFlag, 1);
        EXPECT_EQ(body(), c.expected);
        EXPECT_EQ(pagesStarted(), std::string(c.name) == "equal elevations" ? 1 : 0);
    }
}

TEST_F(TabularDataRead, CrossSectionNumberAbove200EndsTheRun) {
    deck(xsectnHeader("201", "1.0", "") + ratingBody("1.0", "1.0", "1.0") + endtbl());
    EXPECT_THROW(read(printer(), run, *job, ReadUnit::Deck), RunEndedEarly);
    EXPECT_EQ(pagesStarted(), 1);
    const Lines expected = {"", "",
                            printLine({{11, "CROSS-SECTION NUMBER  201 EXCEEDS LIMIT OF 200.  CALLING EXIT."}})};
    EXPECT_EQ(body(), expected);
}

TEST_F(TabularDataRead, TableNumbersOutsideTheStoresAreRefusedWithoutTouchingATable) {
    const std::string section0 = xsectnHeader("0", "3.0", "");
    const std::string structure0 = General{.code = "3", .keyword = "STRUCT", .structure = "0"};
    const std::string rain0 = General{.code = "5", .keyword = "RAINFL", .number = "0", .f1 = "0.5"};
    const std::string rain10 = General{.code = "5", .keyword = "RAINFL", .number = "10", .f1 = "0.5"};
    const struct {
        std::string header;
        std::string message;
    } cases[] = {
        {section0,
         " *** ERROR -- XSECTN TABLE NUMBER   0 IS NOT IN THE RANGE 1 TO 200. RECORD CAUSING ERROR "
         "FOLLOWS.  CALLING EXIT."},
        {structure0,
         " *** ERROR -- STRUCT TABLE NUMBER   0 IS NOT IN THE RANGE 1 TO  99. RECORD CAUSING "
         "ERROR FOLLOWS.  CALLING EXIT."},
        {rain0,
         " *** ERROR -- RAINFL TABLE NUMBER   0 IS NOT IN THE RANGE 1 TO   9. RECORD CAUSING ERROR "
         "FOLLOWS.  CALLING EXIT."},
        {rain10,
         " *** ERROR -- RAINFL TABLE NUMBER  10 IS NOT IN THE RANGE 1 TO   9. RECORD CAUSING ERROR "
         "FOLLOWS.  CALLING EXIT."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        freshJob();
        job->rainTables[9].timeIncrement = 0.25f;
        print->lines.clear();
        deck(c.header + fiveBody({"0.0", "0.5", "1.0"}) + endtbl());
        read(printer(), run, *job, ReadUnit::Deck);
        EXPECT_EQ(job->status.jobErrorFlag, 1);
        EXPECT_EQ(print->lines, (Lines{c.message, shown(c.header)}));
        EXPECT_FLOAT_EQ(job->rainTables[9].timeIncrement, 0.25f);
        for (int32_t n = 1; n <= RAIN_TABLES; ++n) EXPECT_EQ(job->rainTables[n].pointCount, 0);
        for (int32_t n = 1; n <= MAX_SECTIONS; ++n) EXPECT_EQ(job->sections[n].drainageArea, 0.0f);
    }
}

// Calls the calculation directly on a section filled by hand. Elevation 103 lies halfway between
// 102 and 104, giving 20 + 20 / 2 = 30 for the discharge and 50 + 70 / 2 = 85 for the area. At 99
// the slopes of 10 and 25 per unit between points 1 and 2 are carried down to -10 and -25.
TEST_F(TabularDataRead, BankfullRelationTakesAPointInterpolatesOrWarns) {
    CrossSection s;
    const float e[] = {100.0f, 102.0f, 104.0f, 106.0f};
    const float q[] = {0.0f, 20.0f, 40.0f, 80.0f};
    const float a[] = {0.0f, 50.0f, 120.0f, 300.0f};
    for (int32_t i = 1; i <= 4; ++i) {
        s.elevation[i] = e[i - 1];
        s.discharge[i] = q[i - 1];
        s.endArea[i] = a[i - 1];
    }
    s.pointCount = 4;
    const struct {
        float bankfull, discharge, area;
        bool warning;
    } cases[] = {
        {104.0f, 40.0f, 120.0f, false},  // a table elevation
        {103.0f, 30.0f, 85.0f, false},   // halfway between points 2 and 3
        {101.0f, 10.0f, 25.0f, false},   // between points 1 and 2
        {99.0f, -10.0f, -25.0f, false},  // below the table: extrapolated from points 1 and 2
        {0.0f, 0.0f, 0.0f, false},       // no bankfull elevation
        {107.0f, 0.0f, 0.0f, true},      // above the table: point 1's values
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bankfull);
        print->lines.clear();
        // The results start at -1.0, which no case expects, so the cases that expect 0.0 prove
        // that the function wrote a value.
        float discharge = -1.0f, area = -1.0f;
        Printer printer(run, *job);
        reader::bankfullRelation(printer, s, 5, c.bankfull, discharge, area);
        EXPECT_FLOAT_EQ(discharge, c.discharge);
        EXPECT_FLOAT_EQ(area, c.area);
        // The warning does not stop the calculation: both results are still set, to the values of
        // point 1.
        if (c.warning)
            EXPECT_EQ(print->lines, (Lines{" ***BANKFUL ELEVATION(  107.00)EXCEEDS TABLE VALUES FOR XSECTION   5"}));
        else EXPECT_TRUE(print->lines.empty());
    }
}

TEST_F(TabularDataRead, StructureStorageIsConvertedToCfsHoursWithoutChecks) {
    afterEndata();
    // Zero flow, falling elevation and two points are all accepted for a structure.
    deck(std::string(General{.code = "3", .keyword = "STRUCT", .structure = "12"}) + ratingBody("100.0", "0.0", "1.0") +
         ratingBody("99.5", "50.0", "0.5") + endtbl());
    read(printer(), run, *job, ReadUnit::Deck);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    const Structure& s = job->structures[12];
    EXPECT_EQ(s.pointCount, 2);
    EXPECT_FLOAT_EQ(s.storage[1], 12.1f);
    EXPECT_FLOAT_EQ(s.storage[2], 6.05f);
    EXPECT_FLOAT_EQ(s.discharge[2], 50.0f);
    EXPECT_FLOAT_EQ(s.elevation[2], 99.5f);
    const Lines expected = {
        "",
        "",
        "",
        "   STRUCTURE DATA,  STRUCTURE NO. 12",
        printLine({{30, "ELEVATION"}, {42, "DISCHARGE"}, {55, "STORAGE"}}),
        printLine({{1, " 8"}, {25, "      100.00"}, {37, "        0.00"}, {49, "        1.00"}}),
        printLine({{1, " 8"}, {25, "       99.50"}, {37, "       50.00"}, {49, "        0.50"}}),
        " 9 ENDTBL",
    };
    EXPECT_EQ(print->lines, expected);
}

// Data field 1 of the header is the time increment, here 0.1.
std::string dimhydHeader() { return General{.code = "4", .keyword = "DIMHYD", .f1 = "0.1"}; }

TEST_F(TabularDataRead, DimensionlessHydrographShapeConstantsAndPeakRateFactor) {
    afterEndata();
    deck(dimhydHeader() + fiveBody({"0.0", "0.5", "1.0", "0.5", "0.0"}) +
         std::string(Card().right(2, "9").at(4, "ENDTBL").at(73, "UNITHYD1")));
    read(printer(), run, *job, ReadUnit::Deck);
    const DimensionlessHydrograph& d = job->dimensionless;
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_EQ(d.pointCount, 5);
    EXPECT_EQ(d.intervalsToPeak, 2);
    EXPECT_FLOAT_EQ(d.ordinateSum, 2.0f);
    EXPECT_FLOAT_EQ(d.risingLimbArea, 1.0f);
    EXPECT_NEAR(d.peakRateFactor, 645.33f, 0.005f);
    EXPECT_FLOAT_EQ(d.timeIncrement, 0.1f);
    for (int32_t k = 5; k <= DIMHYD_SLOTS; ++k) EXPECT_EQ(d.ordinates[k], 0.0f);
    const Lines expected = {
        "",
        "",
        "",
        printLine({{4, "DIMENSIONLESS HYDROGRAPH TABLE"}, {40, "TIME INCREMENT=  0.10"}}),
        printLine({{1, " 8"}, {13, "      0.0000      0.5000      1.0000      0.5000      0.0000"}}),
        printLine({{1, " 9 ENDTBL"}, {73, "UNITHYD1"}}),  // echoed whole
        printLine({{14, "COMPUTED PEAK RATE FACTOR =   645.33"}}),
        "",
    };
    EXPECT_EQ(print->lines, expected);
}

TEST_F(TabularDataRead, StandardUnitHydrographGivesExactly484) {
    // The built-in 51 ordinates as a deck table: 1290.667 * 5.0 / 13.349 is 483.43, which becomes 484.
    deck(fixtureDeck("dimhyd_standard.dat"));
    read(printer(), run, *job, ReadUnit::Deck);
    const DimensionlessHydrograph& d = job->dimensionless;
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_EQ(d.pointCount, 51);  // the trailing zeros end at the first of them
    EXPECT_EQ(d.intervalsToPeak, 10);
    EXPECT_NEAR(d.ordinateSum, 13.349f, 1e-4f);
    EXPECT_NEAR(d.risingLimbArea, 5.0f, 1e-5f);
    EXPECT_EQ(d.peakRateFactor, 484.0f);
    EXPECT_FLOAT_EQ(d.ordinates[11], 1.0f);
    EXPECT_TRUE(print->lines.empty());
}

TEST_F(TabularDataRead, TrailingRepeatsEndATableAtTheFirstOfThem) {
    // 0.0, 0.4, 1.0 and a tail of 0.2: the table ends at the first 0.2, which fills the slots after it.
    deck(dimhydHeader() + fiveBody({"0.0", "0.4", "1.0", "0.2", "0.2"}) +
         fiveBody({"0.2", "0.2", "0.2", "0.2", "0.2"}) + endtbl());
    read(printer(), run, *job, ReadUnit::Deck);
    const DimensionlessHydrograph& d = job->dimensionless;
    EXPECT_EQ(d.pointCount, 4);
    for (int32_t k = 4; k <= DIMHYD_SLOTS; ++k) EXPECT_FLOAT_EQ(d.ordinates[k], 0.2f);
    EXPECT_FLOAT_EQ(d.ordinateSum, 1.6f);
    EXPECT_FLOAT_EQ(d.risingLimbArea, 0.9f);
    EXPECT_NEAR(d.peakRateFactor, 1290.667f * 0.9f / 1.6f, 0.01f);
}

TEST_F(TabularDataRead, DimensionlessHydrographErrors) {
    const std::string flat = fiveBody({"0.5", "0.5", "0.5", "0.5", "0.5"});
    const std::string falling = fiveBody({"1.0", "0.5", "0.2", "0.0", "0.0"});
    std::string eleven, twelve, twelfth;
    for (int32_t r = 1; r <= 12; ++r) {
        const std::string record = fiveBody({"0.0", r == 1 ? "1.0" : "0.5", "0.1", "0.1", "0.0"});
        if (r <= 11) eleven += record;
        twelve += record;
        twelfth = record;
    }
    const std::string tabular =
        " *** TABULAR DATA ERROR-- 1)TOO MANY POINTS;2)NO ENDTBL;3)DATA CODE NOT EQUAL TO 8.   "
        "RECORD CAUSING ERROR FOLLOWS.";
    const std::vector<ErrorCase> cases = {
        {"eleven body records", dimhydHeader() + eleven + endtbl(), {}},
        {"twelve body records", dimhydHeader() + twelve + endtbl(), {tabular, shown(twelfth)}},
        {"no body record", dimhydHeader() + endtbl(), {tabular, shown(endtbl())}},
        {"all values equal",
         dimhydHeader() + flat + endtbl(),
         {"0** ERROR -- LESS THAN THREE POINTS IN DIMENSIONLESS HYDROGRAPH. CALLING EXIT.", shown(endtbl())}},
        {"no rising ordinate", dimhydHeader() + falling + endtbl(), {tabular, shown(endtbl())}},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshJob();
        print->lines.clear();
        deck(c.deck);
        read(printer(), run, *job, ReadUnit::Deck);
        EXPECT_EQ(job->status.jobErrorFlag, c.expected.empty() ? 0 : 1);
        EXPECT_EQ(print->lines, c.expected);
    }
}

// The indicator goes in the structure field of the record, and the reader stores it as
// runoffIndicator. The time increment is 0.5.
std::string rainHeader(std::string number, std::string indicator) {
    return General{.code = "5", .keyword = "RAINFL", .number = number, .structure = indicator, .f1 = "0.5"};
}

TEST_F(TabularDataRead, RainfallTableEndsAtTheFirstOfItsTrailingRepeats) {
    afterEndata();
    deck(rainHeader("7", "1") + fiveBody({"0.0", "0.98", "1.0", "1.0", "1.0"}) + endtbl());
    read(printer(), run, *job, ReadUnit::Deck);
    const RainTable& r = job->rainTables[7];
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_EQ(r.pointCount, 3);
    EXPECT_EQ(r.runoffIndicator, 1);
    EXPECT_FLOAT_EQ(r.timeIncrement, 0.5f);
    EXPECT_FLOAT_EQ(r.values[2], 0.98f);
    EXPECT_FLOAT_EQ(r.values[3], 1.0f);
    const Lines expected = {
        "",          "",
        "",          printLine({{4, "CUMULATIVE RAINFALL TABLE  7"}, {42, "TIME INCREMENT=  0.50"}}),
        "",          printLine({{1, " 8"}, {13, "      0.0000      0.9800      1.0000      1.0000      1.0000"}}),
        " 9 ENDTBL",
    };
    EXPECT_EQ(print->lines, expected);
}

TEST_F(TabularDataRead, RainfallTableLimitsAndEqualValues) {
    auto records = [](int32_t count) {
        std::string text;
        for (int32_t r = 0; r < count; ++r) {
            std::string v[5];
            for (int32_t j = 0; j < 5; ++j) v[j] = std::to_string(r * 5 + j) + ".";
            text += fiveBody({v[0], v[1], v[2], v[3], v[4]});
        }
        return text;
    };
    // 300 values are accepted; the table keeps them all.
    deck(rainHeader("2", "") + records(60) + endtbl());
    read(printer(), run, *job, ReadUnit::Deck);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_EQ(job->rainTables[2].pointCount, 300);
    EXPECT_FLOAT_EQ(job->rainTables[2].values[300], 299.0f);

    // A 61st body record is the tabular data error.
    const std::string tabular =
        " *** TABULAR DATA ERROR-- 1)TOO MANY POINTS;2)NO ENDTBL;3)DATA CODE NOT EQUAL TO 8.   "
        "RECORD CAUSING ERROR FOLLOWS.";
    job = std::make_unique<Job>();
    deck(rainHeader("2", "") + records(61) + endtbl());
    read(printer(), run, *job, ReadUnit::Deck);
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    ASSERT_FALSE(print->lines.empty());
    EXPECT_EQ(print->lines[0], tabular);

    // A table of equal values has no end: refused the same way.
    job = std::make_unique<Job>();
    print->lines.clear();
    deck(rainHeader("3", "") + fiveBody({"1.0", "1.0", "1.0", "1.0", "1.0"}) + endtbl());
    read(printer(), run, *job, ReadUnit::Deck);
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    EXPECT_EQ(print->lines, (Lines{tabular, shown(endtbl())}));
}

TEST_F(TabularDataRead, RoutingCoefficientTableIsAnnouncedAndSkipped) {
    const std::string header = Card().right(2, "1").at(4, "ROUTE");
    const std::string bodyLine = Card().right(2, "8").at(13, "SOMETHING NOT READ");
    const std::string next = General{.code = "6",
                                     .keyword = "RUNOFF",
                                     .number = "1",
                                     .section = "1",
                                     .loc3 = "1",
                                     .f1 = "1.0",
                                     .f2 = "75.0",
                                     .f3 = "1.0"};
    std::string sixteen;
    for (int32_t i = 0; i < 16; ++i) sixteen += bodyLine;
    deck(header + sixteen + endtbl() + next);
    read(printer(), run, *job, ReadUnit::Deck);
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_EQ(pagesStarted(), 1);
    EXPECT_EQ(body(), (Lines{"", "", "", "   ROUTING COEFFICIENT TABLE NOT USED, SEE CURRENT USERS MANUAL."}));
    // The table is over: the next read gets the record after its ENDTBL.
    read(printer(), run, *job, ReadUnit::Deck);
    EXPECT_EQ(job->list.recordCount, 1);

    job = std::make_unique<Job>();
    print->lines.clear();
    deck(header + sixteen + bodyLine + endtbl());
    read(printer(), run, *job, ReadUnit::Deck);
    EXPECT_EQ(job->status.jobErrorFlag, 1);
    const Lines b = body();
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(b[5], shown(bodyLine));
}

TEST_F(TabularDataRead, ExecutiveRecordIsHandedBackUnread) {
    const std::string comput = Card().right(2, "7").at(4, "COMPUT").right(11, "7");
    deck(comput);
    read(printer(), run, *job, ReadUnit::Deck);
    EXPECT_TRUE(print->lines.empty());
    EXPECT_EQ(job->status.jobErrorFlag, 0);
    EXPECT_EQ(job->current.dataCode, 7);
    EXPECT_EQ(run.deck->nextRecord().image().substr(3, 6), "COMPUT");

    run.temp2.putRecord(comput.substr(0, comput.size() - 1), true);
    run.temp2.rewind();
    read(printer(), run, *job, ReadUnit::SavedList);
    EXPECT_EQ(run.temp2.nextRecord().image().substr(3, 6), "COMPUT");
}

TEST_F(TabularDataRead, FirstRecordsOutOfPlace) {
    for (const std::string& record :
         {ratingBody("1.0", "1.0", "1.0"), endtbl(), Card().at(4, "ENDJOB").right(11, "2").text()}) {
        SCOPED_TRACE(record);
        freshJob();
        print->lines.clear();
        deck(record);
        read(printer(), run, *job, ReadUnit::Deck);
        EXPECT_EQ(job->status.jobErrorFlag, 1);
        EXPECT_EQ(print->lines, (Lines{" *** RECORD OUT OF PLACE AT OR FOLLOWING RECORD PRINTED BELOW. CALLING EXIT",
                                       shown(record)}));
    }
}

TEST_F(TabularDataRead, AJobsTablesAndListAreReadUpToTheExecutiveRecord) {
    deck(fixtureDeck("job_tables.dat"));
    int32_t calls = 0;
    do {
        read(printer(), run, *job, ReadUnit::Deck);
        ASSERT_EQ(job->status.jobErrorFlag, 0);
        ASSERT_LT(++calls, 10);
    } while (job->current.dataCode != 7);
    EXPECT_EQ(calls, 9);  // four tables, three records, ENDATA, and the executive record handed back
    EXPECT_TRUE(job->status.afterEndata);

    const CrossSection& s = job->sections[3];
    EXPECT_EQ(s.pointCount, 4);
    for (int32_t i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(s.exponent[i], 1.0f) << i;
    EXPECT_EQ(job->structures[2].pointCount, 3);
    EXPECT_FLOAT_EQ(job->structures[2].storage[3], 484.0f);
    EXPECT_EQ(job->dimensionless.pointCount, 5);
    EXPECT_EQ(job->rainTables[8].pointCount, 5);
    EXPECT_EQ(job->rainTables[8].runoffIndicator, 1);
    ASSERT_EQ(job->list.recordCount, 3);
    EXPECT_EQ(job->list.records[1].output, harness::outputOptions("100000"));
    EXPECT_EQ(job->list.records[2].output, harness::outputOptions("000001"));
    EXPECT_EQ(job->list.records[2].structure, 2);
    EXPECT_EQ(job->list.records[3].operation, Operation::Reach);

    // Only the plot of section 3 was printed, on a page of its own.
    EXPECT_EQ(pagesStarted(), 1);
    EXPECT_EQ(body().size(), 49u);
    EXPECT_EQ(run.deck->nextRecord().image().substr(3, 6), "INCREM");
}

TEST_F(TabularDataRead, FailuresOfTheSystemPropagate) {
    // A letter in a numeric field names the record and its columns.
    deck(xsectnHeader("5", "1.0", "") + ratingBody("1O0.0", "1.0", "1.0") + endtbl());
    try {
        read(printer(), run, *job, ReadUnit::Deck);
        FAIL() << "no FieldError";
    } catch (const layout::FieldError& e) {
        EXPECT_EQ(e.recordNumber(), 2);
        EXPECT_EQ(e.firstColumn(), 25);
        EXPECT_EQ(e.lastColumn(), 36);
    }
    // The deck ends inside a table.
    job = std::make_unique<Job>();
    deck(xsectnHeader("5", "1.0", "") + ratingBody("100.0", "1.0", "1.0"));
    EXPECT_THROW(read(printer(), run, *job, ReadUnit::Deck), platform::EndOfDeck);
}

}  // namespace
}  // namespace floodrun::readtest
