// The check driver: page header and rulers, the record echo, unreadable records, data codes out of
// range, the start-up dialog and the question to run again, the command line and the exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "check_harness.h"

namespace {

using namespace deckcheck_test;

const std::string LABELS = "         1         2         3         4         5         6         7         8";
const std::string DIGITS = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";
const std::string CARETS = "           ^           ^           ^           ^           ^";

// The page header with the fixed clock of the harness (12-23-26, 05:30:00).
std::vector<std::string> pageHeader() {
    std::string first = D("DATA CHECK PROGRAM FOR KELPO");
    first.resize(111, ' ');
    first += "XEQ 12-23-26  05:30";
    std::string second = D("(VERSION DATED SEPT. 1,1983)");
    second.resize(111, ' ');
    second += "REV PC 09/83(.2)";
    return {first, second, LABELS, DIGITS, CARETS, ""};
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(Mainck, EmptyDeckGivesTheHeaderAndTheJobLevelRuler) {
    // The computation program finds no JOB record in it: an error line says so before the ruler.
    Outcome outcome = check("");
    std::vector<std::string> expected = pageHeader();
    expected.insert(expected.end(),
                    {D("***NO JOB RECORD IN DECK OF      0 RECORDS"), "", CARETS, LABELS, DIGITS, "", ""});
    EXPECT_EQ(splitLines(outcome.listing), expected);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.console.find("***** END OF INPUT FILE! *****"), std::string::npos);
    EXPECT_NE(outcome.console.find("***** PROGRAM FINISHED! *****"), std::string::npos);
    // Nothing is asked from the command line.
    EXPECT_EQ(outcome.console.find("ENTER"), std::string::npos);
    EXPECT_EQ(outcome.console.find("RUN ANOTHER JOB"), std::string::npos);
}

TEST(Mainck, ValidWatershedDeckHasNoErrorLine) {
    std::string deck = fixture("watershed.dat");
    Outcome outcome = check(deck);
    EXPECT_EQ(outcome.status, 0);
    // Every record under the ruler; only the totals of ENDATA and ENDJOB follow them.
    std::vector<std::string> lines = splitLines(outcome.listing);
    std::vector<std::string> head(lines.begin(), lines.begin() + 6);
    EXPECT_EQ(head, pageHeader());
    EXPECT_EQ(body(outcome.listing),
              expectedBody(
                  deck, {
                            {38, {"+>>>TOTAL DRAINAGE AREA IS   3.75 SQ MI", ">>>HYDROGRAPHS REMAIN IN LOCATIONS 1,2"}},
                            // Its rain table 7 runs 3.5 hours on its own axis: a duration of 24.0
                            // spreads it over 84 (floodrun says how much rain falls after the end).
                            {42, {"???TABLE 7 TIME STEP MULTIPLIED BY 24.0: STORM LASTS   84 HOURS"}},
                            {43, {"???TABLE 7 TIME STEP MULTIPLIED BY 24.0: STORM LASTS   84 HOURS"}},
                            {55, {"???TABLE 7 TIME STEP MULTIPLIED BY 24.0: STORM LASTS   84 HOURS"}},
                            {57,
                             {">>> NO. STORMS            =   2", ">>> NO. ALTERNATES        =   2",
                              ">>> NO. STANDARD CONTROLS =   9", ""}},
                        }));
}

TEST(Mainck, WarningsAloneLeaveTheStatusAtZero) {
    Outcome outcome = check(
        "JOB KELPO\nTITLE\n 2 XSECTN     4                  2.5\n 8                             100.0         0.0"
        "         0.0\n 8                             101.0        10.0         5.0\n"
        " 8                             102.0        50.0        15.0\n 9 ENDTBL\n"
        " 6 RUNOFF 1   4       1          1.0         70.         1.0\n   ENDATA\n   ENDJOB 2\n");
    EXPECT_EQ(diagnostics(outcome.listing).front(), "???DRAINAGE AREA IS NOT 1 - ARE DISCHARGES IN CSM?");
    EXPECT_EQ(outcome.status, 0);
}

TEST(Mainck, RecordsBeforeTheFirstJobAreReported) {
    Outcome outcome = check(" 6 RUNOFF 1   1       1\nXX\nJOB KELPO\nTITLE\n   ENDJOB 2\n");
    EXPECT_EQ(
        body(outcome.listing),
        (std::vector<std::string>{" 6 RUNOFF 1   1       1", D("***JOB RECORD EXPECTED."), "XX",
                                  D("***JOB RECORD EXPECTED."), "JOB KELPO", "TITLE", "   ENDJOB 2",
                                  D("***ENDATA RECORD MISSING"), D(">>> NO. STORMS            =   0"),
                                  D(">>> NO. ALTERNATES        =   0"), D(">>> NO. STANDARD CONTROLS =   0"), ""}));
    EXPECT_EQ(countOf(outcome.listing, "DATA CHECK PROGRAM FOR KELPO"), 1u);
}

TEST(Mainck, UnreadableRecordsAreReportedAndSkipped) {
    // A letter in the data code or in column 11: no echo, one line at print position 1, and checking
    // goes on with the next record.
    Outcome outcome = check(
        "JOB KELPO\nTITLE\nX6 RUNOFF 1   1       1          1.0         70.         1.0\n"
        " 6 RUNOFF X   1       1          1.0         70.         1.0\n"
        " 6 RUNOFF 1   1       1          1.0         70.         1.0\n   ENDATA\n   ENDJOB 2\n");
    EXPECT_EQ(body(outcome.listing),
              (std::vector<std::string>{"JOB KELPO", "TITLE", "***NON-NUMERIC CHARACTER IN COL.1,2,OR 8 TO 24",
                                        "***NON-NUMERIC CHARACTER IN COL.1,2,OR 8 TO 24",
                                        " 6 RUNOFF 1   1       1          1.0         70.         1.0",
                                        M("   ENDATA", ">>>TOTAL DRAINAGE AREA IS   1.00 SQ MI"),
                                        D(">>>HYDROGRAPHS REMAIN IN LOCATIONS 1"), "   ENDJOB 2",
                                        D(">>> NO. STORMS            =   0"), D(">>> NO. ALTERNATES        =   0"),
                                        D(">>> NO. STANDARD CONTROLS =   1"), ""}));
    EXPECT_EQ(outcome.status, 1);
}

TEST(Mainck, DataCodeOfTenOrMoreIsSkipped) {
    Outcome outcome = check("JOB KELPO\nTITLE\n12 XSECTN     4\n   ENDJOB 2\n");
    EXPECT_EQ(diagnostics(outcome.listing).front(), "***DATA CODE OUT OF RANGE - RECORD IGNORED");
    EXPECT_EQ(outcome.status, 1);
}

TEST(Mainck, EndOfDeckWhileLookingForATitle) {
    Outcome outcome = check("JOB KELPO\n");
    std::vector<std::string> expected = pageHeader();
    expected.insert(expected.end(), {"JOB KELPO", D("***DECK ENDS INSIDE JOB OF RECORD      1 - NO ENDJOB"), "", CARETS,
                                     LABELS, DIGITS, "", ""});
    EXPECT_EQ(splitLines(outcome.listing), expected);
}

TEST(Mainck, EndOfDeckInsideAJobGivesTheReaderRuler) {
    // Inside a table: no TABLE TOO LARGE line, but the unfinished job is named by its JOB record; then
    // the ruler of the record reader (carets, digits, labels).
    Outcome outcome = check("JOB KELPO\nTITLE\n 2 XSECTN     4                  1.0\n 8   100.0\n");
    std::vector<std::string> lines = splitLines(outcome.listing);
    std::vector<std::string> tail(lines.end() - 6, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{" 8   100.0", D("***DECK ENDS INSIDE JOB OF RECORD      1 - NO ENDJOB"),
                                              "", CARETS, DIGITS, LABELS}));
    EXPECT_EQ(outcome.status, 1);
}

TEST(Mainck, DialogAsksForNamesAgainWhenBlank) {
    Outcome outcome = runWith(
        {},
        {{"deck.dat",
          "JOB KELPO\nTITLE\n 6 RUNOFF 1   1       1          1.0         70.         1.0\n   ENDATA\n   ENDJOB 2\n"}},
        "\n   \ndeck.dat\n\ncheck.lst\nN\n");
    EXPECT_EQ(outcome.status, 0);
    // The console shows each line without its carriage-control character.
    EXPECT_EQ(countOf(outcome.console, "ENTER INPUT DRIVE ID and FILE NAME  --> "), 3u);
    EXPECT_EQ(countOf(outcome.console, "ENTER OUTPUT DEVICE or FILE CHOICE --> "), 2u);
    // Banner, disclaimer, the device list and the question, in that order.
    size_t banner = outcome.console.find("KELPO DATA CHECK");
    size_t disclaimer = outcome.console.find("DISCLAIMER");
    size_t identity = outcome.console.find("BRESKA KELPO DATA CHECK,  VERSION PC 09/83(.2)");
    size_t input = outcome.console.find("ENTER INPUT DRIVE ID");
    size_t devices = outcome.console.find("    Printer = LPT1:   (Device names)");
    size_t output = outcome.console.find("ENTER OUTPUT DEVICE");
    size_t ended = outcome.console.find("***** END OF INPUT FILE! *****");
    size_t question = outcome.console.find("DO YOU WISH TO RUN ANOTHER JOB? (Y or N) ");
    size_t finished = outcome.console.find("***** PROGRAM FINISHED! *****");
    EXPECT_LT(banner, disclaimer);
    EXPECT_LT(disclaimer, identity);
    EXPECT_LT(identity, input);
    EXPECT_LT(input, devices);
    EXPECT_LT(devices, output);
    EXPECT_LT(output, ended);
    EXPECT_LT(ended, question);
    EXPECT_LT(question, finished);
    EXPECT_NE(outcome.listing.find("   ENDJOB 2"), std::string::npos);
}

TEST(Mainck, AnswerYStartsAFreshRunThatKeepsOnlyTheAreas) {
    const std::string SECTION_7 =
        " 2 XSECTN     7                  1.0\n 8                             100.0         0.0         0.0\n"
        " 8                             101.0        10.0         5.0\n"
        " 8                             102.0        50.0        15.0\n 9 ENDTBL\n";
    // The first deck records 2.0 square miles at section 5 and loads section 7; the second, another
    // run, loads section 7 again without a warning and finds the area of section 5 at its PEAKS record.
    std::map<std::string, std::string> files = {
        {"one.dat", "JOB KELPO\nTITLE\n" + SECTION_7 +
                        " 6 RUNOFF 1   5       1          2.0         70.         1.0\n   ENDATA\n"
                        "   ENDJOB 2\n"},
        {"two.dat", "JOB KELPO\nTITLE\n" + SECTION_7 + "   ENDJOB 2\n   PEAKS      5     5   A        2.0\n"},
    };
    std::ostringstream out;
    std::ostringstream error;
    std::istringstream answers("one.dat\none.lst\ny\ntwo.dat\ntwo.lst\nYES\n");
    platform::Console dialog(answers, out);
    platform::FixedClock clock({"12-23-26", "05:30:00"});
    platform::MemoryFileSystem memory;
    for (const auto& [name, text] : files) memory.add(name, text);
    platform::Host host{dialog, error, clock, memory};
    EXPECT_EQ(deckcheck::runDeckcheck({}, host), 1);
    EXPECT_EQ(countOf(out.str(), "KELPO DATA CHECK,  VERSION"), 2u);
    EXPECT_EQ(countOf(out.str(), "***** PROGRAM FINISHED! *****"), 1u);
    EXPECT_EQ(diagnostics(memory.contents("one.lst")),
              (std::vector<std::string>{">>>TOTAL DRAINAGE AREA IS   2.00 SQ MI",
                                        ">>>HYDROGRAPHS REMAIN IN LOCATIONS 1", ">>> NO. STORMS            =   0",
                                        ">>> NO. ALTERNATES        =   0", ">>> NO. STANDARD CONTROLS =   1"}));
    // Section 5 is not referenced in the second run (the THRU end is marked by then), but its area
    // is known: both ends at 2.0.
    EXPECT_EQ(diagnostics(memory.contents("two.lst")),
              (std::vector<std::string>{"***ENDATA RECORD MISSING", ">>> NO. STORMS            =   0",
                                        ">>> NO. ALTERNATES        =   0", ">>> NO. STANDARD CONTROLS =   0",
                                        "***FROM XSECTION NOT REFERENCED ON STANDARD CONTROL",
                                        "***BOTH END POINTS HAVE THE SAME DRAINAGE AREA"}));
    EXPECT_EQ(countOf(memory.contents("two.lst"), "DATA CHECK PROGRAM FOR KELPO"), 1u);
}

TEST(Mainck, EndOfStandardInputAtAPromptIsAFailure) {
    Outcome outcome = runWith({}, {}, "");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.error.rfind("deckcheck: end of standard input", 0), 0u) << outcome.error;
    EXPECT_EQ(countOf(outcome.error, "\n"), 1u);
}

TEST(Mainck, CommandLine) {
    Outcome help = runWith({"--help"}, {});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.console.find("usage: deckcheck [DECK [LISTING]]"), std::string::npos);
    Outcome version = runWith({"--version"}, {});
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.console.find("PC 09/83(.2)"), std::string::npos);
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--bogus"}, std::vector<std::string>{"a", "b", "c"},
          std::vector<std::string>{"   "}}) {
        Outcome outcome = runWith(bad, {});
        EXPECT_EQ(outcome.status, 2) << bad[0];
        EXPECT_NE(outcome.error.find("usage: deckcheck"), std::string::npos) << bad[0];
        EXPECT_TRUE(outcome.console.empty()) << bad[0];
    }
}

TEST(Mainck, MissingDeckIsAFailureOfTheSystem) {
    Outcome outcome = runWith({"nofile.dat", "check.lst"}, {});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.error, "deckcheck: cannot open input deck 'nofile.dat': no such file or directory\n");
}

TEST(Mainck, ListingNamedAsTheDeckIsRefused) {
    const std::string deck = "JOB KELPO\nTITLE\n   ENDJOB 2\n";
    for (const char* listing : {"deck.dat", "./deck.dat"}) {
        Outcome outcome = runWith({"deck.dat", listing}, {{"deck.dat", deck}}, "", "deck.dat");
        EXPECT_EQ(outcome.status, 2) << listing;
        EXPECT_EQ(outcome.listing, deck) << listing;  // the deck is left as it was
        EXPECT_NE(outcome.error.find("would replace the input deck"), std::string::npos) << listing;
    }
}

TEST(Mainck, ListingDefaultsToTheConsole) {
    Outcome outcome = runWith({"deck.dat"}, {{"deck.dat",
                                              "JOB KELPO\nTITLE\n 6 RUNOFF 1   1       1          1.0         70."
                                              "         1.0\n   ENDATA\n   ENDJOB 2\n"}});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.console.find("DATA CHECK PROGRAM FOR KELPO"), std::string::npos);
    EXPECT_NE(outcome.console.find(">>> NO. STANDARD CONTROLS =   1"), std::string::npos);
    // The overprinted total is merged into the ENDATA line rather than sent as a carriage return,
    // whose blanks would wipe out the echo; the last ruler line is ended before the end message.
    EXPECT_NE(outcome.console.find(M("   ENDATA", ">>>TOTAL DRAINAGE AREA IS   1.00 SQ MI") + "\n"), std::string::npos);
    EXPECT_EQ(outcome.console.find('\r'), std::string::npos);
}

// The example watershed is a sound deck: it must check without an error line. (The other example
// decks show edits and typical mistakes, and have error lines on purpose.)
TEST(Mainck, ExampleWatershedHasNoErrorLine) {
    std::ifstream in(std::string(EXAMPLES_DIR) + "/watershed.dat", std::ios::binary);
    ASSERT_TRUE(in) << "examples/watershed.dat is missing";
    std::ostringstream text;
    text << in.rdbuf();
    Outcome outcome = check(text.str());
    EXPECT_EQ(outcome.status, 0);
    for (const std::string& line : diagnostics(outcome.listing)) EXPECT_NE(line.substr(0, 3), "***") << line;
}

}  // namespace

namespace {

using namespace deckcheck_test;

// After the listing, one line of counts: records read, jobs, and the error, warning and information
// lines of the listing. From the command line it is on standard error; in the dialog it follows the
// end-of-input message on the console.
TEST(Mainck, CountsLineAfterTheListing) {
    struct Case {
        std::string deck;
        std::string line;
    };
    const std::vector<Case> cases = {
        {fixture("watershed.dat"), "deckcheck: 59 records, 1 job: 0 errors, 3 warnings, 5 notes\n"},
        {"JOB KELPO\n", "deckcheck: 1 record, 1 job: 1 error, 0 warnings, 0 notes\n"},
        // An unreadable record counts as read and its line as an error, and so does the ENDCMP
        // before ENDATA; the warning is the misspelled ENDCMP, the notes are the ENDJOB counts of the
        // two jobs.
        {"JOB KELPO\nTITLE\nX6\n   ENDCMX 1\n   ENDJOB 2\nJOB KELPO\nTITLE\n   ENDJOB 2\n",
         "deckcheck: 8 records, 2 jobs: 4 errors, 1 warning, 6 notes\n"},
        {"", "deckcheck: 0 records, 0 jobs: 1 error, 0 warnings, 0 notes\n"},
    };
    for (const Case& c : cases) {
        Outcome outcome = check(c.deck);
        EXPECT_EQ(outcome.error, c.line) << c.deck;
        EXPECT_EQ(outcome.console.find("deckcheck: "), std::string::npos);
    }
    Outcome dialog = runWith({}, {{"deck.dat", "JOB KELPO\n"}}, "deck.dat\ncheck.lst\nN\n");
    EXPECT_EQ(dialog.error, "");
    size_t ended = dialog.console.find("***** END OF INPUT FILE! *****");
    size_t counts = dialog.console.find("deckcheck: 1 record, 1 job: 1 error, 0 warnings, 0 notes");
    size_t question = dialog.console.find("DO YOU WISH TO RUN ANOTHER JOB?");
    ASSERT_NE(counts, std::string::npos) << dialog.console;
    EXPECT_LT(ended, counts);
    EXPECT_LT(counts, question);
}

}  // namespace
