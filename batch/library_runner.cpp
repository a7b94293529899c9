// A deck's text run through the floodrun library in the calling thread (no 80-80 listing, no user
// notes, the machine's clock), its exports written by the run itself, and its results kept as the
// batch needs them: the summary rows of table 1, no hydrographs.
#include <string_view>

#include "batch/output_names.h"
#include "batch/run_deck.h"
#include "floodrun/library/api.h"

namespace batch {

DeckResult runThroughLibrary(const std::string& deckText, const std::string& deckPath, const DeckSettings& settings) {
    floodrun::api::RunOptions options;
    options.listInput = false;
    options.notesRead = true;
    options.deckName = deckPath;
    options.keepHydrographs = false;
    // The exports are written as the run reports its results, into the deck's export folder: one run
    // of each deck, with or without them.
    if (settings.csv) options.csvFolder = settings.exportFolder;
    if (settings.plots) options.plotFolder = settings.exportFolder;
    options.cancel = settings.cancel;
    options.printSink = settings.printSink;
    options.punchSink = settings.punchSink;
    options.report = settings.report;
    options.reportListing = settings.reportListing;
    floodrun::api::RunResult run = floodrun::api::run(deckText, options);
    DeckResult result;
    if (settings.report) {
        result.reportPage = floodrun::api::reportPage(run);
        result.reportRow = floodrun::api::reportBatchRow(run, deckPath, batch::deckName(deckPath) + ".html");
    }
    result.status = run.status;
    result.jobs = int32_t(run.jobs.size());
    const floodrun::api::DeckOutcome outcome = floodrun::api::deckOutcome(run, deckPath);
    result.cancelledJobs = outcome.cancelledJobs;
    result.failureLine = outcome.failure;
    result.printText = std::move(run.printText);
    result.punchText = std::move(run.punchText);
    result.peaks.reserve(run.summary.table1.size());
    for (const floodrun::api::OperationSummary& row : run.summary.table1) {
        PeakRow peak;
        peak.job = row.job;
        peak.alternate = row.alternate;
        peak.storm = row.storm;
        peak.identifier = row.structure != 0 ? -row.structure : row.crossSection;
        peak.drainageArea = row.drainageArea;
        peak.peakRate = row.peakRate;
        peak.peakTime = row.peakTime;
        peak.peakElevation = row.peakElevation;
        peak.runoff = row.runoffVolume;
        result.peaks.push_back(peak);
    }
    return result;
}

}  // namespace batch
