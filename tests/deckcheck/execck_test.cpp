// The executive control checks: the first-COMPUT checks in two jobs, FROM/THRU references reported
// once, rain tables, INSERT/ALTER/DELETE with what follows them, BASFLO, INCREM, UPDATE, READHD.
#include <gtest/gtest.h>

#include <algorithm>

#include "check_harness.h"

namespace {

using namespace deckcheck_test;

std::vector<std::string> counts(const char* storms, const char* alternates, const char* controls) {
    return {std::string(">>> NO. STORMS            =") + storms,
            std::string(">>> NO. ALTERNATES        =") + alternates,
            std::string(">>> NO. STANDARD CONTROLS =") + controls, ""};
}

TEST(Execck, ExecutiveRecords) {
    std::string deck = fixture("executive.dat");
    Outcome outcome = check(deck);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(
        body(outcome.listing),
        expectedBody(
            deck,
            {
                // The first COMPUT of a job without ENDATA and INCREM; FROM 12 is reported once and
                // marked, so THRU 12 is not; table 3 is built into the computation program, a 24-hour
                // table that a duration of 24.0 stretches to 576 hours.
                {3,
                 {"***NO ENDATA RECORD BEFORE 1ST COMPUTE", "***NO MAIN TIME INCREMENT VALUE BEFORE FIRST COMPUT",
                  "***FROM XSECTION NOT REFERENCED ON STANDARD CONTROL",
                  "???RAIN TABLE 3 NOT LOADED (INCLUDED IN KELPO)",
                  "???TABLE 3 TIME STEP MULTIPLIED BY 24.0: STORM LASTS  576 HOURS"}},
                {4,
                 {"***THRU XSECTION NOT REFERENCED ON STANDARD CONTROL",
                  "???TABLE 3 TIME STEP MULTIPLIED BY 24.0: STORM LASTS  576 HOURS"}},
                // Table 8 is not built in; a blank AMC is outside its range.
                // Table 8 is not built in: the computation program cancels the job.
                {5,
                 {"???RAIN TABLE 8 NOT LOADED", "***RAIN TABLE 8 MUST BE LOADED IN THE JOB",
                  "***AMC VALUE OUTSIDE RANGE 1-3"}},
                {6, counts("   1", "   2", "   0")},
                // The next job gives the first-COMPUT lines again.
                {9,
                 {"***NO ENDATA RECORD BEFORE 1ST COMPUTE", "***NO MAIN TIME INCREMENT VALUE BEFORE FIRST COMPUT",
                  "***FROM XSECTION NOT REFERENCED ON STANDARD CONTROL",
                  "???RAIN TABLE 3 NOT LOADED (INCLUDED IN KELPO)",
                  "???TABLE 3 TIME STEP MULTIPLIED BY 24.0: STORM LASTS  576 HOURS"}},
                // Before ENDATA the computation program cancels the job at an ENDCMP.
                {10, {"***ENDCMP BEFORE ENDATA - RECORD OUT OF PLACE", "???OPERATION ENDCMP MISSPELLED"}},
                {11, counts("   1", "   1", "   0")},
                {16, {"+>>>TOTAL DRAINAGE AREA IS   2.00 SQ MI", ">>>HYDROGRAPHS REMAIN IN LOCATIONS 1,2"}},
                {18, {"***UPDATE OPERATION OBSOLETE, REPLACE WITH \" 7 LIST\""}},
                {19, {"???OPERATION LIST   MISSPELLED"}},
                // Section 1 with structure 2 is no place in the list: nothing to insert after.
                {20,
                 {"***NEITHER OR BOTH XSECTION/STRUCTURE ENTERED", "***NOT FOUND FURTHER ON IN STANDARD CONTROL LIST"}},
                // INSERT followed by a COMPUT: the COMPUT is skipped; the RUNOFF after it is counted.
                {21, {"***STANDARD CONTROL MUST FOLLOW INSERT,ALTER,DELETE"}},
                {23, {"***XSECTION  12 NOT PREVIOUSLY LOADED"}},
                // The X in column 30 is also a field the computation program cannot read.
                {25,
                 {"***KELPO CANNOT READ NUMBER IN COLS 25 - 36", "???STRUCTURE  5 NOT PREVIOUSLY LOADED",
                  "???COLUMN 30 SHOULD BE BLANK"}},
                {27, {"***XSECTION NO. OUTSIDE RANGE OF 1-200"}},
                // After DELETE only the reference is checked (no location or data-field lines).
                {30, {"***XSECTION  40 NOT PREVIOUSLY LOADED"}},
                {31, {"???STRUCTURE  9 NOT PREVIOUSLY LOADED"}},
                {35, {"***BASEFLO PEAK TIME AS LARGE AS BASE TIME"}},
                {36,
                 {"***KELPO CANNOT READ NUMBER IN COLS 13 - 15", "???COLUMN 13 SHOULD BE BLANK",
                  "???NEGATIVE VALUE IN FIELD FROM 25- 36", "***NEGATIVE BASEFLO VALUE"}},
                {37, {"***BASEFLO PEAK OR BASE TIME IS ZERO", "***BASEFLO PEAK TIME AS LARGE AS BASE TIME"}},
                {38, {"***MAIN TIME INCREMENT LE. 0 OR GT. 10"}},
                {39,
                 {"???NEGATIVE VALUE IN FIELD FROM 25- 36", "***NEGATIVE STARTING TIME",
                  "***RAINTABLE NO. OUTSIDE RANGE 1-9", "***AMC VALUE OUTSIDE RANGE 1-3"}},
                {40,
                 {"***NEITHER FROM XSECTION/STRUCTURE ENTERED", "***NEITHER THRU XSECTION/STRUCTURE ENTERED",
                  "???RAIN TABLE 2 NOT LOADED (INCLUDED IN KELPO)",
                  "???TABLE 2 TIME STEP MULTIPLIED BY 24.0: STORM LASTS  576 HOURS"}},
                {41,
                 {"***FROM XSECTION NO. OUTSIDE RANGE 1-200",
                  "???TABLE 2 TIME STEP MULTIPLIED BY 24.0: STORM LASTS  576 HOURS"}},
                // An old-style COMPUT: the shifted columns must be blank, but the computation program
                // takes rain table 2 and condition 2 from them (table 2 is noted once already), and
                // the line says what it takes.
                {42,
                 {"???COLUMN 65 SHOULD BE BLANK", "???COLUMN 69 SHOULD BE BLANK",
                  "???READ AS OLD STYLE COMPUT: RAIN TABLE  2, AMC  2, ALTERNATE  0, STORM  0",
                  "???TABLE 2 TIME STEP MULTIPLIED BY 24.0: STORM LASTS  576 HOURS"}},
                // Two RUNOFF in the list and four inserted; the ALTER and DELETE records do not count.
                {44, counts("   1", "   1", "   6")},
            }));
}

TEST(Execck, ReadhdPairsAndTables) {
    std::string deck = fixture("readhd.dat");
    Outcome outcome = check(deck);
    EXPECT_EQ(
        body(outcome.listing),
        expectedBody(deck, {
                               {4, {"+>>>TOTAL DRAINAGE AREA IS   1.00 SQ MI", ">>>HYDROGRAPHS REMAIN IN LOCATIONS 1"}},
                               {6, {"***READHD HYDROGRAPH STORAGE LOC. OUTSIDE RANGE 1-9"}},
                               {7, {"***ILLEGAL VALUE IN COL 25 - 36"}},
                               {8, {"***NO VALUES IN READHD TABLE"}},
                               {9, {"***READHD HYDROGRAPH STORAGE LOC. OUTSIDE RANGE 1-9"}},
                               // The COMPUT that came instead of the READHD 9 record is lost.
                               {10, {"***READHD 9 RECORD SHOULD FOLLOW READHD 8"}},
                               // Read by the executive layout, its columns 22-23 hold "0.".
                               {11, {"***KELPO CANNOT READ NUMBER IN COLS 22 - 23", "***UNEXPECTED RECORD - IGNORED"}},
                               {14, {"???NEGATIVE VALUE IN FIELD FROM 25- 36", "***ILLEGAL VALUE IN COL 25 - 36"}},
                               {15, {"???OPERATION ENDTBL MISSPELLED"}},
                               // 60 body records and ENDTBL pass (records 18 to 78); with 61 the
                               // 61st goes to the dispatch as a body record out of place.
                               {141,
                                {"***TABLE GT. 60 MAXIMUM RECORDS OR ENDTBL MISSING",
                                 "***UNEXPECTED RECORD TYPE - RECORD IGNORED"}},
                               {142, {"***UNEXPECTED RECORD TYPE - RECORD IGNORED"}},
                               {143, counts("   0", "   0", "   1")},
                           }));
}

TEST(Execck, RecordAfterAnOverlongReadhdTableIsDispatchedByItsOwnColumn11) {
    // The record after 60 body records is read without its column 11; an ENDCMP there must still be
    // taken as ENDCMP, not as the ENDJOB that the READHD 9 record's column 11 would make of it.
    std::string deck =
        "JOB KELPO\nTITLE\n 6 RUNOFF 1   1       1          1.0         70.         1.0\n   ENDATA\n"
        " 7 READHD 8     2\n 7 READHD 9          0.0         0.5         1.0\n";
    for (int i = 0; i < 60; ++i) deck += " 8                   1.0         2.0         3.0         4.0         5.0\n";
    deck += "   ENDCMP 1\n   ENDJOB 2\n";
    Outcome outcome = check(deck);
    std::vector<std::string> lines = body(outcome.listing);
    auto endcmp = std::find(lines.begin(), lines.end(), "   ENDCMP 1");
    ASSERT_NE(endcmp, lines.end());
    ASSERT_NE(endcmp + 1, lines.end());
    EXPECT_EQ(*(endcmp + 1), D("***TABLE GT. 60 MAXIMUM RECORDS OR ENDTBL MISSING"));
    ASSERT_NE(endcmp + 2, lines.end());
    EXPECT_EQ(*(endcmp + 2), "   ENDJOB 2");
    EXPECT_EQ(*(endcmp + 3), D(">>> NO. STORMS            =   0"));
}

TEST(Execck, EditWithoutStandardControlRecordsStillEndsItsJobAtEndjob) {
    Outcome outcome = check(
        "JOB KELPO\nTITLE\n 6 RUNOFF 1   1       1          1.0         70.         1.0\n   ENDATA\n"
        " 7 DELETE 4\n 7 INCREM 6                      0.5\n   ENDJOB 2\nJOB KELPO\nTITLE     NEXT\n   ENDJOB 2\n");
    std::vector<std::string> counts1 = counts("   0", "   0", "   1");
    std::vector<std::string> counts0 = counts("   0", "   0", "   0");
    EXPECT_EQ(body(outcome.listing),
              (std::vector<std::string>{"JOB KELPO",
                                        "TITLE",
                                        " 6 RUNOFF 1   1       1          1.0         70.         1.0",
                                        M("   ENDATA", ">>>TOTAL DRAINAGE AREA IS   1.00 SQ MI"),
                                        D(">>>HYDROGRAPHS REMAIN IN LOCATIONS 1"),
                                        " 7 DELETE 4",
                                        " 7 INCREM 6                      0.5",
                                        D("***STANDARD CONTROL MUST FOLLOW INSERT,ALTER,DELETE"),
                                        "   ENDJOB 2",
                                        D("***STANDARD CONTROL MUST FOLLOW INSERT,ALTER,DELETE"),
                                        D(counts1[0]),
                                        D(counts1[1]),
                                        D(counts1[2]),
                                        "",
                                        "JOB KELPO",
                                        "TITLE     NEXT",
                                        "   ENDJOB 2",
                                        D("***ENDATA RECORD MISSING"),
                                        D(counts0[0]),
                                        D(counts0[1]),
                                        D(counts0[2]),
                                        ""}));
}

TEST(Execck, LocationsClearedWhenExecutiveRecordsBegin) {
    // A READHD fills location 3 for the records that follow in the same stretch of executive
    // records; a table between them ends the stretch, and the next executive record empties it.
    const std::string readhd =
        "JOB KELPO\nTITLE\n 7 READHD 8     3\n 7 READHD 9          0.0         0.5         1.0\n"
        " 8                   1.0         2.0\n 9 ENDTBL\n";
    const std::string table =
        " 2 XSECTN     2                  1.0\n 8                             100.0         0.0"
        "         0.0\n 9 ENDTBL\n";
    const std::string rest = " 7 INCREM 6                      0.5\n 6 SAVMOV 5   2   3   4\n   ENDATA\n   ENDJOB 2\n";
    // The READHD before any ENDATA ends the list for the computation program: ENDATA is missing.
    const std::vector<std::string> end = {"***ENDATA RECORD MISSING",
                                          ">>>TOTAL DRAINAGE AREA IS   0.00 SQ MI",
                                          ">>>HYDROGRAPHS REMAIN IN LOCATIONS 4",
                                          ">>> NO. STORMS            =   0",
                                          ">>> NO. ALTERNATES        =   0",
                                          ">>> NO. STANDARD CONTROLS =   1"};
    EXPECT_EQ(diagnostics(check(readhd + rest).listing), end);
    std::vector<std::string> cleared = end;
    cleared.insert(cleared.begin() + 1, "***NO INPUT HYD. IN LOC. SPECIFIED.");
    cleared.insert(cleared.begin() + 1, "***LESS THAN 3 POINTS IN XSECTN TABLE");
    EXPECT_EQ(diagnostics(check(readhd + table + rest).listing), cleared);
}

}  // namespace

namespace {

using namespace deckcheck_test;

// A hydrograph punched from a place with a cross section and a structure has a READHD 8 record for
// each: the second is taken as the same identification, and the group reads on as one.
TEST(Execck, ASecondReadhd8RecordIsTheSameIdentification) {
    Outcome outcome = check(
        "JOB KELPO\nTITLE\n 6 RUNOFF 1   1       1          1.0         70.         1.0\n   ENDATA\n"
        " 7 INCREM 6                      0.5\n"
        " 7 READHD 8     4                                                       XSEC   1\n"
        " 7 READHD 8     4                                                       STR    1\n"
        " 7 READHD 9          0.0         0.5         1.0         0.0           A 1  S 1\n"
        " 8                   1.0         2.0         3.0         4.0         5.0       1\n 9 ENDTBL\n   ENDJOB 2\n");
    EXPECT_EQ(outcome.status, 0) << outcome.listing;
    EXPECT_EQ(diagnostics(outcome.listing),
              (std::vector<std::string>{">>>TOTAL DRAINAGE AREA IS   1.00 SQ MI",
                                        ">>>HYDROGRAPHS REMAIN IN LOCATIONS 1", ">>> NO. STORMS            =   0",
                                        ">>> NO. ALTERNATES        =   0", ">>> NO. STANDARD CONTROLS =   1"}));
}

}  // namespace
