// floodrun-batch as a whole: nothing runs until the command line is sound, the output folder exists
// and every output name is unique; then the decks run and their rows go to the tables in list order.
#include "batch/run_batch.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "batch/batch_options.h"
#include "batch/batch_tables.h"
#include "batch/deck_list.h"
#include "batch/output_names.h"
#include "batch/progress.h"
#include "batch/run_deck.h"
#include "batch/worker_pool.h"

namespace batch {

namespace {

namespace fs = std::filesystem;

constexpr const char* PROGRAM = "floodrun-batch: ";
constexpr const char* VERSION_LINE = "floodrun-batch 1.0";

// A table of the batch, written as the decks are collected.
struct TableFile {
    fs::path path;
    std::ofstream out;
    bool open(std::string& why) {
        errno = 0;
        out.open(path, std::ios::binary | std::ios::trunc);
        if (!out)
            why = "cannot write " + path.string() + ": " + (errno != 0 ? std::strerror(errno) : "cannot be opened");
        return bool(out);
    }
    bool close(std::string& why) {
        errno = 0;
        out.close();
        if (!out) why = "cannot write " + path.string() + ": " + (errno != 0 ? std::strerror(errno) : "write error");
        return bool(out);
    }
};

BatchEnd refused(std::ostream& err, const std::string& line) {
    err << PROGRAM << line << '\n';
    err.flush();
    return {2, false};
}

}  // namespace

BatchEnd runBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool terminal,
                  const DeckRunner& runner) {
    const BatchOptions options = parseBatchOptions(args);
    if (options.help) {
        for (const std::string& line : batchUsage()) out << line << '\n';
        out.flush();
        return {out ? 0 : 2, false};
    }
    if (options.version) {
        out << VERSION_LINE << '\n';
        out.flush();
        return {out ? 0 : 2, false};
    }
    if (!options.problem.empty()) return refused(err, options.problem + " (try --help)");

    DeckList list = options.listFile.empty() ? DeckList(options.decks) : DeckList(options.listFile);
    std::error_code code;
    fs::create_directories(options.outFolder, code);
    if (code || !fs::is_directory(options.outFolder, code)) {
        return refused(err, "cannot create the folder " + options.outFolder + ": " +
                                (code ? code.message() : std::string("a file of that name is in the way")));
    }
    const NameCheck names = checkOutputNames(list, options.outFolder, options.report);
    if (!names.problems.empty()) {
        for (const std::string& line : names.problems) err << PROGRAM << line << '\n';
        return refused(err, "nothing was run");
    }

    TableFile decksTable{fs::path(options.outFolder) / "batch.csv", {}};
    TableFile peaksTable{fs::path(options.outFolder) / "peaks.csv", {}};
    std::string why;
    if (!decksTable.open(why) || !peaksTable.open(why)) return refused(err, why);
    std::string heading;
    batchCsvHeading(heading);
    decksTable.out << heading;
    heading.clear();
    peaksCsvHeading(heading);
    peaksTable.out << heading;

    // The deck settings are copied into the work: a thread left on a given-up deck may outlive this call.
    DeckSettings settings;
    settings.outFolder = options.outFolder;
    settings.csv = options.csv;
    settings.plots = options.plots;
    settings.report = options.report;
    settings.reportListing = options.reportListing;
    std::vector<floodrun::ReportBatchRow> reportRows;  // in list order: a few numbers a deck
    PoolLimits limits;
    limits.threads = options.threads > 0 ? options.threads : int(std::max(1u, std::thread::hardware_concurrency()));
    limits.timeLimitSeconds = options.timeLimitSeconds;

    Progress progress(out, terminal, options.quiet, names.decks);
    uint64_t counts[3] = {0, 0, 0};
    bool givenUp = false;
    PoolWork work;
    work.run = [settings, runner](const std::string& path, const std::function<bool()>& claim) {
        return runDeckFile(path, settings, runner, claim);
    };
    work.givenUp = [&givenUp](const std::string& path, double seconds) {
        givenUp = true;
        return givenUpDeck(path, seconds);
    };
    work.collect = [&](const DeckReport& report) {
        decksTable.out << report.batchRows;
        peaksTable.out << report.peakRows;
        if (options.report) reportRows.push_back(report.reportRow);
        const int status = report.status >= 0 && report.status <= 2 ? report.status : 2;
        ++counts[status];
        if (status == DECK_FAILED && !options.quiet) {
            progress.clear();
            err << PROGRAM << report.failureLine << '\n';
            err.flush();
        }
    };
    work.tick = [&](uint64_t done) { progress.show(done); };

    if (!list.open()) return refused(err, list.failure());
    runPool(list, limits, work);

    int status = counts[2] > 0 ? 2 : counts[1] > 0 ? 1 : 0;
    if (!list.failure().empty()) {
        err << PROGRAM << list.failure() << '\n';
        status = 2;
    }
    if (!decksTable.close(why) || !peaksTable.close(why)) {
        err << PROGRAM << why << '\n';
        status = 2;
    }
    if (options.report &&
        !writeRenamed(fs::path(options.outFolder) / "report.html", floodrun::api::reportBatchPage(reportRows), why)) {
        err << PROGRAM << why << '\n';
        status = 2;
    }
    err.flush();
    progress.finish(counts[0], counts[1], counts[2]);
    if (!out) status = 2;
    return {status, givenUp};
}

}  // namespace batch
