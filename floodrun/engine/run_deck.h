// The engine's one entry: runs every job of a deck that the caller has opened, with its options,
// observers, export folders and cancel token, and gives back how the run ended as data.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "floodrun/base/cancel_token.h"
#include "floodrun/results/observer.h"
#include "platform/clock.h"
#include "platform/deck_reader.h"
#include "platform/host.h"
#include "platform/output_file.h"

namespace floodrun {

// The print and punch units of a run.
struct RunOutputs {
    std::unique_ptr<platform::OutputFile> print;
    std::unique_ptr<platform::OutputFile> punch;
};

// Opens the print and punch units when the run asks for them: after the export folders are ready, so
// that an export folder that is refused leaves an existing print file as it was. Throws SystemFailure
// for a unit that cannot be opened.
using OpenOutputs = std::function<RunOutputs()>;

// The CSV files and the plots of a run, written from the result records as they are reported into
// the folders named (either empty: not wanted), through `files`; and the HTML report of the run, the
// page written whole into `reportFile` when the run ends, whatever the end (empty: not wanted).
struct ExportFolders {
    std::string csvFolder;
    std::string plotFolder;
    platform::FileSystem* files = nullptr;
    std::string reportFile;
    bool wanted() const { return files != nullptr && (!csvFolder.empty() || !plotFolder.empty()); }
};

struct EngineOptions {
    bool listInput = true;   // the 80-80 listing of the deck before the jobs
    bool notesRead = false;  // false: the user notes are printed at the start of every job
    platform::Stamp stamp;   // the run's date and time in the page headers
    // The lines the run writes on standard error while it runs ("floodrun: deck.dat: job 1: ..."),
    // each whole with its line end; null: not kept.
    std::ostream* errors = nullptr;
    // Told of every result record as it is reported, and of each operation computed (the progress).
    ResultObserver* observer = nullptr;
    CancelToken* cancel = nullptr;  // looked at between the steps of the job driver and the operations
    ExportFolders exports;
};

struct EngineResult {
    int status = 0;            // 0 normal end, 1 fatal data errors or no JOB record, 2 a failure of the system
    bool fatalErrors = false;  // a job was cancelled by fatal data errors (the run end says so)
    int32_t jobs = 0;          // JOB records run
    // Status 2: the line of the failure and, after it, the line of each unit that could not be closed
    // either; status 1 without any job: the line that says no JOB record was found. Each without the
    // program's name, as standard error ends the run with it.
    std::vector<std::string> endLines;
    // The failure (the first end line) of a run with status 2; else empty.
    const std::string& failure() const {
        static const std::string none;
        return status == 2 && !endLines.empty() ? endLines.front() : none;
    }
};

// Runs the jobs of `deck` from its first record to its end. The print and punch units are opened by
// `open`, the exports prepared before them; every unit is closed before it returns, whatever the end:
// what was printed is kept. Data errors are the system's own messages in the print file; a failure of
// the system (an unreadable number, the end of the deck inside a job, a unit that cannot be written, a
// stop asked by the cancel token) ends the run with status 2. Nothing is thrown.
EngineResult runDeck(std::unique_ptr<platform::DeckReader> deck, const OpenOutputs& open, const EngineOptions& options);

}  // namespace floodrun
