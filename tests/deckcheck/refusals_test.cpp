// The lines the check gives for what the computation program refuses: numbers it cannot read, what
// cancels a job, the list as it is followed, tables, READHD, JOB records and the end of the deck.
#include <gtest/gtest.h>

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

std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(Refusals, EachRefusalHasItsLineAfterItsRecord) {
    std::string deck = fixture("refused.dat");
    Outcome outcome = check(deck);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(
        body(outcome.listing),
        expectedBody(
            deck,
            {
                // Job 1: columns read as numbers that hold what is not a number.
                {1, {"***KELPO CANNOT READ NUMBER IN COLS 46 - 48"}},
                {2, {"***KELPO CANNOT READ NUMBER IN COLS  7 -  9"}},
                {3, {"***KELPO CANNOT READ NUMBER IN COLS 61 - 61"}},
                {4, {"***KELPO CANNOT READ NUMBER IN COLS 18 - 19"}},
                {6, {"+>>>TOTAL DRAINAGE AREA IS   2.00 SQ MI", ">>>HYDROGRAPHS REMAIN IN LOCATIONS 3"}},
                {7, {"***KELPO CANNOT READ NUMBER IN COLS 61 - 61", "???COLUMN 61 SHOULD BE BLANK"}},
                // Every field the text covers is named.
                {8,
                 {"***KELPO CANNOT READ NUMBER IN COLS 13 - 15", "***KELPO CANNOT READ NUMBER IN COLS 16 - 17",
                  "***KELPO CANNOT READ NUMBER IN COLS 19 - 21", "***KELPO CANNOT READ NUMBER IN COLS 22 - 23"}},
                {9,
                 {"***KELPO CANNOT READ NUMBER IN COLS 64 - 65", "???COLUMN 64 SHOULD BE BLANK",
                  "???RAIN TABLE 2 NOT LOADED (INCLUDED IN KELPO)",
                  "???TABLE 2 TIME STEP MULTIPLIED BY 24.0: STORM LASTS  576 HOURS"}},
                {10, counts(1, 1, 3)},
                // Job 2: values and records that cancel the job.
                {13, {"???RUNOFF CURVE NUMBER LT. 40 OR GT. 100", "***RUNOFF CURVE NUMBER GT. 100"}},
                {14,
                 {"???RUNOFF CURVE NUMBER LT. 40 OR GT. 100", "???TIME OF CONCENTRATION LE. 0 OR GT. 10",
                  "***RUNOFF DATA FIELD 2 IS ZERO, BLANK OR NEGATIVE",
                  "***RUNOFF DATA FIELD 3 IS ZERO, BLANK OR NEGATIVE"}},
                {16,
                 {"???NEGATIVE VALUE IN FIELD FROM 37- 48", "???NEGATIVE VALUE IN FIELD FROM 49- 60",
                  "???RATING END AREA COEFF. (X) NEGATIVE OR GT 10.", "???RATING EXPONENT(M) OUTSIDE RANGE (1.0-2.0)",
                  "***RATING COEFFICIENTS MUST BE USED IN PAIRS"}},
                {17,
                 {"+>>>TOTAL DRAINAGE AREA IS   2.00 SQ MI", "???OPERATION ENDATA MISSPELLED",
                  "***ENDATA MUST BE IN COLUMNS 4-9 TO END THE LIST", ">>>HYDROGRAPHS REMAIN IN LOCATIONS 4"}},
                {19,
                 {"***RAINFALL DURATION IS ZERO", "???RAIN TABLE 8 NOT LOADED",
                  "***RAIN TABLE 8 MUST BE LOADED IN THE JOB", "???INCREM GT. HALF TP OF XSECTION   1 (TP= 0.67)"}},
                // The first COMPUT ran the whole list: the second finds nothing after it.
                {20,
                 {"***FROM NOT IN LIST AFTER LAST COMPUT OF THE PASS", "???RAIN TABLE 2 NOT LOADED (INCLUDED IN KELPO)",
                  "???TABLE 2 TIME STEP MULTIPLIED BY 24.0: STORM LASTS  576 HOURS"}},
                {21, counts(1, 1, 4)},
                // Job 3: the list as the computation program follows it. After the first refusal
                // the walk is not followed further, so the later COMPUTs give nothing.
                {27, {"+>>>TOTAL DRAINAGE AREA IS   2.00 SQ MI", ">>>HYDROGRAPHS REMAIN IN LOCATIONS 3"}},
                {29,
                 {"***THRU NOT IN LIST AFTER FROM", "???RAIN TABLE 2 NOT LOADED (INCLUDED IN KELPO)",
                  "???TABLE 2 TIME STEP MULTIPLIED BY 24.0: STORM LASTS  576 HOURS"}},
                {30, {"???TABLE 2 TIME STEP MULTIPLIED BY 24.0: STORM LASTS  576 HOURS"}},
                {31, {"???TABLE 2 TIME STEP MULTIPLIED BY 24.0: STORM LASTS  576 HOURS"}},
                {33, {"***STANDARD CONTROL HERE NEEDS INSERT,ALTER,DELETE"}},
                {35, {"***NOT FOUND FURTHER ON IN STANDARD CONTROL LIST"}},
                // The second pass runs alternate 1 and storm 1 again.
                {38,
                 {"???ALTERNATE  1 STORM  1 OF PASS  1 RUN AGAIN: SUMMARY TABLE 3 KEEPS THIS PASS",
                  "???TABLE 2 TIME STEP MULTIPLIED BY 24.0: STORM LASTS  576 HOURS"}},
                {39, counts(1, 1, 5)},
                // Job 4: tables and READHD.
                {44, {"***TABLE HAS NO VALUES OR ALL VALUES EQUAL"}},
                {48, {"***LESS THAN 3 POINTS IN XSECTN TABLE"}},
                {49, {"***RAINTABLE NO. OUTSIDE RANGE 1-9"}},
                {52, {"***RAIN TABLE TIME INCREMENT LE. 0"}},
                {56, {"+>>>TOTAL DRAINAGE AREA IS   1.00 SQ MI", ">>>HYDROGRAPHS REMAIN IN LOCATIONS 1"}},
                // The ENDCMP before it does not hide the missing INCREM.
                {58,
                 {"***NO MAIN TIME INCREMENT VALUE BEFORE FIRST COMPUT",
                  "???RAIN TABLE 2 NOT LOADED (INCLUDED IN KELPO)",
                  "???TABLE 2 TIME STEP MULTIPLIED BY 24.0: STORM LASTS  576 HOURS"}},
                {61, {"***VALUE BELOW READHD BASEFLOW IN COL 13 - 24"}},
                // The ENDJOB after READHD 8 still ends the job.
                {64, joined({"***READHD 9 RECORD SHOULD FOLLOW READHD 8"}, counts(1, 1, 1))},
                // Job 5: a JOB record the computation program does not take as one.
                {65, {"***COLUMN 4 OF JOB RECORD MUST BE BLANK"}},
                {68, {"+>>>TOTAL DRAINAGE AREA IS   1.00 SQ MI", ">>>HYDROGRAPHS REMAIN IN LOCATIONS 1"}},
                {69, counts(0, 0, 1)},
                // The repeated ENDJOB is passed over; job 6 has no list and no ENDATA.
                {73, joined({"***ENDATA RECORD MISSING"}, counts(0, 0, 0))},
                // Job 7: the deck ends inside it; the line names its JOB record.
                {77,
                 {"+>>>TOTAL DRAINAGE AREA IS   1.00 SQ MI", ">>>HYDROGRAPHS REMAIN IN LOCATIONS 1",
                  "***DECK ENDS INSIDE JOB OF RECORD     74 - NO ENDJOB"}},
            }));
    EXPECT_EQ(outcome.error, "deckcheck: 77 records, 7 jobs: 31 errors, 24 warnings, 30 notes\n");
}

}  // namespace

namespace {

using namespace deckcheck_test;

// The line about an unreadable field of ENDATA waits until the total has been merged into the echo.
TEST(Refusals, AnUnreadableEndataFieldComesAfterTheTotal) {
    Outcome outcome = check(
        "JOB KELPO\nTITLE\n 6 RUNOFF 1   1       1          1.0         70.         1.0\n   ENDATA    X\n"
        "   ENDJOB 2\n");
    EXPECT_EQ(diagnostics(outcome.listing),
              (std::vector<std::string>{">>>TOTAL DRAINAGE AREA IS   1.00 SQ MI",
                                        "***KELPO CANNOT READ NUMBER IN COLS 13 - 15",
                                        ">>>HYDROGRAPHS REMAIN IN LOCATIONS 1", ">>> NO. STORMS            =   0",
                                        ">>> NO. ALTERNATES        =   0", ">>> NO. STANDARD CONTROLS =   1"}));
}

}  // namespace
