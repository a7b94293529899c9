// Whole runs of the example decks compared with their reviewed results: for each deck of examples/,
// floodrun's print and punch files and deckcheck's listing against tests/golden/<deck>.out/.pun/.chk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "deckcheck/mainck.h"
#include "floodrun/frontend/command_line.h"
#include "platform/host.h"
#include "tests/support/deck_text.h"
#include "tests/support/program_run.h"

namespace {

using floodrun::harness::readFile;

std::string exampleDeck(const std::string& deck) { return readFile(std::string(EXAMPLES_DIR) + "/" + deck + ".dat"); }
std::string goldenPath(const std::string& name) { return std::string(TESTS_DIR) + "/golden/" + name; }

struct Outcome {
    int status = -1;
    std::map<std::string, std::string> files;  // the files the run wrote, by name
    std::string error;                         // standard error
};

// One program run as the README runs it (batch, no options), wholly in memory, with the clock fixed
// so that the page headers are the same on every run.
template <typename Program>
Outcome run(Program program, const std::string& deck, const std::vector<std::string>& args,
            const std::vector<std::string>& outputs) {
    Outcome outcome;
    platform::MemoryFileSystem memory;
    memory.add(args.front(), exampleDeck(deck));
    const program_run::ProgramRun run = program_run::runProgram(program, args, memory);
    outcome.status = run.status;
    for (const std::string& name : outputs) outcome.files[name] = memory.contents(name);
    outcome.error = run.error;
    return outcome;
}

Outcome runFloodrun(const std::string& deck) {
    return run(floodrun::runFloodrun, deck, {deck + ".dat", deck + ".out", deck + ".pun"},
               {deck + ".out", deck + ".pun"});
}

Outcome runDeckcheck(const std::string& deck) {
    return run(deckcheck::runDeckcheck, deck, {deck + ".dat", deck + ".chk"}, {deck + ".chk"});
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Shows a line with its form feed and trailing blanks visible.
std::string shown(const std::string& line) {
    std::string text;
    for (char c : line) text += c == '\f' ? std::string("<FF>") : std::string(1, c);
    return "[" + text + "]";
}

// Compares a written file with its reviewed copy and names the first line where they part. With
// UPDATE_GOLDEN set in the environment the reviewed copy is rewritten instead (read it before you
// commit it).
void expectGolden(const std::string& name, const std::string& actual) {
    const std::string path = goldenPath(name);
    if (std::getenv("UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << actual;
        std::cout << "rewrote " << path << "\n";
        return;
    }
    std::ifstream probe(path);
    ASSERT_TRUE(probe.good()) << "no reviewed copy " << path << " (UPDATE_GOLDEN=1 writes one)";
    const std::string expected = readFile(path);
    if (expected == actual) return;
    const auto want = splitLines(expected);
    const auto got = splitLines(actual);
    for (size_t i = 0; i < want.size() || i < got.size(); ++i) {
        const std::string w = i < want.size() ? shown(want[i]) : "(end of file)";
        const std::string g = i < got.size() ? shown(got[i]) : "(end of file)";
        if (w != g) {
            ADD_FAILURE() << name << " differs from " << path << " first at line " << i + 1 << ":\n  reviewed: " << w
                          << "\n  now:      " << g;
            return;
        }
    }
    ADD_FAILURE() << name << " differs from " << path << " only in its line ends";
}

struct Example {
    const char* deck;
    int floodrunStatus;
    const char* floodrunError;  // the line on standard error, empty for none
    int deckcheckStatus;
};

// watershed: every operation and table kind, clean for deckcheck. edits: the list edited between two
// passes over a punched hydrograph (deckcheck cannot know that READHD fills the location the first
// REACH reads). mistakes: typical slips; floodrun cancels the first job (and says so on standard
// error) and stops at the second, whose missing TITLE record puts a table header where the file
// number is read.
const Example EXAMPLES[] = {
    {"watershed", 0, "", 0},
    {"edits", 0, "", 1},
    {"mistakes", 2,
     "floodrun: mistakes.dat: job 1: option words of the JOB record not known, their options left off: 'FULP' in "
     "columns 31-34 (not FULLPRINT)\n"
     "floodrun: mistakes.dat: job 1: a real field without a decimal point read with implied decimals (at record 7, "
     "columns 37-48: '420' read as 4.2); write the decimal point\n"
     "floodrun: mistakes.dat: job 1 cancelled at record 10: XSECTION 10 RATING INFORMATION NOT ALL INCREASING\n"
     "floodrun: mistakes.dat: record 33, columns 7-9: unreadable number 'CTN'\n",
     1},
};

// A failing case is named by its deck.
void PrintTo(const Example& e, std::ostream* os) { *os << e.deck; }

class GoldenRun : public ::testing::TestWithParam<Example> {};

TEST_P(GoldenRun, FloodrunPrintAndPunchFilesAreTheReviewedOnes) {
    const Example& e = GetParam();
    const Outcome o = runFloodrun(e.deck);
    EXPECT_EQ(o.status, e.floodrunStatus);
    EXPECT_EQ(o.error, e.floodrunError);
    expectGolden(std::string(e.deck) + ".out", o.files.at(std::string(e.deck) + ".out"));
    expectGolden(std::string(e.deck) + ".pun", o.files.at(std::string(e.deck) + ".pun"));
}

TEST_P(GoldenRun, DeckcheckListingIsTheReviewedOne) {
    const Example& e = GetParam();
    const Outcome o = runDeckcheck(e.deck);
    EXPECT_EQ(o.status, e.deckcheckStatus);
    // Standard error holds the one line of counts only.
    EXPECT_EQ(o.error.rfind("deckcheck: ", 0), 0u) << o.error;
    EXPECT_EQ(std::count(o.error.begin(), o.error.end(), '\n'), 1) << o.error;
    expectGolden(std::string(e.deck) + ".chk", o.files.at(std::string(e.deck) + ".chk"));
}

INSTANTIATE_TEST_SUITE_P(Examples, GoldenRun, ::testing::ValuesIn(EXAMPLES),
                         [](const ::testing::TestParamInfo<Example>& testCase) {
                             return std::string(testCase.param.deck);
                         });

// The watershed deck is the one the README promises deckcheck passes: no error line at all.
TEST(GoldenExamples, WatershedHasNoErrorLineInItsCheckListing) {
    const Outcome o = runDeckcheck("watershed");
    for (const std::string& line : splitLines(o.files.at("watershed.chk")))
        EXPECT_EQ(line.find("***"), std::string::npos) << line;
}

// The READHD groups of the edits deck are the first hydrograph that the watershed run punches, as
// it stands: the second deck reads what the first one wrote.
TEST(GoldenExamples, EditsReadsTheHydrographThatWatershedPunches) {
    const auto punched = splitLines(runFloodrun("watershed").files.at("watershed.pun"));
    size_t first = 0;
    while (first < punched.size() && punched[first].rfind(" 7 READHD 8", 0) != 0) ++first;
    size_t last = first;
    while (last < punched.size() && punched[last].rfind(" 9 ENDTBL", 0) != 0) ++last;
    ASSERT_LT(last, punched.size());
    std::vector<std::string> group;
    for (size_t i = first; i <= last; ++i) {
        std::string record = punched[i];
        while (!record.empty() && record.back() == ' ') record.pop_back();
        group.push_back(record);
    }
    const auto deck = splitLines(exampleDeck("edits"));
    int found = 0;
    for (size_t i = 0; i + group.size() <= deck.size(); ++i)
        if (std::equal(group.begin(), group.end(), deck.begin() + static_cast<long>(i))) ++found;
    EXPECT_EQ(found, 2) << "the edits deck reads the punched group once in each of its two passes";
}

}  // namespace
