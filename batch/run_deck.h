// One deck of a batch: read from its file, run through the library in this thread, and its print,
// punch and export files written under the output folder, with its rows of the two tables.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "batch/batch_tables.h"
#include "batch/worker_pool.h"
#include "floodrun/base/cancel_token.h"
#include "platform/disk_files.h"

namespace batch {

// What the library gives back for one deck, as the batch keeps it.
struct DeckResult {
    int status = DECK_NORMAL;
    int32_t jobs = 0;
    int32_t cancelledJobs = 0;
    std::string failureLine;  // naming the deck, as the line on standard error shows it
    std::string printText;    // empty when the settings gave a sink for it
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
    // Every deck of the batch by identity: no output of any deck may be one of them.
    std::shared_ptr<const std::vector<platform::FileIdentity>> decks;
    // The time limit of a deck, and as typed for its line ("after 0.5 seconds").
    double timeLimitSeconds = 600.0;
    std::string timeLimitText = "600";
    // Set to the signal that stops the batch (SIGINT, SIGTERM): the decks in flight stop at once.
    std::shared_ptr<const std::atomic<int>> stopSignal;
    // For the run of one deck: the folder its exports go to (a temporary folder beside DIR/<deck
    // name>, moved into place once the deck has run), a token that stops it, and the streams its
    // print and punch text go to as they are made.
    std::string exportFolder;
    floodrun::CancelToken* cancel = nullptr;
    std::ostream* printSink = nullptr;
    std::ostream* punchSink = nullptr;
};

// Runs the text of one deck, named `deckPath` in its failure line (thread-safe). Its exports (--csv,
// --plots) are written by the run into settings.exportFolder, its print and punch to the sinks;
// nothing else is written. The cancel token stops it.
using DeckRunner =
    std::function<DeckResult(const std::string& deckText, const std::string& deckPath, const DeckSettings& settings)>;

// The deck run once through the floodrun library: no 80-80 listing, no user notes, the machine's
// clock, and the exports written from the run's results as they are reported.
DeckResult runThroughLibrary(const std::string& deckText, const std::string& deckPath, const DeckSettings& settings);

// Checks the deck's outputs, removes its earlier results, reads the deck at `path`, runs it by
// `runner` (its print and punch streamed to temporary files) and, once `claim` allows it, renames its
// files into place. A deck whose outputs are refused, that cannot be read, or whose files cannot
// be written, is a failed deck with the line why, and leaves no output.
DeckReport runDeckFile(const std::string& path, const DeckSettings& settings, const DeckRunner& runner,
                       const std::function<bool()>& claim);

// The report of a deck given up at the time limit, given as typed ("0.5").
DeckReport givenUpDeck(const std::string& path, const std::string& limit);

}  // namespace batch
