// A deck in TOML given to floodrun and deckcheck: run as the cards it converts to, with the print file
// and the listing of the card deck; a TOML file that is not a deck ends the run with one line naming
// the file and the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "deckcheck/mainck.h"
#include "deckmodel/deck_toml.h"
#include "floodrun/frontend/command_line.h"
#include "platform/host.h"
#include "tests/support/deck_text.h"
#include "tests/support/program_run.h"

namespace {

std::string exampleFile(const std::string& name) {
    return floodrun::harness::readFile(std::string(EXAMPLES_DIR) + "/" + name);
}

// The machine with the example deck in both forms, as examples/ holds them.
program_run::Machine machineWithBothForms(program_run::Program program) {
    program_run::Machine machine(program);
    machine.files.add("watershed.dat", exampleFile("watershed.dat"));
    machine.files.add("watershed.toml", exampleFile("watershed.toml"));
    return machine;
}

TEST(TomlDeck, TheExampleInTomlIsTheExampleDeckAsFloodrunDeckWritesIt) {
    EXPECT_EQ(exampleFile("watershed.toml"),
              deckmodel::toToml(deckmodel::Deck::fromCards(exampleFile("watershed.dat")), "watershed.dat"))
        << "examples/watershed.toml is not floodrun-deck toml examples/watershed.dat";
}

TEST(TomlDeck, FloodrunGivesThePrintFileOfTheCardDeck) {
    program_run::Machine m = machineWithBothForms(floodrun::runFloodrun);
    const auto cards = m.run({"--notes-read", "watershed.dat", "cards.out", "cards.pun"});
    const auto toml = m.run({"--notes-read", "watershed.toml", "toml.out", "toml.pun"});
    EXPECT_EQ(toml.status, cards.status);
    EXPECT_EQ(toml.error, cards.error);
    ASSERT_GT(m.files.contents("cards.out").size(), 10000u);
    // The deck's name is not printed: the two print files are the same bytes.
    EXPECT_EQ(m.files.contents("toml.out"), m.files.contents("cards.out"));
    EXPECT_EQ(m.files.contents("toml.pun"), m.files.contents("cards.pun"));
}

TEST(TomlDeck, DeckcheckGivesTheListingOfTheCardDeck) {
    program_run::Machine m = machineWithBothForms(deckcheck::runDeckcheck);
    const auto cards = m.run({"watershed.dat", "cards.lst"});
    const auto toml = m.run({"watershed.toml", "toml.lst"});
    EXPECT_EQ(toml.status, cards.status);
    EXPECT_EQ(toml.error, cards.error);
    EXPECT_NE(m.files.contents("cards.lst").find("???"), std::string::npos);
    EXPECT_EQ(m.files.contents("toml.lst"), m.files.contents("cards.lst"));
}

TEST(TomlDeck, ABadTomlFileIsOneLineNamingTheFileAndTheLine) {
    for (program_run::Program program :
         {program_run::Program(floodrun::runFloodrun), program_run::Program(deckcheck::runDeckcheck)}) {
        program_run::Machine m(program);
        m.files.add("bad.toml", "[[record]]\nkind = \"RUNOFF\"\ncurve_number = 80.0.0\n");
        const auto run = m.run({"bad.toml", "out.txt"});
        EXPECT_EQ(run.status, 2);
        const std::string line = run.error.substr(run.error.find(':') + 2);
        EXPECT_EQ(line.rfind("bad.toml: line 3: ", 0), 0u) << run.error;
        EXPECT_EQ(std::count(run.error.begin(), run.error.end(), '\n'), 1) << run.error;
    }
}

TEST(TomlDeck, AFailureAtACardNamesItsTomlLine) {
    const struct {
        std::string toml;
        const char* line;
    } cases[] = {
        {"[[record]]\nkind = \"JOB\"\n\n[[record]]\nkind = \"TITLE\"\n\n[[record]]\nkind = \"RUNOFF\"\n"
         "card = \" 6 RUNOFF 1  10       1         2.4X\"\n",
         "floodrun: deck.toml: record 3 (TOML line 7), columns 25-36: unreadable number '        2.4X'\n"},
        {"[[record]]\nkind = \"JOB\"\n\n[[record]]\nkind = \"TEXT\"\ncard = \"TITLE\\tA\"\n",
         "floodrun: deck.toml: record 2 (TOML line 4), column 6: a tab character"},
    };
    for (const auto& c : cases) {
        program_run::Machine m(floodrun::runFloodrun);
        m.files.add("deck.toml", c.toml);
        const auto run = m.run({"--notes-read", "deck.toml", "out.txt"});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.error.rfind(c.line, 0), 0u) << run.error;
    }
}

}  // namespace
