// One deck of a batch from its file to its outputs: its output names checked, the results of an
// earlier run removed, the deck read whole (a deck is small; the list of decks is what is streamed),
// run with its print streamed to a temporary file, and its files renamed into place when whole.
#include "batch/run_deck.h"

#include <chrono>
#include <exception>
#include <new>

#include "batch/deck_outputs.h"
#include "batch/output_names.h"
#include "platform/printable.h"

namespace batch {

namespace {

DeckRow rowOf(const std::string& path, const DeckResult& result) {
    DeckRow row;
    row.deck = path;
    row.status = result.status;
    row.jobs = result.jobs;
    row.cancelledJobs = result.cancelledJobs;
    row.failureLine = result.failureLine;
    return row;
}

DeckReport reportOf(const std::string& path, const DeckResult& result) {
    DeckReport report;
    report.status = result.status;
    if (result.status == DECK_FAILED) report.failureLine = result.failureLine;
    batchCsvRow(rowOf(path, result), report.batchRows);
    for (const PeakRow& peak : result.peaks) peaksCsvRow(path, peak, report.peakRows);
    report.reportRow = result.reportRow;
    report.reportRow.deck = path;
    report.reportRow.status = result.status;
    report.reportRow.jobs = result.jobs;
    report.reportRow.cancelled = result.cancelledJobs;
    report.reportRow.failure = result.failureLine;
    return report;
}

DeckResult failedDeck(std::string line) {
    DeckResult result;
    result.status = DECK_FAILED;
    result.failureLine = std::move(line);
    return result;
}

// The deck's row once its files could not be put in place: failed, without its peaks (the deck has
// no output to show them).
void failAtCommit(DeckReport& report, const std::string& path, DeckResult counts, const std::string& why) {
    counts.status = DECK_FAILED;
    counts.failureLine = platform::printable(path) + ": " + why;
    counts.peaks.clear();
    report = reportOf(path, counts);
}

}  // namespace

DeckReport runDeckFile(const std::string& path, const DeckSettings& settings, const DeckRunner& runner,
                       const std::function<bool()>& claim) {
    static const DeckIdentities noDecks;
    const DeckIdentities& decks = settings.decks ? *settings.decks : noDecks;
    const std::string shown = platform::printable(path);
    const DeckOutputs outputs = outputsOf(path, settings.outFolder, settings.csv || settings.plots, settings.report);
    // A link, a FIFO, a device or a deck where an output goes: nothing of the deck is touched.
    std::string why = outputsRefusal(outputs, decks);
    if (why.empty()) why = removeEarlierOutputs(outputs, decks);
    if (!why.empty()) return claim() ? reportOf(path, failedDeck(shown + ": " + why)) : DeckReport{};

    std::string text;
    if (!platform::readWholeFile(path, text, why)) {
        return claim() ? reportOf(path, failedDeck(shown + ": cannot be read: " + why)) : DeckReport{};
    }
    // The print and punch text go to their temporary files as the run prints them: a thread holds a
    // block of each, not the whole print.
    auto staged = std::make_shared<StagedOutputs>();
    platform::PendingFile* print = staged->open(outputs.print, why);
    platform::PendingFile* punch = print != nullptr ? staged->open(outputs.punch, why) : nullptr;
    if (punch == nullptr) return claim() ? reportOf(path, failedDeck(shown + ": " + why)) : DeckReport{};

    // The run stops at its next check once the time limit has passed or the batch is stopped.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(settings.timeLimitSeconds));
    const std::shared_ptr<const std::atomic<int>> stopSignal = settings.stopSignal;
    floodrun::CancelToken cancel(
        [deadline, stopSignal]() {
            return (stopSignal && stopSignal->load(std::memory_order_relaxed) != 0) ||
                   std::chrono::steady_clock::now() >= deadline;
        },
        "after " + settings.timeLimitText + " seconds");
    DeckSettings run = settings;
    run.cancel = &cancel;
    run.printSink = &print->stream();
    run.punchSink = &punch->stream();
    if (!outputs.exportFolder.empty()) {
        // The run writes the exports into a folder beside the final one; they are moved at the commit.
        std::string stagedFolder;
        if (!staged->stageExportFolder(outputs.exportFolder, stagedFolder, why))
            return claim() ? reportOf(path, failedDeck(shown + ": " + why)) : DeckReport{};
        run.exportFolder = stagedFolder + "/" + deckName(path);
    }

    DeckResult result;
    try {
        result = runner(text, path, run);
    } catch (const std::bad_alloc&) {
        result = failedDeck(shown + ": could not be run: out of memory");
    } catch (const std::exception& e) {
        result = failedDeck(shown + ": could not be run: " + e.what());
    }
    std::string().swap(text);
    if (result.status == DECK_FAILED && cancel.stopRequested()) {
        // Stopped: with the batch, the deck has no row; at its time limit, a failed row (the line
        // says where it stopped and the limit). Its files are dropped either way.
        if (stopSignal && stopSignal->load() != 0) {
            DeckReport stopped;
            stopped.stopped = true;
            return stopped;
        }
        result.peaks.clear();
        return claim() ? reportOf(path, result) : DeckReport{};
    }
    if (!claim()) return {};

    // A deck that failed keeps its files all the same (its print file says where it stopped), as the
    // floodrun program does; a file that could not be written whole fails the deck with its own line.
    // A runner that gives the text back, rather than streaming it, has it written here.
    print->stream().write(result.printText.data(), std::streamsize(result.printText.size()));
    punch->stream().write(result.punchText.data(), std::streamsize(result.punchText.size()));
    std::string().swap(result.printText);
    std::string().swap(result.punchText);
    std::string writeFailure;
    if (!outputs.page.empty()) {
        // The deck's page (--report) is made whole by the run; it is written beside the others.
        platform::PendingFile* page = staged->open(outputs.page, writeFailure);
        if (page == nullptr) return reportOf(path, failedDeck(shown + ": " + writeFailure));
        page->stream().write(result.reportPage.data(), std::streamsize(result.reportPage.size()));
        std::string().swap(result.reportPage);
    }
    if (!staged->finish(writeFailure)) {
        // A file not written whole fails the deck with its own line, whatever the run said (a failed
        // write of the sink ends the run too); none of its files are kept.
        return reportOf(path, failedDeck(shown + ": " + writeFailure));
    }
    // Renamed into place here, on the deck's own thread, so that the threads share the work of the
    // file system; the row follows when the deck is collected (at once, or at a stop of the batch).
    std::string failure;
    DeckReport report = reportOf(path, result);
    if (!staged->commit(failure)) failAtCommit(report, path, result, failure);
    return report;
}

DeckReport givenUpDeck(const std::string& path, const std::string& limit) {
    return reportOf(path, failedDeck(platform::printable(path) + ": was given up after " + limit + " seconds"));
}

}  // namespace batch
