// Decks whose results rest on input that does not mean what it looks like: floodrun runs each as the
// system defines it and says so on standard error, and deckcheck says the same thing first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz/run_in_memory.h"
#include "tests/support/deck_text.h"

namespace {

using floodrun::harness::readFile;
using floodrun::harness::splitLines;

std::string warningsDeck(const std::string& name) {
    return readFile(std::string(TESTS_DIR) + "/decks/warnings/" + name);
}

// The diagnostics of a check listing (from print position 81).
std::vector<std::string> diagnostics(const std::string& listing) {
    std::vector<std::string> found;
    for (const std::string& line : splitLines(listing))
        if (line.size() > 83 && line.find_first_not_of(' ') == 80) {
            const std::string marker = line.substr(80, 3);
            if (marker == "***" || marker == "???" || marker == ">>>") found.push_back(line.substr(80));
        }
    return found;
}

bool holds(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

struct Case {
    const char* deck;
    int floodrunStatus;
    const char* floodrunSays;  // a part of floodrun's standard error; empty: nothing is said
    int deckcheckStatus;
    const char* deckcheckSays;  // a diagnostic of the listing; empty: none beyond the usual notes
};

const Case CASES[] = {
    {"clean.dat", 0, "", 0, ""},
    {"rain_duration_24.dat", 0,
     "job 1: 2 RUNOFF hydrographs end before their storms have fallen (the first at XSECTION 1, ALTERNATE 1, STORM "
     "1: rain table 2 at duration 24.00 falls over 576.00 hours, the hydrograph ends at 27.25 hours, ",
     0, "???TABLE 2 TIME STEP MULTIPLIED BY 24.0: STORM LASTS  576 HOURS"},
    {"coarse_increment.dat", 0,
     "job 1: a RUNOFF peak missed by the main time increment (INCREM) (at XSECTION 1, ALTERNATE 1, STORM 1: 647.63 "
     "cfs at the main time increment of 1.50 hours, 1430.52 cfs at the internal one; 0.20 hours or less holds it)",
     0, "???INCREM GT. HALF TP OF XSECTION   1 (TP= 0.80)"},
    {"old_style_comput.dat", 0,
     "job 1: a COMPUT record read as an old-style one, its rain table and moisture condition from columns 64-65 and "
     "68-69 (at record 8: rain table 2, moisture condition 1, alternate 1, storm 1)",
     0, "???READ AS OLD STYLE COMPUT: RAIN TABLE  2, AMC  1, ALTERNATE  1, STORM  1"},
    {"repeated_pass.dat", 0,
     "job 1: 2 peaks of summary table 3 replaced by later passes with the same alternate and storm (the first at "
     "XSECTION 1, ALTERNATE 1, STORM 1: pass 1 replaced by pass 2)",
     0, "???ALTERNATE  1 STORM  1 OF PASS  1 RUN AGAIN: SUMMARY TABLE 3 KEEPS THIS PASS"},
    {"blank_in_number.dat", 0,
     "job 1: a numeric field read with blanks as zeros (at record 3, columns 25-36: '3 .00' read as 30)", 1,
     "***EMBEDDED BLANKS IN FIELD FROM   25 - 36"},
    {"no_decimal_point.dat", 0,
     "job 1: a real field without a decimal point read with implied decimals (at record 6, columns 37-48: '5000' "
     "read as 50)",
     1, "***DECIMAL MISSING IN FIELD FROM   37 - 48"},
    {"falling_rain.dat", 0,
     "job 1: a cumulative rain table that decreases (at rain table 7: value 3 is 0.20 after 0.30)", 1,
     "***RAINTABLE DECREASES"},
    {"structure_first_discharge.dat", 0,
     "job 1: a rating table whose first point is not at zero flow (at STRUCTURE 3: discharge 5.00 at its first "
     "point)",
     1, "***FIRST DISCHARGE MUST BE ZERO"},
    {"empty_location.dat", 0,
     "job 1: an operation read a hydrograph location that holds nothing (at ADDHYD at XSECTION 2, ALTERNATE 1, "
     "STORM 1: location 5)",
     1, "***NO INPUT HYD. IN LOC. SPECIFIED."},
    {"option_word.dat", 0,
     "job 1: option words of the JOB record not known, their options left off: 'FULP' in columns 31-34 (not "
     "FULLPRINT)",
     1, "***CHECK SPELLING FOR \"FULLPRINT\""},
    {"record_before_job.dat", 0, "a record ignored before the first JOB record (record 1)", 1,
     "***JOB RECORD EXPECTED."},
    {"executive_values.dat", 0,
     "job 1: 2 executive record values outside their ranges (the first at record 8: rain depth -5.00)", 1,
     "***NEGATIVE RAINFALL DEPTH"},
    {"comma_in_field.dat", 0,
     "job 1: a numeric field holding a comma (at record 7, columns 19-21: ','); a comma ends the field there", 1,
     "***COMMA IN COLUMN 20 MOVES THE FIELDS"},
    {"section_past_limit.dat", 0,
     "job 1: a standard control record past the cross-section limit of 200 (at record 6: XSECTION 250); no COMPUT "
     "runs it",
     1, "***XSECTION NO. OUTSIDE RANGE 1-200"},
    // PEAKS records after the summary that summary table 4 does not show as written.
    {"peaks_not_between.dat", 0,
     "job 1: an intermediate point whose drainage area is not between those of its end points (at MID-B of record "
     "10: 3.50 sq mi, its end points 1.00 and 2.00)",
     1, "***PEAKS DRAINAGE AREA NOT BETWEEN  1.00 -  2.00"},
    {"peaks_unpaired.dat", 0, "job 1: a PEAKS point left out (at record 10, columns 37-48)", 1,
     "***ID AND AREAS NOT GIVEN IN PAIRS"},
    {"peaks_not_found.dat", 0, "job 1: a PEAKS record ignored (at record 10); its end points are not among", 1,
     "***FROM XSECTION NOT REFERENCED ON STANDARD CONTROL"},
    {"peaks_unexpected.dat", 0, "job 1: a record among the PEAKS records ignored (at record 11)", 1,
     "***UNEXPECTED RECORD TYPE - RECORD IGNORED"},
    // Of form alone: floodrun reads them as they look and says nothing. A rain depth is read without
    // implied decimals; a record no COMPUT runs does not enter the results; the list reader knows
    // ENDATA by its word.
    {"rain_depth_without_point.dat", 0, "", 1, "***DECIMAL MISSING IN FIELD FROM   37 - 48"},
    {"record_no_comput_runs.dat", 0, "", 1, "***NO INPUT HYD. IN LOC. SPECIFIED."},
    {"endata_column_11.dat", 0, "", 1, "***EXTRANEOUS CHARACTER IN COLUMN 11"},
    // Blank lines after the last record, or before the first, are no records, for either program.
    {"blank_lines_at_end.dat", 0, "", 0, ""},
    {"blank_line_before_job.dat", 0, "", 0, ""},
    // Refused by floodrun: the check names them.
    {"standard_control_after_endata.dat", 1,
     "job 1 cancelled at record 7: ERROR-STANDARD CONTROL DATA CODE ENCOUNTERED", 1,
     "***STANDARD CONTROL HERE NEEDS INSERT,ALTER,DELETE"},
    {"endcmp_before_endata.dat", 1, "job 1 cancelled at record 4: RECORD OUT OF PLACE", 1,
     "***ENDCMP BEFORE ENDATA - RECORD OUT OF PLACE"},
    // Columns 10-11 read as -2: no ENDJOB, and the deck ends inside the job.
    {"endjob_minus.dat", 2, "end of the deck after record 9 inside job 1, before its ENDJOB record", 1,
     "***UNEXPECTED RECORD TYPE - RECORD IGNORED"},
};

TEST(Warnings, EachConditionIsSaidByBothPrograms) {
    for (const Case& c : CASES) {
        const std::string deck = warningsDeck(c.deck);
        ASSERT_FALSE(deck.empty()) << c.deck;
        const fuzz::Outcome flood = fuzz::runFloodrunOn(deck);
        EXPECT_EQ(flood.status, c.floodrunStatus) << c.deck << "\n" << flood.error;
        if (std::string(c.floodrunSays).empty()) {
            EXPECT_EQ(flood.error, "") << c.deck;
        } else {
            EXPECT_NE(flood.error.find(std::string("floodrun: deck.dat: ") + c.floodrunSays), std::string::npos)
                << c.deck << "\n"
                << flood.error;
            // One line per condition: the line is not repeated.
            const std::string first = flood.error.substr(0, flood.error.find('\n') + 1);
            EXPECT_EQ(flood.error.find(first, first.size()), std::string::npos) << c.deck << "\n" << flood.error;
        }
        EXPECT_EQ(flood.print.find("Inf"), std::string::npos) << c.deck;
        EXPECT_EQ(flood.print.find("NaN"), std::string::npos) << c.deck;
        const fuzz::Outcome check = fuzz::runDeckcheckOn(deck);
        EXPECT_EQ(check.status, c.deckcheckStatus) << c.deck << "\n" << check.print;
        const std::vector<std::string> said = diagnostics(check.print);
        if (std::string(c.deckcheckSays).empty()) {
            for (const std::string& line : said)
                EXPECT_TRUE(line.starts_with(">>>") || line == "???RAIN TABLE 2 NOT LOADED (INCLUDED IN KELPO)")
                    << c.deck << ": " << line;
        } else {
            EXPECT_TRUE(holds(said, c.deckcheckSays)) << c.deck << "\n" << check.print;
        }
    }
}

// A REACH whose given coefficients (an exponent of 0.0001 from a field with a blank in it) make the
// flow area underflow cancels the job with the routing message; summary table 2 once printed Inf.
TEST(Warnings, CoefficientsThatGiveNoNumberCancelTheJobInsteadOfPrintingInf) {
    const std::string deck = readFile(
        std::string(TESTS_DIR) + "/../fuzz/reproducers/floodrun_inf_reach_coefficient_from_an_exponent_near_zero.dat");
    ASSERT_FALSE(deck.empty());
    const fuzz::Outcome flood = fuzz::runFloodrunOn(deck);
    EXPECT_EQ(flood.status, 1);
    EXPECT_NE(flood.print.find("***ERROR - REACH   5 ATT-KIN ROUTING COEFFICIENT CANNOT BE COMPUTED FROM THE LENGTH "
                               "AND RATING GIVEN.  CALLING EXIT."),
              std::string::npos);
    EXPECT_EQ(flood.print.find("Inf"), std::string::npos);
    EXPECT_EQ(fuzz::runDeckcheckOn(deck).status, 1);
}

// A structure table with two points of 0 cfs at the bottom is dead storage: accepted with a note.
TEST(Warnings, DeadStorageAtTheBottomOfAStructureTableIsNoError) {
    const std::string deck = readFile(std::string(TESTS_DIR) + "/decks/output/dead_storage.dat");
    ASSERT_FALSE(deck.empty());
    const fuzz::Outcome check = fuzz::runDeckcheckOn(deck);
    const std::vector<std::string> said = diagnostics(check.print);
    EXPECT_TRUE(holds(said, ">>>NO DISCHARGE AT THE FIRST  2 POINTS - DEAD STORAGE")) << check.print;
    EXPECT_FALSE(holds(said, "***DISCHARGES DON'T INCREASE IN TABLE")) << check.print;
    EXPECT_EQ(fuzz::runFloodrunOn(deck).error, "");
}

}  // namespace
