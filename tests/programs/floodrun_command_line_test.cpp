// floodrun as a program: --help and --version, bad command lines, the batch defaults, names taken
// whole on the command line, the run-again question, and (with the built program) the working directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "deckcheck/mainck.h"
#include "floodrun/frontend/command_line.h"
#include "platform/host.h"
#include "tests/support/columns.h"
#include "tests/support/floodrun_harness.h"
#include "tests/support/floodrun_machine.h"
#include "tests/support/process_run.h"
#include "tests/support/program_run.h"

namespace {

using floodrun::harness::Card;
using Machine = floodrun::harness::FloodrunMachine;
using floodrun::harness::occurrences;

const std::string JOB = Card({{1, "JOB KELPO"}}).text();
const std::string ENDATA = Card({{4, "ENDATA"}}).text();
const std::string ENDJOB = Card({{4, "ENDJOB"}, {11, "2"}}).text();
const std::string ONE_JOB = JOB + Card({{1, "TITLE"}, {11, "ONE JOB"}}).text() + ENDATA + ENDJOB;
// A job whose standard control list runs into a COMPUT: its job is cancelled.
const std::string NO_ENDATA =
    JOB + Card({{1, "TITLE"}, {11, "NO ENDATA"}}).text() + Card({{2, "7"}, {4, "COMPUT"}, {11, "7"}}).text() + ENDJOB;

TEST(FloodrunCommandLine, HelpAndVersionGoToStandardOutput) {
    Machine m;
    auto help = m.run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.console.rfind("usage: floodrun [--no-list] [--notes-read] [--quiet] DECK [PRINT [PUNCH]]\n", 0), 0u);
    EXPECT_NE(help.console.find("  --quiet       no banner, disclaimer or progress line on the console\n"),
              std::string::npos);
    EXPECT_EQ(help.error, "");
    auto version = m.run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.console, "floodrun (KELPO) VERSION PC 09/83(.2)\n");
}

class BadCommandLine : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadCommandLine, PrintsTheUsageOnStandardErrorAndReturnsTwo) {
    Machine m;
    m.files.add("deck", ONE_JOB);
    auto o = m.run(GetParam());
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.console, "");
    EXPECT_EQ(o.error.rfind("floodrun: ", 0), 0u) << o.error;
    EXPECT_NE(o.error.find("usage: floodrun"), std::string::npos);
    EXPECT_FALSE(m.files.exists("out"));
}

INSTANTIATE_TEST_SUITE_P(Arguments, BadCommandLine,
                         ::testing::Values(std::vector<std::string>{"--bogus", "deck"},
                                           std::vector<std::string>{"--no-list"},
                                           std::vector<std::string>{"deck", "out", "pun", "extra"},
                                           std::vector<std::string>{""}, std::vector<std::string>{"deck", "    "}));

// "--" ends the options of both programs: what follows is a name, even "--help". A deck of that
// name is read; without one, the missing deck is the failure, and no help text is printed.
TEST(FloodrunCommandLine, AfterTwoDashesHelpIsTheNameOfTheDeck) {
    using Program = int (*)(const std::vector<std::string>&, platform::Host&);
    struct Case {
        const char* program;
        Program run;
        std::vector<std::string> args;
        const char* written;  // the output file named after the deck
        const char* shows;    // what that file holds when the deck was read
        int status;           // the status of that deck (the check finds error lines in this bare job)
    };
    const Case cases[] = {
        {"floodrun",
         floodrun::runFloodrun,
         {"--notes-read", "--", "--help", "out"},
         "out",
         "EXECUTIVE CONTROL OPERATION ENDJOB",
         0},
        {"deckcheck", deckcheck::runDeckcheck, {"--", "--help", "list"}, "list", ">>> NO. STANDARD CONTROLS =   0", 1},
    };
    for (const Case& c : cases) {
        platform::MemoryFileSystem files;
        files.add("--help", ONE_JOB);
        const program_run::ProgramRun ran = program_run::runProgram(c.run, c.args, files);
        EXPECT_EQ(ran.status, c.status) << c.program << ": " << ran.error;
        EXPECT_EQ(ran.console.find("usage:"), std::string::npos) << c.program;
        EXPECT_NE(files.contents(c.written).find(c.shows), std::string::npos) << c.program;

        platform::MemoryFileSystem empty;
        const program_run::ProgramRun missing = program_run::runProgram(c.run, {"--", "--help"}, empty);
        EXPECT_EQ(missing.status, 2) << c.program;
        EXPECT_EQ(missing.console.find("usage:"), std::string::npos) << c.program;
        EXPECT_EQ(missing.error.rfind(std::string(c.program) + ": cannot open input deck '--help'", 0), 0u)
            << missing.error;
    }
}

// A folder given as --csv=DIR is the folder of --csv DIR, judged the same way; a flag given a value
// is no option of floodrun; an option is shown in the message as it would print.
TEST(FloodrunCommandLine, OptionValuesAfterAnEqualsSign) {
    Machine m;
    m.files.add("deck", ONE_JOB);
    const auto spaced = m.run({"--quiet", "--csv", "exports", "deck", "out"});
    const std::string spacedPrint = m.files.contents("out");
    const auto joined = m.run({"--quiet", "--csv=exports", "deck", "out"});
    EXPECT_EQ(joined.status, 0) << joined.error;
    EXPECT_EQ(joined.console, spaced.console);
    EXPECT_EQ(m.files.contents("out"), spacedPrint);
    struct Bad {
        std::vector<std::string> args;
        const char* firstErrorLine;
    };
    const Bad cases[] = {
        {{"--plots=", "deck"}, "floodrun: a blank folder name"},
        {{"--csv= ", "deck"}, "floodrun: a blank folder name"},
        {{"--quiet=yes", "deck"}, "floodrun: unknown option '--quiet=yes'"},
        {{"--\x1b[2J", "deck"}, "floodrun: unknown option '--\\x1b[2J'"},
        {{"deck", "--csv"}, "floodrun: a folder name is wanted after --csv and --plots"},
    };
    for (const Bad& c : cases) {
        const auto o = m.run(c.args);
        EXPECT_EQ(o.status, 2) << c.args[0];
        EXPECT_EQ(o.error.substr(0, o.error.find('\n')), c.firstErrorLine);
        EXPECT_NE(o.error.find("usage: floodrun"), std::string::npos) << c.args[0];
    }
}

TEST(FloodrunCommandLine, BatchPrintsOnTheConsoleAndPunchesNothingByDefault) {
    Machine m;
    m.files.add("deck", ONE_JOB);
    auto o = m.run({"--notes-read", "deck"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.error, "");
    EXPECT_NE(o.console.find("EXECUTIVE CONTROL OPERATION ENDJOB"), std::string::npos);
    EXPECT_NE(o.console.find("80-80 LIST OF INPUT DATA"), std::string::npos);  // listed unless --no-list
    EXPECT_NE(o.console.find("END OF  1 JOBS IN THIS RUN"), std::string::npos);
    EXPECT_NE(o.console.find("***** END OF INPUT FILE! *****"), std::string::npos);
    EXPECT_EQ(o.console.find("(Y or N)"), std::string::npos);  // nothing is asked
    EXPECT_EQ(o.console.find("ENTER"), std::string::npos);
    EXPECT_FALSE(m.files.exists("CON"));
    EXPECT_FALSE(m.files.exists("NUL"));
}

// The dialog reads 15 characters of a typed name; a path on the command line is the file meant, and
// cutting it short would open or replace another file.
TEST(FloodrunCommandLine, BatchNamesAreTakenWhole) {
    Machine m;
    m.files.add("decks/deckdeckdeckdeck.dat", ONE_JOB);
    auto o = m.run({"decks/deckdeckdeckdeck.dat", "printprintprint.prt", "punchpunchpunch.pun"});
    EXPECT_EQ(o.status, 0) << o.error;
    EXPECT_TRUE(m.files.exists("printprintprint.prt"));
    EXPECT_TRUE(m.files.exists("punchpunchpunch.pun"));
    EXPECT_FALSE(m.files.exists("printprintprint"));
    // Trailing blanks are part of a name given on the command line: "keep.out " is not keep.out.
    m.files.add("keep.out", "KEEP");
    auto blank = m.run({"decks/deckdeckdeckdeck.dat", "keep.out ", "NUL"});
    EXPECT_EQ(blank.status, 0) << blank.error;
    EXPECT_EQ(m.files.contents("keep.out"), "KEEP");
    EXPECT_TRUE(m.files.exists("keep.out "));
}

// --quiet leaves out the banner, the disclaimer and the progress lines; the closing message and the
// lines on standard error stay, and the print file is the same.
TEST(FloodrunCommandLine, QuietShowsNoBannerDisclaimerOrProgress) {
    Machine m;
    m.files.add("deck", ONE_JOB);
    auto loud = m.run({"--notes-read", "deck", "out"});
    const std::string loudPrint = m.files.contents("out");
    auto quiet = m.run({"--quiet", "--notes-read", "deck", "out"});
    EXPECT_EQ(quiet.status, 0) << quiet.error;
    EXPECT_NE(loud.console.find("DISCLAIMER"), std::string::npos);
    EXPECT_NE(loud.console.find("BRESKA"), std::string::npos);
    EXPECT_EQ(quiet.console, "***** END OF INPUT FILE! *****\n\n") << quiet.console;
    EXPECT_EQ(m.files.contents("out"), loudPrint);
    // The line on standard error stays.
    m.files.add("empty", "");
    auto nothing = m.run({"--quiet", "empty", "out"});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.error, "floodrun: no JOB record found in empty; nothing was computed\n");
}

TEST(FloodrunCommandLine, AMissingDeckIsAFailureOfTheSystem) {
    Machine m;
    auto o = m.run({"nosuch.dat", "out"});
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.error.find("nosuch.dat"), std::string::npos) << o.error;
    EXPECT_EQ(std::count(o.error.begin(), o.error.end(), '\n'), 1);
}

std::string dialog(const std::string& print, const std::string& again) {
    return "N\nY\ndeck\n" + print + "\nNUL\n" + again + "\n";
}

TEST(FloodrunDialog, YesToTheLastQuestionStartsAWholeNewRun) {
    Machine m;
    m.files.add("deck", ONE_JOB);
    auto o = m.run({}, dialog("out", "y") + dialog("out", "N"));
    EXPECT_EQ(o.status, 0) << o.error;
    EXPECT_EQ(occurrences(o.console, "BRESKA  KELPO"), 2u);
    EXPECT_EQ(occurrences(o.console, "DO YOU WANT AN INPUT LIST WITH THE OUTPUT?"), 2u);
    EXPECT_EQ(occurrences(o.console, "DO YOU WISH TO RUN ANOTHER JOB? (Y or N) "), 2u);
    // The print file named again is written anew by the second run, its job count from 0.
    EXPECT_EQ(occurrences(m.print(), "END OF  1 JOBS IN THIS RUN"), 1u);
}

TEST(FloodrunDialog, OnlyYOrLowerCaseYAsksForAnotherRun) {
    Machine m;
    m.files.add("deck", ONE_JOB);
    auto o = m.run({}, dialog("out", "YES") + dialog("out2", "N"));
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(occurrences(o.console, "DO YOU WANT AN INPUT LIST WITH THE OUTPUT?"), 1u);
    EXPECT_FALSE(m.files.exists("out2"));
}

TEST(FloodrunDialog, TheStatusReportsFatalErrorsOfAnyRun) {
    Machine m;
    m.files.add("deck", ONE_JOB);
    m.files.add("bad", NO_ENDATA);
    auto o = m.run({}, "N\nY\nbad\nout\nNUL\ny\n" + dialog("out2", "N"));
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.console.find("***** FATAL ERRORS OCCURRED! - Use KELPO Data Check Program. *****"), std::string::npos);
    EXPECT_NE(o.console.find("***** END OF INPUT FILE! *****"), std::string::npos);
}

// The run is over when the last question is asked: the end of standard input there is the answer no,
// and the run ends with the status it earned.
TEST(FloodrunDialog, TheEndOfStandardInputAtTheLastQuestionAnswersNo) {
    Machine m;
    m.files.add("deck", ONE_JOB);
    m.files.add("bad", NO_ENDATA);
    // A cancelled job is named on standard error; nothing else is.
    const std::string cancelled =
        "floodrun: bad: job 1 cancelled at record 3: ERROR - \"ENDATA\" MISSING OR MISPELLED.\n";
    for (const auto& [name, status] : {std::pair<std::string, int>{"deck", 0}, {"bad", 1}}) {
        auto o = m.run({}, "N\nY\n" + name + "\nout\nNUL\n");
        EXPECT_EQ(o.status, status) << name;
        EXPECT_EQ(o.error, status == 0 ? "" : cancelled) << name;
        EXPECT_NE(m.print().find("END OF  1 JOBS IN THIS RUN"), std::string::npos);
        EXPECT_NE(o.console.find("DO YOU WISH TO RUN ANOTHER JOB? (Y or N) \n"), std::string::npos) << o.console;
    }
}

// The built program, run in a folder of its own.
using BuiltProgram = process_run::BuiltPrograms;

TEST_F(BuiltProgram, WritesNoFileButThoseNamed) {
    write("deck.dat", ONE_JOB);
    const auto ran = run(floodrunProgram, {"deck.dat", "job.prt", "job.pun"});
    EXPECT_EQ(ran.status, 0) << ran.error;
    EXPECT_EQ(entries(), (std::vector<std::string>{"deck.dat", "job.prt", "job.pun"}));
    EXPECT_EQ(ran.error, "");
}

TEST_F(BuiltProgram, ADirectoryGivenAsTheDeckIsAFailure) {
    std::filesystem::create_directory(folder / "adir");
    const auto ran = run(floodrunProgram, {"adir", "job.prt"});
    EXPECT_EQ(ran.status, 2);
    const std::string line = ran.error.substr(0, ran.error.find('\n'));
    EXPECT_NE(line.find("adir"), std::string::npos) << line;
}

// The same through the built program's own argument list: after "--", "--help" is the deck.
TEST_F(BuiltProgram, AfterTwoDashesHelpIsTheDeck) {
    write("--help", ONE_JOB);
    const auto ran = run(floodrunProgram, {"--", "--help", "job.prt"});
    EXPECT_EQ(ran.status, 0) << ran.error;
    EXPECT_EQ(entries(), (std::vector<std::string>{"--help", "job.prt"}));
    EXPECT_EQ(ran.error, "");
}

}  // namespace
