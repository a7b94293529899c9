// Both programs on broken input, as users feed it: empty, binary and blank decks, NUL bytes, very long
// lines, decks cut off inside a group, foreign line ends, answers that run out, bad file names. Each
// must end with the system's message or one clear line on standard error, a documented exit status,
// and everything printed before the fault kept.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "deckcheck/mainck.h"
#include "floodrun/frontend/command_line.h"
#include "platform/host.h"
#include "tests/support/columns.h"
#include "tests/support/deck_text.h"
#include "tests/support/process_run.h"
#include "tests/support/program_run.h"

namespace {

using floodrun::harness::deckLine;
using floodrun::harness::right;

// ---------------------------------------------------------------------------------------------------
// Runs in memory.

struct Result {
    int status = -1;
    std::string console;
    std::string error;
    std::string print;  // floodrun's print file, deckcheck's listing
    std::string punch;
};

using Program = int (*)(const std::vector<std::string>&, platform::Host&);

// Standard error without the check's closing line of counts ("deckcheck: 3 records, 1 job: ..."),
// which every batch check ends with: what is left is the line of a failure, if any.
std::string withoutCounts(const std::string& error) {
    const std::string start = "deckcheck: ";
    size_t at = error.rfind(start);
    if (at == std::string::npos || (at != 0 && error[at - 1] != '\n')) return error;
    if (error.find(" records, ", at) == std::string::npos && error.find(" record, ", at) == std::string::npos)
        return error;
    return error.substr(0, at);
}

class Machine {
public:
    platform::MemoryFileSystem files;

    Result run(Program program, const std::vector<std::string>& args, const std::string& answers,
               const std::string& printName, const std::string& punchName = "") {
        const program_run::ProgramRun run = program_run::runProgram(program, args, files, answers);
        Result r;
        r.status = run.status;
        r.console = run.console;
        r.error = withoutCounts(run.error);
        r.print = files.contents(printName);
        if (!punchName.empty()) r.punch = files.contents(punchName);
        return r;
    }

    // Batch runs of `deck` as deck.dat: floodrun with the 80-80 listing (so that the print file shows
    // the deck as it was read), deckcheck with its listing.
    Result floodrun(const std::string& deck) {
        files.add("deck.dat", deck);
        return run(floodrun::runFloodrun, {"--notes-read", "deck.dat", "out.txt", "pun.txt"}, "", "out.txt", "pun.txt");
    }
    Result deckcheck(const std::string& deck) {
        files.add("deck.dat", deck);
        return run(deckcheck::runDeckcheck, {"deck.dat", "list.txt"}, "", "list.txt");
    }
};

Result floodrunOn(const std::string& deck) { return Machine().floodrun(deck); }
Result deckcheckOn(const std::string& deck) { return Machine().deckcheck(deck); }

int count(std::string_view text, std::string_view what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

bool contains(std::string_view text, std::string_view what) { return text.find(what) != std::string_view::npos; }

// The one clear line of a failure of the system: "program: ...", printable, ended, alone.
void expectOneClearLine(const std::string& error, const std::string& program) {
    EXPECT_EQ(error.rfind(program + ": ", 0), 0u) << error;
    ASSERT_FALSE(error.empty());
    EXPECT_EQ(error.back(), '\n') << error;
    EXPECT_EQ(count(error, "\n"), 1) << error;
    EXPECT_TRUE(std::all_of(error.begin(), error.end() - 1, [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f;
    })) << error;
}

using floodrun::harness::readFile;

std::string lines(std::initializer_list<std::string> records) {
    std::string text;
    for (const auto& r : records) text += r + "\n";
    return text;
}

const std::string JOB = deckLine({{1, "JOB KELPO"}});
const std::string TITLE = deckLine({{1, "TITLE"}, {11, "BAD INPUT"}});
const std::string ENDATA = deckLine({{4, "ENDATA"}});
const std::string ENDJOB = deckLine({{4, "ENDJOB"}, {11, "2"}});
const std::string XSECTN = deckLine({{2, "2"}, {4, "XSECTN"}, right(15, "2"), right(36, "1.0"), right(48, "104.0")});
const std::string BODY1 = deckLine({{2, "8"}, right(36, "100.0"), right(48, "0.0"), right(60, "0.0")});
const std::string BODY2 = deckLine({{2, "8"}, right(36, "101.0"), right(48, "120.0"), right(60, "50.0")});
const std::string BODY3 = deckLine({{2, "8"}, right(36, "102.0"), right(48, "553.0"), right(60, "150.0")});
const std::string ENDTBL = deckLine({{2, "9"}, {4, "ENDTBL"}});
const std::string RUNOFF = deckLine({{2, "6"},
                                     {4, "RUNOFF"},
                                     {11, "1"},
                                     right(15, "2"),
                                     right(23, "1"),
                                     right(36, "1.5"),
                                     right(48, "75.0"),
                                     right(60, "1.2")});

// A small whole job: a table, a standard control record, ENDATA, ENDJOB.
const std::string SMALL_JOB = lines({JOB, TITLE, XSECTN, BODY1, BODY2, BODY3, ENDTBL, RUNOFF, ENDATA, ENDJOB});

std::string example(const std::string& name) { return readFile(std::string(EXAMPLES_DIR) + "/" + name); }

// ---------------------------------------------------------------------------------------------------
// Decks with nothing to run.

// A deck that holds no JOB record computes nothing: floodrun says so on standard error and ends with
// status 1, in place of a normal end; deckcheck lists what there is.
TEST(BadInput, AnEmptyDeckComputesNothingAndSaysSo) {
    Result f = floodrunOn("");
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.error, "floodrun: no JOB record found in deck.dat; nothing was computed\n");
    EXPECT_TRUE(contains(f.print, "END OF  0 JOBS IN THIS RUN")) << f.print;
    EXPECT_TRUE(contains(f.console, "***** END OF INPUT FILE! *****"));

    // The check names the missing JOB record as an error.
    Result d = deckcheckOn("");
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(d.error, "");
    EXPECT_TRUE(contains(d.print, "DATA CHECK PROGRAM FOR KELPO"));
    EXPECT_EQ(count(d.print, "12345678901234567890123456789012345678901234567890123456789012345678901234567890"), 2)
        << d.print;  // the header's ruler and the closing ruler
    EXPECT_TRUE(contains(d.console, "***** END OF INPUT FILE! *****"));
}

TEST(BadInput, ADeckOfBlankLinesIsRecordsOutOfPlace) {
    const std::string blanks = "\n\n    \n\n\n";  // five records, one of blanks
    Result f = floodrunOn(blanks);
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.error, "floodrun: no JOB record found in deck.dat; nothing was computed\n");
    EXPECT_EQ(count(f.print, "MAIN - UNEXPECTED RECORD FOUND(IGNORED)"), 5) << f.print;
    EXPECT_TRUE(contains(f.print, "END OF  0 JOBS IN THIS RUN"));

    // Blank lines are no records to the check, before the first job as between jobs.
    Result d = deckcheckOn(blanks);
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(count(d.print, "***JOB RECORD EXPECTED."), 0) << d.print;
    EXPECT_EQ(count(d.print, "***NO JOB RECORD IN DECK OF      5 RECORDS"), 1) << d.print;
}

// A CSV file given by mistake: no JOB record, said in one line.
TEST(BadInput, ACsvFileIsNotADeck) {
    Result f = floodrunOn("time,flow\n0.0,12.5\n0.5,40.1\n");
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.error, "floodrun: no JOB record found in deck.dat; nothing was computed\n");
}

// Every byte value but the line end and the DOS end-of-file mark, four times over in a scrambled
// order, in records of 80 bytes.
std::string binaryDeck() {
    std::string bytes;
    for (int round = 0; round < 4; ++round) {
        for (int b = 0; b < 256; ++b) {
            char c = static_cast<char>((b * 7 + round * 31) & 0xff);
            if (c != '\n' && c != '\x1a') bytes.push_back(c);
        }
    }
    std::string deck;
    for (size_t at = 0; at < bytes.size(); at += 80) deck += bytes.substr(at, 80) + "\n";
    return deck;
}

TEST(BadInput, ABinaryFileIsReadAsRecordsAndEndsClearly) {
    const std::string deck = binaryDeck();
    // The first record with a tab (byte 9) ends floodrun's run with the line that names it; the
    // records before it are listed.
    Result f = floodrunOn(deck);
    EXPECT_EQ(f.status, 2);
    EXPECT_EQ(f.error.rfind("floodrun: deck.dat: record 3, column 31: a tab character;", 0), 0u) << f.error;
    EXPECT_EQ(count(f.error, "\n"), 1);
    EXPECT_TRUE(contains(f.print, "80-80 LIST OF INPUT DATA")) << f.print;

    Result d = deckcheckOn(deck);
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(d.error, "");
    EXPECT_TRUE(contains(d.print, "***JOB RECORD EXPECTED.")) << d.print;
    EXPECT_TRUE(contains(d.console, "***** END OF INPUT FILE! *****"));
}

// ---------------------------------------------------------------------------------------------------
// NUL bytes and long lines.

TEST(BadInput, NulBytesInANumberEndTheRunWithOneLineAndKeepThePrintFile) {
    std::string nulCode = BODY1;
    nulCode[0] = '\0';
    nulCode[1] = '\0';
    const std::string deck = lines({JOB, TITLE, nulCode, ENDTBL, ENDATA, ENDJOB});
    Result f = floodrunOn(deck);
    EXPECT_EQ(f.status, 2);
    expectOneClearLine(f.error, "floodrun");
    EXPECT_EQ(f.error, "floodrun: deck.dat: record 3, columns 1-2: unreadable number '\\x00\\x00'\n");
    // The 80-80 listing was printed before the fault and is kept.
    EXPECT_TRUE(contains(f.print, "END OF 80-80 LIST")) << f.print;
    EXPECT_TRUE(contains(f.print, "BAD INPUT"));

    Result d = deckcheckOn(deck);
    EXPECT_EQ(d.error, "");
    EXPECT_TRUE(contains(d.print, "***NON-NUMERIC CHARACTER IN COL.1,2,OR 8 TO 24")) << d.print;
    EXPECT_TRUE(d.status == 0 || d.status == 1);
}

TEST(BadInput, NulBytesInATitleAreText) {
    std::string title = TITLE;
    title[12] = '\0';
    Result f = floodrunOn(lines({JOB, title, ENDATA, ENDJOB}));
    EXPECT_EQ(f.status, 0) << f.error;
    EXPECT_EQ(f.error, "");
    EXPECT_TRUE(contains(f.print, "END OF  1 JOBS IN THIS RUN"));
}

// Every line made at least 80 columns long (blank-padded), so that the short-line rule does not apply,
// and then, with `tail` columns more, each of them a character that cannot be part of a number.
std::string padded(const std::string& deck, size_t tail) {
    std::string out;
    std::istringstream in(deck);
    for (std::string line; std::getline(in, line);) {
        line.resize(std::max<size_t>(line.size(), 80), ' ');
        out += line + std::string(tail, 'X') + "\n";
    }
    return out;
}

// Columns after the 80th are not part of the record: a deck with 100,000 columns to the line runs as
// the same deck cut at column 80.
TEST(BadInput, LinesOfAHundredThousandColumnsKeepTheirFirstEighty) {
    for (const std::string& deck : {SMALL_JOB, example("watershed.dat")}) {
        const std::string cut = padded(deck, 0);
        const std::string wide = padded(deck, 100000 - 80);
        Result fCut = floodrunOn(cut);
        Result fWide = floodrunOn(wide);
        EXPECT_EQ(fWide.status, fCut.status);
        EXPECT_EQ(fWide.error, fCut.error);
        EXPECT_EQ(fWide.print, fCut.print);
        EXPECT_EQ(fWide.punch, fCut.punch);
        EXPECT_FALSE(contains(fWide.print, "XXX"));

        // deckcheck warns under every record that its text beyond column 80 is lost, and lists the
        // same otherwise.
        Result dCut = deckcheckOn(cut);
        Result dWide = deckcheckOn(wide);
        EXPECT_EQ(dWide.status, dCut.status);
        EXPECT_EQ(dWide.error, dCut.error);
        const std::string warning = std::string(80, ' ') + "???TEXT BEYOND COLUMN 80 IGNORED\n";
        EXPECT_EQ(count(dWide.print, warning), count(cut, "\n"));
        std::string withoutWarnings = dWide.print;
        for (size_t at = withoutWarnings.find(warning); at != std::string::npos; at = withoutWarnings.find(warning))
            withoutWarnings.erase(at, warning.size());
        EXPECT_EQ(withoutWarnings, dCut.print);
        EXPECT_FALSE(contains(dCut.print, "???TEXT BEYOND"));
        EXPECT_FALSE(contains(dWide.print, "XXX"));
    }
}

// ---------------------------------------------------------------------------------------------------
// Line ends and the DOS end-of-file mark.

std::string withLineEnds(const std::string& deck, bool everyOther) {
    std::string out;
    bool crlf = true;
    for (char c : deck) {
        if (c == '\n') {
            if (crlf) out += '\r';
            if (everyOther) crlf = !crlf;
        }
        out += c;
    }
    return out;
}

// A deck written on DOS, or put together from pieces of both kinds, runs as the deck with LF ends.
TEST(BadInput, CrlfAndMixedLineEndsRunAsLf) {
    for (const std::string& deck : {SMALL_JOB, example("watershed.dat")}) {
        Result f = floodrunOn(deck);
        Result d = deckcheckOn(deck);
        for (bool everyOther : {false, true}) {
            SCOPED_TRACE(everyOther ? "mixed line ends" : "CRLF line ends");
            const std::string dos = withLineEnds(deck, everyOther);
            Result fDos = floodrunOn(dos);
            EXPECT_EQ(fDos.status, f.status);
            EXPECT_EQ(fDos.error, f.error);
            EXPECT_EQ(fDos.print, f.print);
            EXPECT_EQ(fDos.punch, f.punch);
            Result dDos = deckcheckOn(dos);
            EXPECT_EQ(dDos.status, d.status);
            EXPECT_EQ(dDos.print, d.print);
        }
    }
}

// A Ctrl-Z followed by nothing but line ends and further marks is the DOS end-of-file mark: the deck
// ends there, and runs as without it.
TEST(BadInput, ACtrlZAtTheEndEndsTheDeck) {
    const std::string deck = SMALL_JOB;
    Result f = floodrunOn(deck);
    Result d = deckcheckOn(deck);
    EXPECT_EQ(f.status, 0) << f.error;
    std::string glued = deck;
    glued.pop_back();  // the mark directly after the text of ENDJOB
    for (const std::string& marked :
         {deck + "\x1a", deck + "\x1a\r\n\x1a\n\n", glued + "\x1a", withLineEnds(deck, false) + "\x1a"}) {
        Result fz = floodrunOn(marked);
        EXPECT_EQ(fz.status, f.status);
        EXPECT_EQ(fz.error, "");
        EXPECT_EQ(fz.print, f.print);
        Result dz = deckcheckOn(marked);
        EXPECT_EQ(dz.status, d.status);
        EXPECT_EQ(dz.print, d.print);
    }
}

// A Ctrl-Z with more of the deck after it does not end the deck (later jobs would be dropped unsaid):
// floodrun stops with the line that names it, deckcheck reports it on its record and reads on.
TEST(BadInput, ACtrlZInsideTheDeckIsNamed) {
    const std::string second = lines({JOB, deckLine({{1, "TITLE"}, {11, "SECOND JOB"}}), ENDATA, ENDJOB});
    struct Case {
        const char* what;
        std::string deck;
        const char* error;
        int recordOfMark;
    } cases[] = {
        {"a mark between two jobs", SMALL_JOB + "\x1a\n" + second,
         "floodrun: deck.dat: record 11, column 1: a Ctrl-Z character (the DOS end-of-file mark) with more of the "
         "deck after it; remove it\n",
         11},
        {"a mark inside a record", lines({JOB, TITLE, XSECTN, BODY1.substr(0, 20) + "\x1a" + BODY1.substr(21)}),
         "floodrun: deck.dat: record 4, column 21: a Ctrl-Z character (the DOS end-of-file mark) with more of the "
         "deck after it; remove it\n",
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Result f = floodrunOn(c.deck);
        EXPECT_EQ(f.status, 2);
        EXPECT_EQ(f.error, c.error);
        Result d = deckcheckOn(c.deck);
        EXPECT_EQ(d.status, 1);
        EXPECT_TRUE(contains(d.print, "***CTRL-Z IN COLUMN")) << d.print;
        if (c.recordOfMark == 11) {
            EXPECT_TRUE(contains(d.print, "SECOND JOB")) << d.print;  // read on after the mark
        }
    }
}

// A tab is never part of a card image and is never expanded (the editor's tab width is unknown): floodrun
// names the record and the column of the first tab in its failure line, deckcheck reports an error under
// the record.
TEST(BadInput, TabsAreNamedNotExpanded) {
    std::string tabbed = RUNOFF;
    tabbed.replace(15, 6, "\t");  // the blanks between the cross section and the location
    const std::string deck = lines({JOB, TITLE, XSECTN, BODY1, BODY2, BODY3, ENDTBL, tabbed, ENDATA, ENDJOB});
    Result f = floodrunOn(deck);
    EXPECT_EQ(f.status, 2);
    EXPECT_EQ(f.error,
              "floodrun: deck.dat: record 8, column 16: a tab character; card decks are read column by column "
              "\xE2\x80\x94 replace tabs by blanks, e.g. `expand -t 8`\n");
    EXPECT_TRUE(contains(f.print, "END OF 80-80 LIST") || contains(f.print, "BAD INPUT")) << f.print;

    Result d = deckcheckOn(deck);
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(d.error, "");
    EXPECT_TRUE(contains(d.print, std::string(80, ' ') + "***TAB IN COLUMN 16 - USE BLANKS, NOT TABS\n")) << d.print;
    // A tab in the data code leaves the record unreadable; the tab is named as its cause.
    Result code = deckcheckOn(lines({JOB, TITLE, "\t8" + BODY1.substr(2), ENDATA, ENDJOB}));
    EXPECT_TRUE(contains(code.print, "***NON-NUMERIC CHARACTER IN COL.1,2,OR 8 TO 24\n" + std::string(80, ' ') +
                                         "***TAB IN COLUMN  1 - USE BLANKS, NOT TABS\n"))
        << code.print;
}

// Decks as other systems write them run as the same deck with LF line ends: lone CR line ends (old
// Macintosh editors), fixed 80-byte records without any line end (card images from mainframes), and a
// UTF-8 byte-order mark at the start.
TEST(BadInput, ForeignDeckFormsRunAsTheSameDeck) {
    for (const std::string& deck : {SMALL_JOB, example("watershed.dat")}) {
        Result f = floodrunOn(deck);
        Result d = deckcheckOn(deck);
        std::string cr = deck;
        std::replace(cr.begin(), cr.end(), '\n', '\r');
        std::string fixed;
        std::istringstream in(deck);
        for (std::string line; std::getline(in, line);) {
            line.resize(80, ' ');
            fixed += line;
        }
        for (const auto& [what, form] : {std::pair<const char*, std::string>{"lone CR", cr},
                                         {"fixed 80-byte records", fixed},
                                         {"byte-order mark", "\xEF\xBB\xBF" + deck}}) {
            SCOPED_TRACE(what);
            Result fForm = floodrunOn(form);
            EXPECT_EQ(fForm.status, f.status);
            EXPECT_EQ(fForm.error, f.error);
            EXPECT_EQ(fForm.print, f.print);
            EXPECT_EQ(fForm.punch, f.punch);
            Result dForm = deckcheckOn(form);
            EXPECT_EQ(dForm.status, d.status);
            EXPECT_EQ(dForm.print, d.print);
        }
    }
}

// floodrun compares keywords in upper case only: a deck typed in lower case holds no JOB record, and
// says so record by record rather than running something else.
TEST(BadInput, LowercaseKeywordsAreNotTakenForRecords) {
    std::string lower = SMALL_JOB;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    Result f = floodrunOn(lower);
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.error, "floodrun: no JOB record found in deck.dat; nothing was computed\n");
    EXPECT_TRUE(contains(f.print, "END OF  0 JOBS IN THIS RUN")) << f.print;
    EXPECT_EQ(count(f.print, "MAIN - UNEXPECTED RECORD FOUND(IGNORED)"), 10);

    Result d = deckcheckOn(lower);
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(d.error, "");
    EXPECT_TRUE(contains(d.print, "***JOB RECORD EXPECTED.")) << d.print;
}

// ---------------------------------------------------------------------------------------------------
// Decks that end inside a group.

struct CutDeck {
    const char* what;
    std::string deck;
    int records;          // records in the deck
    const char* printed;  // printed by floodrun before the deck ended
};

class EndsInsideAGroup : public ::testing::TestWithParam<CutDeck> {};

// floodrun needs the rest of the group: the end of the deck there is a failure of the system, reported
// in one line with the record it came after, and the print file keeps what the job printed.
TEST_P(EndsInsideAGroup, FloodrunEndsWithOneLineAndKeepsWhatWasPrinted) {
    const CutDeck& c = GetParam();
    Result f = floodrunOn(c.deck);
    EXPECT_EQ(f.status, 2);
    expectOneClearLine(f.error, "floodrun");
    EXPECT_EQ(f.error, "floodrun: deck.dat: end of the deck after record " + std::to_string(c.records) +
                           " inside job 1, before its ENDJOB record\n");
    EXPECT_TRUE(contains(f.print, "END OF 80-80 LIST")) << f.print;
    EXPECT_TRUE(contains(f.print, c.printed)) << f.print;
    EXPECT_FALSE(contains(f.print, "END OF  1 JOBS IN THIS RUN"));
}

// deckcheck closes the listing with the ruler and says nothing about the unfinished group.
TEST_P(EndsInsideAGroup, DeckcheckClosesTheListing) {
    const CutDeck& c = GetParam();
    Result d = deckcheckOn(c.deck);
    EXPECT_TRUE(d.status == 0 || d.status == 1);
    EXPECT_EQ(d.error, "");
    EXPECT_FALSE(contains(d.print, "ENDTBL")) << d.print;
    const std::string closing =
        "           ^           ^           ^           ^           ^\n"
        "12345678901234567890123456789012345678901234567890123456789012345678901234567890\n"
        "         1         2         3         4         5         6         7         8\n";
    ASSERT_GE(d.print.size(), closing.size());
    EXPECT_EQ(d.print.substr(d.print.size() - closing.size()), closing) << d.print;
    EXPECT_TRUE(contains(d.console, "***** END OF INPUT FILE! *****"));
}

const std::string READHD_START = deckLine({{2, "7"}, {4, "READHD"}, {11, "8"}, right(17, "1")});
const std::string READHD_VALUES =
    deckLine({{2, "7"}, {4, "READHD"}, {11, "9"}, right(24, "0.0"), right(36, "0.5"), right(48, "1.0")});
const std::string READHD_BODY =
    deckLine({{2, "8"}, right(24, "1.0"), right(36, "2.0"), right(48, "3.0"), right(60, "4.0"), right(72, "5.0")});

INSTANTIATE_TEST_SUITE_P(
    Decks, EndsInsideAGroup,
    ::testing::Values(CutDeck{"table", lines({JOB, TITLE, XSECTN, BODY1, BODY2}), 5, "120.0        50.0"},
                      CutDeck{"readhd", lines({JOB, TITLE, RUNOFF, ENDATA, READHD_START, READHD_VALUES, READHD_BODY}),
                              7, "EXECUTIVE CONTROL OPERATION READHD"},
                      CutDeck{"readhd_before_values", lines({JOB, TITLE, RUNOFF, ENDATA, READHD_START}), 5,
                              "7 READHD 8     1"}),
    [](const ::testing::TestParamInfo<CutDeck>& testCase) { return std::string(testCase.param.what); });

// PEAKS records after a job's ENDJOB are closed by a further ENDJOB or by the end of the deck: a deck
// that ends inside the group ends normally, with the intermediate peaks printed.
TEST(BadInput, ADeckEndingInsideAPeaksGroupEndsNormally) {
    const std::string deck = example("watershed.dat") +
                             deckLine({{4, "PEAKS"}, right(15, "1"), right(21, "3"), {25, "PT-1"}, right(36, "1.8")}) +
                             "\n";
    Result f = floodrunOn(deck);
    EXPECT_EQ(f.status, 0) << f.error;
    // Its end points are not in the summary tables of watershed.dat: said once the group has ended.
    EXPECT_EQ(f.error,
              "floodrun: deck.dat: job 1: a PEAKS record ignored (at record 133); its end points are not among the "
              "cross sections and structures of the summary tables\n");
    EXPECT_TRUE(contains(f.print, "SUMMARY TABLE 4")) << f.print;
    EXPECT_TRUE(contains(f.print, "END OF  1 JOBS IN THIS RUN"));

    Result d = deckcheckOn(deck);
    EXPECT_TRUE(d.status == 0 || d.status == 1);
    EXPECT_EQ(d.error, "");
    const std::string closing =
        "           ^           ^           ^           ^           ^\n"
        "         1         2         3         4         5         6         7         8\n"
        "12345678901234567890123456789012345678901234567890123456789012345678901234567890\n\n\n";
    ASSERT_GE(d.print.size(), closing.size());
    EXPECT_EQ(d.print.substr(d.print.size() - closing.size()), closing) << d.print;
}

// ---------------------------------------------------------------------------------------------------
// The dialogs: names cut to 15 characters, and standard input that ends at any question.

const std::vector<std::string> FLOODRUN_ANSWERS = {"N", "Y", "deck.dat", "out.txt", "NUL", "N"};
const std::vector<std::string> FLOODRUN_QUESTIONS = {"DO YOU WANT AN INPUT LIST WITH THE OUTPUT?",
                                                     "HAVE YOU READ THE KELPO USER NOTES?",
                                                     "ENTER INPUT DRIVE ID and FILE NAME",
                                                     "ENTER OUTPUT DEVICE or FILE CHOICE",
                                                     "ENTER PUNCH OUTPUT FILE CHOICE",
                                                     "DO YOU WISH TO RUN ANOTHER JOB?"};
const std::vector<std::string> DECKCHECK_ANSWERS = {"deck.dat", "list.txt", "N"};
const std::vector<std::string> DECKCHECK_QUESTIONS = {
    "ENTER INPUT DRIVE ID and FILE NAME", "ENTER OUTPUT DEVICE or FILE CHOICE", "DO YOU WISH TO RUN ANOTHER JOB?"};

std::string firstAnswers(const std::vector<std::string>& answers, size_t n) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text += answers[i] + "\n";
    return text;
}

// Each question of both dialogs but the last met by the end of standard input: one line naming the
// question, exit status 2, and no output created. At the last question the run is over: the end of
// standard input is the answer no, and the status is the run's own.
TEST(BadInput, StandardInputEndingAtEveryQuestion) {
    for (size_t n = 0; n < FLOODRUN_ANSWERS.size(); ++n) {
        SCOPED_TRACE("floodrun, answers given: " + std::to_string(n));
        Machine m;
        m.files.add("deck.dat", SMALL_JOB);
        Result r = m.run(floodrun::runFloodrun, {}, firstAnswers(FLOODRUN_ANSWERS, n), "out.txt");
        if (n == FLOODRUN_ANSWERS.size() - 1) {
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.error, "");
            EXPECT_TRUE(contains(r.print, "END OF  1 JOBS IN THIS RUN"));
            continue;
        }
        EXPECT_EQ(r.status, 2);
        expectOneClearLine(r.error, "floodrun");
        EXPECT_TRUE(contains(r.error, FLOODRUN_QUESTIONS[n])) << r.error;
        EXPECT_FALSE(m.files.exists("out.txt"));  // created only once the punch name is in
    }
    for (size_t n = 0; n < DECKCHECK_ANSWERS.size(); ++n) {
        SCOPED_TRACE("deckcheck, answers given: " + std::to_string(n));
        Machine m;
        m.files.add("deck.dat", SMALL_JOB);
        Result r = m.run(deckcheck::runDeckcheck, {}, firstAnswers(DECKCHECK_ANSWERS, n), "list.txt");
        if (n == DECKCHECK_ANSWERS.size() - 1) {
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.error, "");
            EXPECT_TRUE(contains(r.print, "ENDJOB")) << r.print;
            EXPECT_TRUE(contains(r.console, "***** PROGRAM FINISHED! *****")) << r.console;
            continue;
        }
        EXPECT_EQ(r.status, 2);
        expectOneClearLine(r.error, "deckcheck");
        EXPECT_TRUE(contains(r.error, DECKCHECK_QUESTIONS[n])) << r.error;
    }
}

// A name typed at a prompt longer than the 15-character answer field counts to its 15th character,
// in both dialogs.
TEST(BadInput, TwentyCharacterNamesAtThePromptsAreCutToFifteen) {
    {
        Machine m;
        m.files.add("deckdeckdeckdec", SMALL_JOB);
        Result r =
            m.run(floodrun::runFloodrun, {},
                  "N\nY\ndeckdeckdeckdeck.dat\nprintprintprint.prt\npunchpunchpunch.pun\nN\n", "printprintprint");
        EXPECT_EQ(r.status, 0) << r.error;
        EXPECT_TRUE(contains(r.print, "END OF  1 JOBS IN THIS RUN"));
        EXPECT_TRUE(m.files.exists("punchpunchpunch"));
        EXPECT_FALSE(m.files.exists("printprintprint.prt"));
    }
    {
        Machine m;
        m.files.add("deckdeckdeckdec", SMALL_JOB);
        Result r =
            m.run(deckcheck::runDeckcheck, {}, "deckdeckdeckdeck.dat\nlistlistlistlist.lst\nN\n", "listlistlistlis");
        EXPECT_TRUE(r.status == 0 || r.status == 1) << r.error;
        EXPECT_EQ(r.error, "");
        EXPECT_TRUE(contains(r.print, "ENDJOB")) << r.print;
        EXPECT_FALSE(m.files.exists("listlistlistlist.lst"));
    }
}

// Both dialogs take a typed name as typed (leading blanks kept; trailing blanks are the padding of the
// answer field), say on the console when a longer name is cut, and ask again for a name that cannot be
// opened instead of ending the program.
TEST(BadInput, TheDialogsSayWhatTheyDoWithATypedName) {
    {
        Machine m;
        m.files.add("deckdeckdeckdec", SMALL_JOB);
        Result r =
            m.run(deckcheck::runDeckcheck, {}, "nosuch.dat\ndeckdeckdeckdeck.dat\n list.txt  \nN\n", " list.txt");
        EXPECT_EQ(r.status, 0) << r.error;
        EXPECT_EQ(r.error, "");
        EXPECT_TRUE(contains(r.console, "--> cannot open input deck 'nosuch.dat': no such file or directory\n"))
            << r.console;
        EXPECT_TRUE(contains(r.console, "--> name cut to 15 characters: deckdeckdeckdec\n")) << r.console;
        EXPECT_EQ(count(r.console, "ENTER INPUT DRIVE ID and FILE NAME"), 2);
        EXPECT_TRUE(contains(r.print, "ENDJOB")) << r.print;
        EXPECT_FALSE(m.files.exists("list.txt"));
    }
    {
        Machine m;
        m.files.add("deck.dat", SMALL_JOB);
        Result r = m.run(floodrun::runFloodrun, {}, "N\nY\n deck.dat\ndeck.dat\nout.txt\nNUL\nN\n", "out.txt");
        EXPECT_EQ(r.status, 0) << r.error;
        EXPECT_TRUE(contains(r.console, "--> cannot open input deck ' deck.dat': no such file or directory\n"))
            << r.console;
        EXPECT_TRUE(contains(r.print, "END OF  1 JOBS IN THIS RUN"));
    }
}

TEST(BadInput, AMissingDeckIsOneLineAndNoOutputFile) {
    Machine m;
    Result f = m.run(floodrun::runFloodrun, {"nosuch.dat", "out.txt", "pun.txt"}, "", "out.txt");
    EXPECT_EQ(f.status, 2);
    expectOneClearLine(f.error, "floodrun");
    EXPECT_TRUE(contains(f.error, "nosuch.dat")) << f.error;
    EXPECT_FALSE(m.files.exists("out.txt"));
    Result d = m.run(deckcheck::runDeckcheck, {"nosuch.dat", "list.txt"}, "", "list.txt");
    EXPECT_EQ(d.status, 2);
    expectOneClearLine(d.error, "deckcheck");
    EXPECT_TRUE(contains(d.error, "nosuch.dat")) << d.error;
    EXPECT_FALSE(m.files.exists("list.txt"));
}

// ---------------------------------------------------------------------------------------------------
// The built programs on the disk, run as a user runs them: in a folder of their own, standard input
// from a file, standard output and standard error kept.

class OnTheDisk : public process_run::BuiltPrograms {
protected:
    using Ran = process_run::Ran;
    using Streams = process_run::Streams;

    // The runs of the built programs, standard error without deckcheck's closing line of counts.
    Ran run(const std::filesystem::path& program, const std::vector<std::string>& args, const std::string& input = "") {
        return countsDropped(BuiltPrograms::run(program, args, input));
    }
    Ran run(const std::filesystem::path& program, const std::vector<std::string>& args, const Streams& streams) {
        return countsDropped(BuiltPrograms::run(program, args, streams));
    }

private:
    static Ran countsDropped(Ran r) {
        r.error = withoutCounts(r.error);
        return r;
    }
};

TEST_F(OnTheDisk, ADirectoryAsTheDeckIsOneLine) {
    std::filesystem::create_directory(folder / "adir");
    Ran f = run(floodrunProgram, {"adir", "job.out"});
    EXPECT_EQ(f.status, 2);
    EXPECT_EQ(f.error, "floodrun: cannot open input deck 'adir': is a directory\n");
    Ran d = run(deckcheckProgram, {"adir", "job.lst"});
    EXPECT_EQ(d.status, 2);
    EXPECT_EQ(d.error, "deckcheck: cannot open input deck 'adir': is a directory\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"adir"});
}

TEST_F(OnTheDisk, AnUnreadableDeckIsOneLine) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    write("locked.dat", SMALL_JOB);
    std::filesystem::permissions(folder / "locked.dat", std::filesystem::perms::none);
    Ran f = run(floodrunProgram, {"locked.dat", "job.out"});
    EXPECT_EQ(f.status, 2);
    EXPECT_EQ(f.error, "floodrun: cannot open input deck 'locked.dat': permission denied\n");
    Ran d = run(deckcheckProgram, {"locked.dat", "job.lst"});
    EXPECT_EQ(d.status, 2);
    EXPECT_EQ(d.error, "deckcheck: cannot open input deck 'locked.dat': permission denied\n");
}

TEST_F(OnTheDisk, AnOutputFileInAFolderThatDoesNotExistIsOneLine) {
    write("deck.dat", SMALL_JOB);
    Ran f = run(floodrunProgram, {"deck.dat", "none/job.out"});
    EXPECT_EQ(f.status, 2);
    EXPECT_EQ(f.error, "floodrun: cannot create output file 'none/job.out': no such file or directory\n");
    Ran p = run(floodrunProgram, {"deck.dat", "job.out", "none/job.pun"});
    EXPECT_EQ(p.status, 2);
    EXPECT_EQ(p.error, "floodrun: cannot create output file 'none/job.pun': no such file or directory\n");
    Ran d = run(deckcheckProgram, {"deck.dat", "none/job.lst"});
    EXPECT_EQ(d.status, 2);
    EXPECT_EQ(d.error, "deckcheck: cannot create output file 'none/job.lst': no such file or directory\n");
    EXPECT_EQ(readFile(folder / "deck.dat"), SMALL_JOB);
}

// The same file named as print and punch file would be written by both units, each over the other's
// lines: the punch file is refused before anything is printed.
TEST_F(OnTheDisk, TheSameFileAsPrintAndPunchIsRefused) {
    write("deck.dat", SMALL_JOB);
    Ran f = run(floodrunProgram, {"deck.dat", "job.out", "job.out"});
    EXPECT_EQ(f.status, 2);
    EXPECT_EQ(f.error,
              "floodrun: cannot create output file 'job.out': it is already open as another output file of this run\n");
    // Answered in the dialog, the punch name is refused on the console and asked for again; the print
    // file is not created before then.
    write("job.out", "KEEP");
    Ran dialog = run(floodrunProgram, {}, "N\nY\ndeck.dat\njob.out\n./job.out\n");
    EXPECT_EQ(dialog.status, 2);  // the answers end at the punch question asked again
    EXPECT_TRUE(contains(dialog.out,
                         "--> cannot create output file './job.out': it is already open as another "
                         "output file of this run\n"))
        << dialog.out;
    EXPECT_EQ(count(dialog.out, "ENTER PUNCH OUTPUT FILE CHOICE"), 2);
    EXPECT_EQ(readFile(folder / "job.out"), "KEEP");
    Ran answered = run(floodrunProgram, {}, "N\nY\ndeck.dat\nnew.out\n./new.out\nNUL\nN\n");
    EXPECT_EQ(answered.status, 0) << answered.error;
    EXPECT_EQ(answered.error, "");
    // Named for two runs one after the other, the file is simply written again.
    Ran again = run(floodrunProgram, {}, "N\nY\ndeck.dat\njob.out\nNUL\ny\nN\nY\ndeck.dat\njob.out\nNUL\nN\n");
    EXPECT_EQ(again.status, 0) << again.error;
    EXPECT_EQ(count(readFile(folder / "job.out"), "END OF  1 JOBS IN THIS RUN"), 1);
}

// An output named as the deck itself would empty the deck before it is read: refused, the deck kept.
TEST_F(OnTheDisk, AnOutputNamedAsTheDeckIsRefusedAndTheDeckKept) {
    write("deck.dat", SMALL_JOB);
    Ran print = run(floodrunProgram, {"deck.dat", "deck.dat"});
    EXPECT_EQ(print.status, 2);
    expectOneClearLine(print.error, "floodrun");
    Ran punch = run(floodrunProgram, {"deck.dat", "job.out", "./deck.dat"});
    EXPECT_EQ(punch.status, 2);
    expectOneClearLine(punch.error, "floodrun");
    Ran listing = run(deckcheckProgram, {"deck.dat", "deck.dat"});
    EXPECT_EQ(listing.status, 2);
    expectOneClearLine(listing.error, "deckcheck");
    EXPECT_EQ(readFile(folder / "deck.dat"), SMALL_JOB);
}

// A failure of the system in the middle of a job: the print file on the disk holds what was printed.
TEST_F(OnTheDisk, ThePrintFileKeepsWhatWasPrintedBeforeAFailure) {
    std::string nulCode = BODY1;
    nulCode[0] = '\0';
    nulCode[1] = '\0';
    write("deck.dat", lines({JOB, TITLE, nulCode, ENDATA, ENDJOB}));
    Ran f = run(floodrunProgram, {"--notes-read", "deck.dat", "job.out", "job.pun"});
    EXPECT_EQ(f.status, 2);
    EXPECT_EQ(f.error, "floodrun: deck.dat: record 3, columns 1-2: unreadable number '\\x00\\x00'\n");
    std::string print = readFile(folder / "job.out");
    EXPECT_TRUE(contains(print, "END OF 80-80 LIST")) << print;
    EXPECT_TRUE(contains(print, "BAD INPUT"));
}

// A deck read from standard input is never replaced by an output: the print file, the punch file and
// the listing named as the file on standard input are refused, and the deck is kept. Nor is a deck read
// that standard output writes to (it would read its own output on and on).
TEST_F(OnTheDisk, TheDeckOnStandardInputOrOutputIsNeverAnOutput) {
    write("deck.dat", SMALL_JOB);
    Streams fromDeck;
    fromDeck.inputPath = "deck.dat";
    const std::string refused =
        "cannot create output file 'deck.dat': it is the standard input of this run, which is still read\n";
    Ran print = run(floodrunProgram, {"--no-list", "--notes-read", "CON", "deck.dat", "NUL"}, fromDeck);
    EXPECT_EQ(print.status, 2);
    EXPECT_EQ(print.error, "floodrun: " + refused);
    Ran punch = run(floodrunProgram, {"--no-list", "--notes-read", "CON", "job.out", "deck.dat"}, fromDeck);
    EXPECT_EQ(punch.status, 2);
    EXPECT_EQ(punch.error, "floodrun: " + refused);
    Ran listing = run(deckcheckProgram, {"CON", "deck.dat"}, fromDeck);
    EXPECT_EQ(listing.status, 2);
    EXPECT_EQ(listing.error, "deckcheck: " + refused);
    // The print file was not created either: every output is checked before the first is opened.
    EXPECT_EQ(entries(), (std::vector<std::string>{"deck.dat"}));

    Streams ontoDeck;
    ontoDeck.outputPath = "deck.dat";
    const std::string reading =
        "cannot open input deck 'deck.dat': it is the file that standard output writes to; the run would read "
        "back what it prints\n";
    Ran appended = run(floodrunProgram, {"deck.dat"}, ontoDeck);
    EXPECT_EQ(appended.status, 2);
    EXPECT_EQ(appended.error, "floodrun: " + reading);
    Ran checked = run(deckcheckProgram, {"deck.dat"}, ontoDeck);
    EXPECT_EQ(checked.status, 2);
    EXPECT_EQ(checked.error, "deckcheck: " + reading);
    Streams both = ontoDeck;
    both.inputPath = "deck.dat";
    Ran console = run(floodrunProgram, {"CON", "job.out"}, both);
    EXPECT_EQ(console.status, 2);
    EXPECT_EQ(console.error,
              "floodrun: cannot open input deck 'CON': standard input is the file that standard output writes to; "
              "the run would read back what it prints\n");
    EXPECT_EQ(readFile(folder / "deck.dat"), SMALL_JOB);
}

// Standard input that cannot be read is not an empty deck.
TEST_F(OnTheDisk, StandardInputThatCannotBeReadIsNotAnEmptyDeck) {
    std::filesystem::create_directory(folder / "adir");
    Streams directory;
    directory.inputPath = "adir";
    Streams closed;
    closed.inputClosed = true;
    for (const auto& [streams, why] : {std::pair<Streams, std::string>{directory, "standard input is a directory"},
                                       {closed, "standard input is closed"}}) {
        Ran f = run(floodrunProgram, {"CON", "job.out"}, streams);
        EXPECT_EQ(f.status, 2);
        EXPECT_EQ(f.error, "floodrun: cannot open input deck 'CON': " + why + "\n");
        Ran d = run(deckcheckProgram, {"CON", "job.lst"}, streams);
        EXPECT_EQ(d.status, 2);
        EXPECT_EQ(d.error, "deckcheck: cannot open input deck 'CON': " + why + "\n");
    }
}

// Output on the console that cannot be written (a full disk, no standard output, a pipe whose reader
// has gone) ends with one line and status 2, as a named file does: never a normal end.
TEST_F(OnTheDisk, ConsoleOutputThatCannotBeWrittenIsAFailure) {
    write("deck.dat", example("watershed.dat"));
    Streams full;
    full.outputPath = "/dev/full";
    Streams closed;
    closed.outputClosed = true;
    Streams gone;
    gone.outputToGonePipe = true;
    const std::string line =
        "cannot write to standard output (the disk may be full, or the program reading it has ended)\n";
    for (const auto& [what, streams] :
         {std::pair<const char*, Streams>{"full", full}, {"closed", closed}, {"pipe", gone}}) {
        SCOPED_TRACE(what);
        if (std::string(what) == "full" && !std::filesystem::exists("/dev/full")) continue;
        Ran f = run(floodrunProgram, {"--notes-read", "deck.dat"}, streams);
        EXPECT_EQ(f.status, 2);
        EXPECT_EQ(f.error, "floodrun: " + line);
        Ran d = run(deckcheckProgram, {"deck.dat"}, streams);
        EXPECT_EQ(d.status, 2);
        EXPECT_EQ(d.error, "deckcheck: " + line);
        Ran help = run(floodrunProgram, {"--help"}, streams);
        EXPECT_EQ(help.status, 2);
    }
}

// In batch every output is checked before any file is created or truncated: a punch file that is
// refused leaves an existing print file as it was.
TEST_F(OnTheDisk, ARefusedPunchFileLeavesThePrintFileAsItWas) {
    write("deck.dat", SMALL_JOB);
    std::filesystem::create_directory(folder / "adir");
    const struct {
        const char* punch;
        const char* why;
    } cases[] = {
        {"none/job.pun", "cannot create output file 'none/job.pun': no such file or directory"},
        {"adir", "cannot create output file 'adir': is a directory"},
        {"deck.dat", "cannot create output file 'deck.dat': it is the input deck, which is still open"},
        {"./old.out", "cannot create output file './old.out': it is already open as another output file of this run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.punch);
        write("old.out", "KEEP THIS");
        Ran f = run(floodrunProgram, {"deck.dat", "old.out", c.punch});
        EXPECT_EQ(f.status, 2);
        EXPECT_EQ(f.error, std::string("floodrun: ") + c.why + "\n");
        EXPECT_EQ(readFile(folder / "old.out"), "KEEP THIS");
        EXPECT_EQ(f.out, "");  // refused before the banner
    }
    // A read-only folder, for a user bound by permissions.
    if (::geteuid() != 0) {
        std::filesystem::create_directory(folder / "locked");
        std::filesystem::permissions(folder / "locked",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        Ran f = run(floodrunProgram, {"deck.dat", "old.out", "locked/job.pun"});
        EXPECT_EQ(f.error, "floodrun: cannot create output file 'locked/job.pun': permission denied\n");
        EXPECT_EQ(readFile(folder / "old.out"), "KEEP THIS");
        std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_all);
    }
    // The printer without a spooler on the PATH.
    Ran printer = run(floodrunProgram, {"deck.dat", "old.out", "LPT1"});
    if (printer.status == 2 && contains(printer.error, "no print spooler")) {
        EXPECT_EQ(printer.error, "floodrun: cannot open 'LPT1': no print spooler on this system\n");
        EXPECT_EQ(readFile(folder / "old.out"), "KEEP THIS");
    }
}

// A failure that ends the run while the print file cannot be written either: both lines are shown.
TEST_F(OnTheDisk, AFailureDoesNotHideAWriteFailureOfThePrintFile) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    std::string nulCode = BODY1;
    nulCode[0] = '\0';
    nulCode[1] = '\0';
    write("deck.dat", lines({JOB, TITLE, nulCode, ENDATA, ENDJOB}));
    Ran f = run(floodrunProgram, {"--notes-read", "deck.dat", "/dev/full", "NUL"});
    EXPECT_EQ(f.status, 2);
    EXPECT_EQ(f.error,
              "floodrun: deck.dat: record 3, columns 1-2: unreadable number '\\x00\\x00'\n"
              "floodrun: cannot write to '/dev/full' (the disk may be full or the device not ready)\n");
}

// Standard input at its end at the first question, as when the program is started with nothing to read.
TEST_F(OnTheDisk, NothingOnStandardInputIsOneLine) {
    Ran f = run(floodrunProgram, {});
    EXPECT_EQ(f.status, 2);
    expectOneClearLine(f.error, "floodrun");
    EXPECT_TRUE(contains(f.error, "DO YOU WANT AN INPUT LIST WITH THE OUTPUT?")) << f.error;
    Ran d = run(deckcheckProgram, {});
    EXPECT_EQ(d.status, 2);
    expectOneClearLine(d.error, "deckcheck");
    EXPECT_TRUE(contains(d.error, "ENTER INPUT DRIVE ID and FILE NAME")) << d.error;
}

// A deck of a million records is read in one pass, in time linear in its length: a small job, a job
// whose table runs on for half a million body records, and half a million records between jobs,
// printed to the null device. A loop that does not end at the end of the deck, or reads the deck again
// for each record, would not finish within the test's time.
TEST_F(OnTheDisk, AMillionRecords) {
    constexpr int RECORDS = 1000000;
    constexpr int BODY_RECORDS = 500000;
    {
        std::ofstream deck(folder / "big.dat", std::ios::binary);
        const std::string head = SMALL_JOB + lines({JOB, TITLE, XSECTN});
        deck << head;
        const std::string body = BODY1 + "\n";
        for (int i = 0; i < BODY_RECORDS; ++i) deck << body;
        deck << ENDTBL << "\n";
        const std::string between = deckLine({{13, "NOT A JOB RECORD"}}) + "\n";
        for (int i = count(head, "\n") + BODY_RECORDS + 1; i < RECORDS; ++i) deck << between;
    }
    auto started = std::chrono::steady_clock::now();
    Ran f = run(floodrunProgram, {"--notes-read", "big.dat", "NUL", "NUL"});
    EXPECT_EQ(f.status, 1) << f.error;  // the long table cancels its job, and standard error says so
    EXPECT_EQ(f.error,
              "floodrun: big.dat: job 2 cancelled at record 15: ERROR -- FOLLOWING RECORD HAS A DISCHG OR "
              "END AREA VALUE LESS THAN OR = 0.0. CALLING EXIT.\n");
    Ran d = run(deckcheckProgram, {"big.dat", "NUL"});
    EXPECT_EQ(d.status, 1) << d.error;
    EXPECT_EQ(d.error, "");
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    RecordProperty("seconds", std::to_string(seconds));
    // Both runs take a few seconds, under the sanitizers too; reading the deck again per record would
    // take hours. The bound only tells the two apart, it measures nothing.
    EXPECT_LT(seconds, 120.0);
}

}  // namespace
