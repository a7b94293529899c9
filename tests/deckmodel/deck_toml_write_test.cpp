// The deck reference's records in both forms (docs/deck-reference.md, "Each record in both forms")
// against the program: the cards shown, read as one deck, give the TOML shown, record by record, and
// every record kind of the model is shown.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "deckmodel/deck_toml.h"
#include "tests/support/deck_text.h"

namespace {

std::string unescaped(std::string text) {
    for (const auto& [from, to] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&amp;", "&"}})
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, std::string(from).size(), to);
    return text;
}

// The TOML of a deck without what it says beside the records: the header comments, the deck's line
// end, the job comments and the line numbers of the [[record]] lines.
std::vector<std::string> recordBlocks(const std::string& toml) {
    std::vector<std::string> blocks;
    std::stringstream in(toml);
    std::string line, block;
    bool inRecord = false;
    while (std::getline(in, line)) {
        if (line.rfind("[[record]]", 0) == 0) {
            if (inRecord) blocks.push_back(block);
            block = "[[record]]";
            inRecord = true;
        } else if (inRecord && !line.empty() && line.rfind("# job ", 0) != 0) {
            block += "\n" + line;
        }
    }
    if (inRecord) blocks.push_back(block);
    return blocks;
}

TEST(DeckReferenceToml, TheCardsShownGiveTheTomlShownForEveryKind) {
    const std::string reference = floodrun::harness::readFile(std::string(TESTS_DIR) + "/../docs/deck-reference.md");
    const size_t section = reference.find("\n## Each record in both forms\n");
    ASSERT_NE(section, std::string::npos);
    const std::string both = reference.substr(section);
    const std::regex pair(R"(<td><pre>\n([^<]*)</pre></td><td><pre>\n([^<]*)</pre></td>)");
    std::string cards;
    std::vector<std::string> shown;
    for (std::sregex_iterator m(both.begin(), both.end(), pair), end; m != end; ++m) {
        cards += unescaped((*m)[1].str()) + "\n";
        for (const std::string& block : recordBlocks(unescaped((*m)[2].str()))) shown.push_back(block);
    }
    const std::vector<std::string> written =
        recordBlocks(deckmodel::toToml(deckmodel::Deck::fromCards(cards), "deck.dat"));
    EXPECT_EQ(written, shown);
    std::set<std::string> kinds;
    for (const deckmodel::Record& r : deckmodel::Deck::fromCards(cards).records) kinds.insert(std::string(r.kind()));
    for (const deckmodel::KindDef* kind : deckmodel::allKinds())
        EXPECT_TRUE(kinds.count(std::string(kind->kind))) << kind->kind << " is not shown in both forms";
}

}  // namespace
