// Tests of opening units by typed names: devices, files in memory and on the disk, and the one clear
// line of a file that cannot be opened.
#include "platform/host.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "platform/failure.h"

namespace {

using platform::Rendering;

// Units are opened by typed name through a Host, which joins a console, an error stream, a clock
// and a file system; the tests write or read records and compare what arrived. openOutput and
// openDeck choose a device or a file from the name and throw SystemFailure on refusal, whose text
// failureOf hands back for comparison. HostFixture keeps everything in memory, while disk tests
// borrow its console and clock for a Host of their own over a DiskFileSystem. Printed text reaches
// the spooler only when its unit is closed.
struct HostFixture {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream error;
    // Members are built in the order they are declared and destroyed in reverse, so the streams
    // must stand before the console that refers to them, and host after everything it joins.
    platform::Console console{in, out};
    platform::FixedClock clock{{"12-23-26", "05:30:00"}};
    platform::MemoryFileSystem memory;
    platform::Host host{console, error, clock, memory};
    explicit HostFixture(std::string input = "") : in(std::move(input)) {}
};

// Runs the action and returns the text of its SystemFailure. An action that succeeds gives "no
// failure", which matches none of the expected lines, so a missing refusal fails the comparison.
std::string failureOf(const std::function<void()>& open) {
    try {
        open();
    } catch (const platform::SystemFailure& e) {
        return e.what();
    }
    return "no failure";
}

// A folder of its own for each test that touches the disk, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "platformXXXXXX").string();
        // mkdtemp fills in the pattern's own buffer and returns a pointer to it; path takes a copy
        // before the pattern goes out of scope.
        path = ::mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

TEST(Host, MemoryFilesRoundTrip) {
    HostFixture f;
    // With carriage control the first column steers the paper and is not printed: "1HEADER"
    // becomes "HEADER", and a "1" on the very first record puts no form feed before it. Read back
    // as a deck, " LINE" therefore has length 4.
    auto print = platform::openOutput(f.host, "out.prn", Rendering::CarriageControl);
    EXPECT_EQ(print->name(), "out.prn");
    print->putRecord("1HEADER", true);
    print->putRecord(" LINE", true);
    print->close();
    EXPECT_EQ(f.memory.contents("out.prn"), "HEADER\nLINE\n");

    auto deck = platform::openDeck(f.host, "out.prn");
    EXPECT_EQ(deck->nextRecord().image().substr(0, 6), "HEADER");
    EXPECT_EQ(deck->nextRecord().length, 4);
    EXPECT_EQ(deck->tryNextRecord(), nullptr);
}

TEST(Host, MemoryFileHoldsItsTextWhenTheUnitIsDestroyedUnclosed) {
    HostFixture f;
    {
        // Plain rendering keeps the first column, so the record arrives whole. The inner block
        // ends without a close, leaving it to the destructor to deliver the text.
        auto punch = platform::openOutput(f.host, "punch.dat", Rendering::Plain);
        EXPECT_TRUE(f.memory.exists("punch.dat"));  // created at open
        punch->putRecord("READHD 1", true);
    }
    EXPECT_EQ(f.memory.contents("punch.dat"), "READHD 1\n");
}

TEST(Host, OutputReplacesAnExistingFile) {
    HostFixture f;
    f.memory.add("old.out", "OLD TEXT\n");
    // The unit is closed without a record, so an empty file shows that opening alone drops the old
    // text.
    platform::openOutput(f.host, "old.out", Rendering::Plain)->close();
    EXPECT_EQ(f.memory.contents("old.out"), "");
}

TEST(Host, DevicesAsUnits) {
    HostFixture f("JOB FROM THE KEYBOARD\n");
    EXPECT_EQ(platform::openDeck(f.host, "NUL")->tryNextRecord(), nullptr);  // an empty deck

    auto screen = platform::openOutput(f.host, "con:", Rendering::CarriageControl);
    screen->putRecord(" ON THE SCREEN", true);
    screen->close();
    auto discard = platform::openOutput(f.host, "NUL:", Rendering::Plain);
    discard->putRecord("GONE", true);
    discard->close();
    f.console.finish();
    // The screen is compared after finish, so the test makes no claim about how much of the text
    // is out before it.
    EXPECT_EQ(f.out.str(), "ON THE SCREEN\n");
    EXPECT_TRUE(f.memory.contents("NUL:").empty());
    // A device name must not reach the file system, where it would leave a file called NUL:
    // behind.
    EXPECT_FALSE(f.memory.exists("NUL:"));

    auto keyboard = platform::openDeck(f.host, "CON");
    EXPECT_EQ(keyboard->nextRecord().image().substr(0, 21), "JOB FROM THE KEYBOARD");
    EXPECT_EQ(keyboard->tryNextRecord(), nullptr);
}

TEST(Host, ConsoleDeckSharesStandardInputWithTheDialog) {
    // The deck typed after the answers, ended by the end-of-file mark; the dialog goes on after it.
    HostFixture f("deck name\nJOB\nENDJOB\n\x1A\ny\n");
    // The answer is taken before the deck is opened, so the deck begins at the second line of the
    // shared input.
    EXPECT_EQ(f.console.readAnswer(), "deck name");
    auto deck = platform::openDeck(f.host, "CON ");
    EXPECT_EQ(deck->nextRecord().image().substr(0, 3), "JOB");
    EXPECT_EQ(deck->nextRecord().image().substr(0, 6), "ENDJOB");
    // On the console a line with the mark ends the deck although more input follows. In a deck
    // read from text, the same line with more deck after it is a record.
    EXPECT_EQ(deck->tryNextRecord(), nullptr);
    // Input redirected from a file can be rewound, to where the deck began, not to the answers.
    deck->rewind();
    // A rewind to the start of the input would give "deck name" here. Numbering starts again too,
    // which makes ENDJOB record 2.
    EXPECT_EQ(deck->nextRecord().image().substr(0, 3), "JOB");
    EXPECT_EQ(deck->nextRecord().number, 2);
    EXPECT_EQ(deck->tryNextRecord(), nullptr);
    // The second reading also stops at the mark, so the dialog's next answer is still waiting.
    EXPECT_EQ(f.console.readAnswer(), "y");
}

TEST(Host, ConsoleDeckThatCannotBeRewoundFailsClearly) {
    // Standard input from a terminal or a pipe: a buffer that cannot seek.
    struct NoSeek final : std::streambuf {
        // The readable area points into this object's own text, and seeking is left as inherited
        // from std::streambuf, which reports failure.
        explicit NoSeek(std::string t) : text(std::move(t)) {
            setg(text.data(), text.data(), text.data() + text.size());
        }
        std::string text;
    } pipe("JOB\n");
    std::istream in(&pipe);
    std::ostringstream out, error;
    platform::Console console(in, out);
    platform::FixedClock clock({"", ""});
    platform::MemoryFileSystem memory;
    platform::Host host{console, error, clock, memory};
    auto deck = platform::openDeck(host, "CON:");
    deck->nextRecord();
    // The message must contain the name as typed, with its colon. The text "no failure" lacks it,
    // so a rewind that succeeds fails the test too.
    EXPECT_NE(failureOf([&] { deck->rewind(); }).find("CON:"), std::string::npos);
}

TEST(Host, PrinterGoesToTheSpoolerAtClose) {
    HostFixture f;
    auto printer = platform::openOutput(f.host, "LPT1:", Rendering::CarriageControl);
    printer->putRecord("1PAGE", true);
    printer->putRecord("0LINE", true);
    // Nothing may reach the spooler while the unit is still open.
    EXPECT_EQ(f.memory.spooled(), "");
    printer->close();
    // The leading "1" adds no form feed at the top of the print, and "0" spaces two lines: one
    // line end closes PAGE and the second leaves a blank line before LINE.
    EXPECT_EQ(f.memory.spooled(), "PAGE\n\nLINE\n");
}

TEST(Host, PrinterIsRefusedAtOpenWithoutASpooler) {
    HostFixture f;
    f.memory.removeSpooler();
    // The refusal has to come from opening, before a program could print anything that would then
    // be lost.
    EXPECT_EQ(failureOf([&] { platform::openOutput(f.host, "prn", Rendering::CarriageControl); }),
              "cannot open 'prn': no print spooler on this system");
}

TEST(Host, InputThatCannotBeOpenedNamesTheFile) {
    HostFixture f;
    EXPECT_EQ(failureOf([&] { platform::openDeck(f.host, "missing.dat"); }),
              "cannot open input deck 'missing.dat': no such file or directory");
    // A name is taken whole: trailing blanks are part of it, and bytes that do not print are shown.
    EXPECT_EQ(failureOf([&] { platform::openDeck(f.host, "missing.dat "); }),
              "cannot open input deck 'missing.dat ': no such file or directory");
    // The line feed and the escape byte appear as \x0a and \x1b, which keeps the message on one
    // line and stops a name from sending control codes to the terminal.
    EXPECT_EQ(failureOf([&] { platform::openDeck(f.host, "a\nb\x1b[2J"); }),
              "cannot open input deck 'a\\x0ab\\x1b[2J': no such file or directory");
    EXPECT_EQ(failureOf([&] { platform::openDeck(f.host, "LPT1"); }),
              "cannot open input deck 'LPT1': the printer cannot be read");
}

TEST(DiskFiles, DirectoryAsADeckIsRefused) {
    TempDir dir;
    std::ostringstream error;
    HostFixture f;
    platform::DiskFileSystem disk;
    platform::Host host{f.console, error, f.clock, disk};
    EXPECT_EQ(failureOf([&] { platform::openDeck(host, dir.path.string()); }),
              "cannot open input deck '" + dir.path.string() + "': is a directory");
    EXPECT_EQ(failureOf([&] { platform::openDeck(host, dir / "none.dat"); }),
              "cannot open input deck '" + (dir / "none.dat") + "': no such file or directory");
    EXPECT_EQ(failureOf([&] { platform::openOutput(host, dir.path.string(), Rendering::Plain); }),
              "cannot create output file '" + dir.path.string() + "': is a directory");
    // Opening an output does not make missing parent folders; that is left to makeDirectory.
    EXPECT_EQ(failureOf([&] { platform::openOutput(host, dir / "no/such/folder", Rendering::Plain); }),
              "cannot create output file '" + (dir / "no/such/folder") + "': no such file or directory");
}

TEST(DiskFiles, UnreadableDeckIsRefused) {
    // The superuser can read a file whatever its mode, so the refusal could not be produced.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TempDir dir;
    std::string path = dir / "locked.dat";
    std::ofstream(path) << "JOB\n";
    ::chmod(path.c_str(), 0);
    platform::DiskFileSystem disk;
    // The file system itself refuses with a null pointer and keeps the reason in lastFailure; the
    // exception with the full line comes from openDeck and openOutput.
    EXPECT_EQ(disk.openForReading(path), nullptr);
    EXPECT_EQ(disk.lastFailure(), "permission denied");
}

TEST(DiskFiles, WriteThenReadBackWithRewind) {
    TempDir dir;
    HostFixture f;
    platform::DiskFileSystem disk;
    platform::Host host{f.console, f.error, f.clock, disk};
    auto out = platform::openOutput(host, dir / "deck.dat", Rendering::Plain);
    out->putRecord("JOB", true);
    out->putRecord("ENDJOB", true);
    out->close();
    auto deck = platform::openDeck(host, dir / "deck.dat");
    deck->nextRecord();
    EXPECT_EQ(deck->nextRecord().image().substr(0, 6), "ENDJOB");
    EXPECT_EQ(deck->tryNextRecord(), nullptr);
    // The end has already been reported here, so the rewind must make a finished file readable
    // again.
    deck->rewind();
    EXPECT_EQ(deck->nextRecord().image().substr(0, 3), "JOB");
}

TEST(DiskFiles, OutputOverTheOpenInputDeckIsRefused) {
    TempDir dir;
    std::string deckPath = dir / "deck.dat";
    std::ofstream(deckPath) << "JOB\n";
    HostFixture f;
    platform::DiskFileSystem disk;
    platform::Host host{f.console, f.error, f.clock, disk};
    {
        auto deck = platform::openDeck(host, deckPath);
        // The same file by another spelling of its path is the same deck.
        std::string other = dir.path.string() + "/./deck.dat";
        // Opening a file for output empties it, so the refusal must come first; otherwise the
        // record read next would be lost.
        EXPECT_EQ(failureOf([&] { platform::openOutput(host, other, Rendering::CarriageControl); }),
                  "cannot create output file '" + other + "': it is the input deck, which is still open");
        EXPECT_EQ(deck->nextRecord().image().substr(0, 3), "JOB");  // the deck is untouched
    }
    // Once the deck is closed the file may be replaced.
    auto print = platform::openOutput(host, deckPath, Rendering::CarriageControl);
    print->putRecord(" NEW", true);
    print->close();
    // The result is read with a plain ifstream, so the check does not depend on the deck reader.
    std::ifstream in(deckPath);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "NEW");
}

// One file named for two output units (print and punch): the second is refused with a clear line
// before it can write over the first, on the disk and in memory alike; once the first is closed, the
// name may be used again.
TEST(DiskFiles, OneFileForTwoOutputsIsRefused) {
    TempDir dir;
    HostFixture f;
    platform::DiskFileSystem disk;
    platform::Host host{f.console, f.error, f.clock, disk};
    std::string path = dir / "job.out";
    auto print = platform::openOutput(host, path, Rendering::CarriageControl);
    print->putRecord(" PRINTED", true);
    std::string other = dir.path.string() + "/./job.out";
    EXPECT_EQ(failureOf([&] { platform::openOutput(host, other, Rendering::Plain); }),
              "cannot create output file '" + other + "': it is already open as another output file of this run");
    // The refused second opening must leave the first unit working: both records are expected in
    // the file, the one before the refusal and the one after.
    print->putRecord(" MORE", true);
    print->close();
    // The unit is destroyed as well as closed before the name is used again.
    print.reset();
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "PRINTED\nMORE\n");
    }
    auto again = platform::openOutput(host, path, Rendering::Plain);
    again->close();
    // A device file is not a regular file: two units may share it.
    auto n1 = disk.openForWriting("/dev/null");
    auto n2 = disk.openForWriting("/dev/null");
    EXPECT_NE(n1, nullptr);
    EXPECT_NE(n2, nullptr);
}

TEST(Host, OneMemoryFileForTwoOutputsIsRefused) {
    HostFixture f;
    auto print = platform::openOutput(f.host, "job.out", Rendering::CarriageControl);
    print->putRecord(" PRINTED", true);
    EXPECT_EQ(failureOf([&] { platform::openOutput(f.host, "job.out", Rendering::Plain); }),
              "cannot create output file 'job.out': it is already open as another output file of this run");
    print->close();
    print.reset();
    EXPECT_EQ(f.memory.contents("job.out"), "PRINTED\n");
    EXPECT_NE(f.memory.openForWriting("job.out"), nullptr);
    // The reason must belong to this call: the earlier refusal, that the file was already open,
    // must not show up in the message for a missing deck.
    EXPECT_EQ(failureOf([&] { platform::openDeck(f.host, "none.dat"); }),
              "cannot open input deck 'none.dat': no such file or directory");
}

// Puts a stand-in spooler first on the PATH for one test, and restores the PATH afterwards. The
// script's @ stands for a file in the spooler's folder.
struct FakeSpooler {
    // The destructor's body runs before its members are destroyed, so the PATH is restored before
    // this folder is removed.
    TempDir dir;
    std::string oldPath;
    explicit FakeSpooler(std::string script) {
        const char* p = std::getenv("PATH");
        oldPath = p != nullptr ? p : "";
        std::string lpr = dir / "lpr";
        // Only the first @ is replaced, and a script without one is used as it is.
        if (size_t at = script.find('@'); at != std::string::npos) script.replace(at, 1, dir / "received");
        // The stream is a temporary, so the script is written and closed by the end of this
        // statement, before it is made executable. The old PATH stays behind the new folder, so
        // the script still finds commands such as cat.
        std::ofstream(lpr) << script;
        ::chmod(lpr.c_str(), 0755);
        ::setenv("PATH", (dir.path.string() + ":" + oldPath).c_str(), 1);
    }
    ~FakeSpooler() { ::setenv("PATH", oldPath.c_str(), 1); }
};

// The printer unit writes the print file into a temporary file as it prints, which has no name in any
// folder; the spooler reads it at close.
TEST(DiskFiles, SpoolerReceivesThePrintFile) {
    FakeSpooler fake("#!/bin/sh\ncat > '@'\n");
    std::string received = fake.dir / "received";
    TempDir spoolFolder;
    const char* oldTemp = std::getenv("TMPDIR");
    // A copy is needed, because the pointer from getenv need not stay valid once setenv changes
    // the variable.
    const std::string kept = oldTemp != nullptr ? oldTemp : "";
    ::setenv("TMPDIR", spoolFolder.path.c_str(), 1);
    platform::DiskFileSystem disk;
    // Without a spooler the opening below would throw, so the test stops here instead.
    ASSERT_TRUE(disk.hasSpooler());
    HostFixture f;
    platform::Host host{f.console, f.error, f.clock, disk};
    auto printer = platform::openOutput(host, "LPT1", Rendering::CarriageControl);
    printer->putRecord(" PAGE", true);
    printer->putRecord("1PAGE 2", true);
    EXPECT_TRUE(std::filesystem::is_empty(spoolFolder.path));  // nothing left in the temporary folder
    // The received file is read right after this, so close may return only when the spooler has
    // finished with the text.
    printer->close();
    if (oldTemp != nullptr) ::setenv("TMPDIR", kept.c_str(), 1);
    else ::unsetenv("TMPDIR");
    std::ifstream in(received);
    std::stringstream text;
    text << in.rdbuf();
    // Here "1" is not on the first record, so it gives a form feed between the pages.
    EXPECT_EQ(text.str(), "PAGE\n\fPAGE 2\n");
}

// A missing temporary folder is named as such, not as a spooler that did not take the file.
TEST(DiskFiles, APrinterWithoutATemporaryFolderSaysSo) {
    FakeSpooler fake("#!/bin/sh\ncat > /dev/null\n");
    TempDir dir;
    const char* oldTemp = std::getenv("TMPDIR");
    const std::string kept = oldTemp != nullptr ? oldTemp : "";
    ::setenv("TMPDIR", (dir / "gone").c_str(), 1);
    platform::DiskFileSystem disk;
    HostFixture f;
    platform::Host host{f.console, f.error, f.clock, disk};
    const std::string expected = "cannot open 'LPT1': no temporary folder to hold the print file for the spooler ('" +
                                 (dir / "gone") + "': no such file or directory)";
    EXPECT_EQ(failureOf([&] { platform::openOutput(host, "LPT1", Rendering::CarriageControl); }), expected);
    // outputRefusal gives the refusal as text instead of throwing it, and must agree with
    // openOutput word for word.
    EXPECT_EQ(platform::outputRefusal(host, "LPT1"), expected);
    if (oldTemp != nullptr) ::setenv("TMPDIR", kept.c_str(), 1);
    else ::unsetenv("TMPDIR");
}

TEST(DiskFiles, SpoolerThatFailsIsReported) {
    FakeSpooler fake("#!/bin/sh\nexit 1\n");
    platform::DiskFileSystem disk;
    HostFixture f;
    platform::Host host{f.console, f.error, f.clock, disk};
    // Opening succeeds because a spooler is on the PATH; its exit status of 1 can only show once
    // the print file is handed over at close.
    auto printer = platform::openOutput(host, "LPT1", Rendering::CarriageControl);
    printer->putRecord(" LINE", true);
    EXPECT_EQ(failureOf([&] { printer->close(); }), "LPT1: the print spooler did not take the print file");
}

TEST(DiskFiles, NoSpoolerOnThePath) {
    TempDir empty;
    const char* p = std::getenv("PATH");
    std::string oldPath = p != nullptr ? p : "";
    ::setenv("PATH", empty.path.c_str(), 1);
    platform::DiskFileSystem disk;
    // Both answers are taken while the PATH holds only an empty folder and are checked after it is
    // restored, so a failed check cannot leave the narrowed PATH to later tests.
    bool has = disk.hasSpooler();
    HostFixture f;
    platform::Host host{f.console, f.error, f.clock, disk};
    std::string refused = platform::outputRefusal(host, "lpt1:");
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(has);
    EXPECT_EQ(refused, "cannot open 'lpt1:': no print spooler on this system");
}

TEST(SystemClock, GivesDateAndTimeInTheirForms) {
    platform::SystemClock clock;
    platform::Stamp stamp = clock.now();
    // regex_match must cover the whole text, so extra characters fail. Only the form is checked,
    // month, day and two-digit year, because the value changes with each run.
    EXPECT_TRUE(std::regex_match(stamp.date, std::regex("(0[1-9]|1[0-2])-[0-3][0-9]-[0-9][0-9]"))) << stamp.date;
    EXPECT_TRUE(std::regex_match(stamp.time, std::regex("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]"))) << stamp.time;
}

}  // namespace
