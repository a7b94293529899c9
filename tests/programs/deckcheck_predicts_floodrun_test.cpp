// Damaged decks run through both programs: every deck that floodrun stops (exit 2) or whose job it
// cancels (exit 1) must get an error line from deckcheck (exit 1). Seeded, so every run is the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/run_in_memory.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> splitLines(const std::string& deck) {
    std::vector<std::string> lines;
    std::istringstream in(deck);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string deck;
    for (const std::string& line : lines) deck += line + "\n";
    return deck;
}

// The decks the damage starts from: the examples and the fixture decks of both programs.
std::vector<std::vector<std::string>> baseDecks() {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(EXAMPLES_DIR))
        if (entry.path().extension() == ".dat") paths.push_back(entry.path());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(TESTS_DIR) + "/decks"))
        if (entry.path().extension() == ".dat") paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<std::vector<std::string>> decks;
    for (const auto& path : paths) decks.push_back(splitLines(readFile(path)));
    return decks;
}

// Characters a slip of the hand puts into a card: digits, signs, points, commas, letters (O for zero,
// l for one) and blanks. Tabs and Ctrl-Z are the deck reader's business and are left out.
constexpr std::string_view SLIPS = " 0123456789.-+,OlIASZEDXP/*=";

struct Damage {
    std::string deck;
    std::string what;  // the damage, for the report of a miss
};

// One mistake in one deck: a character changed, a record dropped, doubled or shifted by a column,
// or the deck cut short.
Damage damage(const std::vector<std::string>& base, std::mt19937& random) {
    std::vector<std::string> lines = base;
    if (lines.empty()) return {"", "empty deck"};
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    size_t at = pick(lines.size());
    std::ostringstream what;
    switch (pick(10)) {
        case 0: {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
            what << "record " << at + 1 << " dropped";
            break;
        }
        case 1: {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[at]);
            what << "record " << at + 1 << " doubled";
            break;
        }
        case 2: {
            if (pick(2) == 0) lines[at].insert(0, " ");
            else if (!lines[at].empty()) lines[at].erase(0, 1);
            if (lines[at].size() > 80) lines[at].resize(80);
            what << "record " << at + 1 << " shifted by a column";
            break;
        }
        case 3: {
            lines.resize(at);
            what << "deck cut after record " << at;
            break;
        }
        default: {
            std::string& line = lines[at];
            size_t column = pick(80);
            if (line.size() <= column) line.resize(column + 1, ' ');
            char slip = SLIPS[pick(SLIPS.size())];
            what << "record " << at + 1 << " column " << column + 1 << " '" << line[column] << "' -> '" << slip
                 << "'";
            line[column] = slip;
            break;
        }
    }
    return {joinLines(lines), what.str()};
}

// Cases where floodrun's refusal is being changed to acceptance in floodrun itself (ordinates of a
// READHD table within the punch file's rounding below its baseflow, a DELETE naming a record by its
// identifying columns alone): a deck refused for one of them is not held against deckcheck.
bool refusalBeingWithdrawn(const fuzz::Outcome& floodrun) {
    return floodrun.print.find("HAS VALUE BELOW SPECIFIED BASFLOW") != std::string::npos ||
           floodrun.print.find("ENDATA ENCOUNTERED WHILE SEARCHING STANDARD") != std::string::npos;
}

// The first error line of floodrun's print file, which says why it refused the deck.
std::string reasonIn(const std::string& print) {
    bool listed = print.find("END OF 80-80 LIST") == std::string::npos;
    for (const std::string& line : splitLines(print)) {
        if (!listed) {
            listed = line.find("END OF 80-80 LIST") != std::string::npos;
            continue;
        }
        if (line.find("***") != std::string::npos || line.find("CANCEL") != std::string::npos) return line + "\n";
    }
    return "\n";
}

struct Figures {
    int32_t decks = 0;
    int32_t rejected = 0;     // floodrun exit 1 or 2
    int32_t flagged = 0;      // ... and deckcheck exit 1
    int32_t missed = 0;       // ... and deckcheck exit 0
    int32_t excused = 0;      // missed, but floodrun's refusal is being withdrawn
    int32_t clean = 0;        // floodrun exit 0
    int32_t falseAlarms = 0;  // ... and deckcheck exit 1
};

// How many damaged decks: a few hundred in the suite; DAMAGED_DECKS=n runs n by hand, and
// DAMAGED_DECKS_MISSES=file writes every missed deck there with floodrun's reason.
int32_t deckCount() {
    const char* text = std::getenv("DAMAGED_DECKS");
    if (text == nullptr) return 400;
    return std::max(1, std::atoi(text));
}

TEST(DeckcheckPredictsFloodrun, EveryDamagedDeckFloodrunRefusesGetsAnErrorLine) {
    const std::vector<std::vector<std::string>> bases = baseDecks();
    ASSERT_FALSE(bases.empty());
    std::mt19937 random(18u);
    Figures f;
    std::vector<std::string> misses;
    const char* missesPath = std::getenv("DAMAGED_DECKS_MISSES");
    std::ofstream missesFile;
    if (missesPath != nullptr) missesFile.open(missesPath);
    const int32_t count = deckCount();
    for (int32_t i = 0; i < count; ++i) {
        const std::vector<std::string>& base = bases[static_cast<size_t>(random() % bases.size())];
        const Damage d = damage(base, random);
        const fuzz::Outcome flood = fuzz::runFloodrunOn(d.deck);
        const fuzz::Outcome check = fuzz::runDeckcheckOn(d.deck);
        ASSERT_TRUE(fuzz::documentedStatus(flood.status)) << d.what;
        ASSERT_TRUE(check.status == 0 || check.status == 1) << d.what << "\n" << check.error;
        ++f.decks;
        if (flood.status != 0) {
            ++f.rejected;
            if (check.status == 1) {
                ++f.flagged;
            } else if (refusalBeingWithdrawn(flood)) {
                ++f.excused;
            } else {
                ++f.missed;
                if (missesFile.is_open())
                    missesFile << "=== " << d.what << " | exit " << flood.status << " | " << flood.error
                               << reasonIn(flood.print) << "\n" << d.deck;
                if (misses.size() < 8)
                    misses.push_back("deck " + std::to_string(i) + ": " + d.what + "\nfloodrun exit " +
                                     std::to_string(flood.status) + ": " + flood.error + "\n" + d.deck);
            }
        } else {
            ++f.clean;
            if (check.status == 1) ++f.falseAlarms;
        }
    }
    std::cout << "damaged decks " << f.decks << ": floodrun rejected " << f.rejected << ", flagged "
              << f.flagged << ", missed " << f.missed << ", excused " << f.excused << "; ran cleanly "
              << f.clean << ", false alarms " << f.falseAlarms << "\n";
    for (const std::string& m : misses) ADD_FAILURE() << m;
    EXPECT_EQ(f.missed, 0);
}

}  // namespace
