// A deck's text run through the floodrun library in the calling thread (no 80-80 listing, no user
// notes, the machine's clock) and its results kept as the batch needs them; and a deck's exports.
#include <sstream>
#include <string_view>

#include "batch/output_names.h"
#include "batch/run_deck.h"
#include "floodrun/api.h"
#include "floodrun/control/main.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/host.h"

namespace batch {

namespace {

// The library's failure line is the one the floodrun program writes; the batch names its own program.
constexpr std::string_view PROGRAM_PREFIX = "floodrun: ";

}  // namespace

DeckResult runThroughLibrary(const std::string& deckText, const std::string& deckName, const DeckSettings& settings) {
    floodrun::api::RunOptions options;
    options.listInput = false;
    options.notesRead = true;
    options.deckName = deckName;
    options.cancel = settings.cancel;
    options.printSink = settings.printSink;
    options.punchSink = settings.punchSink;
    floodrun::api::RunResult run = floodrun::api::run(deckText, options);
    DeckResult result;
    result.status = run.status;
    result.jobs = int32_t(run.jobs.size());
    for (const floodrun::api::JobResult& job : run.jobs) {
        if (job.cancelled) ++result.cancelledJobs;
    }
    result.failureLine = run.failure;
    if (std::string_view(result.failureLine).substr(0, PROGRAM_PREFIX.size()) == PROGRAM_PREFIX) {
        result.failureLine.erase(0, PROGRAM_PREFIX.size());
    }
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

// The library gives the results as data but writes no export files: floodrun's own --csv and --plots
// write them, run again on the deck in this thread, so that they are exactly the program's. Only a
// batch with --csv or --plots pays for the second run.
std::string writeDeckExports(const std::string& path, const DeckSettings& settings) {
    const std::string folder = settings.outFolder + "/" + deckName(path);
    std::vector<std::string> args = {"--no-list", "--notes-read"};
    if (settings.csv) args.insert(args.end(), {"--csv", folder});
    if (settings.plots) args.insert(args.end(), {"--plots", folder});
    args.insert(args.end(), {"--", path, "NUL", "NUL"});
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    int status = 0;
    {
        platform::Console console(in, out);
        platform::SystemClock clock;
        platform::DiskFileSystem files;
        platform::Host host{console, err, clock, files};
        status = floodrun::runFloodrun(args, host);
        console.finish();
    }
    if (status != 2) return {};
    std::string line = err.str();
    while (!line.empty() && line.back() == '\n') line.pop_back();
    const size_t last = line.rfind('\n');
    line = last == std::string::npos ? line : line.substr(last + 1);
    if (std::string_view(line).substr(0, PROGRAM_PREFIX.size()) == PROGRAM_PREFIX) line.erase(0, PROGRAM_PREFIX.size());
    return line;
}

}  // namespace batch
