// The job and table checks: JOB words, TITLE records, tables loaded twice, table size limits, the
// values of rating and rainfall tables, and what follows ENDJOB.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "check_harness.h"

namespace {

using namespace deckcheck_test;

const std::vector<std::string> COUNTS_0 = {">>> NO. STORMS            =   0", ">>> NO. ALTERNATES        =   0",
                                           ">>> NO. STANDARD CONTROLS =   0", ""};

// The same after a job that ends without its ENDATA record, which cancels it in the computation program.
const std::vector<std::string> NO_ENDATA_0 = {"***ENDATA RECORD MISSING", ">>> NO. STORMS            =   0",
                                              ">>> NO. ALTERNATES        =   0", ">>> NO. STANDARD CONTROLS =   0", ""};

TEST(Tdatck, JobWordsAreCheckedInColumnOrder) {
    std::string deck = fixture("job_words.dat");
    Outcome outcome = check(deck);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(body(outcome.listing),
              expectedBody(
                  deck, {
                            {1,
                             {"***CHECK SPELLING FOR \"KELPO\"", "***CHECK SPELLING FOR \"HOLDOUT\"",
                              "***CHECK SPELLING FOR \"VALK\"", "***CHECK SPELLING FOR \"FULLPRINT\"",
                              "***TRAILING BLANKS IN INTEGER FIELD FROM 46 - 48", "***CHECK SPELLING FOR \"SUMMARY\"",
                              "***CHECK SPELLING FOR \"NOPLOTS\" OR \"ENDPLOT\""}},
                            {3, NO_ENDATA_0},
                            // Columns 5-8 blank: the identifier is required.
                            {4, {"***CHECK SPELLING FOR \"KELPO\"", "***CHECK SPELLING FOR \"PASS=   \""}},
                            // A plot-only job (ENDPLOT) reads no ENDATA.
                            {6, COUNTS_0},
                            // Words written out in full pass: only four columns are compared.
                            {9, NO_ENDATA_0},
                        }));
    // Later jobs of the run get no page header of their own.
    size_t headers = 0;
    for (const std::string& line : splitLines(outcome.listing))
        if (line.find("DATA CHECK PROGRAM FOR KELPO") != std::string::npos) ++headers;
    EXPECT_EQ(headers, 1u);
}

TEST(Tdatck, OneTitleIsRequiredAndAThirdIsNotATitle) {
    std::string deck = fixture("titles.dat");
    Outcome outcome = check(deck);
    std::vector<std::string> records = splitLines(deck);
    // The record after a JOB without TITLE is checked normally; the third TITLE reaches the record
    // reader, whose data code columns hold letters: no echo, one line at print position 1.
    std::vector<std::string> expected = {
        records[0], D("***TITLE RECORD MISSING"),
        records[1], D("***XSECTN NO. OUT OF RANGE (1-200)"),
        records[2], records[3],
        records[4], D("***LESS THAN 3 POINTS IN XSECTN TABLE"),
        records[5],
    };
    for (const std::string& line : NO_ENDATA_0) expected.push_back(line.empty() ? line : D(line));
    expected.insert(expected.end(), {records[6], records[7], records[8],
                                     "***NON-NUMERIC CHARACTER IN COL.1,2,OR 8 TO 24", records[10]});
    for (const std::string& line : NO_ENDATA_0) expected.push_back(line.empty() ? line : D(line));
    EXPECT_EQ(body(outcome.listing), expected);
    EXPECT_EQ(outcome.status, 1);
}

TEST(Tdatck, TablesLoadedTwiceInAJobButNotInTheNext) {
    std::string deck = fixture("already_loaded.dat");
    Outcome outcome = check(deck);
    EXPECT_EQ(body(outcome.listing), expectedBody(deck, {
                                                            {6, {"***LESS THAN 3 POINTS IN XSECTN TABLE"}},
                                                            {7, {"???XSECTION   7 ALREADY LOADED"}},
                                                            {10, {"***LESS THAN 3 POINTS IN XSECTN TABLE"}},
                                                            {15, {"???STRUCTURE  3 ALREADY LOADED"}},
                                                            {22, {"???RAIN TABLE 4 ALREADY LOADED"}},
                                                            {25, {"***RAIN TABLE NO. MISSING"}},
                                                            {28, NO_ENDATA_0},
                                                            {34, {"***LESS THAN 3 POINTS IN XSECTN TABLE"}},
                                                            {42, NO_ENDATA_0},
                                                        }));
}

TEST(Tdatck, TableSizeLimits) {
    // XSECTN 20 and 21 points, DIMHYD 11 and 12 body records, RAINFL 60 and 61 body records (the
    // computation program takes 60), each closed by ENDTBL: the larger table of each pair is too
    // large, and its ENDTBL is then out of place.
    std::string deck = fixture("table_limits.dat");
    Outcome outcome = check(deck);
    EXPECT_EQ(body(outcome.listing), expectedBody(deck, {
                                                            {46, {"***TABLE TOO LARGE OR ENDTBL MISSING."}},
                                                            {47, {"***UNEXPECTED RECORD TYPE - RECORD IGNORED"}},
                                                            {73, {"***TABLE TOO LARGE OR ENDTBL MISSING."}},
                                                            {74, {"***UNEXPECTED RECORD TYPE - RECORD IGNORED"}},
                                                            {198, {"***TABLE TOO LARGE OR ENDTBL MISSING."}},
                                                            {199, {"***UNEXPECTED RECORD TYPE - RECORD IGNORED"}},
                                                            {200, NO_ENDATA_0},
                                                        }));
}

TEST(Tdatck, TablesTooLargeStillHaveTheirValuesChecked) {
    // 21 points whose last one does not rise, then the record limit; a RAINFL table whose 61st body
    // record overflows it, with a drop among the values read.
    std::string deck = "JOB KELPO\nTITLE\n 2 XSECTN     4                  1.0\n";
    for (int i = 0; i < 20; ++i) {
        char line[81];
        std::snprintf(line, sizeof line, " 8%32d.0%10d.0%10d.0", 100 + i, 10 * i, 5 * i);
        deck += line + std::string("\n");
    }
    deck += " 8                             119.0       190.0       200.0\n";
    deck += " 5 RAINFL 2\n";
    for (int i = 0; i < 61; ++i) deck += " 8                   0.5         0.5         0.5         0.5         0.4\n";
    deck += "   ENDJOB 2\n";
    Outcome outcome = check(deck);
    std::vector<std::string> lines = diagnostics(outcome.listing);
    std::vector<std::string> expected = {"***TABLE TOO LARGE OR ENDTBL MISSING.",
                                         "***ELEVATIONS DON'T INCREASE IN TABLE",
                                         "***DISCHARGES DON'T INCREASE IN TABLE", "***RAIN TABLE TIME INCREMENT LE. 0",
                                         "***TABLE TOO LARGE OR ENDTBL MISSING."};
    // The 60 records read before the overflow hold 300 values: a drop from 0.5 to 0.4 in each record;
    // from 0.4 back to 0.5 at each record boundary is a rise.
    for (int i = 0; i < 60; ++i) expected.push_back("***RAINTABLE DECREASES");
    expected.insert(expected.end(), NO_ENDATA_0.begin(), NO_ENDATA_0.end() - 1);
    EXPECT_EQ(lines, expected);
}

TEST(Tdatck, RatingAndRainfallValues) {
    std::string deck = fixture("table_values.dat");
    Outcome outcome = check(deck);
    EXPECT_EQ(
        body(outcome.listing),
        expectedBody(
            deck, {
                      {3, {"???DRAINAGE AREA IS NOT 1 - ARE DISCHARGES IN CSM?"}},
                      // Bankfull below the table, a positive first discharge and end
                      // area, and equal points 3 and 4 (E, Q and A each).
                      {9,
                       {"???BANKFULL ELEVATION NOT IN TABLE RANGE", "***FIRST DISCHARGE MUST BE ZERO",
                        "***FIRST END AREA MUST BE ZERO", "***ELEVATIONS DON'T INCREASE IN TABLE",
                        "***DISCHARGES DON'T INCREASE IN TABLE", "***AREA OR STORAGE DOESN'T INCREASE IN TABLE"}},
                      {14, {"???BANKFULL ELEVATION LESS THAN SECOND POINT"}},
                      // A negative bankfull lets the section start with a positive area.
                      {15, {"***NON POSITIVE DRAINAGE AREA", "???NEGATIVE VALUE IN FIELD FROM 37- 48"}},
                      // Two points, and none: too few for the computation program.
                      {18, {"***LESS THAN 3 POINTS IN XSECTN TABLE"}},
                      // A structure may start with a positive storage, not discharge.
                      {22, {"***FIRST DISCHARGE MUST BE ZERO"}},
                      {24, {"???OPERATION ENDTBL MISSPELLED", "???NULL SITE", "***LESS THAN 3 POINTS IN XSECTN TABLE"}},
                      // The blank fields of the short last record count as 0: one drop.
                      // The computation program reads ENDTBL by the body layout too.
                      {28,
                       {"***KELPO CANNOT READ NUMBER IN COLS 13 - 24", "***EXTRANEOUS CHARACTER IN COLUMN 20",
                        "***RAINTABLE DECREASES"}},
                      {29, {"***CTABLE NO LONGER USED"}},
                      {30, {"***UNEXPECTED RECORD TYPE - RECORD IGNORED"}},
                      {31, {"***UNEXPECTED RECORD TYPE - RECORD IGNORED"}},
                      {32, {"***UNEXPECTED RECORD TYPE - RECORD IGNORED"}},
                      {33, NO_ENDATA_0},
                  }));
}

TEST(Tdatck, BodyRecordsInsideATableAreReadWithoutColumn11) {
    // Column 11 of a body record is data; a letter in columns 1-2 there gives the short-read line.
    Outcome outcome = check(
        "JOB KELPO\nTITLE\n 4 DIMHYD                       0.02\n 8        X          0.1\nX8\n"
        " 9 ENDTBL\n   ENDJOB 2\n");
    std::vector<std::string> lines = splitLines(outcome.listing);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "***NON-NUMERIC CHARACTER IN COL. 1 OR 2"), lines.end());
    // Two values, neither rising: no hydrograph shape for the computation program.
    EXPECT_EQ(diagnostics(outcome.listing),
              (std::vector<std::string>{"***EXTRANEOUS CHARACTER IN COLUMN 11", "***DIMHYD VALUES NEVER RISE",
                                        NO_ENDATA_0[0], NO_ENDATA_0[1], NO_ENDATA_0[2], NO_ENDATA_0[3]}));
}

}  // namespace
