// The engine's entry: a run from its opened deck to its closed units. The job driver runs the jobs;
// here the run is set up, its exports prepared, its early ends and failures turned into the result.
#include "floodrun/engine/run_deck.h"

#include <algorithm>
#include <exception>
#include <new>
#include <streambuf>
#include <string>
#include <utility>

#include "floodrun/control/main.h"
#include "floodrun/control/notices.h"
#include "floodrun/deck/new_job.h"
#include "floodrun/deck/run.h"
#include "floodrun/deck/run_ended_early.h"
#include "floodrun/output/export_sink.h"
#include "floodrun/output/report_sink.h"
#include "floodrun/printer/printer.h"
#include "layout/errors.h"
#include "layout/layout.h"
#include "platform/failure.h"
#include "platform/printable.h"

namespace floodrun {

namespace {

constexpr int STATUS_FATAL_ERRORS = 1;
constexpr int STATUS_FAILURE_OF_SYSTEM = 2;

// Standard error of a caller that keeps none of it.
class DiscardingBuffer final : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::string fieldErrorLine(const Run& run, const layout::FieldError& e) {
    std::string deck = run.deck ? platform::printable(run.deck->name()) : std::string("input deck");
    std::string columns = e.firstColumn() == e.lastColumn()
                              ? "column " + std::to_string(e.firstColumn())
                              : "columns " + std::to_string(e.firstColumn()) + "-" + std::to_string(e.lastColumn());
    return deck + ": record " + std::to_string(e.recordNumber()) + ", " + columns + ": unreadable number '" +
           platform::printable(e.text()) + "'";
}

// Closes what the run has open so that everything printed so far is kept, after the line of the
// failure. A unit that cannot be closed either (its device full as well) gets a line of its own after
// it, so that no failure hides another; the same line is not given twice.
void failure(Run& run, const std::string& message, EngineResult& result) {
    result.status = STATUS_FAILURE_OF_SYSTEM;
    result.endLines = {message};
    auto closeQuietly = [&result](auto&& closeUnit) {
        try {
            closeUnit();
        } catch (const platform::SystemFailure& e) {
            if (std::find(result.endLines.begin(), result.endLines.end(), e.what()) == result.endLines.end())
                result.endLines.emplace_back(e.what());
        } catch (const std::exception&) {
            // the failure being reported is the one that counts
        }
    };
    closeQuietly([&] {
        if (run.print) run.print->close();
    });
    closeQuietly([&] {
        if (run.punch) run.punch->close();
    });
    closeQuietly([&] {
        if (run.exports) run.exports->close();
    });
    // The report tells of the failure; a run that failed before its print file was opened (an export
    // folder refused) leaves an existing report as it was, as it leaves the print file.
    run.results.runFailed("floodrun: " + message);
    closeQuietly([&] {
        if (run.report && run.print) run.report->close();
    });
}

// The jobs of the run, from the exports and the units to the closing line of the print file.
void runJobsOf(Run& run, const OpenOutputs& open, const EngineOptions& options, EngineResult& result) {
    if (options.exports.wanted()) {
        auto exports =
            std::make_unique<ExportSink>(*options.exports.files, options.exports.csvFolder, options.exports.plotFolder);
        for (const std::string& notice : exports->prepare()) run.warn(notice);
        run.results.add(exports.get());
        run.exports = std::move(exports);
    }
    RunOutputs outputs = open();
    run.print = std::move(outputs.print);
    run.punch = std::move(outputs.punch);

    JobTables job = newJob();
    DriverState driver;
    Printer printer(run, *job);  // the one printer of the run
    int32_t error = 0;
    try {
        error = runJobs(printer, run, *job, driver);
        // A deck without a JOB record (empty, another kind of file, a deck in lower case) computed
        // nothing: that is not a normal end, though nothing failed.
        if (run.jobNumber == 0) {
            result.endLines = {"no JOB record found in " + platform::printable(run.deck->name()) +
                               "; nothing was computed"};
            result.status = STATUS_FATAL_ERRORS;
        }
    } catch (const RunEndedEarly& early) {
        error = early.error;
        // The job in hand ends with the run: cancelled, by the message that ended the run.
        if (run.jobNumber > 0) {
            const std::string message = cancellingMessage(run.printMemory);
            const int64_t record = run.deck->lastRecord().number;
            run.results.jobEnded(JobOutcome{run.jobNumber, true, record, message, job->status.titleLine1.view(),
                                            job->status.titleLine2.view()});
            // Said on standard error as every cancelled job is, with the end of the run.
            run.warn(cancelledJobLine(run, message) + " (the run ends here: no later job is read)");
        }
    }
    if (error != 0) {
        result.fatalErrors = true;
        result.status = STATUS_FATAL_ERRORS;
    }
    result.jobs = run.jobNumber;

    // The run end: the closing line of the print file, then every unit closed. The line asks page
    // control for nothing: after the last job no page is started for it.
    static constexpr const auto& lastLine = layout::compiled<"(1H )">;
    printer.print(lastLine);
    run.print->close();
    run.deck.reset();
    run.punch->close();
    if (run.exports) run.exports->close();
    if (run.report) run.report->close();
}

}  // namespace

EngineResult runDeck(std::unique_ptr<platform::DeckReader> deck, const OpenOutputs& open,
                     const EngineOptions& options) {
    DiscardingBuffer discarded;
    std::ostream noErrors(&discarded);
    Run run(options.errors != nullptr ? *options.errors : noErrors);
    run.results.add(options.observer);
    // The report keeps the records from the start of the run, and is written whatever its end.
    if (options.exports.files != nullptr && !options.exports.reportFile.empty()) {
        auto report = std::make_unique<ReportSink>(*options.exports.files, options.exports.reportFile);
        run.results.add(report.get());
        run.report = std::move(report);
    }
    run.cancel = options.cancel;
    run.runDate.assign(options.stamp.date);
    run.runTime.assign(options.stamp.time);
    run.listInput = options.listInput ? 1 : 0;
    run.notesRead = options.notesRead ? 1 : 0;
    run.deck = std::move(deck);
    run.results.runStarted(run.deck->name(), run.runDate.view(), run.runTime.view());

    EngineResult result;
    try {
        runJobsOf(run, open, options, result);
    } catch (const layout::FieldError& e) {
        failure(run, fieldErrorLine(run, e), result);
    } catch (const platform::EndOfDeck& e) {
        std::string where = run.jobNumber > 0
                                ? " inside job " + std::to_string(run.jobNumber) + ", before its ENDJOB record"
                                : std::string();
        failure(run, e.what() + where, result);
    } catch (const platform::SystemFailure& e) {
        failure(run, e.what(), result);
    } catch (const std::bad_alloc&) {
        failure(run, "out of memory", result);
    } catch (const std::exception& e) {
        failure(run, std::string("internal error: ") + e.what(), result);
    }
    result.jobs = run.jobNumber;
    return result;
}

}  // namespace floodrun
