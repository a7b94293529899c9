// The threads of a batch: decks handed out from the streamed list a few at a time, their reports
// collected in the order of the list, and a deck that runs past the time limit given up so that it
// cannot hold up the others. Memory follows the number of threads, not the number of decks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "batch/deck_list.h"
#include "floodrun/library/api.h"

namespace batch {

// What one deck contributes to the batch: its status and its rows of the two tables, as text.
struct DeckReport {
    int status = 0;
    std::string batchRows;
    std::string peakRows;
    std::string failureLine;             // for the line on standard error; empty for a deck that ran
    floodrun::ReportBatchRow reportRow;  // its row of the batch page (--report)
};

struct PoolWork {
    // Runs one deck, on a worker thread (many at once). Before writing any file of the deck it calls
    // `claim`, and writes nothing when that gives false: the deck was given up meanwhile.
    std::function<DeckReport(const std::string& path, const std::function<bool()>& claim)> run;
    // The report of a deck given up after `seconds`; on the collecting thread.
    std::function<DeckReport(const std::string& path, double seconds)> givenUp;
    // Each report in the order of the list; on the collecting thread (the caller's).
    std::function<void(const DeckReport&)> collect;
    // A few times a second and at the end, with the number of decks collected; on the collecting thread.
    std::function<void(uint64_t done)> tick;
};

struct PoolLimits {
    int threads = 1;
    double timeLimitSeconds = 600.0;
    // The most decks taken from the list ahead of the first one not yet collected; 0: 1024 a thread.
    // The reports of decks that end before an earlier one wait for it (the tables are in list
    // order), so this is what bounds their memory while one deck runs long: the others run on until
    // this many are done after it, and then wait for it (or for its time limit).
    uint64_t decksAhead = 0;
};

// Runs every deck of `list` (opened) and returns the number of decks. A thread whose deck was given up
// is left to finish on its own and a new one takes its place; it writes nothing more.
uint64_t runPool(DeckList& list, const PoolLimits& limits, const PoolWork& work);

}  // namespace batch
