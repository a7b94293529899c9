// Tests of the output units: carriage control rendered as plain text (pages, empty lines, overprint
// and the underscore rule), punch records as they stand, the console, the null device, write failures.
#include "platform/output_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/failure.h"
#include "platform/host.h"

namespace {

using platform::Rendering;

// Puts records into output units built over in-memory streams and compares the exact text that
// comes out. The render helper closes the unit before it reads the buffer, because under carriage
// control the latest line is held back until it is known that no '+' record follows. The unit owns
// the ostream while the caller keeps the buffer under it, so the text can be read after the unit
// is closed or gone. The console, null-device and failing-stream tests follow the same order of
// putting records and then closing.
std::string render(const std::vector<std::string>& records, Rendering rendering) {
    std::stringbuf text;
    auto out = platform::makeStreamOutput(std::make_unique<std::ostream>(&text), "print.out", rendering);
    for (const std::string& r : records) out->putRecord(r, true);
    out->close();
    return text.str();
}

TEST(PrintRendering, CarriageControlBecomesText) {
    // Columns count from the character after the control. In the '+' case XY lands in columns 5-6
    // and Z in column 16, while the blanks between them leave DEF in 11-13. In the title case the
    // underscores cover columns 2-13 but show only in the blank columns 7 and 10.
    const struct {
        const char* what;
        std::vector<std::string> records;
        std::string expected;
    } cases[] = {
        {"blank: the line itself, control not printed", {" ONE", " TWO"}, "ONE\nTWO\n"},
        {"trailing blanks are stripped", {" ONE    ", "     "}, "ONE\n\n"},
        {"'0' leaves an empty line before", {" ONE", "0TWO"}, "ONE\n\nTWO\n"},
        {"'1' is a form feed before the line", {" ONE", "1PAGE 2"}, "ONE\n\fPAGE 2\n"},
        {"the file does not open with an empty page", {"1PAGE 1", " A", "1PAGE 2"}, "PAGE 1\nA\n\fPAGE 2\n"},
        {"'+' takes the columns of its non-blank characters",
         {" ABC       DEF", "+    XY         Z"},
         "ABC XY    DEF  Z\n"},
        {"'+' replaces non-blank characters", {" ABCDEF", "+  XY"}, "ABXYEF\n"},
        {"an underscore never replaces a non-blank character",
         {"  TITLE OF RUN", "+ ____________ __"},
         " TITLE_OF_RUN __\n"},
        {"'+' lines merge one after the other", {" A", "+ B", "+  C", " D"}, "ABC\nD\n"},
        {"'+' after a '0' line merges into it", {"0TOP", "+___"}, "\nTOP\n"},
        {"'+' as the first record is a line of its own", {"+FIRST", " NEXT"}, "FIRST\nNEXT\n"},
        {"an empty record is a blank line", {" A", "", " B"}, "A\n\nB\n"},
        {"another first character counts as blank", {"XLINE", "2TWO"}, "LINE\nTWO\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(render(c.records, Rendering::CarriageControl), c.expected) << c.what;
}

TEST(PrintRendering, PlainRecordsStandAsTheyAre) {
    EXPECT_EQ(render({"READHD    1  ", "+1.0", "", "1 2"}, Rendering::Plain), "READHD    1  \n+1.0\n\n1 2\n");
}

// Nothing calls close() here: leaving the inner block destroys the unit, and that alone must write
// the held line.
TEST(PrintRendering, LastLineIsWrittenWhenTheUnitGoesAway) {
    std::stringbuf text;
    {
        auto out = platform::makeStreamOutput(std::make_unique<std::ostream>(&text), "p", Rendering::CarriageControl);
        out->putRecord(" HELD BACK", true);
        EXPECT_EQ(text.str(), "");  // a '+' line may still follow
    }
    EXPECT_EQ(text.str(), "HELD BACK\n");
}

// On a screen a carriage return and the overprint's blanks would wipe out the line under it, so a
// print file on the console merges its '+' lines as a print file does.
TEST(ConsoleOutput, PlusLinesAreMergedAndPlainHasNoControl) {
    std::istringstream in;
    std::ostringstream screen;
    platform::Console console(in, screen);
    auto print = platform::makeConsoleOutput(console, "CON:", Rendering::CarriageControl);
    auto punch = platform::makeConsoleOutput(console, "CON", Rendering::Plain);
    // On the screen '1' becomes an empty line, even for the first record, where a print file would
    // show nothing.
    print->putRecord("1HEADER", true);
    print->putRecord(" A B", true);
    print->putRecord("+ _   XSECTION   2", true);
    // These two underscores fall on letters of XSECTION, so they change nothing.
    print->putRecord("+           __", true);
    // Closing before the punch record is put brings the held line to the screen ahead of READHD.
    print->close();
    punch->putRecord("READHD", true);
    punch->close();
    console.finish();
    EXPECT_EQ(screen.str(), "\nHEADER\nA_B  XSECTION   2\nREADHD\n");
}

TEST(NullOutput, DiscardsEverything) {
    auto out = platform::makeNullOutput("NUL");
    out->putRecord(" ANYTHING", true);
    out->close();
    EXPECT_EQ(out->name(), "NUL");
}

// On Linux /dev/full opens normally and fails its writes for lack of space, so the loss shows only
// when data is really flushed.
TEST(StreamOutput, WriteFailureIsReportedAtCloseNamingTheFile) {
    platform::DiskFileSystem disk;
    auto stream = disk.openForWriting("/dev/full");
    if (!stream) GTEST_SKIP() << "no /dev/full here";
    auto out = platform::makeStreamOutput(std::move(stream), "full.out", Rendering::CarriageControl);
    try {
        out->putRecord(" A LINE THAT CANNOT BE WRITTEN", true);
        out->close();
        FAIL() << "a lost write was reported as success";
    } catch (const platform::SystemFailure& e) {
        // The name looked for is the one given to the unit, not the path behind the stream.
        EXPECT_NE(std::string(e.what()).find("'full.out'"), std::string::npos) << e.what();
    }
    out.reset();  // going away after the failure must not throw again
}

}  // namespace
