// Runs the check program wholly in memory (console, clock and files) and cuts its listing into lines,
// so that tests can compare the listing line by line with the lines a deck must give.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "deckcheck/mainck.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/host.h"

namespace deckcheck_test {

struct Outcome {
    int status = -1;
    std::string listing;  // the listing file as written
    std::string console;  // standard output
    std::string error;    // standard error
};

// A run with the given arguments; `files` are put in memory first, `input` is standard input.
inline Outcome runWith(const std::vector<std::string>& args, const std::map<std::string, std::string>& files,
                       const std::string& input = "", const std::string& listingName = "check.lst") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream error;
    Outcome outcome;
    {
        platform::Console console(in, out);
        platform::FixedClock clock({"12-23-26", "05:30:00"});
        platform::MemoryFileSystem memory;
        for (const auto& [name, text] : files) memory.add(name, text);
        platform::Host host{console, error, clock, memory};
        outcome.status = deckcheck::runDeckcheck(args, host);
        outcome.listing = memory.contents(listingName);
    }
    outcome.console = out.str();
    outcome.error = error.str();
    return outcome;
}

// A batch check of a deck given as text, listed on check.lst.
inline Outcome check(const std::string& deck) { return runWith({"deck.dat", "check.lst"}, {{"deck.dat", deck}}); }

inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The fixture deck of that name, from tests/decks/deckcheck.
inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(TESTS_DIR) + "/decks/deckcheck/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing fixture " << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A diagnostic line as the listing shows it: its text at print position 81.
inline std::string D(const std::string& text) { return std::string(80, ' ') + text; }

// An echo line with a line merged over it at print position 81 (the ENDATA total).
inline std::string M(const std::string& echo, const std::string& text) {
    std::string line = echo;
    line.resize(80, ' ');
    return line + text;
}

// The lines of a listing between the page header (five lines and a blank) and the closing ruler
// (a blank line and three ruler lines, then the blank lines of the job-level ruler).
inline std::vector<std::string> body(const std::string& listing) {
    std::vector<std::string> lines = splitLines(listing);
    size_t first = lines.size() >= 6 ? 6 : lines.size();
    size_t last = lines.size();
    while (last > first && lines[last - 1].empty()) --last;  // the ruler's trailing line ends
    last = last >= first + 4 ? last - 4 : first;             // blank line and the three ruler lines
    return std::vector<std::string>(lines.begin() + static_cast<long>(first), lines.begin() + static_cast<long>(last));
}

// The listing body a deck gives when every record is echoed: each record's echo followed by the
// lines noted for it (by 1-based record number). A noted line starting with '+' is merged over the
// echo at position 81 instead; an empty note is an empty line.
inline std::vector<std::string> expectedBody(const std::string& deck,
                                             const std::map<int, std::vector<std::string>>& notes) {
    std::vector<std::string> expected;
    std::vector<std::string> records = splitLines(deck);
    for (size_t i = 0; i < records.size(); ++i) {
        std::string echo = records[i];
        while (!echo.empty() && (echo.back() == ' ' || echo.back() == '\r')) echo.pop_back();
        expected.push_back(echo);
        auto found = notes.find(static_cast<int>(i + 1));
        if (found == notes.end()) continue;
        for (const std::string& note : found->second) {
            if (note.empty()) expected.push_back("");
            else if (note[0] == '+') expected.back() = M(expected.back(), note.substr(1));
            else expected.push_back(D(note));
        }
    }
    return expected;
}

// The first `count` records of a deck (the records after them are never read).
inline std::string firstRecords(const std::string& deck, size_t count) {
    std::vector<std::string> records = splitLines(deck);
    std::string text;
    for (size_t i = 0; i < count && i < records.size(); ++i) text += records[i] + "\n";
    return text;
}

// Every diagnostic line of a listing body (text from position 81, merged lines too), in order.
inline std::vector<std::string> diagnostics(const std::string& listing) {
    std::vector<std::string> found;
    for (const std::string& line : body(listing))
        if (line.size() > 80) found.push_back(line.substr(80));
    return found;
}

}  // namespace deckcheck_test
