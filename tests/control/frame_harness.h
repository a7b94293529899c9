// The names the job driver, printer and start-up tests use for the shared helpers of tests/support:
// the floodrun machine in memory, card images and print lines built column by column, fixture decks.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/columns.h"
#include "tests/support/floodrun_harness.h"
#include "tests/support/floodrun_machine.h"
#include "tests/support/program_run.h"

namespace frame_test {

using Machine = floodrun::harness::FloodrunMachine;
using floodrun::harness::right;

// The date and time of every run here, the clock of the program machine.
inline platform::Stamp runStamp() { return program_run::runStamp(); }

// A card image as a line of a deck: each pair puts its text at its 1-based column; trailing blanks
// are dropped.
inline std::string card(std::initializer_list<floodrun::harness::Field> fields) {
    return floodrun::harness::deckLine(fields);
}

// A print line: text at printed columns (column 1 is the first character after the carriage control),
// trailing blanks dropped.
inline std::string printLine(std::initializer_list<floodrun::harness::Field> fields) {
    std::string line = floodrun::harness::textAtColumns(fields);
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// The records joined into a deck, each ended by a line end.
inline std::string deck(std::initializer_list<std::string> records) { return floodrun::harness::deckOf(records); }

// A fixture deck of tests/decks/frame.
inline std::string fixture(const std::string& name) { return floodrun::harness::fixtureDeck("frame", name); }

// The lines of a print file (a form feed stays at the start of the line it precedes).
inline std::vector<std::string> lines(const std::string& text) { return floodrun::harness::splitLines(text); }

// How often `what` stands in `text`.
inline int32_t count(const std::string& text, std::string_view what) {
    return static_cast<int32_t>(floodrun::harness::occurrences(text, what));
}

// Common records.
inline std::string jobCard() { return card({{1, "JOB KELPO"}}); }
inline std::string titleCard(std::string_view text) { return card({{1, "TITLE"}, {11, text}}); }
inline std::string endataCard() { return card({{4, "ENDATA"}}); }
inline std::string endcmpCard() { return card({{4, "ENDCMP"}, {11, "1"}}); }
inline std::string endjobCard() { return card({{4, "ENDJOB"}, {11, "2"}}); }

}  // namespace frame_test
