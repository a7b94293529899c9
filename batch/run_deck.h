// One deck of a batch: read from its file, run through the library in this thread, and its print,
// punch and export files written under the output folder, with its rows of the two tables.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "batch/batch_tables.h"
#include "batch/worker_pool.h"

namespace batch {

// What the library gives back for one deck, as the batch keeps it.
struct DeckResult {
    int status = DECK_NORMAL;
    int32_t jobs = 0;
    int32_t cancelledJobs = 0;
    std::string failureLine;  // naming the deck, as the line on standard error shows it
    std::string printText;
    std::string punchText;
    std::vector<PeakRow> peaks;
    std::string reportPage;  // with DeckSettings::report
    floodrun::ReportBatchRow reportRow;
};

struct DeckSettings {
    std::string outFolder = ".";
    bool csv = false;
    bool plots = false;
    bool report = false;  // the deck's own page DIR/<deck name>.html and its row of DIR/report.html
    bool reportListing = false;
    // For the run of one deck: the folder its exports go to (DIR/<deck name> unless the caller stages
    // them elsewhere first).
    std::string exportFolder;
};

// Runs the text of one deck, named `deckPath` in its failure line (thread-safe). Its exports (--csv,
// --plots) are written by the run into settings.exportFolder; nothing else is written.
using DeckRunner =
    std::function<DeckResult(const std::string& deckText, const std::string& deckPath, const DeckSettings& settings)>;

// The deck run once through the floodrun library: no 80-80 listing, no user notes, the machine's
// clock, and the exports written from the run's results as they are reported.
DeckResult runThroughLibrary(const std::string& deckText, const std::string& deckPath, const DeckSettings& settings);

// Writes `text` to `path` under a temporary name and renames it when whole, so that no half-written
// file is left and none of an earlier batch stays under its name; false with the line why.
bool writeRenamed(const std::filesystem::path& path, const std::string& text, std::string& why);

// Reads the deck at `path`, runs it by `runner` and, once `claim` allows it, writes its files.
// A deck that cannot be read, or whose files cannot be written, is a failed deck with the line why.
DeckReport runDeckFile(const std::string& path, const DeckSettings& settings, const DeckRunner& runner,
                       const std::function<bool()>& claim);

// The report of a deck given up after `seconds`.
DeckReport givenUpDeck(const std::string& path, double seconds);

}  // namespace batch
