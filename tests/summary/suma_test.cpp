// Tests of the job-end summary: table 1 rows and groups, table 2 rows, table 3 and its order, the
// size limit, the FLOW-FREQ records with the reordering note, and the scratch files of a later job.
#include "floodrun/summary/suma.h"

#include <string>
#include <vector>

#include "tests/summary/summary_harness.h"

namespace floodrun {
namespace {

using namespace summary_test;

// The fixture adds reach records for table 2 to what the shared harness offers for operation
// entries. A test fills the job through add, or through entry and write when it must alter a
// record first, then runs suma once and reads back the printed lines and punched records.
class Suma : public SummaryTest {
protected:
    ReachSummaryRecord reach(int32_t alternate, int32_t storm, int32_t section) {
        // The values keep clear of every limit table 2 marks: an end flow of 5 against 10 percent,
        // a coefficient of 0.25 against 0.667 and a length factor of 0.5 against 1. A test raises
        // just the field it is about, so a flag in its row has one cause. The combined peak is not
        // set, which prints as dashes.
        ReachSummaryRecord r;
        r.alternate = alternate;
        r.storm = storm;
        r.crossSection = section;
        r.reachLength = 5000.0f;
        r.inflowPeak = 400.0f;
        r.inflowPeakTime = 12.0f;
        r.outflowPeak = 380.0f;
        r.outflowPeakTime = 12.5f;
        r.baseflow = 10.0f;
        r.inflowVolume = 2.5f;
        r.endFlowPercent = 5.0f;
        r.mainTimeIncrement = 0.1f;
        r.coefficientX = 1.5f;
        r.exponentM = 1.25f;
        r.routingPasses = 1;
        r.lengthFactor = 0.5f;
        r.peakRatio = 0.95f;
        r.travelParameter = 1234.4f;
        r.attKinCoefficient = 0.25f;
        r.storagePeakTravel = 0.3f;
        r.kinematicPeakTravel = 0.4f;
        return r;
    }
};

// The columns of a table 1 row after the label (printed column = layout position - 1), for the
// values entry() gives: area 2.00, rain table 2, condition 2, increment 0.10, start 0.0, rain 5.00,
// duration 24.00, runoff 2.50, time 12.50.
std::string table1Row(const std::string& label, const std::string& number, const std::string& name,
                      const std::string& area, const std::string& elevation, const std::string& flag,
                      const std::string& rate, const std::string& csm) {
    // The flag is given once but printed twice, behind the peak time in column 108 and behind the
    // rate in column 120, because it applies to both.
    return line({{1, label},
                 right(12, number),
                 {15, name},
                 right(29, area),
                 right(36, "2"),
                 right(43, "2"),
                 right(51, "0.10"),
                 right(59, "0.0"),
                 right(68, "5.00"),
                 right(77, "24.00"),
                 right(86, "2.50"),
                 right(97, elevation),
                 right(107, "12.50"),
                 {108, flag},
                 right(119, rate),
                 {120, flag},
                 right(130, csm)});
}

TEST_F(Suma, Table1RowsShowFlagsDashesAndCsm) {
    struct Case {
        int32_t identifier;
        float area;
        PeakKind kind;
        float elevation;
        int32_t operation;
        std::string expected;
    };
    // The last column is the peak divided by the drainage area: 400.00 / 2.00 = 200.0. An area of
    // 0.00 leaves no value that fits, so that field shows asterisks. The flags come from the kind
    // of peak: a blank for an ordinary one, * for a flat top and ? for the largest ordinate.
    const std::vector<Case> cases = {
        // A cross section without a rating elevation: dashes over the 0.00 of the elevation.
        {5, 2.0f, PeakKind::Ordinary, 0.0f, 1,
         table1Row("XSECTION", "5", "RUNOFF", "2.00", "--- ", " ", "400.00", "200.0")},
        // A structure with its elevation, a flat peak.
        {-3, 2.0f, PeakKind::FlatTop, 612.34f, 2,
         table1Row("STRUCTURE", "3", "RESVOR", "2.00", "612.34", "*", "400.00", "200.0")},
        // A peak at the last point, no drainage area: the CSM does not fit its field.
        {12, 0.0f, PeakKind::LargestOrdinate, 98.7f, 6,
         table1Row("XSECTION", "12", "DIVERT", "0.00", "98.70", "?", "400.00", "**********")},
        {7, 2.0f, PeakKind::Ordinary, 1.0f, 3,
         table1Row("XSECTION", "7", "REACH", "2.00", "1.00", " ", "400.00", "200.0")},
        {8, 2.0f, PeakKind::Ordinary, 1.0f, 4,
         table1Row("XSECTION", "8", "ADDHYD", "2.00", "1.00", " ", "400.00", "200.0")},
    };
    for (const Case& c : cases) {
        // The entry is returned by reference and reaches the file only with write(), so the peak
        // kind and the elevation have to be changed between the two calls.
        OperationSummaryRecord& r = entry(1, 1, c.identifier, c.area, 400.0f, c.operation);
        r.mainPeakKind = c.kind;
        r.mainPeakElevation = c.elevation;
        write();
    }
    suma(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    // The header is underlined, so its blanks are searched for as underscores.
    const int header = find(lines, "ALTERNATE____1___STORM____1");
    ASSERT_GE(header, 0);
    // Five cases are as many as can stand directly under the header. A sixth row would come after
    // a blank line and need another offset.
    for (size_t k = 0; k < cases.size(); ++k) {
        std::string expected = cases[k].expected;
        while (!expected.empty() && expected.back() == ' ') expected.pop_back();
        EXPECT_EQ(lines[static_cast<size_t>(header) + 1 + k], expected) << "case " << k;
    }
}

TEST_F(Suma, Table1GroupsByAlternateAndStormInFives) {
    // Six entries overrun the first block of five by one row, which shows the blank line after the
    // fifth. The entry of alternate 2 then starts a new group after a block that is not full.
    for (int32_t k = 1; k <= 6; ++k) add(1, 1, k, 1.0f, 100.0f);
    add(2, 1, 1, 1.0f, 100.0f);
    suma(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    const std::string firstGroup =
        underlined(line({{4, "ALTERNATE"}, right(17, "1"), {21, "STORM"}, right(30, "1")}), 4, 30);
    const int header = find(lines, firstGroup);
    ASSERT_GE(header, 1);
    EXPECT_EQ(lines[static_cast<size_t>(header) - 1], "");  // the group header's own blank line
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(lines[static_cast<size_t>(header + k)].substr(0, 12), "XSECTION   " + std::to_string(k));
    EXPECT_EQ(lines[static_cast<size_t>(header) + 6], "");  // after five rows
    EXPECT_EQ(lines[static_cast<size_t>(header) + 7].substr(0, 12), "XSECTION   6");
    // The blank line here belongs to the next group header, since the block above it holds only
    // one row.
    EXPECT_EQ(lines[static_cast<size_t>(header) + 8], "");
    EXPECT_EQ(lines[static_cast<size_t>(header) + 9],
              underlined(line({{4, "ALTERNATE"}, right(17, "2"), {21, "STORM"}, right(30, "1")}), 4, 30));
    EXPECT_EQ(lines[static_cast<size_t>(header) + 10].substr(0, 12), "XSECTION   1");
}

TEST_F(Suma, Table1ContinuesOnANewPageWithItsHeadings) {
    // 9 + 2 lines of headings, then rows of one line and a blank line after every five: the
    // reservation for row 33 reaches 50 lines.
    for (int32_t k = 1; k <= 40; ++k) add(1, 1, k, 1.0f, 100.0f + static_cast<float>(k));
    // Before row 33 the page holds 11 heading lines, 32 rows and 6 blank lines, 49 in all, so the
    // next row reaches 50 and starts page 2.
    suma(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    const int page2 = find(lines, "PAGE   2");
    ASSERT_GT(page2, 0);
    EXPECT_NE(lines[static_cast<size_t>(page2) - 1].find("SUMMARY"), std::string::npos);
    const int lastOnPage1 = find(lines, "XSECTION  32");
    ASSERT_GE(lastOnPage1, 0);
    EXPECT_LT(lastOnPage1, page2);
    const int heading = find(lines, "SUMMARY TABLE 1", page2);
    const int group = find(lines, "ALTERNATE____1___STORM____1", page2);
    ASSERT_GT(heading, page2);
    ASSERT_GT(group, heading);
    EXPECT_EQ(lines[static_cast<size_t>(group) + 1].substr(0, 12), "XSECTION  33");
    // The count of five starts again under the repeated headings.
    EXPECT_EQ(lines[static_cast<size_t>(group) + 5].substr(0, 12), "XSECTION  37");
    // Rows 33 to 37 form the first block of the new page. Had the count carried over from page 1,
    // the blank line would have come after row 35.
    EXPECT_EQ(lines[static_cast<size_t>(group) + 6], "");
    EXPECT_EQ(lines[static_cast<size_t>(group) + 7].substr(0, 12), "XSECTION  38");
}

TEST_F(Suma, ASectionSummarisedTwiceShowsBothRowsAndTheLaterPeak) {
    job->status.valkOption = true;
    // Both entries share alternate, storm and section, so they compete for one place in table 3.
    // Table 1 lists entries and shows both; in table 3 the later one replaces the peak, 300 by
    // 450, and the area, 1.00 by 2.50.
    add(1, 1, 5, 1.0f, 300.0f, 1);  // RUNOFF at section 5
    add(1, 1, 5, 2.5f, 450.0f, 4);  // then ADDHYD at section 5
    suma(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    EXPECT_EQ(count(lines, "XSECTION   5  RUNOFF"), 1);
    EXPECT_EQ(count(lines, "XSECTION   5  ADDHYD"), 1);
    const int table3 = find(lines, "SUMMARY TABLE 3");
    ASSERT_GT(table3, 0);
    EXPECT_GT(find(lines, underlined(line({{2, "XSECTION"}, right(14, "5"), right(27, "2.50")}), 1, 27), table3),
              table3);
    EXPECT_GT(find(lines, line({{4, "ALTERNATE"}, right(17, "1"), right(41, "450.00")}), table3), table3);
    const std::vector<std::string> cards = punched();
    // One section with one alternate gives one record, although two entries were written for it.
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(
        cards[0],
        line({{1, "FLOW-FREQ "}, right(15, "5"), right(30, "450.00"), {71, "ALT"}, right(76, "1"), right(80, "1")}));
}

TEST_F(Suma, Table3ListsStructuresFromTheHighestNumberThenSections) {
    job->status.valkOption = true;
    // The entries come in mixed order. Structures are stored as negative numbers, so an ascending
    // sort gives -3, -1, 2, 7: structures before sections, with the highest structure number
    // first.
    add(1, 1, 7, 7.0f, 70.0f);
    add(1, 1, -1, 1.0f, 10.0f);
    add(1, 1, 2, 2.0f, 20.0f);
    add(1, 1, -3, 3.0f, 30.0f);
    suma(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    const int table3 = find(lines, "SUMMARY TABLE 3");
    ASSERT_GT(table3, 0);
    const std::vector<std::string> expected = {
        underlined(line({{2, "STRUCTURE"}, right(14, "3"), right(27, "3.00")}), 1, 27),
        underlined(line({{2, "STRUCTURE"}, right(14, "1"), right(27, "1.00")}), 1, 27),
        underlined(line({{2, "XSECTION"}, right(14, "2"), right(27, "2.00")}), 1, 27),
        underlined(line({{2, "XSECTION"}, right(14, "7"), right(27, "7.00")}), 1, 27),
    };
    // Each search starts behind the line found before it, so the loop proves the order of the four
    // lines and not only that they are there.
    int at = table3;
    for (const std::string& e : expected) {
        const int next = find(lines, e, at + 1);
        EXPECT_GT(next, at) << e;
        at = next;
    }
    const std::vector<std::string> cards = punched();
    ASSERT_EQ(cards.size(), 4u);
    // The records keep the sign that marks a structure, while table 3 prints the word STRUCTURE
    // and the number without it.
    const std::vector<std::string> ids = {"   -3", "   -1", "    2", "    7"};
    for (size_t k = 0; k < ids.size(); ++k) {
        EXPECT_EQ(cards[k].substr(10, 5), ids[k]);
        EXPECT_EQ(cards[k].substr(76, 4), "   " + std::to_string(k + 1));
    }
}

TEST_F(Suma, Table3HeadingNamesTheStormsAndAnAlternateOfZerosHasNoRowOrRecord) {
    job->status.valkOption = true;
    // Storms 2 and 4 are used without 1 and 3. The columns follow the position in the storm list,
    // so the heading names the storms 2 and 4 side by side and leaves no gap for the missing ones.
    add(1, 2, 5, 1.0f, 100.0f);
    add(1, 4, 5, 1.0f, 120.0f);
    add(2, 2, 5, 1.0f, 0.0f);
    add(2, 4, 5, 1.0f, 0.0f);
    // Alternate 3 has a zero for its first storm only. Its row and record must still appear, so a
    // look at the first storm alone cannot decide that an alternate is empty.
    add(3, 2, 5, 1.0f, 0.0f);
    add(3, 4, 5, 1.0f, 7.0f);
    suma(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    const int table3 = find(lines, "SUMMARY TABLE 3");
    ASSERT_GT(table3, 0);
    EXPECT_EQ(lines[static_cast<size_t>(table3) + 4],
              line({{3, "ID"}, {20, "(SQ MI)"}, right(39, "2"), right(49, "4")}));
    EXPECT_EQ(find(lines, "ALTERNATE    2", table3), -1);
    EXPECT_GT(find(lines, line({{4, "ALTERNATE"}, right(17, "3"), right(41, "0.00"), right(51, "7.00")}), table3),
              table3);
    const std::vector<std::string> cards = punched();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].substr(70, 6), "ALT  1");
    EXPECT_EQ(cards[1].substr(70, 6), "ALT  3");
    // The alternate left out uses up no number: the record of alternate 3 directly follows that of
    // alternate 1 and carries 2.
    EXPECT_EQ(cards[1].substr(76, 4), "   2");
}

TEST_F(Suma, Table3RepeatsItsHeadingAndTheIdentifierLineOnANewPage) {
    // 7 + 2 lines of headings, then rows and a blank line after every five: the reservation for
    // alternate 35 reaches 50 lines.
    for (int32_t a = 1; a <= 40; ++a) add(a, 1, -4, 1.5f, 10.0f * static_cast<float>(a));
    // Before alternate 35 the page holds 9 heading lines, 34 rows and 6 blank lines, 49 in all, so
    // the next row reaches 50 and moves to a new page.
    suma(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    const int table3 = find(lines, "SUMMARY TABLE 3");
    const std::string identifier = underlined(line({{2, "STRUCTURE"}, right(14, "4"), right(27, "1.50")}), 1, 27);
    const int first = find(lines, identifier, table3);
    ASSERT_GT(first, table3);
    const int nextPage = find(lines, "PAGE", first);
    ASSERT_GT(nextPage, first);
    EXPECT_GT(find(lines, "SUMMARY TABLE 3", nextPage), nextPage);
    // The search starts at the page break, so it can only find the repeated identifier line.
    // Without that line the rows on the new page would not say which structure they belong to.
    const int again = find(lines, identifier, nextPage);
    ASSERT_GT(again, nextPage);
    EXPECT_EQ(lines[static_cast<size_t>(again) - 1], "");
    EXPECT_EQ(lines[static_cast<size_t>(again) + 1], line({{4, "ALTERNATE"}, right(17, "35"), right(41, "350.00")}));
    // Row 34 stands before the page break and row 35 directly under the repeated heading, so no
    // row is lost or printed twice at the break.
    EXPECT_LT(find(lines, line({{4, "ALTERNATE"}, right(17, "34"), right(41, "340.00")}), table3), nextPage);
}

TEST_F(Suma, ASavmovEntryHasNoRowButItsPeakAndAGroupHeaderTwice) {
    add(1, 1, 5, 1.0f, 100.0f);
    // The entry opens alternate 2, so it causes a group header although it prints no row of its
    // own. The header then appears again, after a blank line, above the first entry that does have
    // a row.
    add(2, 1, 6, 1.0f, 250.0f, 5);  // SAVMOV, first entry of alternate 2
    add(2, 1, 5, 1.0f, 300.0f);
    suma(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    EXPECT_EQ(count(lines, "SAVMOV"), 0);
    const std::string group2 = "ALTERNATE____2___STORM____1";
    const int first = find(lines, group2);
    ASSERT_GT(first, 0);
    EXPECT_EQ(lines[static_cast<size_t>(first) + 1], "");
    EXPECT_EQ(lines[static_cast<size_t>(first) + 2].find(group2), 3u);
    EXPECT_EQ(lines[static_cast<size_t>(first) + 3].substr(0, 12), "XSECTION   5");
    const int table3 = find(lines, "SUMMARY TABLE 3");
    const int section6 = find(lines, "XSECTION____6", table3);
    // Leaving the row out of table 1 does not drop the entry: its peak of 250.00 is still carried
    // into table 3 under section 6.
    ASSERT_GT(section6, table3);
    EXPECT_EQ(lines[static_cast<size_t>(section6) + 1], line({{4, "ALTERNATE"}, right(17, "2"), right(41, "250.00")}));
}

TEST_F(Suma, SevenStormsGiveTwoRecordsNumberedInTurn) {
    job->status.valkOption = true;
    // The peaks fall from 700 for storm 1 to 100 for storm 7, so sorting them changes nothing and
    // no note about reordering may be printed.
    for (int32_t st = 1; st <= 7; ++st) add(1, st, 5, 1.0f, 100.0f * static_cast<float>(8 - st));
    for (int32_t st = 1; st <= 7; ++st) add(1, st, 9, 1.0f, 10.0f * static_cast<float>(8 - st));
    suma(printer(), run, *job);
    const std::vector<std::string> cards = punched();
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0], line({{1, "FLOW-FREQ "},
                              right(15, "5"),
                              right(30, "700.00"),
                              right(40, "600.00"),
                              right(50, "500.00"),
                              right(60, "400.00"),
                              right(70, "300.00"),
                              {71, "ALT"},
                              right(76, "1"),
                              right(80, "1")}));
    // A record holds five peaks, so storms 6 and 7 go onto a second one. The columns left over
    // stay blank and are not filled with zeros.
    EXPECT_EQ(cards[1], line({{1, "FLOW-FREQ "},
                              right(15, "5"),
                              right(30, "200.00"),
                              right(40, "100.00"),
                              {71, "ALT"},
                              right(76, "1"),
                              right(80, "2")}));
    // The number runs through all sections: section 5 uses 1 and 2, and section 9 goes on with 3
    // and 4.
    EXPECT_EQ(cards[2].substr(10, 5), "    9");
    EXPECT_EQ(cards[2].substr(76, 4), "   3");
    EXPECT_EQ(cards[3].substr(76, 4), "   4");
    EXPECT_EQ(count(printed(), "REORDERED"), 0);  // already in descending order
}

TEST_F(Suma, PeaksOutOfOrderAreReorderedAndNotedOnce) {
    job->status.valkOption = true;
    add(1, 1, 5, 1.0f, 50.0f);
    add(1, 2, 5, 1.0f, 80.0f);
    add(1, 3, 5, 1.0f, 80.0f);
    // Section 6 has no entry for storm 3, so its peak there stays 0. The sorted record reads
    // 20.00, 10.00, 0.00: the missing storm is printed as a zero at the end.
    add(1, 1, 6, 1.0f, 10.0f);
    add(1, 2, 6, 1.0f, 20.0f);
    suma(printer(), run, *job);
    const std::vector<std::string> cards = punched();
    ASSERT_EQ(cards.size(), 2u);
    // Columns 21 to 50 hold the first three peaks, ten columns each. The peaks 50, 80, 80 become
    // 80, 80, 50.
    EXPECT_EQ(cards[0].substr(20, 30), "     80.00     80.00     50.00");
    EXPECT_EQ(cards[1].substr(20, 30), "     20.00     10.00      0.00");
    const std::vector<std::string> lines = printed();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "VALKO/DUNO \"FLOW-FREQ\" PEAKS FROM SUMMARY TABLE #3 REORDERED IN DESCENDING ORDER");
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines[lines.size() - 3], "");
    // Both sections were reordered, yet the note comes once, after everything else, preceded by
    // two blank lines.
    EXPECT_EQ(count(lines, "REORDERED"), 1);
}

TEST_F(Suma, WithoutTheValkOptionNothingIsPunched) {
    // The peaks are deliberately out of order. Without the option the sort for the records must
    // leave no trace, so the note is missing as well.
    add(1, 1, 5, 1.0f, 50.0f);
    add(1, 2, 5, 1.0f, 80.0f);
    suma(printer(), run, *job);
    EXPECT_TRUE(punched().empty());
    EXPECT_EQ(count(printed(), "REORDERED"), 0);
}

// The columns of a table 2 row (printed column = layout position - 1) over its X line.
TEST_F(Suma, Table2RowsShowWholeValuesFlagsTriangleAndCombinedPeak) {
    add(1, 1, 5, 1.0f, 50.0f);
    std::vector<ReachSummaryRecord> records;
    // Plain: no flags, no combined peak, X in G form.
    records.push_back(reach(1, 1, 5));
    // Triangle baseflow, Pt above 10 %, C above 0.667, X below 0.1, combined peak.
    ReachSummaryRecord r = reach(1, 1, 6);
    // A negative baseflow stands for the triangle and prints that word in place of a number.
    r.baseflow = -1.0f;
    // 10.01 is just above the limit of 10 percent and gives the * behind the volume, while 0.668
    // is just above 0.667 and gives the ? behind the coefficient. The printed 0.67 is the same on
    // both sides of that limit, so only the flag tells the two apart.
    r.endFlowPercent = 10.01f;
    r.attKinCoefficient = 0.668f;
    r.coefficientX = 0.05f;
    r.combinedPeak = 450.0f;
    r.combinedPeakTime = 13.0f;
    // The two peaks lie on either side of a half: 399.5 prints as 400 and 399.4 as 399.
    r.inflowPeak = 399.5f;
    r.outflowPeak = 399.4f;
    records.push_back(r);
    // Pt of exactly 10 and C of 0.667 are within the limits; K* above 1 is not; X of 1000 does not
    // fit; a combined peak below a half is no combined peak.
    r = reach(1, 1, 7);
    // Both values stand exactly on their limits and set no flag, so the ? in this row comes from
    // the length factor of 1.2 alone, though it is printed behind the coefficient.
    r.endFlowPercent = 10.0f;
    r.attKinCoefficient = 0.667f;
    r.lengthFactor = 1.2f;
    r.coefficientX = 1000.0f;
    r.combinedPeak = 0.4f;
    records.push_back(r);
    for (const auto& rec : records) run.temp1.write(rec);

    suma(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    const int table2 = find(lines, "SUMMARY TABLE 2");
    ASSERT_GT(table2, 0);
    // Table 1 prints the same group header, so the search has to start at table 2 or it would find
    // the wrong one.
    const int group = find(lines, "ALTERNATE____1___STORM____1", table2);
    ASSERT_GT(group, table2);
    EXPECT_EQ(
        lines[static_cast<size_t>(group) + 1],
        line({right(3, "5"),       right(10, "5000"),  right(18, "400"),   right(24, "12.0"),  right(32, "380"),
              right(38, "12.5"),   right(45, "---"),   right(51, "---"),   right(58, "10"),    right(67, "2.50"),
              right(74, "0.10"),   right(79, "1"),     right(87, "1.50"),  right(92, "1.25"),  right(99, "0.500"),
              right(106, "0.950"), right(113, "1234"), right(118, "0.25"), right(125, "0.30"), right(131, "0.40")}));
    EXPECT_EQ(lines[static_cast<size_t>(group) + 2],
              line({right(3, "6"),      right(10, "5000"),   right(18, "400"),   right(24, "12.0"),  right(32, "399"),
                    right(38, "12.5"),  right(45, "450"),    right(51, "13.0"),  {54, "TRIANGLE"},   right(67, "2.50"),
                    {68, "*"},          right(74, "0.10"),   right(79, "1"),     right(87, "0.050"), right(92, "1.25"),
                    right(99, "0.500"), right(106, "0.950"), right(113, "1234"), right(118, "0.67"), {119, "?"},
                    right(125, "0.30"), right(131, "0.40")}));
    // The X of 1000 does not fit its five columns and prints as asterisks, and the combined peak
    // of 0.4 shows dashes like one that was never set.
    EXPECT_EQ(lines[static_cast<size_t>(group) + 3],
              line({right(3, "7"),       right(10, "5000"),  right(18, "400"),   right(24, "12.0"), right(32, "380"),
                    right(38, "12.5"),   right(45, "---"),   right(51, "---"),   right(58, "10"),   right(67, "2.50"),
                    right(74, "0.10"),   right(79, "1"),     right(87, "*****"), right(92, "1.25"), right(99, "1.200"),
                    right(106, "0.950"), right(113, "1234"), right(118, "0.67"), {119, "?"},        right(125, "0.30"),
                    right(131, "0.40")}));
}

TEST_F(Suma, WithoutReachRecordsTable2IsLeftOut) {
    add(1, 1, 5, 1.0f, 50.0f);
    suma(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    EXPECT_EQ(count(lines, "SUMMARY TABLE 2"), 0);
    EXPECT_EQ(count(lines, "SUMMARY TABLE 1"), 1);
    EXPECT_EQ(count(lines, "SUMMARY TABLE 3"), 1);
}

TEST_F(Suma, WithoutOperationRecordsTable1IsItsHeadingOnly) {
    // Summary lists without records (an entry the lists hold, whose record is gone).
    job->summary.summaryWritten = 1;
    // With no call to add, nothing fills the lists or marks the summary as written, so the mark is
    // set by hand above and only a reach record is given.
    run.temp1.write(reach(1, 1, 5));
    suma(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    const int table1 = find(lines, "SUMMARY TABLE 1");
    const int table2 = find(lines, "SUMMARY TABLE 2");
    ASSERT_GT(table1, 0);
    ASSERT_GT(table2, table1);
    // The first group header after the heading of table 1 is the same line as the first one after
    // the heading of table 2, so table 1 itself has none.
    EXPECT_EQ(find(lines, "ALTERNATE", table1), find(lines, "ALTERNATE", table2));
}

TEST_F(Suma, ALaterJobNeverReadsTheRecordsOfAnEarlierLongerJob) {
    // The earlier job leaves three records in each file. Rewinding moves the position back but
    // erases nothing, so reading on past what the new job wrote would bring up sections 12 and 13.
    for (int32_t k = 1; k <= 3; ++k) {
        add(1, 1, 10 + k, 1.0f, 100.0f);
        run.temp1.write(reach(1, 1, 10 + k));
    }
    // The next job starts: both files are rewound; it writes one summary entry and routes no reach,
    // so the earlier job's records still stand after the position of each file.
    run.temp4.rewind();
    run.temp1.rewind();
    // The summary lists are held in the job and not in the files, so they have to be emptied
    // separately. Otherwise sections 11 to 13 would still appear in table 3.
    job->summary = SummaryArea{};
    add(1, 1, 5, 1.0f, 50.0f);
    suma(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    // The two blanks before the 1 make this match sections 10 to 19, and so all three sections of
    // the earlier job.
    EXPECT_EQ(count(lines, "XSECTION  1"), 0);
    EXPECT_EQ(count(lines, "XSECTION   5  RUNOFF"), 1);
    EXPECT_EQ(count(lines, "SUMMARY TABLE 2"), 0);
}

TEST_F(Suma, TooManyCombinationsKeepTheLowestSixteenAlternates) {
    job->status.valkOption = true;
    SummaryArea& s = job->summary;
    // Twenty alternates (given highest first), ten storms and 100 identifiers: 20000 combinations.
    for (int32_t a = 20; a >= 1; --a) inde(s.alternateCount, a, a, s.alternates, s.alternates);
    for (int32_t st = 1; st <= 10; ++st) inde(s.stormCount, st, st, s.storms, s.storms);
    for (int32_t i = 1; i <= 100; ++i) inde(s.identifierCount, i, i, s.identifiers, s.identifiers);
    // One entry lies on each side of the cut: alternate 16 is the last one kept and 17 the first
    // one dropped. Their peaks of 160 and 170 differ, so a value under the wrong alternate would
    // be noticed.
    add(16, 1, 1, 1.0f, 160.0f);
    add(17, 1, 1, 1.0f, 170.0f);
    suma(printer(), run, *job);
    EXPECT_EQ(s.alternateCount, 16);
    // The alternates were entered from 20 down to 1. Alternate 1 in the first slot shows that the
    // list is sorted before it is cut, so the lowest numbers stay and not those entered first.
    EXPECT_EQ(s.alternates[1], 1);
    EXPECT_EQ(s.alternates[16], 16);
    const std::vector<std::string> lines = printed();
    const int message = find(lines, "SUMARY - TOO MANY COMBINATIONS");
    ASSERT_GE(message, 0);
    EXPECT_EQ(lines[static_cast<size_t>(message)],
              "SUMARY - TOO MANY COMBINATIONS OF ALTERNATES,STORMS AND XSECTION/STRUCTURES.");
    EXPECT_EQ(lines[static_cast<size_t>(message) + 1],
              "        ONLY THE FIRST 16 ALTERNATES ARE INCLUDED FOR THE 10 STORMS AND 100 "
              "XSECTIONS/STRUCTURES.");
    EXPECT_EQ(lines[static_cast<size_t>(message) + 2], "");
    // Table 1 shows both entries; table 3 and the FLOW-FREQ records alternate 16 only.
    EXPECT_EQ(count(lines, "ALTERNATE___17___STORM____1"), 1);
    const int table3 = find(lines, "SUMMARY TABLE 3");
    EXPECT_GT(find(lines, line({{4, "ALTERNATE"}, right(17, "16"), right(41, "160.00")}), table3), table3);
    EXPECT_EQ(find(lines, "ALTERNATE   17", table3), -1);
    const std::vector<std::string> cards = punched();
    // Alternates 1 to 15 are kept as well but have no peaks, so they give no records; the same
    // holds for the other 99 sections. Both records belong to section 1 and alternate 16.
    ASSERT_EQ(cards.size(), 2u);  // ten storms: two records
    EXPECT_EQ(cards[0].substr(70, 10), "ALT 16   1");
    EXPECT_EQ(cards[1].substr(70, 10), "ALT 16   2");
}

}  // namespace
}  // namespace floodrun
