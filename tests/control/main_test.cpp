// The job driver on whole decks: job seeking and unexpected records, the job start (pass number,
// titles, options), the standard control phase and its errors, ENDCMP and ENDJOB, plot-only jobs,
// table changes, the end of the deck, the job count and the exit status.
#include "floodrun/control/main.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/failure.h"
#include "tests/control/frame_harness.h"
#include "tests/support/floodrun_harness.h"

namespace floodrun {
namespace {

using frame_test::card;
using frame_test::count;
using frame_test::deck;
using frame_test::endataCard;
using frame_test::endcmpCard;
using frame_test::endjobCard;
using frame_test::fixture;
using frame_test::jobCard;
using frame_test::lines;
using frame_test::Machine;
using frame_test::right;
using frame_test::titleCard;

// Text at printed columns.
constexpr auto at = &frame_test::printLine;

// Closing messages looked for on the console, not in the print file. FATAL goes with runs that had
// a cancelled job, even when a later job ran cleanly, and NORMAL with runs that ended without one.
// A run stopped by an unreadable or cut-off deck shows neither, which the Failures cases check by
// searching for the asterisks.
const char* const FATAL = "***** FATAL ERRORS OCCURRED! - Use KELPO Data Check Program. *****";
const char* const NORMAL = "***** END OF INPUT FILE! *****";

TEST(JobDriver, AJobOfEndcmpAndEndjobPrintsExactlyItsListingsAndTheCount) {
    Machine m;
    auto o =
        m.batch(deck({jobCard(), titleCard("ONE JOB"), endataCard(), card({{4, "ENDCMP"}, {11, "1"}, {73, "PASS1"}}),
                      card({{4, "ENDJOB"}, {11, "2"}, {73, "LAST"}})}));
    // Status 0 together with an empty error text means a run with no complaint at all. Other cases
    // here end with status 0 and still have a warning in the error text, so the two are checked
    // apart.
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.error, "");
    // The job's first output starts its first page under its own header. ENDCMP counts the pass
    // before it is listed, so a page that its listing starts shows the next pass, as at any page.
    std::vector<std::string> expected = {
        "",
        "",
        "",
        "",
        at({{1, "KELPO XEQ 12-23-26  10:30"}, {32, "ONE JOB"}, {115, "JOB  1   PASS   2"}}),
        at({{5, " REV PC 09/83(.2)"}, {124, "PAGE   1"}}),
        "",
        "",
        "",
        "",
        at({{1, "EXECUTIVE CONTROL OPERATION ENDCMP"},
            {40, "COMPUTATIONS COMPLETED FOR PASS   1"},
            {114, "RECORD ID PASS1"}}),
        "",
        "",
        "",
        "",
        at({{1, "EXECUTIVE CONTROL OPERATION ENDJOB"}, {114, "RECORD ID LAST"}}),
        "\fEND OF  1 JOBS IN THIS RUN",
        ""};
    // The whole print is compared, so each blank line counts. A page has four blank lines, the two
    // header lines at indexes 4 and 5, then the body. The last entry is empty because the text
    // ends in a newline, and the closing count stands on a page without any header.
    EXPECT_EQ(lines(m.print()), expected);
    EXPECT_NE(o.console.find(NORMAL), std::string::npos);
}

// Without the user notes every job still starts on a page of its own under its own header: the
// second job never prints under the first job's header, however few lines the first job printed.
TEST(JobDriver, EveryJobStartsOnItsOwnPageWithoutTheUserNotes) {
    Machine m;
    auto o =
        m.batch(deck({jobCard(), titleCard("FIRST"), endataCard(), card({{4, "ENDJOB"}, {11, "2"}, {73, "ONE"}}),
                      jobCard(), titleCard("SECOND"), endataCard(), card({{4, "ENDJOB"}, {11, "2"}, {73, "TWO"}})}));
    EXPECT_EQ(o.status, 0);
    const std::string p = m.print();
    const size_t first = p.find("FIRST");
    // The first page is not preceded by a form feed, so the first one in the text already belongs
    // to page two.
    const size_t second = p.find('\f');  // the page eject of the second page
    ASSERT_NE(first, std::string::npos) << p;
    ASSERT_NE(second, std::string::npos) << p;
    // A missing text gives npos, the largest size_t, so a comparison fails when its left side is
    // missing but passes when its right side is. RECORD ID ONE is therefore the right side here
    // and the left side on the next line, which catches its absence.
    EXPECT_LT(p.find("JOB  1   PASS   1"), p.find("RECORD ID ONE"));
    EXPECT_LT(p.find("RECORD ID ONE"), second);
    // The second page is the second job's: its header, then its listing.
    const size_t header2 = p.find("SECOND", second);
    EXPECT_LT(header2, p.find("JOB  2   PASS   1", second));
    EXPECT_LT(p.find("JOB  2   PASS   1"), p.find("RECORD ID TWO"));
    EXPECT_NE(p.find("PAGE   1", second), std::string::npos);
    // Two headers for three pages: one for each job, and none for the page with the job count.
    EXPECT_EQ(count(p, "KELPO XEQ"), 2);
}

TEST(JobDriver, TwoJobsWithTablesAndAnErrorEndWithTheirCountOnANewPage) {
    Machine m;
    auto o = m.batch(fixture("two_jobs.dat"), {"--notes-read"});  // with the 80-80 listing
    const std::string p = m.print();
    // The cancelled second job alone sets the status to 1, although the first job completed and
    // the deck was read to its end.
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(p.find("\n 5 RAINFL 7                      0.5\n"), std::string::npos);  // listed as read
    EXPECT_LT(p.find("END OF 80-80 LIST"), p.find("CROSS SECTION   1 END AREA VS DISCHARGE"));
    // Needed beside the comparison above: if the plot heading were missing, find would return npos
    // and the "less than" would still hold.
    EXPECT_NE(p.find("CROSS SECTION   1 END AREA VS DISCHARGE"), std::string::npos);
    EXPECT_NE(p.find("COMPUTATIONS COMPLETED FOR PASS   1"), std::string::npos);
    EXPECT_NE(p.find("\nJOB NO.  2 TERMINATED DUE TO ERRORS IN RUNOFF RECORD.\n"), std::string::npos);
    // The rest of the cancelled job is met while seeking the next JOB record.
    EXPECT_NE(p.find("MAIN - UNEXPECTED RECORD FOUND(IGNORED) >>>   ENDJOB 2"), std::string::npos);
    std::vector<std::string> l = lines(p);
    ASSERT_GE(l.size(), 2u);
    // The text ends in a newline, so the last element is empty and the count is the one before it.
    // The cancelled job is included in the 2.
    EXPECT_EQ(l[l.size() - 2], "\fEND OF  2 JOBS IN THIS RUN");
    EXPECT_NE(o.console.find(FATAL), std::string::npos);
}

TEST(JobDriver, StrayRecordsGiveAtMostTenMessagesPerJob) {
    Machine m;
    auto o = m.batch(fixture("unexpected.dat"));
    const std::string p = m.print();
    // Ignored records are messages only: they leave the status at 0.
    EXPECT_EQ(o.status, 0);
    // The tally starts again with the job. Without that, the ten messages before the JOB record
    // would have used up the allowance and the three after the job would stay silent.
    EXPECT_EQ(count(p, "MAIN - UNEXPECTED RECORD FOUND(IGNORED)"), 13);  // 10 before the job, 3 after
    // The message text with its ">>>" takes columns 1-43, the 80-column record image columns
    // 44-123, so the closing "<<<" stands at column 124 however short the record is.
    EXPECT_NE(p.find(at({{1, "MAIN - UNEXPECTED RECORD FOUND(IGNORED) >>>STRAY RECORD 10"}, {124, "<<<"}})),
              std::string::npos);
    // The search covers the whole print, so it also relies on the 80-80 listing being off in this
    // run. With the listing on, the record would be found there.
    EXPECT_EQ(p.find("STRAY RECORD 11"), std::string::npos);
    EXPECT_NE(p.find(">>>AFTER THE JOB 3"), std::string::npos);
}

struct PassCase {
    const char* field;  // columns 46-48
    const char* shown;  // the PASS field of the header
};

class PassNumber : public ::testing::TestWithParam<PassCase> {};

TEST_P(PassNumber, ComesFromColumns46To48) {
    const PassCase c = GetParam();
    Machine m;
    // The record goes on past column 48, so the field is read whole (no short-line rule).
    auto o = m.batch(deck({card({{1, "JOB KELPO"}, {41, "PASS="}, {46, c.field}, {73, "PASSTEST"}}), titleCard("PASS"),
                           endataCard(), endjobCard()}),
                     {"--no-list"});  // the user notes start the job with a page header
    ASSERT_EQ(o.status, 0) << o.error;
    std::vector<std::string> l = lines(m.print());
    ASSERT_GE(l.size(), 5u);
    // Offset 123 is column 124, where the word PASS starts. The number follows it right-aligned in
    // four columns, so pass 5 reads "PASS   5" and pass 120 reads "PASS 120".
    EXPECT_EQ(l[4].substr(123), std::string("PASS") + c.shown);
}

// Blank and zero both become pass 1. The last case shows that a blank inside the field counts as a
// zero digit: "12 " is read as 120, so a number that is not right-aligned grows tenfold.
INSTANTIATE_TEST_SUITE_P(Fields, PassNumber,
                         ::testing::Values(PassCase{"   ", "   1"}, PassCase{"  5", "   5"}, PassCase{"  0", "   1"},
                                           PassCase{"12 ", " 120"}));

TEST(JobDriver, ThePassNumberFieldMustBeANumber) {
    Machine m;
    auto o = m.batch(
        deck({card({{1, "JOB KELPO"}, {41, "PASS="}, {46, "ONE"}}), titleCard("T"), endataCard(), endjobCard()}));
    // Status 2 is for a deck that cannot be read on, as opposed to status 1 for a job that was
    // cancelled. The message gives the record and columns and quotes the field as punched.
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.error, "floodrun: deck: record 1, columns 46-48: unreadable number 'ONE'\n");
}

struct TitleCase {
    // One or more records to place between the JOB record and ENDATA. Those beyond the titles must
    // be valid job data, since the test expects a clean run.
    std::vector<std::string> titleRecords;
    const char* firstLine;
    const char* secondLine;
};

class Titles : public ::testing::TestWithParam<TitleCase> {};

TEST_P(Titles, TheFirstRecordIsAlwaysATitleAndTheSecondOnlyWhenMarked) {
    const TitleCase& c = GetParam();
    // The deck is put together as text because the number of records between JOB and ENDATA
    // differs from case to case.
    std::string text = jobCard() + "\n";
    for (const auto& t : c.titleRecords) text += t + "\n";
    text += endataCard() + "\n" + endjobCard() + "\n";
    Machine m;
    auto o = m.batch(text, {"--no-list"});
    ASSERT_EQ(o.status, 0) << o.error;  // the record after a lone title is read as the job's own
    // A record wrongly taken as second title would be lost to the job. With a lone title that
    // record is ENDATA, and ENDJOB would then be met in the standard control phase and cancel the
    // job. Status 0 and no stray messages show that it was handed on.
    EXPECT_EQ(count(m.print(), "UNEXPECTED"), 0);
    std::vector<std::string> l = lines(m.print());
    ASSERT_GE(l.size(), 6u);
    // The title fills columns 32-101 of the header, the 70 characters from columns 11-80 of its
    // record. The expected text is padded and cut to the same 70, so leftovers behind a short
    // title would show.
    EXPECT_EQ(l[4].substr(31, 70), (std::string(c.firstLine) + std::string(70, ' ')).substr(0, 70));
    // An empty second title leaves columns 32 onward blank, so this also checks that the record
    // after a lone title does not appear in the header.
    EXPECT_EQ(l[5], at({{5, " REV PC 09/83(.2)"}, {32, c.secondLine}, {124, "PAGE   1"}}));
}

// The third case has no mark on its first record and only the four letters TITL on its second: the
// first is taken by position, the second by its mark.
INSTANTIATE_TEST_SUITE_P(
    Records, Titles,
    ::testing::Values(TitleCase{{titleCard("FIRST"), titleCard("SECOND")}, "FIRST", "SECOND"},
                      TitleCase{{titleCard("ONLY ONE")}, "ONLY ONE", ""},
                      TitleCase{
                          {card({{11, "NOT MARKED"}}), card({{1, "TITL"}, {11, "MARKED"}})}, "NOT MARKED", "MARKED"},
                      // The record after a lone title may be a table header: it is read as the job's.
                      TitleCase{{titleCard("FIRST"), card({{2, "3"}, {4, "STRUCT"}, {16, " 1"}}),
                                 card({{2, "8"}, right(36, "1.0")}), card({{2, "9"}, {4, "ENDTBL"}})},
                                "FIRST",
                                ""}));

TEST(JobDriver, TheUserNotesFillTheirPageAndShowTheFileNumber) {
    Machine m;
    // The file number is read from columns 7-9 of the title record, the same field that the
    // Failures cases fill with letters and with binary bytes.
    auto o = m.batch(deck({jobCard(), card({{1, "TITLE"}, {7, " 42"}, {11, "NOTES"}}), endataCard(), endjobCard()}),
                     {"--no-list"});
    ASSERT_EQ(o.status, 0);
    std::vector<std::string> l = lines(m.print());
    ASSERT_GE(l.size(), 10u);
    // Index 8 is the first body line here: four blank lines, two header lines and two more blank
    // lines come before it.
    EXPECT_EQ(l[8], "FILE NO. 42");
    EXPECT_NE(m.print().find("KELPO  -  USER NOTES"), std::string::npos);
    EXPECT_NE(m.print().find("PROGRAM CHANGES SINCE MAY 1982:"), std::string::npos);
    EXPECT_NE(m.print().find("ENHANCEMENTS ---"), std::string::npos);
    // The notes count as a full page: the ENDJOB listing starts page 2.
    EXPECT_NE(m.print().find(at({{5, " REV PC 09/83(.2)"}, {124, "PAGE   2"}})), std::string::npos);
}

TEST(JobDriver, AnExecutiveRecordBeforeEndataCancelsTheJobAndTheRestIsUnexpected) {
    Machine m;
    auto o = m.batch(fixture("endata_missing.dat"));
    const std::string p = m.print();
    // The status belongs to the whole run: a clean later job does not bring it back to 0.
    EXPECT_EQ(o.status, 1);  // the job after it ran cleanly; the run still reports the fatal errors
    EXPECT_NE(o.console.find(FATAL), std::string::npos);
    // The expected message is built from the fixture itself. Its fourth record must remain the
    // COMPUT record, which the next line makes sure of before the image is used.
    std::string computImage = lines(fixture("endata_missing.dat"))[3];
    ASSERT_EQ(computImage.substr(0, 9), " 7 COMPUT");
    // Messages show the record as 80 columns, so the shorter line from the file is padded with
    // blanks before it is compared.
    computImage.resize(80, ' ');
    std::string expected = "\n***ERROR - \"ENDATA\" MISSING OR MISPELLED.\n\nLAST RECORD READ IS:\n>>>" + computImage +
                           "<<<\nUNRECOVERABLE ERROR. CALLING EXIT\n";
    EXPECT_NE(p.find(expected), std::string::npos) << p;
    // The record that cancelled the job is not used up. It is quoted in the error and then read
    // again while the next JOB record is sought, so COMPUT is reported a second time, as the first
    // of the three.
    EXPECT_EQ(count(p, "MAIN - UNEXPECTED RECORD FOUND(IGNORED)"), 3);  // COMPUT, LIST, ENDJOB
    EXPECT_NE(p.find(">>>" + computImage + "<<<", p.find("UNEXPECTED")), std::string::npos);
    EXPECT_NE(p.find("END OF  2 JOBS IN THIS RUN"), std::string::npos);
}

TEST(JobDriver, AReadhdRecordBeforeEndataCancelsTheJob) {
    Machine m;
    // READHD has code 7 in column 2 like the executive records, yet it gets a message of its own
    // and not the one about a missing ENDATA.
    auto o = m.batch(deck({jobCard(), titleCard("T"), card({{2, "7"}, {4, "READHD"}, {11, "8"}, {16, " 1"}}),
                           endataCard(), endjobCard()}));
    EXPECT_EQ(o.status, 1);
    std::vector<std::string> l = lines(m.print());
    ASSERT_GE(l.size(), 13u);
    // The message is the job's first output: it stands on the job's first page, under its header.
    EXPECT_EQ(l[4], at({{1, "KELPO XEQ 12-23-26  10:30"}, {32, "T"}, {115, "JOB  1   PASS   1"}}));
    EXPECT_EQ(std::vector<std::string>(l.begin() + 8, l.begin() + 13),
              (std::vector<std::string>{"A READHD TABLE WAS FOUND IN STD. CNTL.--MUST BEAFTER ENDATA RECORD", "",
                                        "LAST RECORD READ IS:", ">>> 7 READHD 8     1" + std::string(63, ' ') + "<<<",
                                        "UNRECOVERABLE ERROR. CALLING EXIT"}));
}

TEST(JobDriver, AStandardControlRecordAmongExecutiveRecordsCancelsTheJobOnANewPage) {
    Machine m;
    // Code 6 in column 2 marks a standard control record. The same RUNOFF record would belong
    // before ENDATA, so only its place in the deck is wrong.
    const std::string runoff = card({{2, "6"}, {4, "RUNOFF"}, {11, "1"}, {15, "1"}, {23, "1"}});
    auto o = m.batch(deck({jobCard(), titleCard("T"), endataCard(), runoff, endjobCard()}));
    EXPECT_EQ(o.status, 1);
    const std::string p = m.print();
    size_t header = p.find("PAGE   1");
    ASSERT_NE(header, std::string::npos) << p;
    // The search starts at the page number, which ties the message to the page just begun: the
    // first newline ends the header line and three blank lines follow.
    EXPECT_NE(p.find("\n\n\n\n***ERROR-STANDARD CONTROL DATA CODE ENCOUNTERED\n\nLAST RECORD READ IS:\n>>>" + runoff +
                         std::string(80 - runoff.size(), ' ') + "<<<\n",
                     header),
              std::string::npos)
        << p;
    // Unlike the record met when ENDATA is missing, the offending RUNOFF record is used up by the
    // error. Only the ENDJOB after it is left to be reported.
    EXPECT_EQ(count(p, "MAIN - UNEXPECTED RECORD FOUND(IGNORED)"), 1);  // the ENDJOB
}

TEST(JobDriver, AnExecutiveOperationNumberAboveEightIsAnIncorrectRecord) {
    Machine m;
    // The operation number 9 stands right-aligned in columns 10-11, behind a valid code 7, so the
    // number is what the case tries out.
    const std::string bad = card({{2, "7"}, {4, "BADOPS"}, {10, " 9"}});
    auto o = m.batch(deck({jobCard(), titleCard("T"), endataCard(), bad, endjobCard()}));
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(m.print().find("\n*** ERROR - FOLLOWING RECORD IS INCORRECT OR OUT OF PLACE.\n\n>>>" + bad +
                             std::string(80 - bad.size(), ' ') + "<<<\n\nUNRECOVERABLE ERROR.  CALLING EXIT.\n"),
              std::string::npos)
        << m.print();
}

TEST(JobDriver, TableChangesAfterEndataAreHeadedOnceAndListed) {
    Machine m;
    auto o = m.batch(deck({jobCard(), titleCard("CHANGES"), endataCard(), card({{2, "3"}, {4, "STRUCT"}, {16, " 4"}}),
                           card({{2, "8"}, right(48, "1.0")}), card({{2, "9"}, {4, "ENDTBL"}}),
                           card({{2, "3"}, {4, "STRUCT"}, {16, " 5"}}), card({{2, "8"}, right(48, "2.0")}),
                           card({{2, "9"}, {4, "ENDTBL"}}), endjobCard()}));
    EXPECT_EQ(o.status, 0) << o.error;
    const std::string p = m.print();
    // Two tables are changed, one after the other, and the heading must not come back for the
    // second.
    EXPECT_EQ(count(p, "CHANGES TO TABULAR DATA FOLLOW"), 1);
    EXPECT_NE(p.find("STRUCTURE NO.  4"), std::string::npos) << p;
    EXPECT_NE(p.find("STRUCTURE NO.  5"), std::string::npos);
    // The heading starts a new page: the header comes right before it.
    EXPECT_NE(p.find("PAGE   1\n\n\n\nCHANGES TO TABULAR DATA FOLLOW"), std::string::npos) << p;
}

TEST(JobDriver, APlotOnlyJobPrintsThePlotsAndSkipsEverythingElseQuietly) {
    Machine m;
    auto o = m.batch(fixture("plot_only.dat"));
    EXPECT_EQ(o.status, 0) << o.error;
    const std::string p = m.print();
    EXPECT_NE(p.find("CROSS SECTION   5 END AREA VS DISCHARGE"), std::string::npos);
    // The skipped records must leave no trace: neither the stray-record message nor an error may
    // appear for them.
    EXPECT_EQ(count(p, "UNEXPECTED"), 0);
    EXPECT_EQ(count(p, "ERROR"), 0);
    EXPECT_EQ(count(p, "EXECUTIVE CONTROL OPERATION"), 1);  // the ENDJOB of the ordinary job after it
    EXPECT_NE(p.find("END OF  2 JOBS IN THIS RUN"), std::string::npos);
}

TEST(JobDriver, APlotOnlyJobMayEndWithTheDeck) {
    Machine m;
    // ENDPLOT in column 61 is what lets this deck stop after ENDATA. With a plain JOB record the
    // same three records end in EndOfDeck, as a Driver test below shows.
    auto o = m.batch(deck({card({{1, "JOB KELPO"}, {61, "ENDPLOT"}}), titleCard("PLOTS"), endataCard()}));
    EXPECT_EQ(o.status, 0) << o.error;
    EXPECT_NE(m.print().find("END OF  1 JOBS IN THIS RUN"), std::string::npos);
}

TEST(JobDriver, ACrossSectionAboveTwoHundredEndsTheRunAtOnce) {
    Machine m;
    // This is the one cancellation here that also stops the run. The status is still 1, not 2, and
    // the error line explains that no later job is read.
    auto o = m.batch(fixture("section_limit.dat"));
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.error,
              "floodrun: deck: job 1 cancelled at record 3: CROSS-SECTION NUMBER 201 EXCEEDS LIMIT OF 200. "
              "CALLING EXIT. (the run ends here: no later job is read)\n");
    const std::string p = m.print();
    // The print sets the number in a wider field than the error line does, hence two blanks before
    // 201 here and one there.
    EXPECT_NE(p.find("CROSS-SECTION NUMBER  201 EXCEEDS LIMIT OF 200.  CALLING EXIT."), std::string::npos) << p;
    // The run stops before the closing count and before any executive listing, yet the fatal
    // message still reaches the console.
    EXPECT_EQ(p.find("END OF"), std::string::npos);
    EXPECT_EQ(p.find("EXECUTIVE CONTROL OPERATION"), std::string::npos);
    EXPECT_NE(o.console.find(FATAL), std::string::npos);
}

TEST(JobDriver, AJobWhoseComputWroteASummaryEntryEndsWithItsSummary) {
    // SUMMARY forces the summary option on the RUNOFF record.
    Machine m;
    auto o = m.batch(deck({card({{1, "JOB KELPO"}, {51, "SUMMARY"}}), titleCard("T"),
                           card({{2, "6"},
                                 {4, "RUNOFF"},
                                 {11, "1"},
                                 {15, "1"},
                                 {23, "1"},
                                 right(36, "1."),
                                 right(48, "75."),
                                 right(60, "1.")}),
                           endataCard(), card({{2, "7"}, {4, "INCREM"}, {11, "6"}, right(36, "0.5")}),
                           card({{2, "7"},
                                 {4, "COMPUT"},
                                 {11, "7"},
                                 {15, "1"},
                                 {21, "1"},
                                 right(48, "5."),
                                 right(60, "24."),
                                 {61, "2"},
                                 {63, "2"},
                                 {67, "1"},
                                 {71, "1"}}),
                           endjobCard()}));
    // The storm warning checked next is written to the error text without raising the status or
    // changing the closing message to the fatal one.
    EXPECT_EQ(o.status, 0);
    // A duration of 24 on the hourly table 2 spreads the storm over 576 hours: said, and still run.
    EXPECT_NE(o.error.find("job 1: a RUNOFF hydrograph ends before its storm has fallen"), std::string::npos);
    const std::string p = m.print();
    const size_t endjob = p.find("EXECUTIVE CONTROL OPERATION ENDJOB");
    // The position is used as the start of the next search, so it has to be a real one. Starting
    // there proves that the summary comes after the ENDJOB listing and not merely somewhere in the
    // print.
    ASSERT_NE(endjob, std::string::npos);
    // The summary pages follow the job's last executive record.
    EXPECT_NE(p.find("SUMMARY", endjob), std::string::npos);
    EXPECT_NE(o.console.find(NORMAL), std::string::npos);
}

struct FailureCase {
    // Becomes the last part of the test's name, so googletest needs it unique in the suite and
    // free of blanks and punctuation.
    const char* name;
    std::string deck;
    const char* error;
};

class Failures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Failures, EndTheRunWithOneLineAndStatusTwo) {
    const FailureCase& c = GetParam();
    Machine m;
    auto o = m.batch(c.deck);
    EXPECT_EQ(o.status, 2);
    // The whole error text is compared, so a second line or an extra warning would fail the case
    // too.
    EXPECT_EQ(o.error, c.error);
    EXPECT_EQ(m.print().find("END OF"), std::string::npos);
    EXPECT_EQ(o.console.find("*****"), std::string::npos);  // no closing message, no run-end question
}

// The first four decks end at different points of a job and share one message, whose record number
// is the last record read. The others have unreadable fields: "TITLE NO TITLE" puts "NO " in
// columns 7-9. Bytes that cannot be printed are shown as \x codes, so the error line itself stays
// plain text.
INSTANTIATE_TEST_SUITE_P(
    Decks, Failures,
    ::testing::Values(
        FailureCase{"EndOfDeckInTheStandardControlPhase",
                    deck({jobCard(), titleCard("T"),
                          card({{2, "6"},
                                {4, "RUNOFF"},
                                {11, "1"},
                                {15, "1"},
                                {23, "1"},
                                right(36, "1."),
                                right(48, "70."),
                                right(60, "1.")})}),
                    "floodrun: deck: end of the deck after record 3 inside job 1, before its ENDJOB record\n"},
        FailureCase{"EndOfDeckInTheExecutivePhase", deck({jobCard(), titleCard("T"), endataCard(), endcmpCard()}),
                    "floodrun: deck: end of the deck after record 4 inside job 1, before its ENDJOB record\n"},
        FailureCase{"EndOfDeckAtTheTitles", deck({jobCard()}),
                    "floodrun: deck: end of the deck after record 1 inside job 1, before its ENDJOB record\n"},
        FailureCase{"EndOfDeckInsideATable",
                    deck({jobCard(), titleCard("T"), card({{2, "4"}, {4, "DIMHYD"}, right(36, "0.1")}),
                          card({{2, "8"}, right(24, "0.5")})}),
                    "floodrun: deck: end of the deck after record 4 inside job 1, before its ENDJOB record\n"},
        FailureCase{"LetterInANumericField",
                    deck({jobCard(), titleCard("T"), card({{2, "6"}, {4, "RUNOFF"}, {11, "1"}, {13, " X1"}})}),
                    "floodrun: deck: record 3, columns 13-15: unreadable number ' X1'\n"},
        FailureCase{"LetterInTheFileNumber", deck({jobCard(), card({{1, "TITLE NO TITLE"}})}),
                    "floodrun: deck: record 2, columns 7-9: unreadable number 'NO '\n"},
        FailureCase{"BinaryInTheFileNumber", deck({jobCard(), "TITLE \x01\xe9\x1b TITLE"}),
                    "floodrun: deck: record 2, columns 7-9: unreadable number '\\x01\\xe9\\x1b'\n"}),
    [](const ::testing::TestParamInfo<FailureCase>& testCase) { return std::string(testCase.param.name); });

struct OddDeckCase {
    const char* name;
    // A std::string and not a plain pointer, so that a deck may hold NUL bytes.
    std::string deck;
};

class OddDecks : public ::testing::TestWithParam<OddDeckCase> {};

// A deck without a JOB record computes nothing: the run ends with the count of no jobs, one line on
// standard error says so, and the status is 1, not a normal end.
TEST_P(OddDecks, EndWithNoJobsAndSaySo) {
    Machine m;
    auto o = m.batch(GetParam().deck, {"--notes-read"});  // with the 80-80 listing
    EXPECT_EQ(o.status, 1) << o.error;
    EXPECT_EQ(o.error, "floodrun: no JOB record found in deck; nothing was computed\n");
    EXPECT_NE(m.print().find("END OF 80-80 LIST"), std::string::npos);
    EXPECT_NE(m.print().find("END OF  0 JOBS IN THIS RUN"), std::string::npos);
}

// NulBytes passes its length of 9 because a string built from the bare literal would stop at the
// first NUL and be empty. Its JOB starts in column 3, and the one in LongLine comes after 3000
// blanks, so neither stands in column 1 as on a real JOB record.
INSTANTIATE_TEST_SUITE_P(
    Decks, OddDecks,
    ::testing::Values(OddDeckCase{"Empty", ""}, OddDeckCase{"NulBytes", std::string("\0\0JOB\0\n\0\n", 9)},
                      OddDeckCase{"LongLine", std::string(5000, '7') + "\n" + std::string(3000, ' ') + "JOB\n"},
                      OddDeckCase{"Binary", std::string("\x01\xff\xfe\x7f\r\n\x1b[2J\n\x1a\r\n\x1a")}),
    [](const ::testing::TestParamInfo<OddDeckCase>& testCase) { return std::string(testCase.param.name); });

TEST(JobDriver, TheEightyEightyListingHas46RecordsToAPage) {
    std::string text;
    for (int i = 1; i <= 50; ++i) text += "RECORD " + std::to_string(i) + "\n";
    Machine m;
    auto o = m.batch(text, {"--notes-read"});
    ASSERT_EQ(o.status, 1);  // no JOB record among them
    std::vector<std::string> l = lines(m.print());
    const std::string stars18(18, '*');
    const std::string stars22(22, '*');
    ASSERT_GE(l.size(), 66u);
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 7),
              (std::vector<std::string>{
                  "", "", "", "", stars18 + "80-80 LIST OF INPUT DATA FOR KELPO HYDROLOGY" + stars18, "", "RECORD 1"}));
    // Four blank lines, the title and a blank line take indexes 0-5, so record 1 is at 6 and
    // record 46 at 6 + 45 = 51. The form feed line follows at 52, and the continued page has the
    // same layout: record 47 is at 58 and record 50 at 61.
    EXPECT_EQ(l[51], "RECORD 46");
    EXPECT_EQ(std::vector<std::string>(l.begin() + 52, l.begin() + 59),
              (std::vector<std::string>{"\f", "", "", "", stars22 + "80-80 LIST OF INPUT DATA (CONTINUED)" + stars22,
                                        "", "RECORD 47"}));
    EXPECT_EQ(l[61], "RECORD 50");
    EXPECT_EQ(l[62], "");
    // The line is 80 wide like the two headings: 31 + 17 + 32.
    EXPECT_EQ(l[63], std::string(31, '*') + "END OF 80-80 LIST" + std::string(32, '*'));
    // The deck was read again from its start: its records are met while seeking a JOB record.
    EXPECT_EQ(count(m.print(), "MAIN - UNEXPECTED RECORD FOUND(IGNORED) >>>RECORD 1 "), 1);
}

TEST(JobDriver, ValkWritesTheTitlesToThePunchFile) {
    Machine m;
    auto o = m.batch(deck({card({{1, "JOB KELPO"}, {21, "VALK"}}), titleCard("FIRST TITLE"), titleCard("SECOND TITLE"),
                           endataCard(), endjobCard(), jobCard(), titleCard("NO VALK"), endataCard(), endjobCard()}));
    ASSERT_EQ(o.status, 0);
    // Each title is written as a full 80-column record, with ten blanks and then the 70 title
    // columns. The exact comparison also shows that the second job, which has no VALK, adds
    // nothing to the file.
    EXPECT_EQ(m.punch(), std::string(10, ' ') + "FIRST TITLE" + std::string(59, ' ') + "\n" + std::string(10, ' ') +
                             "SECOND TITLE" + std::string(58, ' ') + "\n");
}

TEST(JobDriver, HoldoutIsAnnouncedAndShownInTheHeadersOfItsJobOnly) {
    Machine m;
    auto o = m.batch(deck({card({{1, "JOB KELPO"}, {11, "HOLDOUT"}}), titleCard("HELD"), endataCard(), endjobCard(),
                           jobCard(), titleCard("NOT HELD"), endataCard(), endjobCard()}),
                     {"--no-list"});
    ASSERT_EQ(o.status, 0);
    const std::string p = m.print();
    EXPECT_EQ(count(p, "\n" + std::string(58, ' ') + "HOLDOUT ROUTING\n"), 1);
    // Header line 2 of each page: HOLDOUT in columns 106-112 on the two pages of job 1 only.
    std::vector<std::string> held;
    for (const std::string& l : lines(p))
        if (l.rfind("     REV ", 0) == 0) held.push_back(l.size() > 112 ? l.substr(105, 7) : "");
    // Each job has two headed pages, the user notes and the ENDJOB listing, which makes four
    // entries. The page with the job count has no header and adds none.
    EXPECT_EQ(held, (std::vector<std::string>{"HOLDOUT", "HOLDOUT", "       ", "       "}));
    EXPECT_LT(p.find("HOLDOUT ROUTING"), p.find("NOT HELD"));
}

// The driver on a Run set up by hand, so that the job tables can be looked at afterwards.
class Driver : public ::testing::Test, public harness::MemoryHost {
protected:
    Driver() : MemoryHost(frame_test::runStamp()) {}

    // Runs a deck to its end and returns the status. Each call makes a new Run, which destroys the
    // one before it, but job and driver live on between calls. What an earlier call or the test
    // itself put into them is therefore what the next job starts with. EndOfDeck passes through to
    // the caller.
    int32_t runDeck(const std::string& text) {
        run = std::make_unique<floodrun::Run>(host);
        run->deck = platform::DeckReader::fromText(text, "deck");
        run->print = platform::openOutput(host, "out", platform::Rendering::CarriageControl);
        run->punch = platform::openOutput(host, "pun", platform::Rendering::Plain);
        // With these two settings neither the 80-80 listing nor the user notes are printed.
        run->listInput = 0;
        run->notesRead = 1;
        Printer printer(*run, *job);
        return runJobs(printer, *run, *job, driver);
    }

    // Kept after runDeck returns so that a test can read the saved list and the job number. It is
    // null until the first call.
    std::unique_ptr<floodrun::Run> run;
    std::unique_ptr<Job> job = std::make_unique<Job>();
    DriverState driver;
};

TEST_F(Driver, ALaterJobInheritsNothingOfAnEarlierOne) {
    const std::string first = deck(
        {card({{1, "JOB KELPO"}, {11, "HOLDOUT"}, {21, "VALK"}, {31, "FULLPRINT"}, {51, "SUMMARY"}, {61, "NOPLOTS"}}),
         titleCard("FIRST"), titleCard("FIRST AGAIN"), card({{2, "2"}, {4, "XSECTN"}, {15, "3"}, right(36, "1.")}),
         card({{2, "8"}, right(36, "1.")}), card({{2, "8"}, right(36, "2."), right(48, "2."), right(60, "2.")}),
         card({{2, "8"}, right(36, "3."), right(48, "4."), right(60, "4.")}), card({{2, "9"}, {4, "ENDTBL"}}),
         card({{2, "5"}, {4, "RAINFL"}, {11, "2"}, {17, "1"}, right(36, "1.")}),
         card({{2, "8"}, right(24, "0."), right(36, "0.5"), right(48, "1.")}), card({{2, "9"}, {4, "ENDTBL"}}),
         card({{2, "4"}, {4, "DIMHYD"}, right(36, "0.1")}),
         card({{2, "8"}, right(24, "0."), right(36, ".5"), right(48, "1."), right(60, ".5")}),
         card({{2, "9"}, {4, "ENDTBL"}}),
         card({{2, "6"},
               {4, "RUNOFF"},
               {11, "1"},
               {15, "3"},
               {23, "1"},
               right(36, "1."),
               right(48, "70."),
               right(60, "1.")}),
         endataCard(), endcmpCard(), endjobCard()});
    const std::string second = deck({jobCard(), titleCard("SECOND"), endataCard(), endjobCard()});
    // The first deck is run alone to show that its options and tables really reach the job.
    // Otherwise the checks after the second run could pass without anything having been reset.
    ASSERT_EQ(runDeck(first), 0);
    EXPECT_EQ(job->sections[3].pointCount, 3);
    EXPECT_EQ(job->rainTables[2].pointCount, 4);  // 0, 0.5, 1.0, 0 and a trailing 0
    // One ENDCMP has moved the pass from 1 to 2, so the later check for 1 proves a reset.
    EXPECT_EQ(job->status.passNumber, 2);

    // Both jobs go through one run here, so the values below are what the second job's start made
    // of the first job's leftovers.
    ASSERT_EQ(runDeck(first + second), 0);
    const JobStatus& s = job->status;
    EXPECT_EQ(s.holdout, 0);
    EXPECT_FALSE(s.valkOption);
    EXPECT_EQ(s.fullPrint, 0);
    EXPECT_TRUE(s.summaryWord.isBlank());
    EXPECT_TRUE(s.plotWord.isBlank());
    EXPECT_EQ(s.passNumber, 1);
    EXPECT_TRUE(s.titleLine2.isBlank());
    // Set by the second job's own ENDATA, not left over from the first.
    EXPECT_TRUE(s.afterEndata);
    EXPECT_EQ(job->sections[3].pointCount, 0);
    EXPECT_EQ(job->sections[3].drainageArea, 0.0f);
    EXPECT_EQ(job->list.recordCount, 0);
    // Standard tables are not emptied like the cross sections but put back: the user's short table
    // 2 gives way to the full one, and the dimensionless table is restored in the same way.
    EXPECT_EQ(job->rainTables[2].pointCount, 97);  // the built-in table again
    EXPECT_EQ(job->rainTables[2].values[2], 0.002f);
    EXPECT_EQ(job->rainTables[2].runoffIndicator, 0);
    EXPECT_EQ(job->dimensionless.pointCount, 51);
    EXPECT_EQ(job->dimensionless.peakRateFactor, 484.0f);
    EXPECT_EQ(run->jobNumber, 2);
    // The saved list holds the second job's ENDATA alone.
    EXPECT_EQ(run->temp2.size(), 1);
}

TEST_F(Driver, EndcmpAndEndjobEmptyTheHydrographLocationsButKeepTheirIdentifiers) {
    // Locations are counted from 1. The first and the last ordinate in use are filled, so clearing
    // only part of the 300 would show.
    for (int32_t l = 1; l <= LOCATIONS; ++l) {
        HydrographLocation& h = job->hydrographs.locations[l];
        h.ordinates[1] = 5.0f;
        h.ordinates[300] = 7.0f;
        h.pointCount = 300;
        h.timeIncrement = 0.1f;
        h.startTime = 2.0f;
        h.baseflow = 3.0f;
        h.drainageArea = 4.0f;
        h.crossSectionId = l;
        // The two identifiers differ at each location, for example 3 and 13 at location 3, so a
        // swap or a shift would be noticed.
        h.structureId = 10 + l;
    }
    // The deck has no computing record, so whatever is found afterwards comes from the values set
    // above or from the clearing.
    ASSERT_EQ(runDeck(deck({jobCard(), titleCard("T"), endataCard(), endjobCard()})), 0);
    for (int32_t l = 1; l <= LOCATIONS; ++l) {
        const HydrographLocation& h = job->hydrographs.locations[l];
        EXPECT_EQ(h.ordinates[1], 0.0f);
        EXPECT_EQ(h.ordinates[300], 0.0f);
        EXPECT_EQ(h.pointCount, 0);
        EXPECT_EQ(h.timeIncrement, 0.0f);
        EXPECT_EQ(h.startTime, 0.0f);
        EXPECT_EQ(h.baseflow, 0.0f);
        EXPECT_EQ(h.drainageArea, 0.0f);
        EXPECT_EQ(h.crossSectionId, l);
        EXPECT_EQ(h.structureId, 10 + l);
    }
    EXPECT_EQ(driver.searchStart, 1);
}

TEST_F(Driver, ADeckEndingInsideAJobLeavesTheHydrographLocationsAsTheyWere) {
    job->hydrographs.locations[4].pointCount = 12;
    job->hydrographs.locations[4].ordinates[12] = 9.0f;
    // The job starts and passes ENDATA before the deck runs out. The values survive, so the
    // clearing belongs to the end of a job and not to its start. When run through batch, this
    // exception becomes the line about the missing ENDJOB record and status 2.
    EXPECT_THROW(runDeck(deck({jobCard(), titleCard("T"), endataCard()})), platform::EndOfDeck);
    EXPECT_EQ(job->hydrographs.locations[4].pointCount, 12);
    EXPECT_EQ(job->hydrographs.locations[4].ordinates[12], 9.0f);
}

TEST_F(Driver, TheSavedListHoldsTheStandardControlRecordsAndEndataInTheirColumns) {
    ASSERT_EQ(runDeck(deck({card({{1, "JOB KELPO"}, {51, "SUMMARY"}}), titleCard("T"),
                            card({{2, "6"},
                                  {4, "REACH"},
                                  {10, " 3"},
                                  {13, " 12"},
                                  {18, " 1"},
                                  {22, " 2"},
                                  {25, "      1500.5"},
                                  {61, "1"},
                                  {73, "REACH12"}}),
                            endataCard(), endjobCard()})),
              0);
    // Only the REACH and ENDATA records are saved. The JOB, title and ENDJOB records are not.
    ASSERT_EQ(run->temp2.size(), 2);
    layout::Record r;  // ENDATA rewound the saved list: it reads from its first record
    ASSERT_TRUE(run->temp2.readNext(r));
    // Fields are written anew, not copied: blank numbers become 0 and the three amounts end at
    // columns 36, 48 and 60 with four decimals, so 1500.5 becomes 1500.5000. The 1 in column 71
    // was not on the record: SUMMARY on the JOB record put it there, and ENDATA below gets it too.
    EXPECT_EQ(r.image(), " 6 REACH  3  12 0 1 0 2    1500.5000      0.0000      0.00001 0 0 0 0 1 REACH12 ");
    ASSERT_TRUE(run->temp2.readNext(r));
    EXPECT_EQ(r.image(), " 0 ENDATA 0   0 0 0 0 0       0.0000      0.0000      0.00000 0 0 0 0 1         ");
}

}  // namespace
}  // namespace floodrun
