// Runs floodrun wholly in memory for the tests: a console on strings, the fixed clock 12-23-26
// 10:30:00 and a memory file system; and builds card images column by column.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "floodrun/frontend/command_line.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/host.h"
#include "tests/support/floodrun_harness.h"

namespace frame_test {

// The date and time of every run here.
inline platform::Stamp runStamp() { return platform::Stamp{"12-23-26", "10:30:00"}; }

struct Outcome {
    int status = -1;
    std::string console;  // standard output
    std::string error;    // standard error
};

class Machine {
public:
    platform::MemoryFileSystem files;

    Outcome run(const std::vector<std::string>& args, const std::string& answers = "") {
        std::istringstream in(answers);
        std::ostringstream out;
        std::ostringstream err;
        Outcome o;
        {
            platform::Console console(in, out);
            platform::FixedClock clock(runStamp());
            platform::Host host{console, err, clock, files};
            o.status = floodrun::runFloodrun(args, host);
            console.finish();
        }
        o.console = out.str();
        o.error = err.str();
        return o;
    }

    // Batch run of `deck` with the print file "out" and the punch file "pun".
    Outcome batch(const std::string& deck, std::vector<std::string> options = {"--notes-read", "--no-list"}) {
        files.add("deck", deck);
        options.push_back("deck");
        options.push_back("out");
        options.push_back("pun");
        return run(options);
    }
    std::string print() const { return files.contents("out"); }
    std::string punch() const { return files.contents("pun"); }
};

// A card image (or, with width 132, a print line): each pair puts its text at its 1-based column;
// trailing blanks are dropped.
inline std::string card(std::initializer_list<std::pair<int, std::string_view>> fields, size_t width = 80) {
    std::string s(width, ' ');
    for (const auto& [column, text] : fields)
        for (size_t i = 0; i < text.size() && column - 1 + i < s.size(); ++i) s[column - 1 + i] = text[i];
    size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// A print line: text at printed columns (column 1 is the first character after the carriage control).
inline std::string printLine(std::initializer_list<std::pair<int, std::string_view>> fields) {
    return card(fields, 132);
}

// A field whose text ends at column `last` (a number right-justified in its field).
inline std::pair<int, std::string_view> right(int last, std::string_view text) {
    return {last - static_cast<int>(text.size()) + 1, text};
}

// The records joined into a deck, each ended by a line end.
inline std::string deck(std::initializer_list<std::string> records) { return floodrun::harness::deckOf(records); }

// A fixture deck of tests/decks/frame.
inline std::string fixture(const std::string& name) { return floodrun::harness::fixtureDeck("frame", name); }

// The lines of a print file (a form feed stays at the start of the line it precedes).
inline std::vector<std::string> lines(const std::string& text) { return floodrun::harness::splitLines(text); }

// How often `what` stands in `text`.
inline int count(const std::string& text, std::string_view what) {
    return static_cast<int>(floodrun::harness::occurrences(text, what));
}

// Common records.
inline std::string jobCard() { return card({{1, "JOB KELPO"}}); }
inline std::string titleCard(std::string_view text) { return card({{1, "TITLE"}, {11, text}}); }
inline std::string endataCard() { return card({{4, "ENDATA"}}); }
inline std::string endcmpCard() { return card({{4, "ENDCMP"}, {11, "1"}}); }
inline std::string endjobCard() { return card({{4, "ENDJOB"}, {11, "2"}}); }

}  // namespace frame_test
