// The deckcheck tests' view of a listing: a check run on the machine of tests/support, and the listing
// cut into lines, so that tests can compare it line by line with the lines a deck must give.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/deck_text.h"
#include "tests/support/deckcheck_machine.h"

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
    DeckcheckMachine machine;
    for (const auto& [name, text] : files) machine.files.add(name, text);
    const program_run::ProgramRun ran = machine.run(args, input);
    return Outcome{ran.status, machine.listing(listingName), ran.console, ran.error};
}

// A batch check of a deck given as text, listed on check.lst.
inline Outcome check(const std::string& deck) { return runWith({"deck.dat", "check.lst"}, {{"deck.dat", deck}}); }

using floodrun::harness::splitLines;

// The fixture deck of that name, from tests/decks/deckcheck.
inline std::string fixture(const std::string& name) { return floodrun::harness::fixtureDeck("deckcheck", name); }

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
