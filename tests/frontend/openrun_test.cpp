// The start-up dialog: the answers to the two questions, the console test of the print and punch
// names, names cut to 15 characters, blank names asked again, and the order of the dialog.
#include "floodrun/frontend/openrun.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "platform/failure.h"
#include "tests/control/frame_harness.h"

namespace floodrun {
namespace {

class StartUp : public ::testing::Test {
protected:
    // Runs the start-up on the typed answers; the run stays for inspection.
    void start(const std::string& answers, const StartAnswers* batch = nullptr) {
        in.str(answers);
        console = std::make_unique<platform::Console>(in, out);
        host = std::make_unique<platform::Host>(platform::Host{*console, err, clock, files});
        run = std::make_unique<RunStart>(*host);
        openrun(*run, batch);
        console->finish();
    }
    std::string typed(const std::string& list, const std::string& notes, const std::string& print = "out",
                      const std::string& punch = "pun") {
        return list + "\n" + notes + "\ndeck\n" + print + "\n" + punch + "\n";
    }

    std::istringstream in;
    std::ostringstream out, err;
    platform::FixedClock clock{frame_test::runStamp()};
    platform::MemoryFileSystem files;
    std::unique_ptr<platform::Console> console;
    std::unique_ptr<platform::Host> host;
    std::unique_ptr<RunStart> run;

    void SetUp() override { files.add("deck", "JOB\n"); }
};

struct QuestionCase {
    const char* listAnswer;
    const char* notesAnswer;
    int32_t listInput;
    int32_t notesRead;
};

class Questions : public StartUp, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(Questions, OnlyNSuppressesTheListingAndOnlyYMeansTheNotesWereRead) {
    const QuestionCase c = GetParam();
    start(typed(c.listAnswer, c.notesAnswer));
    EXPECT_EQ(run->listInput, c.listInput);
    EXPECT_EQ(run->notesRead, c.notesRead);
}

INSTANTIATE_TEST_SUITE_P(Answers, Questions,
                         ::testing::Values(QuestionCase{"NO", "y", 1, 1}, QuestionCase{"N", "YES", 0, 0},
                                           QuestionCase{"n", "Y", 0, 1}, QuestionCase{"", "", 1, 0},
                                           QuestionCase{" N", "N", 1, 0}, QuestionCase{"N  ", "y ", 0, 1}));

struct ConsoleCase {
    const char* print;
    const char* punch;
    int32_t consoleOutput;
};

class ConsoleNames : public StartUp, public ::testing::WithParamInterface<ConsoleCase> {};

TEST_P(ConsoleNames, ConsoleOutputOnlyForTheFourSpellings) {
    const ConsoleCase c = GetParam();
    start(typed("N", "Y", c.print, c.punch));
    EXPECT_EQ(run->consoleOutput, c.consoleOutput);
}

INSTANTIATE_TEST_SUITE_P(Names, ConsoleNames,
                         ::testing::Values(ConsoleCase{"CON:", "NUL", 1}, ConsoleCase{"con", "pun", 1},
                                           ConsoleCase{"CON", "pun", 1}, ConsoleCase{"out", "con:", 1},
                                           ConsoleCase{"Con:", "pun", 0}, ConsoleCase{"out", "pun", 0},
                                           ConsoleCase{"out", "NUL", 0}));

TEST_F(StartUp, TakesTheDateAndTimeAndOpensTheThreeFiles) {
    start(typed("N", "Y"));
    EXPECT_EQ(run->stamp.date, "12-23-26");
    EXPECT_EQ(run->stamp.time, "10:30:00");
    ASSERT_TRUE(run->deck);
    EXPECT_EQ(run->deck->nextRecord().image().substr(0, 3), "JOB");
    ASSERT_TRUE(run->print);
    ASSERT_TRUE(run->punch);
    run->print->close();
    run->punch->close();
    EXPECT_TRUE(files.exists("out"));
    EXPECT_TRUE(files.exists("pun"));
}

TEST_F(StartUp, ATwentyCharacterNameIsCutToFifteen) {
    files.add("deckdeckdeckdec", "JOB\n");
    start("N\nY\ndeckdeckdeckdeck1234\nabcdefghijklmnopqrst\nNUL\n");
    run->print->close();
    EXPECT_TRUE(files.exists("abcdefghijklmno"));
    EXPECT_FALSE(files.exists("abcdefghijklmnopqrst"));
    EXPECT_EQ(run->deck->name(), "deckdeckdeckdec");
    // The user is told which names are used, since they are not the ones typed; a name of 15 is not cut.
    EXPECT_NE(out.str().find("--> name cut to 15 characters: deckdeckdeckdec\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("--> name cut to 15 characters: abcdefghijklmno\n"), std::string::npos);
    EXPECT_EQ(frame_test::count(out.str(), "name cut"), 2);
}

TEST_F(StartUp, ABlankNameIsAskedForAgain) {
    start("N\nY\n\n     \ndeck\n\nout\npun\n");
    EXPECT_EQ(frame_test::count(out.str(), "ENTER INPUT DRIVE ID and FILE NAME"), 3);
    EXPECT_EQ(frame_test::count(out.str(), "ENTER OUTPUT DEVICE or FILE CHOICE"), 2);
    EXPECT_EQ(frame_test::count(out.str(), "ENTER PUNCH OUTPUT FILE CHOICE"), 1);
    EXPECT_EQ(run->deck->name(), "deck");
}

TEST_F(StartUp, TheDialogAsksInItsOrder) {
    start(typed("N", "Y"));
    const std::string shown = out.str();
    // The answers are typed by the user: the console shows the questions only.
    // The first character of every console line is its carriage control; the answers are typed by
    // the user and not part of the output.
    const char* order[] = {"BRESKA",
                           "KELPO",
                           "VERSION PC 09/83(.2)",
                           "DO YOU WANT AN INPUT LIST WITH THE OUTPUT? (Y or N) ",
                           "HAVE YOU READ THE KELPO USER NOTES? (Y or N) ",
                           "DISCLAIMER",
                           "\n***** Replace program disk with blank or data disk for work files! *****\n\n",
                           "ENTER INPUT DRIVE ID and FILE NAME  --> ",
                           "\n  Output device or file choices:\n    Printer = LPT1:   (Device names)\n"
                           "    Screen  = CON:    (  may vary  )\n    File, enter drive ID and file name.\n\n",
                           "ENTER OUTPUT DEVICE or FILE CHOICE --> ",
                           "\n  Punch output file choices:\n    No hydrograph or VALKO data = NUL\n"
                           "    If output, enter drive ID and file name.\n\n",
                           "ENTER PUNCH OUTPUT FILE CHOICE --> "};
    size_t at = 0;
    for (const char* text : order) {
        size_t found = shown.find(text, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << text << "\nin:\n" << shown;
        at = found + 1;
    }
}

TEST_F(StartUp, BatchAnswersAskNothing) {
    StartAnswers answers;
    answers.listInput = false;
    answers.notesRead = true;
    answers.deck = "deck";
    answers.print = "out";
    answers.punch = "CON";
    start("", &answers);
    EXPECT_EQ(run->listInput, 0);
    EXPECT_EQ(run->notesRead, 1);
    EXPECT_EQ(run->consoleOutput, 1);
    EXPECT_EQ(out.str().find("ENTER"), std::string::npos);
    EXPECT_EQ(out.str().find("(Y or N)"), std::string::npos);
    EXPECT_NE(out.str().find("DISCLAIMER"), std::string::npos);
    // The print and punch files are opened when the run asks for them, once its exports are ready.
    EXPECT_FALSE(run->print);
    EXPECT_FALSE(files.exists("out"));
    openOutputs(*run, answers);
    ASSERT_TRUE(run->print);
    ASSERT_TRUE(run->punch);
    run->print->close();
    EXPECT_TRUE(files.exists("out"));
}

TEST_F(StartUp, AMissingDeckInBatchEndsTheRunWithAFailureNamingIt) {
    StartAnswers answers;
    answers.deck = "nosuchdeck";
    answers.print = "out";
    try {
        start("", &answers);
        FAIL() << "no failure";
    } catch (const platform::SystemFailure& e) {
        EXPECT_EQ(std::string(e.what()), "cannot open input deck 'nosuchdeck': no such file or directory");
    }
    EXPECT_FALSE(files.exists("out"));
}

// In the dialog a name that cannot be opened is said on the console and asked for again; an output is
// created only once every name is in, so a punch name that is refused leaves the print file untouched.
TEST_F(StartUp, ANameThatCannotBeOpenedIsAskedForAgain) {
    files.add("old.prn", "KEEP");
    start("N\nY\nnosuchdeck\ndeck\nold.prn\nold.prn\npun\n");
    const std::string shown = out.str();
    EXPECT_EQ(frame_test::count(shown, "ENTER INPUT DRIVE ID and FILE NAME"), 2);
    EXPECT_NE(shown.find("--> cannot open input deck 'nosuchdeck': no such file or directory\n"), std::string::npos)
        << shown;
    EXPECT_EQ(frame_test::count(shown, "ENTER PUNCH OUTPUT FILE CHOICE"), 2);
    EXPECT_NE(
        shown.find("--> cannot create output file 'old.prn': it is already open as another output file of this run\n"),
        std::string::npos)
        << shown;
    EXPECT_EQ(run->deck->name(), "deck");
    run->print->close();
    run->punch->close();
    EXPECT_EQ(files.contents("old.prn"), "");
    EXPECT_TRUE(files.exists("pun"));
}

// Until the punch name is in, the print file named in the dialog is neither created nor emptied: the
// end of the answers at the punch question leaves an existing print file as it was.
TEST_F(StartUp, ThePrintFileIsCreatedOnlyOnceThePunchNameIsIn) {
    files.add("old.prn", "KEEP");
    EXPECT_THROW(start("N\nY\ndeck\nold.prn\n"), platform::EndOfInput);
    EXPECT_EQ(files.contents("old.prn"), "KEEP");
    EXPECT_FALSE(files.exists("pun"));
}

TEST_F(StartUp, TheEndOfStandardInputAtAPromptIsAFailure) { EXPECT_THROW(start("N\n"), platform::EndOfInput); }

}  // namespace
}  // namespace floodrun
