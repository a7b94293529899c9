// A job at its end for the summary tests: Run and Job in memory, print and punch files on strings,
// summary records written straight to the scratch files and the summary lists filled as outp does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "floodrun/base/summary_records.h"
#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "floodrun/summary/inde.h"
#include "platform/deck_reader.h"
#include "tests/support/columns.h"
#include "tests/support/floodrun_harness.h"

namespace summary_test {

// A print line as rendered: `parts` are (printed column, text); column 1 follows the carriage control.
inline constexpr auto line = &floodrun::harness::textAtColumns;

// A card image: `parts` are (column, text); it ends with its last text.
inline constexpr auto card = &floodrun::harness::textAtColumns;

using floodrun::harness::right;

// A fixture deck of tests/decks/summary.
inline std::string fixture(const std::string& name) { return floodrun::harness::fixtureDeck("summary", name); }

class SummaryTest : public floodrun::harness::RunTest {
protected:
    SummaryTest() {
        printToString();
        punchToString();
        run.runDate.assign("12-23-26");
        run.runTime.assign("05:00:00");
        run.jobNumber = 3;
        job->status.titleLine1.assign("WATERSHED TEST");
        job->status.titleLine2.assign("SECOND TITLE");
        job->status.summaryPhase = 1;
    }

    // A summary entry as outp writes it: the record on TEMP4 and the values in the summary lists.
    floodrun::OperationSummaryRecord& entry(int32_t alternate, int32_t storm, int32_t identifier, float area,
                                            float peak, int32_t operation = 1) {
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
    void add(int32_t alternate, int32_t storm, int32_t identifier, float area, float peak, int32_t operation = 1) {
        entry(alternate, storm, identifier, area, peak, operation);
        write();
    }

    std::vector<std::string> printed() { return printedLines(); }
    std::vector<std::string> punched() { return punchedLines(); }
    std::string printText() { return printedText(); }
    void deck(const std::string& text) { run.deck = platform::DeckReader::fromText(text, "deck"); }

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
    for (const auto& l : lines) n += static_cast<int>(floodrun::harness::occurrences(l, what));
    return n;
}

// The index of the first line holding `what` at or after `from`, or -1.
inline int find(const std::vector<std::string>& lines, const std::string& what, int from = 0) {
    for (int k = from; k < static_cast<int>(lines.size()); ++k)
        if (lines[static_cast<size_t>(k)].find(what) != std::string::npos) return k;
    return -1;
}

}  // namespace summary_test
