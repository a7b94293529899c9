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
    bool stopped = false;                // stopped with the batch (SIGINT, SIGTERM): no row, no files
};

struct PoolWork {
    // Runs one deck, on a worker thread (many at once). Before writing any file of the deck it calls
    // `claim`, and writes nothing when that gives false: the deck was given up meanwhile.
    std::function<DeckReport(const std::string& path, const std::function<bool()>& claim)> run;
    // The report of a deck given up after `seconds`; on the collecting thread.
    std::function<DeckReport(const std::string& path, double seconds)> givenUp;
    // Each report in the order of the list; on the collecting thread (the caller's).
    std::function<void(DeckReport&)> collect;
    // A few times a second and at the end, with the number of decks collected; on the collecting thread.
    std::function<void(uint64_t done)> tick;
    // The report of a deck whose run threw (memory ran out on its way to a report); on its thread.
    // Empty: the report is an empty one of status 2.
    std::function<DeckReport(const std::string& path, const std::string& why)> failed;
    // Asked a few times a second: true once the batch is to stop (SIGINT, SIGTERM). Then no further
    // deck is started; the decks in flight are collected as they end, and those still running a
    // second after the stop (or past the time limit) are given up without a report.
    std::function<bool()> stopRequested;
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

struct PoolEnd {
    uint64_t decks = 0;         // the decks taken from the list (and collected, or given up at a stop)
    bool stopped = false;       // stopRequested() said so: the decks after them were not run
    bool threadsLeft = false;   // a thread was left on a deck given up: the process must end at once
    int threadsStarted = 0;     // at the start: fewer than asked when the system gave no more
    std::string threadFailure;  // why a thread could not be started; empty when every one could
};

// Runs the decks of `list` (opened). A thread whose deck was given up is left to finish on its own
// and a new one takes its place; it writes nothing more. A thread that cannot be started leaves the
// batch to the others; with none at all, nothing runs.
PoolEnd runPool(DeckList& list, const PoolLimits& limits, const PoolWork& work);

}  // namespace batch
