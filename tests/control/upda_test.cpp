// Tests of the data listing: the rating tables, dimensionless hydrograph and rain tables listed as
// deck records, and the standard control list printed and saved in the deck form of each operation.
#include <gtest/gtest.h>

#include "executive_fixture.h"
#include "floodrun/control/upda.h"

namespace floodrun::exectest {
namespace {

using readtest::printLine;

// Runs the data listing on a job whose tables and control list are set up in memory, then compares
// the printed lines and the saved records with the expected deck text. The built-in tables are
// listed first as they stand, then tables with chosen values whose conversions can be followed by
// hand. The control list is checked in both directions: listed, saved, and read back through
// readRestOfSavedList into the same job. The saved list has to be written by upda before it can be
// read back.
StandardControlRecord record(int32_t operation, int32_t section, int32_t structure, int32_t l1, int32_t l2, int32_t l3,
                             float f1, float f2, float f3, std::string_view options) {
    // The braces fill the members by position, so the arguments must stay in the order in which
    // StandardControlRecord declares them; two numbers of the same type swapped here would still
    // compile.
    return StandardControlRecord{operationOf(operation),         section, structure, l1, l2, l3, f1, f2, f3,
                                 harness::outputOptions(options)};
}

// Numbers are compared exactly, so the values in the cases must survive being written with four
// decimals and read again. A member added to the record has to be added here too, or the round
// trip will not notice its loss.
bool operator==(const StandardControlRecord& a, const StandardControlRecord& b) {
    return a.operation == b.operation && a.crossSection == b.crossSection && a.structure == b.structure &&
           a.location1 == b.location1 && a.location2 == b.location2 && a.location3 == b.location3 &&
           a.dataField1 == b.dataField1 && a.dataField2 == b.dataField2 && a.dataField3 == b.dataField3 &&
           a.output == b.output;
}

class Upda : public ExecutiveTest {
protected:
    // The body lines from the first one that starts with `start`, `count` of them.
    Lines linesFrom(const std::string& start, size_t count) const {
        // The body is held in a local because both iterators must come from the same container.
        // Calling rfind with position 0 accepts a match only at the start of a line, and the end
        // is clamped, so a listing that stops early gives fewer lines instead of running past the
        // end.
        const Lines b = body();
        for (size_t i = 0; i < b.size(); ++i)
            if (b[i].rfind(start, 0) == 0)
                return Lines(b.begin() + static_cast<long>(i),
                             b.begin() + static_cast<long>(std::min(b.size(), i + count)));
        // No match gives an empty result, which the callers' size checks or whole-list comparisons
        // turn into a failure.
        return {};
    }
};

TEST_F(Upda, BuiltInTablesAreListed) {
    upda(printer(), run, *job);
    // Fourteen lines are the header, a blank line, 11 body records and ENDTBL.
    const Lines dimhyd = linesFrom(" 4 DIMHYD", 14);
    ASSERT_EQ(dimhyd.size(), 14u);
    // The increment listed is one over the number of intervals: 51 ordinates make 50 intervals,
    // and 1 / 50 is 0.0200.
    EXPECT_EQ(dimhyd[0], " 4 DIMHYD" + std::string(15, ' ') + "      0.0200");
    EXPECT_EQ(dimhyd[1], "");
    // 51 ordinates, five to a line: 11 body records, the last with ordinate 51 first.
    for (size_t i = 2; i <= 12; ++i) EXPECT_EQ(dimhyd[i].substr(0, 3), " 8 ") << i;
    EXPECT_EQ(dimhyd[13], " 9 ENDTBL");
    EXPECT_TRUE(printed("   COMPUTED PEAK RATE FACTOR =  484.00"));
    for (int32_t n = 1; n <= 6; ++n)
        EXPECT_TRUE(printed(printLine({{1, " 5"}, {4, "RAINFL " + std::to_string(n)}}))) << n;
    EXPECT_FALSE(printed("RAINFL 7"));
    // No cross section has been given any points in this test, so no section table may be listed.
    EXPECT_FALSE(printed("XSECTN"));
    EXPECT_TRUE(printed("0" + std::string(20, ' ') + "STANDARD CONTROL INSTRUCTIONS"));
    const Lines end = linesFrom("   ENDATA", 4);
    EXPECT_EQ(end, (Lines{"   ENDATA", "", "", " END OF LISTING"}));
}

TEST_F(Upda, DimensionlessIncrementDifferentFromTheOrdinatesIsNoted) {
    // 41 ordinates make 40 intervals, so the computed increment is 1 / 40 = 0.0250. The 0.02 set
    // beside it disagrees, and the listing prints the computed value with the input value in the
    // note.
    job->dimensionless.pointCount = 41;
    job->dimensionless.timeIncrement = 0.02f;
    upda(printer(), run, *job);
    EXPECT_TRUE(printed(" 4 DIMHYD" + std::string(15, ' ') +
                        "      0.0250     (INPUT VALUE OF  0.020 NOT EQUAL TO COMPUTED VALUE; COMPUTED VALUE USED.)"));
}

TEST_F(Upda, RatingTablesAsOnTheirBodyRecords) {
    CrossSection& s = job->sections[12];
    // Discharges are listed per unit of drainage area, so an area of 2 halves them: 40 is printed
    // as 20.00 and 250 as 125.00. Elevations and end areas are listed unchanged. An area other
    // than 1 is needed for the division to show.
    s.drainageArea = 2.0f;
    s.pointCount = 3;
    const float e[] = {100.0f, 101.0f, 102.5f}, q[] = {0.0f, 40.0f, 250.0f}, a[] = {0.0f, 12.0f, 80.5f};
    for (int32_t k = 1; k <= 3; ++k) {
        s.elevation[k] = e[k - 1];
        s.discharge[k] = q[k - 1];
        s.endArea[k] = a[k - 1];
    }
    Structure& t = job->structures[4];
    t.pointCount = 2;
    t.elevation[1] = 90.0f;
    t.discharge[1] = 0.0f;
    t.storage[1] = 0.0f;
    t.elevation[2] = 95.0f;
    t.discharge[2] = 300.0f;
    // An acre-foot is 43560 cubic feet, or 12.1 cfs-hours, so 121 is listed as 121 / 12.1 = 10.00.
    // Elevation and discharge are listed as stored.
    t.storage[2] = 121.0f;  // 10 acre-feet
    upda(printer(), run, *job);
    EXPECT_EQ(
        linesFrom("          XSECTN NO.", 8),
        (Lines{"          XSECTN NO.      DRAINAGE AREA", " 2 XSECTN    12" + std::string(9, ' ') + "      2.0000", "",
               std::string(27, ' ') + "ELEVATION   DISCHARGE    END AREA",
               printLine({{1, " 8"}, {25, "      100.00        0.00        0.00"}}),
               printLine({{1, " 8"}, {25, "      101.00       20.00       12.00"}}),
               printLine({{1, " 8"}, {25, "      102.50      125.00       80.50"}}), " 9 ENDTBL"}));
    EXPECT_EQ(linesFrom(" 3 STRUCT", 5),
              (Lines{" 3 STRUCT       4", "", printLine({{1, " 8"}, {25, "       90.00        0.00        0.00"}}),
                     printLine({{1, " 8"}, {25, "       95.00      300.00       10.00"}}), " 9 ENDTBL"}));
    EXPECT_TRUE(printed(printLine({{13, "STRUCT NO."}, {28, "ELEVATION"}, {40, "DISCHARGE"}, {54, "STORAGE"}})));
}

// Every operation's form: printed and saved alike, and read back as the same record but for what the
// form leaves out (the structure of a record with both numbers, the options of SAVMOV).
TEST_F(Upda, StandardControlFormsRoundTrip) {
    struct Case {
        StandardControlRecord listed;
        StandardControlRecord readBack;
        std::string line;  // "" when only the round trip is checked
    };
    // The third data field ends right where the options begin, so 2.0000 followed by options "1 0
    // 0 0 0 1" reads as "2.00001 0 0 0 0 1" and is not a number with five decimals. Fields that an
    // operation does not use are left blank: RESVOR has 24 blanks for its last two, 12 columns
    // each.
    const Case cases[] = {
        {record(1, 3, 0, 0, 0, 1, 1.5f, 75.0f, 2.0f, "100001"), record(1, 3, 0, 0, 0, 1, 1.5f, 75.0f, 2.0f, "100001"),
         " 6 RUNOFF 1   3       1       1.5000     75.0000      2.00001 0 0 0 0 1"},
        {record(1, 0, 7, 0, 0, 2, 0.25f, 80.0f, 0.5f, "000010"), record(1, 0, 7, 0, 0, 2, 0.25f, 80.0f, 0.5f, "000010"),
         " 6 RUNOFF 1     7     2       0.2500     80.0000      0.50000 0 0 0 1 0"},
        {record(1, 4, 9, 0, 0, 3, 1.0f, 70.0f, 1.0f, "000000"), record(1, 4, 0, 0, 0, 3, 1.0f, 70.0f, 1.0f, "000000"),
         ""},
        {record(2, 0, 5, 1, 0, 2, 101.5f, 0.0f, 0.0f, "111111"), record(2, 0, 5, 1, 0, 2, 101.5f, 0.0f, 0.0f, "111111"),
         " 6 RESVOR 2     5 1   2     101.5000" + std::string(24, ' ') + "1 1 1 1 1 1"},
        {record(3, 12, 0, 2, 0, 3, 5000.0f, 1.25f, 1.5f, "001100"),
         record(3, 12, 0, 2, 0, 3, 5000.0f, 1.25f, 1.5f, "001100"),
         " 6 REACH  3  12   2   3    5000.0000      1.2500      1.50000 0 1 1 0 0"},
        {record(4, 12, 0, 3, 4, 5, 0.0f, 0.0f, 0.0f, "100100"), record(4, 12, 0, 3, 4, 5, 0.0f, 0.0f, 0.0f, "100100"),
         " 6 ADDHYD 4  12   3 4 5" + std::string(37, ' ') + "1 0 0 1 0 0"},
        {record(4, 0, 6, 3, 4, 5, 0.0f, 0.0f, 0.0f, "000001"), record(4, 0, 6, 3, 4, 5, 0.0f, 0.0f, 0.0f, "000001"),
         ""},
        {record(5, 0, 8, 1, 0, 6, 0.0f, 0.0f, 0.0f, "100000"), record(5, 0, 8, 1, 0, 6, 0.0f, 0.0f, 0.0f, "000000"),
         " 6 SAVMOV 5     8 1   6"},
        {record(5, 13, 0, 6, 0, 1, 0.0f, 0.0f, 0.0f, "000000"), record(5, 13, 0, 6, 0, 1, 0.0f, 0.0f, 0.0f, "000000"),
         " 6 SAVMOV 5  13   6   1"},
        {record(6, 14, 0, 1, 2, 3, 50.0f, 0.6f, 15.0f, "010000"),
         record(6, 14, 0, 1, 2, 3, 50.0f, 0.6f, 15.0f, "010000"),
         " 6 DIVERT 6  14   1 2 3      50.0000      0.6000     15.00000 1 0 0 0 0"},
        {record(6, 0, 9, 1, 2, 3, 0.0f, 1.0f, 15.0f, "000000"), record(6, 0, 9, 1, 2, 3, 0.0f, 1.0f, 15.0f, "000000"),
         ""},
    };
    int32_t n = 0;
    // Records are numbered from 1 and the cases from 0, hence the i - 1 in the loops below. After
    // the loop n is both the last index used and the count.
    for (const Case& c : cases) job->list.records[++n] = c.listed;
    job->list.recordCount = n;
    upda(printer(), run, *job);

    const Lines saved = savedRecords();
    // One saved record for each case, plus the closing ENDATA.
    ASSERT_EQ(saved.size(), static_cast<size_t>(n + 1));
    EXPECT_EQ(saved.back(), "   ENDATA");
    const Lines printedList = linesFrom(" 6 ", static_cast<size_t>(n));
    ASSERT_EQ(printedList.size(), static_cast<size_t>(n));
    for (int32_t i = 1; i <= n; ++i) {
        SCOPED_TRACE(saved[static_cast<size_t>(i - 1)]);
        EXPECT_EQ(printedList[static_cast<size_t>(i - 1)], saved[static_cast<size_t>(i - 1)]);
        if (!cases[i - 1].line.empty()) {
            EXPECT_EQ(saved[static_cast<size_t>(i - 1)], cases[i - 1].line);
        }
    }

    // With the count back at zero, the n records found afterwards are those the reader counted in
    // from the saved list.
    job->list.recordCount = 0;
    driver.editPending = true;
    ASSERT_TRUE(readRestOfSavedList(printer(), run, *job, driver));
    ASSERT_EQ(job->status.jobErrorFlag, 0);
    ASSERT_EQ(job->list.recordCount, n);
    for (int32_t i = 1; i <= n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(job->list.records[i] == cases[i - 1].readBack);
    }
}

TEST_F(Upda, ListingReplacesTheWholeSavedList) {
    savedList({runoffAt("1"), reachAt("2"), addAt("3")});
    // The saved list holds three records, but the job now lists one. Two saved lines, that one and
    // ENDATA, show that nothing of the longer list is left behind the new one.
    job->list.recordCount = 1;  // as after a DELETE of the last two
    upda(printer(), run, *job);
    const Lines saved = savedRecords();
    EXPECT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved.back(), "   ENDATA");
}

}  // namespace
}  // namespace floodrun::exectest
