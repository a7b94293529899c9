// floodrun --report on the command line: the page written beside the print and punch files, which stay
// the same; names the report may not take, refused before anything is shown or created; and the page
// written also when the run fails, with its failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "floodrun/frontend/command_line.h"
#include "platform/host.h"
#include "tests/support/deck_text.h"
#include "tests/support/program_run.h"

namespace floodrun {
namespace {

using Result = program_run::ProgramRun;

// Hands the program's entry point to the shared harness together with the caller's file system, so
// a test can place the deck beforehand, make several runs over the same files and read what they
// left afterwards.
Result runWith(platform::FileSystem& files, const std::vector<std::string>& args) {
    return program_run::runProgram(runFloodrun, args, files);
}

// Read from disk on each call; the tests copy the text into a memory file system, so no run can
// touch the example itself.
std::string watershedDeck() { return harness::readFile(std::string(EXAMPLES_DIR) + "/watershed.dat"); }

TEST(ReportRun, ThePrintAndPunchFilesAreTheSameWithOrWithoutTheReport) {
    // Both runs share this file system and deck, so the second one prints and punches to names of
    // its own; otherwise it would overwrite the files it is compared with.
    platform::MemoryFileSystem files;
    files.add("deck.dat", watershedDeck());
    const Result plain = runWith(files, {"deck.dat", "a.prt", "a.pun"});
    const Result reported = runWith(files, {"--report", "run.html", "deck.dat", "b.prt", "b.pun"});
    // Asserted rather than expected: if both runs failed alike, the comparisons below could pass
    // without proving anything.
    ASSERT_EQ(plain.status, 0) << plain.error;
    ASSERT_EQ(reported.status, 0) << reported.error;
    EXPECT_EQ(files.contents("a.prt"), files.contents("b.prt"));
    EXPECT_EQ(files.contents("a.pun"), files.contents("b.pun"));
    // Standard error must match too, so asking for a report may not add a message there.
    EXPECT_EQ(plain.error, reported.error);
    EXPECT_NE(files.contents("run.html").find("<h1>floodrun report: deck.dat</h1>"), std::string::npos);
    EXPECT_FALSE(files.exists("run.html.part"));
}

TEST(ReportRun, NamesTheReportMayNotTakeAreRefusedBeforeAnything) {
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    // The rows cover device names in either case and with a colon, a name equal to the print file,
    // the punch file or the deck, an option without its value, and a blank value, which the
    // command-line reader passes on for the program to judge.
    const Case cases[] = {
        {{"--report", "CON", "deck.dat", "p.prt"},
         "floodrun: cannot create report file 'CON': the report must be a file"},
        {{"--report", "nul:", "deck.dat", "p.prt"},
         "floodrun: cannot create report file 'nul:': the report must be a file"},
        {{"--report", "p.prt", "deck.dat", "p.prt"},
         "floodrun: cannot create report file 'p.prt': it is the deck or another output file of this run"},
        {{"--report", "p.pun", "deck.dat", "p.prt", "p.pun"},
         "floodrun: cannot create report file 'p.pun': it is the deck or another output file of this run"},
        {{"--report", "deck.dat", "deck.dat", "p.prt"},
         "floodrun: cannot create report file 'deck.dat': it is the deck or another output file of this run"},
        {{"deck.dat", "--report"}, "floodrun: a file name is wanted after --report"},
        {{"--report", " ", "deck.dat"}, "floodrun: a blank file name"},
    };
    for (const Case& c : cases) {
        // Fresh files for each row, so that a p.prt created by one case cannot show up in the
        // next.
        platform::MemoryFileSystem files;
        files.add("deck.dat", watershedDeck());
        const Result r = runWith(files, c.args);
        EXPECT_EQ(r.status, 2) << c.line;
        // Only the first line is compared; without a line end, find gives npos and substr takes
        // the whole text.
        EXPECT_EQ(r.error.substr(0, r.error.find('\n')), c.line);
        EXPECT_EQ(r.console.find("DISCLAIMER"), std::string::npos) << c.line;  // nothing shown before
        EXPECT_FALSE(files.exists("p.prt")) << c.line;                         // nor created
        // Matters most for the row naming deck.dat as the report: opening it for writing before
        // the check would lose the deck.
        EXPECT_EQ(files.contents("deck.dat"), watershedDeck());
    }
}

TEST(ReportRun, ARunThatFailsStillWritesItsPageWithTheFailure) {
    platform::MemoryFileSystem files;
    files.add("deck.dat", harness::readFile(std::string(EXAMPLES_DIR) + "/mistakes.dat"));
    const Result r = runWith(files, {"--report", "run.html", "deck.dat", "p.prt"});
    ASSERT_EQ(r.status, 2);
    const std::string page = files.contents("run.html");
    EXPECT_NE(page.find("The run failed: floodrun: deck.dat: record 33, columns 7-9: unreadable number"),
              std::string::npos);
    EXPECT_NE(page.find("The run failed inside this job"), std::string::npos);
    // A job cancelled earlier, at record 10, keeps its own outcome beside the failure at record 33
    // that ended the run.
    EXPECT_NE(page.find("Cancelled at record 10"), std::string::npos);
    // The closing tag shows that the page was written to its end despite the failure.
    EXPECT_NE(page.find("</html>"), std::string::npos);
}

}  // namespace
}  // namespace floodrun
