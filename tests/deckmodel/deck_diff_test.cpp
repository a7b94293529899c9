// The differences of two decks in the deck's terms: a changed curve number, an added table point and a
// moved record are those three lines and nothing else; the same deck has none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deckmodel/deck_diff.h"

namespace {

const std::string BASE =
    "JOB KELPO                               PASS=  1\n"
    "TITLE   1 TWO SUBAREAS\n"
    " 2 XSECTN    20                  1.0       812.0\n"
    " 8                             806.0         0.0         0.0\n"
    " 8                             807.0        25.0        12.0\n"
    " 8                             809.0       290.0        72.0\n"
    " 9 ENDTBL\n"
    " 6 RUNOFF 1  10       1         2.40        75.0        1.601     1     UPPER\n"
    " 6 RUNOFF 1  20       2         1.85        74.0        1.30 1           LOCAL 20\n"
    " 6 ADDHYD 4  20   1 2 3                                     1     1     AT 20\n"
    "   ENDATA\n"
    " 7 INCREM 6                     0.25\n"
    " 7 COMPUT 7  10    20            0.0         3.2         1.02 2   1   1 2-YR\n"
    "   ENDJOB 2\n";

// Changes the first occurrence only, so `from` has to be long enough to pick out the right card.
// When it is absent, the failure is recorded and the replace at npos throws std::out_of_range,
// which ends the test.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(DeckDiff, ACurveNumberATablePointAndAMovedRecordAreExactlyThreeLines) {
    std::string changed = replaced(BASE, "        75.0        1.601", "        80.0        1.601");
    changed =
        replaced(changed, " 8                             809.0",
                 " 8                             808.0       110.0        36.0\n 8                             809.0");
    // The two RUNOFF records change places.
    const std::string upper = " 6 RUNOFF 1  10       1         2.40        80.0        1.601     1     UPPER\n";
    // `upper` already holds 80.0 because the curve number was changed first; with 75.0 the card
    // would not be found.
    changed = replaced(changed, upper, "");
    changed = replaced(changed, " 6 ADDHYD", upper + " 6 ADDHYD");
    const std::vector<std::string> lines =
        deckmodel::diffDecks(deckmodel::Deck::fromCards(BASE), deckmodel::Deck::fromCards(changed));
    const std::vector<std::string> expected{
        "job 1, XSECTN 20: point 3 added (808.0, 110.0, 36.0)",
        "job 1, RUNOFF at XSECTION 10: moved from line 8 to line 10",
        "job 1, RUNOFF at XSECTION 10: curve_number 75.0 → 80.0",
    };
    EXPECT_EQ(lines, expected);
}

TEST(DeckDiff, RecordsAddedRemovedAndRespeltAreNamed) {
    const struct {
        std::string from, to;
        std::vector<std::string> lines;
    } cases[] = {
        {BASE, BASE, {}},
        {BASE,
         replaced(BASE, "   ENDATA\n", " 6 SAVMOV 5  20   3   4\n   ENDATA\n"),
         {"job 1, SAVMOV at XSECTION 20: added (line 11)"}},
        {BASE, replaced(BASE, " 7 INCREM 6                     0.25\n", ""), {"job 1, INCREM: removed (line 12)"}},
        {BASE,
         replaced(BASE, "0.25", ".250"),
         {"job 1, INCREM: the same values written otherwise: ' 7 INCREM 6                     0.25' → ' 7 INCREM 6                     .250'"}},
        {BASE, replaced(BASE, "290.0", "300.0"), {"job 1, XSECTN 20, point 3: discharge 290.0 → 300.0"}},
        {BASE,
         replaced(BASE, "   ENDJOB 2\n", "   ENDJOB 2\r\n"),
         {"the decks differ in their line ends or byte-order mark only"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(deckmodel::diffDecks(deckmodel::Deck::fromCards(c.from), deckmodel::Deck::fromCards(c.to)), c.lines);
}

}  // namespace
