// Tests of the console dialog: carriage control of console lines, prompts and answers on one line,
// the end of standard input at a prompt, and the overprinting progress line.
#include "platform/console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/failure.h"

namespace {

struct ConsoleFixture {
    std::istringstream in;
    std::ostringstream out;
    platform::Console console{in, out};
    explicit ConsoleFixture(std::string input = "") : in(std::move(input)) {}
};

TEST(Console, CarriageControlOfLines) {
    ConsoleFixture f;
    f.console.putRecord(" FIRST", true);
    f.console.putRecord("0AFTER AN EMPTY LINE", true);
    f.console.putRecord("1NEW SCREEN", true);
    f.console.putRecord("+OVER", true);
    f.console.putRecord("", true);  // an empty record is an empty line
    f.console.putRecord(" LAST   ", true);
    f.console.finish();
    EXPECT_EQ(f.out.str(), "FIRST\n\nAFTER AN EMPTY LINE\n\nNEW SCREEN\rOVER      \n\nLAST   \n");
}

TEST(Console, PromptLeavesCursorAndAnswerEndsTheLine) {
    ConsoleFixture f("deck.dat\r\nn\n");
    f.console.putRecord(" BANNER", true);
    f.console.putRecord(" ENTER INPUT DRIVE ID and FILE NAME  --> ", false);
    EXPECT_EQ(f.out.str(), "BANNER\nENTER INPUT DRIVE ID and FILE NAME  --> ");
    EXPECT_EQ(f.console.readAnswer(), "deck.dat");  // the CR of a DOS line end is dropped
    // The user's Enter ended the prompt line: the next line starts where the cursor is, and '0' leaves
    // one empty line.
    f.console.putRecord("0NEXT", true);
    f.console.putRecord(" LIST? ", false);
    EXPECT_EQ(f.console.readAnswer(), "n");
    f.console.finish();
    EXPECT_EQ(f.out.str(), "BANNER\nENTER INPUT DRIVE ID and FILE NAME  --> \nNEXT\nLIST? ");
}

TEST(Console, AnswerAfterAnEndedLineStartsOnTheNextLine) {
    ConsoleFixture f("y\n");
    f.console.putRecord(" QUESTION", true);
    EXPECT_EQ(f.console.readAnswer(), "y");
    EXPECT_EQ(f.out.str(), "QUESTION\n");
}

TEST(Console, EmptyAnswerAndLastAnswerWithoutLineEnd) {
    ConsoleFixture f("\nlast");
    EXPECT_EQ(f.console.readAnswer(), "");
    EXPECT_EQ(f.console.readAnswer(), "last");
    EXPECT_THROW(f.console.readAnswer(), platform::EndOfInput);
}

TEST(Console, EndOfInputAtAPromptNamesTheQuestion) {
    ConsoleFixture f;
    f.console.putRecord(" DO YOU WISH TO RUN ANOTHER JOB? (Y or N) ", false);
    try {
        f.console.readAnswer();
        FAIL() << "no failure at the end of standard input";
    } catch (const platform::EndOfInput& e) {
        EXPECT_EQ(std::string(e.what()),
                  "end of standard input while waiting for an answer to \"DO YOU WISH TO RUN ANOTHER JOB? "
                  "(Y or N)\"");
    }
    // The failure line goes below the prompt, not after it.
    f.console.finish();
    EXPECT_EQ(f.out.str(), "DO YOU WISH TO RUN ANOTHER JOB? (Y or N) \n");
}

TEST(Console, LongAnswerIsCutWithoutLosingTheNextOne) {
    ConsoleFixture f(std::string(10000, 'x') + "\nsecond\n");
    EXPECT_EQ(f.console.readAnswer(), std::string(256, 'x'));
    EXPECT_EQ(f.console.readAnswer(), "second");
}

TEST(Console, ProgressLineOverprintsAndBlanksOutALongerOne) {
    ConsoleFixture f;
    f.console.putRecord(" ", true);  // the dialog ends with an empty line that the progress replaces
    f.console.progress("COMPUTATIONS COMPLETED, XSEC 100");
    f.console.progress("COMPUTATIONS COMPLETED, XSEC 9");
    f.console.putRecord("+***** END OF INPUT FILE! *****", true);
    f.console.finish();
    EXPECT_EQ(f.out.str(),
              "\rCOMPUTATIONS COMPLETED, XSEC 100\rCOMPUTATIONS COMPLETED, XSEC 9  \r"
              "***** END OF INPUT FILE! *****  \n");
}

TEST(Console, PlainLinesHaveNoCarriageControl) {
    ConsoleFixture f;
    f.console.putPlain("READHD   1");
    f.console.putPlain("+ISDATA");
    f.console.finish();
    EXPECT_EQ(f.out.str(), "READHD   1\n+ISDATA\n");
}

}  // namespace
