// Damaged decks run through both programs: every deck that floodrun stops (exit 2) or whose job it
// cancels (exit 1) must get an error line from deckcheck (exit 1). Seeded, so every run is the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/run_in_memory.h"
#include "tests/support/columns.h"
#include "tests/support/deck_text.h"

namespace {

using floodrun::harness::readFile;

// Cuts a deck into records without their line ends. A newline at the very end adds no empty
// record, but a blank line within the deck is kept as one: "A\n\nB\n" gives "A", "" and "B".
std::vector<std::string> splitLines(const std::string& deck) {
    std::vector<std::string> lines;
    std::istringstream in(deck);
    for (std::string line; std::getline(in, line);) {
        // getline leaves the carriage return of a CRLF deck on the record. It has to go, or it
        // would count as one more column when damage() shifts or pads the record.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The counterpart of splitLines. Each record gets a plain newline, the last one too, so a deck
// that went through both functions has uniform line ends whatever its file had. An empty vector
// gives an empty deck.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string deck;
    for (const std::string& line : lines) deck += line + "\n";
    return deck;
}

// The decks the damage starts from: the examples and the fixture decks of both programs.
std::vector<std::vector<std::string>> baseDecks() {
    std::vector<std::filesystem::path> paths;
    // The examples are taken from this one directory, while the fixture decks below are searched
    // for in subdirectories as well. The extension must match in case: a name ending in .DAT is
    // passed over.
    for (const auto& entry : std::filesystem::directory_iterator(EXAMPLES_DIR))
        if (entry.path().extension() == ".dat") paths.push_back(entry.path());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(TESTS_DIR) + "/decks"))
        if (entry.path().extension() == ".dat") paths.push_back(entry.path());
    // The order in which a directory is listed is unspecified. The test picks a deck by its index,
    // so without the sort the same seed would damage other decks on another machine. Adding or
    // removing a deck still changes the series.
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

// Numbers far outside what a field is meant to hold, written into a field's columns.
constexpr std::string_view OUT_OF_RANGE[] = {"99999.", "-5.", "0.", "1.E20", "0.00001", "-0.", "250", "1000000."};
// The numeric fields of the general and executive layouts that out-of-range numbers go into.
constexpr int32_t FIELD_ENDS[] = {15, 17, 19, 21, 23, 36, 48, 60, 63, 67, 71};
constexpr int32_t FIELD_WIDTHS[] = {3, 2, 2, 2, 2, 12, 12, 12, 2, 2, 2};

// One mistake in one deck: a character changed, a record dropped, doubled, shifted by a column,
// swapped with the next one, a copy of another record put in, a number out of its range, or the deck
// cut short. `depth` 0 may also make several mistakes at once.
Damage damage(const std::vector<std::string>& base, std::mt19937& random, int32_t depth = 0) {
    std::vector<std::string> lines = base;
    if (lines.empty()) return {"", "empty deck"};
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    size_t at = pick(lines.size());
    std::ostringstream what;
    switch (pick(depth == 0 ? 15 : 14)) {
        case 10: {
            if (at + 1 < lines.size()) std::swap(lines[at], lines[at + 1]);
            what << "records " << at + 1 << " and " << at + 2 << " swapped";
            break;
        }
        case 11: {
            const size_t from = pick(lines.size());
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[from]);
            what << "a copy of record " << from + 1 << " put before record " << at + 1;
            break;
        }
        case 12:
        case 13: {
            std::string& line = lines[at];
            const size_t f = pick(std::size(FIELD_ENDS));
            const std::string_view number = OUT_OF_RANGE[pick(std::size(OUT_OF_RANGE))];
            const auto end = static_cast<size_t>(FIELD_ENDS[f]);
            const auto width = static_cast<size_t>(FIELD_WIDTHS[f]);
            if (number.size() > width) break;
            if (line.size() < end) line.resize(end, ' ');
            line.replace(end - width, width, std::string(width - number.size(), ' ') + std::string(number));
            what << "record " << at + 1 << " columns " << end - width + 1 << "-" << end << " -> '" << number << "'";
            break;
        }
        case 14: {
            // Two or three mistakes at once, each one of the kinds above.
            const size_t count = 2 + pick(2);
            Damage d{joinLines(lines), ""};
            for (size_t k = 0; k < count; ++k) {
                d = damage(splitLines(d.deck), random, 1);
                what << (k > 0 ? "; " : "") << d.what;
            }
            return {d.deck, what.str()};
        }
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
            what << "record " << at + 1 << " column " << column + 1 << " '" << line[column] << "' -> '" << slip << "'";
            line[column] = slip;
            break;
        }
    }
    return {joinLines(lines), what.str()};
}

// Cases where floodrun's refusal is being changed to acceptance in floodrun itself (ordinates of a
// READHD table within the punch file's rounding below its baseflow, a DELETE naming a DIVERT or REACH
// record by its identifying columns alone): a deck refused for one of them is not held against
// deckcheck.
bool refusalBeingWithdrawn(const fuzz::Outcome& floodrun) {
    // The cases are told apart by the text in floodrun's print alone, so both strings have to
    // follow the message letter by letter, the spelling BASFLOW included. Either one is enough.
    return floodrun.print.find("HAS VALUE BELOW SPECIFIED BASFLOW") != std::string::npos ||
           floodrun.print.find("DIVERT CONTROL RECORD MUST HAVE A VALUE") != std::string::npos;
}

// The first error line of floodrun's print file, which says why it refused the deck.
std::string reasonIn(const std::string& print) {
    // If the print has no end-of-list marker, the search starts at its first line. Otherwise
    // everything up to and including the marker line is passed over, so that asterisks or the word
    // CANCEL printed in that part are not taken for the reason.
    bool listed = print.find("END OF 80-80 LIST") == std::string::npos;
    for (const std::string& line : splitLines(print)) {
        if (!listed) {
            listed = line.find("END OF 80-80 LIST") != std::string::npos;
            continue;
        }
        if (line.find("***") != std::string::npos || line.find("CANCEL") != std::string::npos) return line + "\n";
    }
    // With no such line the result is still a newline, so an entry in the misses file keeps its
    // shape.
    return "\n";
}

// The error lines of a check listing (from print position 81), and those of them that say something
// of substance: what changes what floodrun computes. The others are of form alone (a character in a
// column floodrun never reads, a word it reads only four letters of).
std::vector<std::string> listingErrors(const std::string& listing) {
    std::vector<std::string> found;
    for (const std::string& line : splitLines(listing))
        if (line.size() > 83 && line.substr(80, 3) == "***") found.push_back(line.substr(80));
    return found;
}

bool ofFormAlone(const std::string& error) {
    static constexpr std::string_view FORM[] = {
        "***CHECK SPELLING FOR \"KELPO\"",
        "***CHECK SPELLING FOR \"SUMMARY\"",
        "***CHECK SPELLING FOR \"PASS=",
        "***EXTRANEOUS CHARACTER IN COLUMN",
        // In a deck floodrun runs, a character floodrun reads where it reads would have stopped it: the
        // character stands where floodrun does not read, or is a sign it reads as an empty exponent.
        "***ILLEGAL CHARACTER IN FIELD",
    };
    for (const std::string_view f : FORM)
        if (error.starts_with(f)) return true;
    return false;
}

// floodrun's outcome without the 80-80 listing of the deck, whose echo of the records would tell
// two decks apart that compute the same.
fuzz::Outcome runWithoutList(const std::string& deck) {
    return fuzz::runInMemory(floodrun::runFloodrun, {"--no-list", "deck.dat", "out.txt", "pun.txt"}, "out.txt",
                             "pun.txt", deck);
}

std::string trimmedRight(std::string_view text) {
    const size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The deck written as the check asks at one of its error lines, and the text of the field before and
// after (for a field whose own echo is in the print); empty when the error is not one mended here.
struct Mended {
    std::string deck;
    std::string before;
    std::string after;
};

// A real without its point gets its point after its last digit. A record that no stretch of a COMPUT
// runs, which reads an empty location in the order of the list, is taken out.
Mended mendedAt(std::vector<std::string> lines, size_t record, const std::string& error) {
    int first = 0;
    int last = 0;
    if (std::sscanf(error.c_str(), "***DECIMAL MISSING IN FIELD FROM %d - %d", &first, &last) == 2 && first >= 1 &&
        last >= first && last <= 80) {
        std::string& line = lines[record];
        if (line.size() < static_cast<size_t>(last)) line.resize(static_cast<size_t>(last), ' ');
        const auto at = static_cast<size_t>(first - 1);
        const auto width = static_cast<size_t>(last - first + 1);
        const std::string field = line.substr(at, width);
        const size_t start = field.find_first_not_of(' ');
        const size_t digit = field.find_last_of("0123456789");
        if (start == std::string::npos || digit == std::string::npos || field[0] != ' ') return {};
        std::string text = trimmedRight(field.substr(start));
        text.insert(digit - start + 1, ".");
        const std::string written = std::string(width - text.size(), ' ') + text;
        line.replace(at, width, written);
        return {joinLines(lines), field, written};
    }
    if (error.starts_with("***NO INPUT HYD. IN LOC. SPECIFIED.")) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(record));
        return {joinLines(lines), "", ""};
    }
    return {};
}

// An error of the check is of form alone in this deck when the deck written as the check asks gives
// floodrun's print and punch as they were: a point after the digits of a field read without implied
// decimals, a record no COMPUT runs.
bool changesNothing(const std::string& deck, size_t record, const std::string& error) {
    const Mended mended = mendedAt(splitLines(deck), record, error);
    if (mended.deck.empty()) return false;
    const fuzz::Outcome was = runWithoutList(deck);
    fuzz::Outcome now = runWithoutList(mended.deck);
    if (!mended.after.empty()) replaceAll(now.print, mended.after, mended.before);
    return was.status == now.status && was.print == now.print && was.punch == now.punch;
}

bool errorOfSubstance(const std::string& deck, const std::string& listing) {
    // The record each error line stands under: the listing echoes the records in their order.
    const std::vector<std::string> lines = splitLines(deck);
    size_t next = 0;
    size_t record = 0;
    for (const std::string& line : splitLines(listing)) {
        if (line.size() > 83 && line.substr(80, 3) == "***") {
            const std::string e = line.substr(80);
            if (!ofFormAlone(e) && !changesNothing(deck, record, e)) return true;
            continue;
        }
        const std::string echo = trimmedRight(std::string_view(line).substr(0, std::min<size_t>(line.size(), 80)));
        if (echo.empty()) continue;
        for (size_t k = next; k < lines.size(); ++k)
            if (trimmedRight(lines[k]) == echo) {
                record = k;
                next = k + 1;
                break;
            }
    }
    return false;
}

struct Figures {
    int32_t decks = 0;
    int32_t rejected = 0;              // floodrun exit 1 or 2
    int32_t flagged = 0;               // ... and deckcheck exit 1
    int32_t missed = 0;                // ... and deckcheck exit 0
    int32_t excused = 0;               // missed, but floodrun's refusal is being withdrawn
    int32_t clean = 0;                 // floodrun exit 0
    int32_t falseAlarms = 0;           // ... and deckcheck exit 1
    int32_t cleanFromClean = 0;        // floodrun exit 0 on a deck damaged from one both programs pass
    int32_t falseAlarmsFromClean = 0;  // ... and deckcheck exit 1
    int32_t substance = 0;             // of them, deckcheck found an error of substance
    int32_t silent = 0;                // ... and nothing on floodrun's standard error
};

// How many damaged decks: a few hundred in the suite; DAMAGED_DECKS=n runs n by hand, and
// DAMAGED_DECKS_MISSES=file writes every missed deck there with floodrun's reason,
// DAMAGED_DECKS_ALARMS=file every false alarm with the check's error lines, and
// DAMAGED_DECKS_SILENT=file every deck floodrun ran cleanly and silently while the check found an
// error of substance.
int32_t deckCount() {
    const char* text = std::getenv("DAMAGED_DECKS");
    // Unset means the size used in the suite.
    if (text == nullptr) return 400;
    // atoi gives 0 for text that is no number, and the lower bound turns that, 0 and negative
    // numbers into one deck. The loop thus runs at least once.
    return std::max(1, std::atoi(text));
}

TEST(DeckcheckPredictsFloodrun, EveryDamagedDeckFloodrunRefusesGetsAnErrorLine) {
    const std::vector<std::vector<std::string>> bases = baseDecks();
    ASSERT_FALSE(bases.empty());
    // The decks both programs pass as they stand: a false alarm on one of them damaged is the
    // check's own doing, not a mistake the deck already held.
    std::vector<bool> cleanBase;
    for (const auto& base : bases) {
        const std::string deck = joinLines(base);
        cleanBase.push_back(fuzz::runFloodrunOn(deck).status == 0 && fuzz::runDeckcheckOn(deck).status == 0);
    }
    // DAMAGED_DECKS_SEED=n draws another series by hand.
    const char* seedText = std::getenv("DAMAGED_DECKS_SEED");
    std::mt19937 random(seedText != nullptr ? static_cast<uint32_t>(std::strtoul(seedText, nullptr, 10)) : 18u);
    Figures f;
    std::vector<std::string> misses;
    const char* missesPath = std::getenv("DAMAGED_DECKS_MISSES");
    std::ofstream missesFile;
    if (missesPath != nullptr) missesFile.open(missesPath);
    std::vector<std::string> silences;
    const char* silentPath = std::getenv("DAMAGED_DECKS_SILENT");
    std::ofstream silentFile;
    if (silentPath != nullptr) silentFile.open(silentPath);
    const char* alarmsPath = std::getenv("DAMAGED_DECKS_ALARMS");
    std::ofstream alarmsFile;
    if (alarmsPath != nullptr) alarmsFile.open(alarmsPath);
    const int32_t count = deckCount();
    for (int32_t i = 0; i < count; ++i) {
        const size_t b = static_cast<size_t>(random() % bases.size());
        const std::vector<std::string>& base = bases[b];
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
                               << reasonIn(flood.print) << "\n"
                               << d.deck;
                if (misses.size() < 8)
                    misses.push_back("deck " + std::to_string(i) + ": " + d.what + "\nfloodrun exit " +
                                     std::to_string(flood.status) + ": " + flood.error + "\n" + d.deck);
            }
        } else {
            ++f.clean;
            if (check.status == 1) ++f.falseAlarms;
            // Of decks both programs pass as they stand: the damage made the error.
            if (cleanBase[b] && check.status == 1 && errorOfSubstance(d.deck, check.print)) {
                ++f.substance;
                if (flood.error.empty()) {
                    ++f.silent;
                    if (silentFile.is_open()) {
                        silentFile << "=== " << d.what << "\n";
                        for (const std::string& e : listingErrors(check.print)) silentFile << "  " << e << "\n";
                        silentFile << d.deck;
                    }
                    if (silences.size() < 8)
                        silences.push_back("deck " + std::to_string(i) + ": " + d.what + "\n" + d.deck);
                }
            }
            if (cleanBase[b]) {
                ++f.cleanFromClean;
                if (check.status == 1) {
                    ++f.falseAlarmsFromClean;
                    if (alarmsFile.is_open()) {
                        alarmsFile << "=== " << d.what << "\n";
                        for (const std::string& line : splitLines(check.print))
                            if (line.size() > 83 && line.substr(80, 3) == "***")
                                alarmsFile << "  " << line.substr(80) << "\n";
                        alarmsFile << d.deck;
                    }
                }
            }
        }
    }
    std::cout << "damaged decks " << f.decks << ": floodrun rejected " << f.rejected << ", flagged " << f.flagged
              << ", missed " << f.missed << ", excused " << f.excused << "; ran cleanly " << f.clean
              << ", false alarms " << f.falseAlarms << "; damaged from decks both pass: ran cleanly "
              << f.cleanFromClean << ", false alarms " << f.falseAlarmsFromClean << ", with an error of substance "
              << f.substance << ", of them silent on standard error " << f.silent << "\n";
    for (const std::string& m : misses) ADD_FAILURE() << m;
    EXPECT_EQ(f.missed, 0);
    for (const std::string& s : silences) ADD_FAILURE() << "floodrun said nothing on standard error:\n" << s;
    EXPECT_EQ(f.silent, 0);
}

}  // namespace

namespace {

using floodrun::harness::Card;
using floodrun::harness::right;

// The text of a record includes its newline: records are put together into a deck by adding the
// strings, and column() in refusals() takes the last character off before it changes a card.
std::string rec(std::initializer_list<floodrun::harness::Field> fields) { return Card(fields).text(); }

// The records of a small job that both programs take as it stands: two subareas added at section 2,
// one COMPUT over them.
struct SmallJob {
    // Each member is one record with its newline, and deck() puts them together in a fixed order.
    // A case replaces a member to damage one record, or sets it to "" to leave the record out.
    // Column 4 has to stay blank here: JOB-KELPO is one of the refused decks.
    std::string job = rec({{1, "JOB KELPO"}});
    // The title text starts at column 11 to stay clear of columns 7-9, which are read as a number.
    // In TITLE MILL CREEK those columns hold MIL, which is the first of the refused decks.
    std::string title = rec({{1, "TITLE"}, {11, "SMALL JOB"}});
    std::string runoff1 = runoff("1", "1", "1.0", "70.", "1.0");
    std::string runoff2 = runoff("2", "2", "1.0", "70.", "1.0");
    // Adds hydrographs 1 and 2, the numbers the two RUNOFF records give in column 23, and names
    // the sum 3. A REACH added through `extraList` goes on from there with 3 in column 19 and 4 in
    // column 23.
    std::string addhyd = rec({{2, "6"}, {4, "ADDHYD"}, {11, "4"}, right(15, "2"), {19, "1"}, {21, "2"}, {23, "3"}});
    std::string endata = rec({{4, "ENDATA"}});
    // The cases near a limit count on this increment of 0.5 hours. A baseflow base time of 150.0
    // hours is 300 increments and is refused, while 149.0 is 298 and is accepted. With another
    // increment those numbers would no longer lie on either side of the limit.
    std::string increm = rec({{2, "7"}, {4, "INCREM"}, {11, "6"}, right(36, "0.5")});
    std::string comput = computRecord("1", "2", "24.0", "2");
    std::string endjob = rec({{4, "ENDJOB"}, {11, "2"}});

    // The values are passed as text and not as numbers, so that a case can punch just what it
    // needs: "70." with a bare point, "0." or a blank field. The section goes to column 15; a
    // RUNOFF at a structure has its number in column 17 and is written out in full where it is
    // needed.
    static std::string runoff(const char* section, const char* out, const char* area, const char* curve,
                              const char* time) {
        return rec({{2, "6"},
                    {4, "RUNOFF"},
                    {11, "1"},
                    right(15, section),
                    right(23, out),
                    right(36, area),
                    right(48, curve),
                    right(60, time)});
    }
    // `rain` is the number of the rain table in column 61, and column 63 holds the moisture
    // condition. The old layout among the accepted decks has the same two in columns 64-65 and
    // 68-69. A rain table other than a standard one must be loaded in the same job.
    static std::string computRecord(const char* from, const char* thru, const char* duration, const char* rain) {
        return rec({{2, "7"},
                    {4, "COMPUT"},
                    {11, "7"},
                    right(15, from),
                    right(21, thru),
                    right(36, "0.0"),
                    right(48, "5.0"),
                    right(60, duration),
                    {61, rain},
                    {63, "2"},
                    right(67, "1"),
                    right(71, "1")});
    }
    static std::string incremRecord(const char* increment) {
        return rec({{2, "7"}, {4, "INCREM"}, {11, "6"}, right(36, increment)});
    }
    // A dimensionless hydrograph of 40 points that peaks after 2 intervals: a unit hydrograph far
    // longer, at the same internal increment, than the built-in one (51 points, peak after 10).
    static std::string longDimensionless() {
        std::string table = rec({{2, "4"}, {4, "DIMHYD"}, right(36, "0.02")});
        // Eight records of five values make the 40 points.
        for (int32_t r = 0; r < 8; ++r) {
            Card values({{2, "8"}});
            for (int32_t k = 0; k < 5; ++k) {
                const int32_t point = 5 * r + k + 1;  // 1 to 40
                // In ten-thousandths, to stay with whole numbers: point 1 is 0, point 2 is 5000
                // and point 3 is the peak of 10000. From there each point is 270 lower: point 4 is
                // 9730 and point 40 is 10000 - 270 * 37 = 10, so the last value is still above
                // zero.
                const int32_t value = point == 1 ? 0 : point <= 3 ? 5000 * (point - 1) : 10000 - 270 * (point - 3);
                char text[16];
                // Prints the whole number as a decimal with four places: 10000 becomes 1.0000,
                // 9730 becomes 0.9730 and 10 becomes 0.0010. The zeros that %04d puts in front are
                // needed, or 10 would come out as 0.10.
                std::snprintf(text, sizeof text, "%d.%04d", value / 10000, value % 10000);
                // The five values of a record go to columns 24, 36, 48, 60 and 72.
                values.right(24 + 12 * k, text);
            }
            table += values.text();
        }
        return table + rec({{2, "9"}, {4, "ENDTBL"}});
    }
    // Rain table 7 of five points at `increment` hours.
    static std::string rainTable7(const char* increment) {
        // Five points have four intervals between them, so with an increment of 0.03 the table
        // covers 0.12 hours. The values rise evenly from 0.0 to 1.0.
        return rec({{2, "5"}, {4, "RAINFL"}, {11, "7"}, right(36, increment)}) +
               rec({{2, "8"},
                    right(24, "0.0"),
                    right(36, "0.25"),
                    right(48, "0.5"),
                    right(60, "0.75"),
                    right(72, "1.0")}) +
               rec({{2, "9"}, {4, "ENDTBL"}});
    }
    // The list, the executive records and ENDJOB, with `extraList` after the standard control records
    // and `extraExecutive` after INCREM.
    std::string deck(const std::string& extraList = "", const std::string& extraExecutive = "") const {
        // `extraList` goes in before ENDATA, which ends the standard control list, and
        // `extraExecutive` before COMPUT, so that it takes effect on the computation. A table has
        // to come before the RUNOFF records; cases that need one build the deck from its parts.
        return job + title + runoff1 + runoff2 + addhyd + extraList + endata + increm + extraExecutive + comput +
               endjob;
    }
};

// One deck with a single mistake and what each program must make of it. `line` is compared as a
// whole and not as a beginning, so the blanks within the message count. With a floodrunStatus of 0
// the test does not look at floodrun's status at all, only at the check's.
struct Refusal {
    const char* what;
    std::string deck;
    int floodrunStatus;  // 1 a job cancelled, 2 the run stopped; 0 for either (being changed)
    const char* line;    // the check's error line for it, from print position 81
};

std::vector<Refusal> refusals() {
    SmallJob b;
    // Takes a pointer to a member, so one helper serves for every record of the job. The change is
    // made to a copy, and `b` stays whole for the next case.
    auto with = [&](std::string SmallJob::*record, const std::string& replacement) {
        SmallJob changed = b;
        changed.*record = replacement;
        return changed.deck();
    };
    // Puts `text` at column `c` of a finished record. The newline has to be taken off first, or it
    // would become a character of the card; text() gives the new record its own. With "3" at
    // column 10 of COMPUT, the 7 in column 11 turns into 37, outside the range 0-9.
    auto column = [](std::string record, int c, const char* text) {
        Card card;
        card.at(1, record.substr(0, record.size() - 1));
        card.at(c, text);
        return card.text();
    };
    const std::string readhd8 = rec({{2, "7"}, {4, "READHD"}, {11, "8"}, {17, "4"}});
    // The baseflow is the 2.0 in column 60. The first ordinate of `values` is 1.0 and lies below
    // it, which is why the expected line names columns 13 - 24. The second equals the baseflow and
    // the others are above it.
    const std::string readhd9 = rec(
        {{2, "7"}, {4, "READHD"}, {11, "9"}, right(24, "0.0"), right(36, "0.5"), right(48, "1.0"), right(60, "2.0")});
    const std::string values =
        rec({{2, "8"}, right(24, "1.0"), right(36, "2.0"), right(48, "3.0"), right(60, "4.0"), right(72, "5.0")});
    const std::string endtbl = rec({{2, "9"}, {4, "ENDTBL"}});
    const std::string flat =
        rec({{2, "8"}, right(24, "0.5"), right(36, "0.5"), right(48, "0.5"), right(60, "0.5"), right(72, "0.5")});
    // Two points of a cross section, rising from 100.0 to 101.0. The table needs at least three,
    // so a deck with just these two is refused; the REACH among the accepted decks has a third one
    // at 102.0.
    const std::string point = rec({{2, "8"}, right(36, "100.0"), right(48, "0.0"), right(60, "0.0")});
    const std::string point2 = rec({{2, "8"}, right(36, "101.0"), right(48, "10.0"), right(60, "5.0")});
    const std::string cnZero = SmallJob::runoff("1", "1", "1.0", "0.", "1.0");
    // A job whose mistake is a curve number of zero, added after another job. Its error line shows
    // that the check went on to the second job, since the job before it has no such mistake.
    SmallJob second = b;
    second.runoff1 = cnZero;
    // RUNOFF and COMPUT must change together: the first RUNOFF now stands at structure 5 and no
    // longer at section 1, so the COMPUT has to start from structure 5 too, or its FROM would not
    // be found in the list. The time of concentration of 60.0 is well past the limit, which lies
    // between 44.62 and 44.63 for this job.
    SmallJob structureFirst = b;
    structureFirst.runoff1 = rec({{2, "6"},
                                  {4, "RUNOFF"},
                                  {11, "1"},
                                  right(17, "5"),
                                  right(23, "1"),
                                  right(36, "1.0"),
                                  right(48, "70."),
                                  right(60, "60.0")});
    structureFirst.comput = rec({{2, "7"},
                                 {4, "COMPUT"},
                                 {11, "7"},
                                 right(17, "5"),
                                 right(21, "2"),
                                 right(36, "0.0"),
                                 right(48, "5.0"),
                                 right(60, "24.0"),
                                 {61, "2"},
                                 {63, "2"},
                                 right(67, "1"),
                                 right(71, "1")});
    // Cases with a table cut JOB and TITLE off the front of a deck with substr and put the table
    // between them and the rest, so those two records must be the same in both parts. Several
    // cases have a partner in acceptances() just inside the limit: 44.63 and 44.62, or 2.63257 and
    // 2.63258. The time 3.51008 is refused with the ALTER and accepted without it. If one number
    // moves, look at its partner.
    return {
        // Fields the computation program reads as numbers and cannot read.
        {"letters in the file number of the TITLE record", with(&SmallJob::title, rec({{1, "TITLE MILL CREEK"}})), 2,
         "***KELPO CANNOT READ NUMBER IN COLS  7 -  9"},
        {"letter O for zero in an option column", with(&SmallJob::runoff1, column(b.runoff1, 61, "O")), 2,
         "***KELPO CANNOT READ NUMBER IN COLS 61 - 61"},
        {"a letter in column 19 of RUNOFF", with(&SmallJob::runoff1, column(b.runoff1, 19, "X")), 2,
         "***KELPO CANNOT READ NUMBER IN COLS 18 - 19"},
        {"a letter in column 61 of INCREM", with(&SmallJob::increm, column(b.increm, 61, "X")), 2,
         "***KELPO CANNOT READ NUMBER IN COLS 61 - 61"},
        {"a letter in column 10 of INCREM", with(&SmallJob::increm, column(b.increm, 10, "X")), 2,
         "***KELPO CANNOT READ NUMBER IN COLS 10 - 11"},
        {"a letter in column 64 of COMPUT", with(&SmallJob::comput, column(b.comput, 64, "X")), 2,
         "***KELPO CANNOT READ NUMBER IN COLS 64 - 65"},
        {"text in columns 13-71 of LIST", b.deck("", rec({{2, "7"}, {4, "LIST"}, {13, "ALL RECORDS"}})), 2,
         "***KELPO CANNOT READ NUMBER IN COLS 13 - 15"},
        {"a pass number without the PASS word", with(&SmallJob::job, rec({{1, "JOB KELPO"}, {46, "X"}})), 2,
         "***KELPO CANNOT READ NUMBER IN COLS 46 - 48"},
        // The deck ends inside a job.
        {"no ENDJOB", with(&SmallJob::endjob, ""), 2, "***DECK ENDS INSIDE JOB OF RECORD      1 - NO ENDJOB"},
        // Jobs after a repeated ENDJOB are checked.
        {"a job after a repeated ENDJOB", b.deck() + b.endjob + second.deck(), 1,
         "***RUNOFF DATA FIELD 2 IS ZERO, BLANK OR NEGATIVE"},
        // A JOB record the computation program does not take as one (it runs nothing of it).
        {"a JOB record with column 4 not blank", with(&SmallJob::job, rec({{1, "JOB-KELPO"}})), 0,
         "***COLUMN 4 OF JOB RECORD MUST BE BLANK"},
        // Records and values that cancel the job.
        {"ENDATA misspelled", with(&SmallJob::endata, rec({{4, "ENDATX"}})), 1,
         "***ENDATA MUST BE IN COLUMNS 4-9 TO END THE LIST"},
        {"a blank record in the standard control list", b.deck("\n"), 1,
         "***ENDATA MUST BE IN COLUMNS 4-9 TO END THE LIST"},
        {"rain table 8 not loaded", with(&SmallJob::comput, SmallJob::computRecord("1", "2", "24.0", "8")), 1,
         "***RAIN TABLE 8 MUST BE LOADED IN THE JOB"},
        {"curve number above 100", with(&SmallJob::runoff1, SmallJob::runoff("1", "1", "1.0", "101.", "1.0")), 1,
         "***RUNOFF CURVE NUMBER GT. 100"},
        {"blank curve number", with(&SmallJob::runoff1, SmallJob::runoff("1", "1", "1.0", "", "1.0")), 1,
         "***RUNOFF DATA FIELD 2 IS ZERO, BLANK OR NEGATIVE"},
        {"time of concentration zero", with(&SmallJob::runoff1, SmallJob::runoff("1", "1", "1.0", "70.", "0.0")), 1,
         "***RUNOFF DATA FIELD 3 IS ZERO, BLANK OR NEGATIVE"},
        {"REACH with X and M both negative",
         b.deck(rec({{2, "6"},
                     {4, "REACH"},
                     {11, "3"},
                     right(15, "3"),
                     {19, "3"},
                     {23, "4"},
                     right(36, "1000."),
                     right(48, "-1.0"),
                     right(60, "-1.5")})),
         1, "***RATING COEFFICIENTS MUST BE USED IN PAIRS"},
        {"a standard control record among the executive records", b.deck("", b.runoff1), 1,
         "***STANDARD CONTROL HERE NEEDS INSERT,ALTER,DELETE"},
        {"rain duration zero", with(&SmallJob::comput, SmallJob::computRecord("1", "2", "0.0", "2")), 1,
         "***RAINFALL DURATION IS ZERO"},
        {"a baseflow base time past the 300 ordinates of a location",
         b.deck("", rec({{2, "7"}, {4, "BASFLO"}, {11, "5"}, right(36, "0.5"), right(48, "10.0"), right(60, "150.0")})),
         1, "***BASEFLO BASE TIME PASSES 300 MAIN TIME INCREMENTS"},
        {"COMPUT FROM after THRU", with(&SmallJob::comput, SmallJob::computRecord("2", "1", "24.0", "2")), 1,
         "***THRU NOT IN LIST AFTER FROM"},
        {"a second COMPUT of the pass starting before the last one ended", b.deck("", b.comput), 1,
         "***FROM NOT IN LIST AFTER LAST COMPUT OF THE PASS"},
        {"ALTER naming a record not in the list",
         b.deck("", rec({{2, "7"}, {4, "ALTER"}, {11, "3"}}) + SmallJob::runoff("9", "1", "1.0", "70.", "1.0")), 1,
         "***NOT FOUND FURTHER ON IN STANDARD CONTROL LIST"},
        {"INSERT after the last record of the list",
         b.deck("", rec({{2, "7"}, {4, "INSERT"}, {11, "2"}, right(15, "2")}) +
                        SmallJob::runoff("9", "4", "1.0", "70.", "1.0")),
         1, "***NOT FOUND FURTHER ON IN STANDARD CONTROL LIST"},
        {"a DIMHYD table of equal values",
         b.job + b.title + rec({{2, "4"}, {4, "DIMHYD"}, right(36, "0.02")}) + flat + endtbl +
             b.deck().substr(b.job.size() + b.title.size()),
         1, "***TABLE HAS NO VALUES OR ALL VALUES EQUAL"},
        {"a cross section of two points",
         b.job + b.title + rec({{2, "2"}, {4, "XSECTN"}, right(15, "5"), right(36, "1.0")}) + point + point2 + endtbl +
             b.deck().substr(b.job.size() + b.title.size()),
         1, "***LESS THAN 3 POINTS IN XSECTN TABLE"},
        {"READHD ordinates below its baseflow", b.deck("", readhd8 + readhd9 + values + endtbl), 1,
         "***VALUE BELOW READHD BASEFLOW IN COL 13 - 24"},
        {"a RAINFL number above 9 in columns 10-11",
         b.job + b.title + rec({{2, "5"}, {4, "RAINFL"}, {10, "12"}, right(36, "0.5")}) + values + endtbl +
             b.deck().substr(b.job.size() + b.title.size()),
         1, "***RAINTABLE NO. OUTSIDE RANGE 1-9"},
        {"an ENDCMP before the first COMPUT hiding the missing INCREM",
         with(&SmallJob::increm, rec({{4, "ENDCMP"}, {11, "1"}})), 1,
         "***NO MAIN TIME INCREMENT VALUE BEFORE FIRST COMPUT"},
        {"a job with no standard control list and no ENDATA", b.job + b.title + b.endjob, 1,
         "***ENDATA RECORD MISSING"},
        {"READHD 8 followed at once by ENDJOB: the next job is still checked",
         b.job + b.title + b.runoff1 + b.endata + readhd8 + b.endjob + second.deck(), 1,
         "***RUNOFF DATA FIELD 2 IS ZERO, BLANK OR NEGATIVE"},
        {"an INSERT's records followed at once by ENDJOB",
         b.job + b.title + b.runoff1 + b.runoff2 + b.addhyd + b.endata + b.increm +
             rec({{2, "7"}, {4, "INSERT"}, {11, "2"}, right(15, "1")}) +
             SmallJob::runoff("9", "4", "1.0", "70.", "1.0") + b.endjob,
         1, "***ENDATA MUST BE IN COLUMNS 4-9 TO END THE LIST"},
        {"a letter in column 18 of the executive record after an INSERT's records",
         b.deck("", rec({{2, "7"}, {4, "INSERT"}, {11, "2"}, right(15, "1")}) +
                        SmallJob::runoff("9", "4", "1.0", "70.", "1.0") + rec({{2, "7"}, {4, "LIST"}, {18, "O"}})),
         2, "***KELPO CANNOT READ NUMBER IN COLS 18 - 19"},
        {"a REACH on a rating table after one with coefficients at the same section, no XSECTN table",
         b.deck(rec({{2, "6"},
                     {4, "REACH"},
                     {11, "3"},
                     right(15, "2"),
                     {19, "3"},
                     {23, "4"},
                     right(36, "1000."),
                     right(48, "1.0"),
                     right(60, "1.5")}) +
                rec({{2, "6"}, {4, "REACH"}, {11, "3"}, right(15, "2"), {19, "4"}, {23, "5"}, right(36, "1000.")})),
         1, "***XSECTION   2 NOT PREVIOUSLY LOADED"},
        {"a negative reach length",
         b.deck(rec({{2, "6"},
                     {4, "REACH"},
                     {11, "3"},
                     right(15, "2"),
                     {19, "3"},
                     {23, "4"},
                     right(36, "-1000."),
                     right(48, "1.0"),
                     right(60, "1.5")})),
         1, "***REACH LENGTH NEGATIVE"},
        {"an executive operation number above 9", with(&SmallJob::comput, column(b.comput, 10, "3")), 1,
         "***OPERATION NO. IN COLUMNS 10-11 OUTSIDE RANGE 0-9"},
        // A RUNOFF whose unit hydrograph at the internal time increment, with the internal steps of
        // one main increment, passes the 300 ordinates.
        {"a time of concentration just past the limit of the 300 ordinates",
         with(&SmallJob::runoff1, SmallJob::runoff("1", "1", "1.0", "70.", "44.63")), 1,
         "***RUNOFF AT XSECTION   1: UNIT HYDROGRAPH TOO LONG"},
        {"a RUNOFF at a structure whose unit hydrograph is too long", structureFirst.deck(), 1,
         "***RUNOFF AT STRUCTURE  5: UNIT HYDROGRAPH TOO LONG"},
        {"the job's DIMHYD table makes the unit hydrograph too long",
         b.job + b.title + SmallJob::longDimensionless() +
             with(&SmallJob::runoff1, SmallJob::runoff("1", "1", "1.0", "70.", "20.0"))
                 .substr(b.job.size() + b.title.size()),
         1, "***RUNOFF AT XSECTION   1: UNIT HYDROGRAPH TOO LONG"},
        // Rain table 7 at 0.03 hours and a main increment of 0.1: this time of concentration alone,
        // among its neighbours, rounds to one more step to peak than the unit hydrograph has room for.
        {"a time of concentration refused between two that are not",
         b.job + b.title + SmallJob::rainTable7("0.03") + b.runoff1 +
             SmallJob::runoff("2", "2", "1.0", "70.", "2.63257") + b.addhyd + b.endata + SmallJob::incremRecord("0.1") +
             SmallJob::computRecord("1", "2", "1.0", "7") + b.endjob,
         1, "***RUNOFF AT XSECTION   2: UNIT HYDROGRAPH TOO LONG"},
        // The ALTER has the list rebuilt from the saved list, which holds the time of concentration
        // with four decimals: 3.51008 becomes 3.5101, past the limit.
        {"a time of concentration rounded past the limit by the saved list",
         b.job + b.title + SmallJob::runoff("1", "1", "1.0", "70.", "3.51008") + b.runoff2 + b.addhyd + b.endata +
             SmallJob::incremRecord("0.2") + rec({{2, "7"}, {4, "ALTER"}, {11, "3"}}) +
             SmallJob::runoff("2", "2", "1.0", "75.", "1.0") + SmallJob::computRecord("1", "2", "2.0", "6") + b.endjob,
         1, "***RUNOFF AT XSECTION   1: UNIT HYDROGRAPH TOO LONG"},
    };
}

// The error lines of the check's listing, each from print position 81 on and without the card
// image before it. A line needs at least one character after the asterisks to count. The length
// test also keeps substr from throwing on short lines.
std::vector<std::string> errorLines(const std::string& listing) {
    std::vector<std::string> found;
    for (const std::string& line : splitLines(listing))
        if (line.size() > 83 && line.substr(80, 3) == "***") found.push_back(line.substr(80));
    return found;
}

// The ground the cases below stand on. If the small job were refused as it is, an error in a
// changed copy would say nothing about the change.
TEST(DeckcheckPredictsFloodrun, TheSmallJobRunsCleanlyInBoth) {
    const std::string deck = SmallJob().deck();
    EXPECT_EQ(fuzz::runFloodrunOn(deck).status, 0);
    const fuzz::Outcome check = fuzz::runDeckcheckOn(deck);
    EXPECT_EQ(check.status, 0) << check.print;
}

// Uses EXPECT throughout, so one failing case does not hide those after it, and each message names
// the case.
TEST(DeckcheckPredictsFloodrun, EachMistakeThatFloodrunRefusesHasItsErrorLine) {
    for (const Refusal& r : refusals()) {
        const fuzz::Outcome flood = fuzz::runFloodrunOn(r.deck);
        // Makes sure that the deck is still refused, and in the way stated: otherwise a case could
        // go on demanding an error line for something floodrun has come to accept.
        if (r.floodrunStatus != 0) {
            EXPECT_EQ(flood.status, r.floodrunStatus) << r.what << "\n" << flood.error << r.deck;
        }
        const fuzz::Outcome check = fuzz::runDeckcheckOn(r.deck);
        EXPECT_EQ(check.status, 1) << r.what;
        const std::vector<std::string> lines = errorLines(check.print);
        // The expected line may stand anywhere among the error lines, and other error lines beside
        // it are allowed, since one mistake can lead to more than one message.
        EXPECT_NE(std::find(lines.begin(), lines.end(), r.line), lines.end()) << r.what << "\n" << check.print;
    }
}

}  // namespace

namespace {

// Unlike a Refusal this needs no expected line or status: both programs have to end with 0.
struct Acceptance {
    const char* what;
    std::string deck;
};

// Decks that the computation program runs cleanly, which the check once gave error lines.
std::vector<Acceptance> acceptances() {
    SmallJob b;
    auto with = [&](std::string SmallJob::*record, const std::string& replacement) {
        SmallJob changed = b;
        changed.*record = replacement;
        return changed.deck();
    };
    // A table of 150 values on 30 records. COMPUT still names rain table 2, so the case is about
    // whether the long table is taken, not about a computation with it.
    std::string rain = rec({{2, "5"}, {4, "RAINFL"}, {11, "7"}, right(36, "0.5")});
    for (int r = 0; r < 30; ++r) {
        Card values({{2, "8"}});
        for (int k = 0; k < 5; ++k) {
            char text[16];
            // Rises evenly from 0 to 1: the first value is 0 / 149 = 0.0000, the second 1 / 149 =
            // 0.0067 and the last, with r = 29 and k = 4, 149 / 149 = 1.0000. The divisor is one
            // less than the number of values and has to change with it.
            std::snprintf(text, sizeof text, "%.4f", static_cast<double>(5 * r + k) / 149.0);
            values.right(24 + 12 * k, text);
        }
        rain += values.text();
    }
    rain += rec({{2, "9"}, {4, "ENDTBL"}});
    // Each deck here comes close to a refused one. A REACH with X and M both negative is refused;
    // with M blank it is accepted, but it then needs the XSECTN table of section 3 in the job, and
    // the COMPUT runs through to section 3 to include it. The time of 20.0 is refused only with
    // the long DIMHYD table.
    return {
        {"RUNOFF with a cross section and a structure, COMPUT from the cross section",
         with(&SmallJob::runoff1, rec({{2, "6"},
                                       {4, "RUNOFF"},
                                       {11, "1"},
                                       right(15, "1"),
                                       right(17, "1"),
                                       right(23, "1"),
                                       right(36, "1.0"),
                                       right(48, "70."),
                                       right(60, "1.0")}))},
        {"the old COMPUT layout: rain table in 64-65, moisture condition in 68-69",
         with(&SmallJob::comput, rec({{2, "7"},
                                      {4, "COMPUT"},
                                      {11, "7"},
                                      right(15, "1"),
                                      right(21, "2"),
                                      right(36, "0.0"),
                                      right(48, "5.0"),
                                      right(60, "24.0"),
                                      right(65, "2"),
                                      right(67, "1"),
                                      right(69, "2"),
                                      right(71, "1")}))},
        // Routed on the rating table of its section, as a REACH with X and M blank.
        {"REACH with X = -1 and M blank",
         b.job + b.title + rec({{2, "2"}, {4, "XSECTN"}, right(15, "3"), right(36, "1.0")}) +
             rec({{2, "8"}, right(36, "100.0"), right(48, "0.0"), right(60, "0.0")}) +
             rec({{2, "8"}, right(36, "101.0"), right(48, "50.0"), right(60, "20.0")}) +
             rec({{2, "8"}, right(36, "102.0"), right(48, "200.0"), right(60, "60.0")}) +
             rec({{2, "9"}, {4, "ENDTBL"}}) + b.runoff1 + b.runoff2 + b.addhyd +
             rec({{2, "6"},
                  {4, "REACH"},
                  {11, "3"},
                  right(15, "3"),
                  {19, "3"},
                  {23, "4"},
                  right(36, "1000."),
                  right(48, "-1.0")}) +
             b.endata + b.increm + SmallJob::computRecord("1", "3", "24.0", "2") + b.endjob},
        {"a baseflow base time just inside the 300 ordinates of a location",
         b.deck("",
                rec({{2, "7"}, {4, "BASFLO"}, {11, "5"}, right(36, "0.5"), right(48, "10.0"), right(60, "149.0")}))},
        {"a RAINFL table of 30 records",
         b.job + b.title + rain + b.deck().substr(b.job.size() + b.title.size(), std::string::npos)},
        // The limits of the refusals above, from the inside.
        {"a time of concentration just inside the limit of the 300 ordinates",
         with(&SmallJob::runoff1, SmallJob::runoff("1", "1", "1.0", "70.", "44.62"))},
        {"the built-in dimensionless hydrograph with the time of concentration a DIMHYD table makes too long",
         with(&SmallJob::runoff1, SmallJob::runoff("1", "1", "1.0", "70.", "20.0"))},
        {"a time of concentration next to one refused", b.job + b.title + SmallJob::rainTable7("0.03") + b.runoff1 +
                                                            SmallJob::runoff("2", "2", "1.0", "70.", "2.63258") +
                                                            b.addhyd + b.endata + SmallJob::incremRecord("0.1") +
                                                            SmallJob::computRecord("1", "2", "1.0", "7") + b.endjob},
        {"a time of concentration inside the limit as the deck gives it, no edit",
         b.job + b.title + SmallJob::runoff("1", "1", "1.0", "70.", "3.51008") + b.runoff2 + b.addhyd + b.endata +
             SmallJob::incremRecord("0.2") + SmallJob::computRecord("1", "2", "2.0", "6") + b.endjob},
    };
}

// The other side of the promise: the check must not cry out at decks that floodrun runs to the
// end.
TEST(DeckcheckPredictsFloodrun, DecksFloodrunRunsCleanlyGetNoErrorLine) {
    for (const Acceptance& a : acceptances()) {
        // Run first to show that the deck does belong here. If floodrun came to refuse it, this
        // line would fail and not just the comparison with the check.
        EXPECT_EQ(fuzz::runFloodrunOn(a.deck).status, 0) << a.what << "\n" << a.deck;
        const fuzz::Outcome check = fuzz::runDeckcheckOn(a.deck);
        EXPECT_EQ(check.status, 0) << a.what << "\n" << check.print;
    }
}

}  // namespace
