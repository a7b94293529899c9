// The standard control checks: hydrograph locations, the total drainage area and the locations left
// at ENDATA, field and range checks, REACH and DIVERT, the areas carried to PEAKS records, 600 records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "check_harness.h"

namespace {

using namespace deckcheck_test;

std::vector<std::string> counts(int storms, int alternates, int controls) {
    char line[3][64];
    std::snprintf(line[0], sizeof line[0], ">>> NO. STORMS            =%4d", storms);
    std::snprintf(line[1], sizeof line[1], ">>> NO. ALTERNATES        =%4d", alternates);
    std::snprintf(line[2], sizeof line[2], ">>> NO. STANDARD CONTROLS =%4d", controls);
    return {line[0], line[1], line[2], ""};
}

TEST(Stanck, HydrographLocationsThroughTheList) {
    std::string deck = fixture("locations.dat");
    Outcome outcome = check(deck);
    EXPECT_EQ(
        body(outcome.listing),
        expectedBody(
            deck, {
                      {4, {"???PRIOR HYDROGRAPH IN NUMBER 1 DESTROYED"}},
                      {5, {"***NO INPUT HYD. IN LOC. SPECIFIED.", "***XSECTION   3 NOT PREVIOUSLY LOADED"}},
                      // The same REACH again: its input was used; the table is not
                      // reported a second time.
                      {6, {"???INPUT HYDROGRAPH PREVIOUSLY USED"}},
                      {8, {"***INPUT AND CENTER HYDROGRAPH NO. ARE THE SAME", "???INPUT HYDROGRAPH PREVIOUSLY USED"}},
                      {9, {"***INPUT HYDROGRAPH NO. OUTSIDE RANGE 1-7"}},
                      {10, {"***OUTPUT HYDROGRAPH NO. OUTSIDE RANGE 1-7"}},
                      // 1.5 + 2.25, merged into the ENDATA line; locations 2 and 5
                      // in columns 117 and 119 with a comma between.
                      {11, {"+>>>TOTAL DRAINAGE AREA IS   3.75 SQ MI", ">>>HYDROGRAPHS REMAIN IN LOCATIONS 2,5"}},
                      {12, counts(0, 0, 8)},
                  }));
    std::vector<std::string> lines = splitLines(outcome.listing);
    auto remain = std::find_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.find(">>>HYDROGRAPHS") != std::string::npos; });
    ASSERT_NE(remain, lines.end());
    EXPECT_EQ(remain->substr(115), "2,5");  // print columns 116-118 are record columns 117-119
}

TEST(Stanck, NoLocationLeftGivesTheTextAlone) {
    Outcome outcome = check(
        "JOB KELPO\nTITLE\n 6 RUNOFF 1   1       1          1.0         70.         1.0\n"
        " 6 SAVMOV 5   1   1   8\n   ENDATA\n   ENDJOB 2\n");
    EXPECT_EQ(diagnostics(outcome.listing),
              (std::vector<std::string>{"***OUTPUT HYDROGRAPH NO. OUTSIDE RANGE 1-7",
                                        ">>>TOTAL DRAINAGE AREA IS   1.00 SQ MI", ">>>HYDROGRAPHS REMAIN IN LOCATIONS",
                                        ">>> NO. STORMS            =   0", ">>> NO. ALTERNATES        =   0",
                                        ">>> NO. STANDARD CONTROLS =   2"}));
}

TEST(Stanck, FieldAndRangeChecks) {
    std::string deck = fixture("standard_fields.dat");
    Outcome outcome = check(deck);
    EXPECT_EQ(
        body(outcome.listing),
        expectedBody(deck, {
                               {3,
                                {"???OPERATION RUNOFF MISSPELLED", "???STRUCTURE NO. GIVEN ON REACH RECORD",
                                 "???DRAINAGE AREA  LE. 0 OR GT. 30", "???RUNOFF CURVE NUMBER LT. 40 OR GT. 100",
                                 "???TIME OF CONCENTRATION LE. 0 OR GT. 10",
                                 "***RUNOFF DATA FIELD 3 IS ZERO, BLANK OR NEGATIVE"}},
                               // No other check for a record without its operation number.
                               {4, {"***OPERATION NO. MISSING."}},
                               {5, {"***EXTRANEOUS CHARACTER IN COLUMN 24", "***NO XSECTION OR STRUCTURE NUMBER"}},
                               {6, {"***XSECTION NO. OUTSIDE RANGE 1-200"}},
                               {7,
                                {"***XSECTION ID NOT ALLOWED ON STRUCTURE RECORD",
                                 "***STRUCTURE NO. OUTSIDE RANGE 1-99", "***EXTRANEOUS CHARACTER IN COLUMN 46",
                                 "***EXTRANEOUS CHARACTER IN COLUMN 47", "***EXTRANEOUS CHARACTER IN COLUMN 48"}},
                               {8, {"???STRUCTURE  5 NOT PREVIOUSLY LOADED"}},
                               {9, {"???STRUCTURE  5 NOT PREVIOUSLY LOADED"}},
                               {10,
                                {"***EXTRANEOUS CHARACTER IN COLUMN 34", "***EXTRANEOUS CHARACTER IN COLUMN 35",
                                 "***EXTRANEOUS CHARACTER IN COLUMN 36"}},
                               // The list ends without ENDATA: the line comes right after the
                               // executive record's echo, before that record's own lines.
                               {11, {"***ENDATA RECORD MISSING", "***MAIN TIME INCREMENT LE. 0 OR GT. 10"}},
                               {12, counts(0, 0, 7)},
                           }));
}

TEST(Stanck, ReachDivertAndTheAreasTheyCarryToPeaks) {
    std::string deck = fixture("reach_divert.dat");
    Outcome outcome = check(deck);
    // The second ENDJOB (record 30) is passed over: the JOB record after it starts a job of its own,
    // which the deck ends inside of.
    EXPECT_EQ(
        body(outcome.listing),
        expectedBody(
            deck,
            {
                {6, {"***LESS THAN 3 POINTS IN XSECTN TABLE"}},
                {9,
                 {"???REACH LENGTH LE. 0 OR GT. 20000", "???RATING END AREA COEFF. (X) NEGATIVE OR GT 10.",
                  "???RATING EXPONENT(M) OUTSIDE RANGE (1.0-2.0)", "***RATING COEFFICIENTS MUST BE USED IN PAIRS"}},
                // Once only for section 3; the structure is reported on a REACH too.
                {11, {"***XSECTION   3 NOT PREVIOUSLY LOADED"}},
                // A REACH at a structure without X and M has no rating table to route on.
                {13,
                 {"???STRUCTURE NO. GIVEN ON REACH RECORD", "???STRUCTURE  7 NOT PREVIOUSLY LOADED",
                  "***XSECTION   0 NOT PREVIOUSLY LOADED"}},
                {14, {"???PRIOR HYDROGRAPH IN NUMBER 7 DESTROYED", "***XSECTION   4 NOT PREVIOUSLY LOADED"}},
                {15,
                 {"???NEGATIVE VALUE IN FIELD FROM 25- 36", "***NEGATIVE DIVERTED DISCHARGE",
                  "***DIVERTED DRAINAGE AREA % OUTSIDE RANGE  0-1",
                  "***DIVERTED XSECTION NO. SAME AS INPUT SECTION NO."}},
                {16,
                 {"???DIVERTED FLOW XSECTION NO. IS ZERO", "***XSECTION   6 NOT PREVIOUSLY LOADED",
                  "***DIVERTED FLOW XSECTION NO. OUTSIDE RANGE 1-200"}},
                {17,
                 {"???PRIOR HYDROGRAPH IN NUMBER 4 DESTROYED", "***DIVERTED FLOW XSECTION NO. OUTSIDE RANGE 1-200"}},
                {18,
                 {"???PRIOR HYDROGRAPH IN NUMBER 1 DESTROYED", "***INPUT AND OUTPUT HYDROGRAPH NO. ARE THE SAME",
                  "***INPUT AND CENTER HYDROGRAPH NO. ARE THE SAME",
                  "***CENTER AND OUTPUT HYDROGRAPH NO. ARE THE SAME"}},
                {19, {"+>>>TOTAL DRAINAGE AREA IS  15.00 SQ MI", ">>>HYDROGRAPHS REMAIN IN LOCATIONS 1,3,4,6"}},
                {21,
                 {"???RAIN TABLE 2 NOT LOADED (INCLUDED IN KELPO)",
                  "???TABLE 2 TIME STEP MULTIPLIED BY 24.0: STORM LASTS  576 HOURS"}},
                {22, counts(1, 1, 12)},
                // The DIVERT at section 4 splits 10 square miles: 3.0 stay at section 4
                // (fraction 0.3), 7.0 go to section 10. 7.004 is within the tolerance.
                {23, {"***PEAKS DRAINAGE AREA NOT BETWEEN  3.00 -  7.00"}},
                {24,
                 {"***ID AND AREAS NOT GIVEN IN PAIRS", "???NEGATIVE VALUE IN FIELD FROM 43- 48",
                  "***ID AND AREAS NOT GIVEN IN PAIRS", "***ID AND AREAS NOT GIVEN IN PAIRS",
                  "***PEAKS RECORD HAS NO ID AND AREA PAIRS"}},
                {25, {"***EITHER FROM OR THRU ID MISSING"}},
                {26, {"???PREVIOUS FROM & THRU ID ASSUMED-NONE ENTERED"}},
                {27, {"***BOTH END POINTS HAVE THE SAME DRAINAGE AREA", "***PEAKS RECORD HAS NO ID AND AREA PAIRS"}},
                {28, {"***FROM XSECTION NOT REFERENCED ON STANDARD CONTROL", "***END POINT HAS A ZERO DRAINAGE AREA"}},
                {29, {"***UNEXPECTED RECORD TYPE - RECORD IGNORED"}},
                {31, {"***CHECK SPELLING FOR \"VALK\"", "***DECK ENDS INSIDE JOB OF RECORD     31 - NO ENDJOB"}},
            }));
    // The deck ends while the last job's TITLE record is looked for: the job-level ruler closes the
    // listing (carets, labels, digits).
    std::vector<std::string> lines = splitLines(outcome.listing);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[lines.size() - 5], "           ^           ^           ^           ^           ^");
    EXPECT_EQ(lines[lines.size() - 4],
              "         1         2         3         4         5         6         7         8");
    EXPECT_EQ(lines[lines.size() - 3].substr(0, 20), "12345678901234567890");
}

std::string runoffList(int records) {
    std::string deck = "JOB KELPO\nTITLE     LONG LIST\n";
    for (int i = 1; i <= records; ++i) {
        char line[81];
        // Section i (wrapping at 200), its own output location, so nothing else is reported but the
        // locations that are overwritten.
        std::snprintf(line, sizeof line, " 6 RUNOFF 1 %3d       %1d          1.0         70.         1.0",
                      (i - 1) % 200 + 1, (i - 1) % 7 + 1);
        deck += line + std::string("\n");
    }
    return deck + "   ENDATA\n   ENDJOB 2\n";
}

TEST(Stanck, SixHundredRecordsPassAndThe601stIsReportedOnce) {
    auto exceedLines = [](const std::string& listing) {
        std::vector<std::string> lines = body(listing);
        std::vector<size_t> at;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == D("***STANDARD CONTROL RECORDS EXCEED 600")) at.push_back(i);
        return std::make_pair(at, lines);
    };
    auto [none, lines600] = exceedLines(check(runoffList(600)).listing);
    EXPECT_TRUE(none.empty());

    Outcome outcome = check(runoffList(602));
    auto [at, lines] = exceedLines(outcome.listing);
    ASSERT_EQ(at.size(), 1u);
    // Right after the echo of the 601st standard control record (section 201 wraps to 1).
    ASSERT_GE(at[0], 1u);
    EXPECT_EQ(lines[at[0] - 1], " 6 RUNOFF 1   1       6          1.0         70.         1.0");
    std::vector<std::string> all = diagnostics(outcome.listing);
    EXPECT_NE(std::find(all.begin(), all.end(), ">>> NO. STANDARD CONTROLS = 602"), all.end());
}

}  // namespace
