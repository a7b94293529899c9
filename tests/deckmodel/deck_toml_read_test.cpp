// The TOML form against the cards: every deck of the tree, and decks of unusual bytes, give the same
// bytes back through TOML (and the same TOML back through cards); a TOML deck written by hand gives
// the cards its fields say; a TOML text that is not a deck is refused at its line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "deckmodel/deck_toml.h"
#include "tests/support/deck_text.h"

namespace {

namespace fs = std::filesystem;

// Every deck of the tree: the test decks, the examples, the fuzz seeds and reproducers.
std::vector<fs::path> treeDecks() {
    // The four folders are looked up from the parent of TESTS_DIR. A trailing slash in that macro
    // would make parent_path() give the tests folder itself, and the paths below would not
    // resolve.
    const fs::path root = fs::path(TESTS_DIR).parent_path();
    std::vector<fs::path> decks;
    // A folder that does not exist makes the iterator throw, so a renamed one fails the test
    // instead of quietly dropping its decks. The extension is compared with its case, and the
    // order of the files does not matter because each deck is checked by itself.
    for (const char* folder : {"tests/decks", "examples", "fuzz/corpus", "fuzz/reproducers"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && entry.path().extension() == ".dat") decks.push_back(entry.path());
    return decks;
}

// ASSERT_EQ and FAIL return from this helper only, so a deck that fails is reported under `what`
// and the caller's loop goes on to the next one.
void expectRoundTrip(const std::string& cards, const std::string& what) {
    const deckmodel::Deck deck = deckmodel::Deck::fromCards(cards);
    // Checked before any TOML is made: if the model already lost a byte here, a later mismatch
    // would wrongly point to the TOML conversion.
    ASSERT_EQ(deck.cards(), cards) << what << ": the model does not write back its cards";
    const std::string toml = deckmodel::toToml(deck, "deck.dat");
    // Declared outside the try because the checks after it need the deck; they are reached only
    // when fromToml did not throw, since FAIL returns.
    deckmodel::Deck back;
    try {
        back = deckmodel::fromToml(toml);
    } catch (const deckmodel::TomlError& e) {
        FAIL() << what << ": line " << e.line() << ": " << e.what() << "\n" << toml;
    }
    EXPECT_EQ(back.cards(), cards) << what << ": cards -> TOML -> cards\n" << toml;
    // The same deck name is passed as in the first conversion, so a difference between the two
    // texts cannot come from the name.
    EXPECT_EQ(deckmodel::toToml(deckmodel::Deck::fromCards(back.cards()), "deck.dat"), toml)
        << what << ": TOML -> cards -> TOML";
}

TEST(DeckToml, EveryDeckOfTheTreeComesBackByteForByte) {
    const std::vector<fs::path> decks = treeDecks();
    // With no decks the loop would pass without checking anything. The 50 is a floor, not the
    // exact count, so decks can be added freely.
    ASSERT_GT(decks.size(), 50u);  // the tree was found
    for (const fs::path& deck : decks) expectRoundTrip(floodrun::harness::readFile(deck), deck.filename().string());
}

TEST(DeckToml, DecksOfUnusualBytesComeBackByteForByte) {
    // The card is 77 bytes long, with UPPER in columns 73 to 77. The fixed-record case therefore
    // pads it with 80 - 77 = 3 blanks and adds a second, blank record of 80 with no line end
    // between them; the Latin-1 case cuts it at 72 to put its own bytes into the last field.
    const std::string runoff = " 6 RUNOFF 1  10       1         2.40         78.        1.601     1     UPPER";
    const struct {
        const char* what;
        std::string cards;
    } cases[] = {
        {"empty", ""},
        {"no line end at the end", "JOB KELPO\nTITLE\n" + runoff},
        {"CR LF, lone CR and LF mixed", "JOB KELPO\r\nTITLE   1 A\r" + runoff + "\n   ENDATA\r\n"},
        {"a byte-order mark", "\xEF\xBB\xBFJOB KELPO\nTITLE\n"},
        {"fixed 80-byte records", std::string(runoff).append(80 - runoff.size(), ' ') + std::string(80, ' ')},
        {"a tab and a Ctrl-Z", " 6 RUNOFF 1\t 10\n\x1A\x1A"},
        {"Latin-1 and NUL bytes", "TITLE   1 \xC9TANG \xFF\x00 NUL\n" + runoff.substr(0, 72) + "\xE9t\xE9\n"},
        {"text beyond column 80", runoff + "     and past column 80\n"},
        {"blank lines and trailing blanks", "\n\n" + runoff + "   \n   \n"},
        {"a comma and an unreadable number",
         " 6 RUNOFF 1  10       1         2.40,78.\n 6 RUNOFF 1  10       1         2.4X\n"},
        {"a table cut by the next record",
         " 2 XSECTN    20                  1.0\n 8              1      806.0  0.0\n 8    ,\n 6 SAVMOV 5  35   4   7\n"},
        {"blank values inside a row", " 4 DIMHYD\n 8                   0.0                     0.31\n 8\n 9 ENDTBL\n"},
        {"quotes and backslashes", "TITLE   1 \"QUOTED\" \\ BACK\\SLASH\n"},
        {"a READHD group",
         " 7 READHD 8     3\n 7 READHD 9      0.0  0.5   1.2  3.0\n 8          10.0  20.0\n 9 ENDTBL\n"},
    };
    for (const auto& c : cases) expectRoundTrip(c.cards, c.what);
}

TEST(DeckToml, ATomlDeckWrittenByHandGivesTheCardsOfItsFields) {
    const std::string toml = R"(
[[record]]
kind = "RUNOFF"
cross_section = 10
output_location = 1
drainage_area = 2.4
curve_number = 78
time_of_concentration = 1.6
peak = 1
record_id = "UPPER"

[[record]]
kind = "XSECTN"
cross_section = 20
drainage_area = 1.0
points = [[806.0, 0.0, 0.0], [807.5, "", 12.25]]

[[record]]
kind = "ENDTBL"
)";
    // Values are laid out by the field's type, not by how the TOML spells them: the whole number
    // 78 comes out as 78.0 ending in column 48. Fields left out stay blank, each row of `points`
    // becomes a card of its own, and ENDTBL is there because the text has a record for it.
    const deckmodel::Deck deck = deckmodel::fromToml(toml);
    // The time of concentration ends in column 60 and the PEAK option stands in column 61 beside it,
    // as the layout puts them.
    EXPECT_EQ(deck.cards(),
              " 6 RUNOFF 1  10       1          2.4        78.0         1.61           UPPER\n"
              " 2 XSECTN    20                  1.0\n"
              " 8                             806.0         0.0         0.0\n"
              " 8                             807.5                   12.25\n"
              " 9 ENDTBL\n");
}

TEST(DeckToml, TextOutsideAsciiInStringsAndCommentsIsLatin1) {
    const std::string toml =
        "# caf\xC3\xA9 \xE2\x86\x92\n[[record]]\nkind = \"TITLE\"\ntitle = \"\xC3\x89TANG \\u00FF\"\n";
    // The title starts in column 11; the five blanks before it are the columns a numbered TITLE
    // card uses for its number.
    EXPECT_EQ(deckmodel::fromToml(toml).cards(), "TITLE     \xC9TANG \xFF\n");
}

// The drainage area shows that the rest of the card is kept: it stays 2.40, where a record written
// by hand with 2.4 gets 2.4.
TEST(DeckToml, AFieldChangedInTheTomlChangesOnlyItsColumnsOfTheCard) {
    const std::string card = " 6 RUNOFF 1  10       1         2.40         78.        1.601     1     UPPER\n";
    std::string toml = deckmodel::toToml(deckmodel::Deck::fromCards(card), "deck.dat");
    // The card spells the value 78. but the TOML writes it as 78.0, so that is the text to look
    // for.
    const size_t at = toml.find("curve_number = 78.0");
    ASSERT_NE(at, std::string::npos) << toml;
    // 19 is the length of the text searched for, so exactly that assignment is replaced and the
    // rest of its line stays.
    toml.replace(at, 19, "curve_number = 80.5");
    EXPECT_EQ(deckmodel::fromToml(toml).cards(),
              " 6 RUNOFF 1  10       1         2.40        80.5        1.601     1     UPPER\n");
}

// Lines count from 1, blank ones included. A bad key or value is reported at its own line, while
// something the record lacks, such as its kind, is reported at the [[record]] line. For a value
// that does not fit, 1.2345679e+14 takes 13 characters and columns 37-48 hold 12.
TEST(DeckToml, ATextThatIsNotADeckIsRefusedAtItsLine) {
    const struct {
        const char* toml;
        int64_t line;
        const char* says;
    } cases[] = {
        {"[[record]]\nkind = \"RUNOFF\"\ncurve_number = \n", 3, ""},
        {"[[record]]\nkind = \"RUNOF\"\n", 2, "no record kind 'RUNOF'"},
        {"[[record]]\nkind = \"RUNOFF\"\ncurv_number = 75.0\n", 3, "(RUNOFF): no field 'curv_number'"},
        {"[[record]]\nkind = \"RUNOFF\"\n\ncurve_number = 123456789012345.0\n", 4,
         "curve_number: 1.2345679e+14 does not fit in columns 37-48"},
        {"[[record]]\nkind = \"RUNOFF\"\ncross_section = 1000\n", 3,
         "cross_section: 1000 does not fit in columns 13-15"},
        {"[[record]]\nkind = \"RUNOFF\"\ncross_section = 10.5\n", 3, "cross_section: a whole number is needed"},
        {"[[record]]\nkind = \"RUNOFF\"\nrecord_id = \"\xE2\x86\x92\"\n", 3, "a character outside Latin-1"},
        {"[[record]]\ncurve_number = 75.0\n", 1, "record 1: no kind"},
        {"[[record]]\nkind = \"TEXT\"\n", 1, "a TEXT record needs its card"},
        {"[[record]]\nkind = \"XSECTN\"\npoints = [[1.0, 2.0, 3.0, 4.0]]\n", 3, "has more than 3 values"},
        {"[[record]]\nkind = \"RUNOFF\"\ncard = \" 6 RUNOFF 1  10       1         2.4X\"\ncurve_number = 75.0\n", 4,
         "its card does not read as RUNOFF (columns 25-36: unreadable number"},
        {"line_ending = \"\\n\"\n", 1, "no deck setting 'line_ending'"},
        {"# caf\xC3\xA9\n\n\xC3\xA9 = 1\n", 3, "a character outside ASCII stands outside a string or a comment"},
        {"line_end = \"\\t\"\n", 1, "line_end:"},
    };
    for (const auto& c : cases) {
        try {
            deckmodel::fromToml(c.toml);
            // Recorded without leaving the loop, so one text wrongly accepted does not hide the
            // cases after it. An exception other than TomlError is not caught here and ends the
            // test.
            ADD_FAILURE() << "accepted:\n" << c.toml;
        } catch (const deckmodel::TomlError& e) {
            EXPECT_EQ(e.line(), c.line) << c.toml << e.what();
            // Only a part of the message is compared, so the words around it may change without
            // touching the table.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
