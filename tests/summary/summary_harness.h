// A job at its end for the summary tests: Run and Job in memory, print and punch files on strings,
// summary records written straight to the scratch files and the summary lists filled as outp does.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "floodrun/deck/summary_records.h"
#include "floodrun/output/inde.h"
#include "platform/deck_reader.h"
#include "platform/host.h"
#include "platform/output_file.h"

namespace summary_test {

// A print line as rendered: `parts` are (printed column, text); column 1 follows the carriage control.
inline std::string line(std::initializer_list<std::pair<int, std::string>> parts) {
    std::string s;
    for (const auto& [column, text] : parts) {
        const size_t at = static_cast<size_t>(column - 1);
        if (s.size() < at + text.size()) s.resize(at + text.size(), ' ');
        s.replace(at, text.size(), text);
    }
    return s;
}

// A card image: `parts` are (column, text), trailing blanks dropped.
inline std::string card(std::initializer_list<std::pair<int, std::string>> parts) { return line(parts); }

// A field whose text ends at column `last`.
inline std::pair<int, std::string> right(int last, const std::string& text) {
    return {last - static_cast<int>(text.size()) + 1, text};
}

inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// A fixture deck of tests/decks/summary.
inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(TESTS_DIR) + "/decks/summary/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SummaryTest : public ::testing::Test {
protected:
    SummaryTest() {
        run.print = platform::makeStreamOutput(std::make_unique<std::ostream>(&printBuffer), "PRINT",
                                               platform::Rendering::CarriageControl);
        run.punch = platform::makeStreamOutput(std::make_unique<std::ostream>(&punchBuffer), "PUNCH",
                                               platform::Rendering::Plain);
        run.runDate.assign("12-23-26");
        run.runTime.assign("05:00:00");
        run.jobNumber = 3;
        job->status.titleLine1.assign("WATERSHED TEST");
        job->status.titleLine2.assign("SECOND TITLE");
        job->status.summaryPhase = 1;
    }

    // A summary entry as outp writes it: the record on TEMP4 and the values in the summary lists.
    floodrun::OperationSummaryRecord& entry(int32_t alternate, int32_t storm, int32_t identifier,
                                            float area, float peak, int32_t operation = 1) {
        floodrun::SummaryArea& s = job->summary;
        s.summaryWritten = 1;
        floodrun::inde(s.alternateCount, alternate, alternate, s.alternates, s.alternates);
        floodrun::inde(s.stormCount, storm, storm, s.storms, s.storms);
        floodrun::inde(s.identifierCount, identifier, identifier, s.identifiers, s.identifiers);
        pending = floodrun::OperationSummaryRecord{};
        pending.alternate = alternate;
        pending.storm = storm;
        pending.identifier = identifier;
        pending.drainageArea = area;
        pending.rainTable = 2;
        pending.antecedentMoisture = 2;
        pending.mainTimeIncrement = 0.1f;
        pending.startTime = 0.0f;
        pending.totalRainfall = 5.0f;
        pending.stormDuration = 24.0f;
        pending.mainPeakRate = peak;
        pending.mainPeakTime = 12.5f;
        pending.runoffVolume = 2.5f;
        pending.operation = operation;
        pending.operationAgain = operation;
        return pending;
    }
    // Writes the entry built by entry() (after the test has changed what it needs).
    void write() { run.temp4.write(pending); }
    void add(int32_t alternate, int32_t storm, int32_t identifier, float area, float peak,
             int32_t operation = 1) {
        entry(alternate, storm, identifier, area, peak, operation);
        write();
    }

    std::vector<std::string> printed() {
        run.print->close();
        return splitLines(printBuffer.str());
    }
    std::vector<std::string> punched() {
        run.punch->close();
        return splitLines(punchBuffer.str());
    }
    std::string printText() {
        run.print->close();
        return printBuffer.str();
    }
    void deck(const std::string& text) { run.deck = platform::DeckReader::fromText(text, "deck"); }

    std::stringbuf printBuffer;
    std::stringbuf punchBuffer;
    std::istringstream input;
    std::ostringstream consoleText, errorText;
    platform::Console console{input, consoleText};
    platform::FixedClock clock{platform::Stamp{"12-23-26", "05:00:00"}};
    platform::MemoryFileSystem files;
    platform::Host host{console, errorText, clock, files};
    floodrun::Run run{host};
    std::unique_ptr<floodrun::Job> job = std::make_unique<floodrun::Job>();
    floodrun::OperationSummaryRecord pending;
};

// A line with an underline printed over columns first..last, as the print file renders it: the
// underscores take the blank columns and leave the others as they are.
inline std::string underlined(std::string text, size_t first, size_t last) {
    if (text.size() < last) text.resize(last, ' ');
    for (size_t c = first; c <= last; ++c)
        if (text[c - 1] == ' ') text[c - 1] = '_';
    return text;
}

// Occurrences of `what` in the lines.
inline int count(const std::vector<std::string>& lines, const std::string& what) {
    int n = 0;
    for (const auto& l : lines)
        for (size_t at = l.find(what); at != std::string::npos; at = l.find(what, at + 1)) ++n;
    return n;
}

// The index of the first line holding `what` at or after `from`, or -1.
inline int find(const std::vector<std::string>& lines, const std::string& what, int from = 0) {
    for (int k = from; k < static_cast<int>(lines.size()); ++k)
        if (lines[static_cast<size_t>(k)].find(what) != std::string::npos) return k;
    return -1;
}

}  // namespace summary_test
