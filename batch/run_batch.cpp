// floodrun-batch as a whole: nothing runs until the command line is sound, the output folder exists,
// no other batch writes into it and every output name is unique; then the decks run and their rows go
// to the tables in list order as the decks end.
#include "batch/run_batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <thread>

#include "batch/batch_lock.h"
#include "batch/batch_options.h"
#include "batch/batch_tables.h"
#include "batch/deck_list.h"
#include "batch/deck_outputs.h"
#include "batch/output_names.h"
#include "batch/progress.h"
#include "batch/run_deck.h"
#include "batch/stop_signals.h"
#include "batch/worker_pool.h"
#include "platform/disk_files.h"
#include "platform/printable.h"

namespace batch {

namespace {

namespace fs = std::filesystem;

constexpr const char* PROGRAM = "floodrun-batch: ";
constexpr const char* VERSION_LINE = "floodrun-batch 1.0";
// Seconds past its time limit after which a deck that has not stopped itself is given up.
constexpr double GIVE_UP_AFTER_LIMIT = 2.0;

// A table of the batch: started under a temporary name with its heading and renamed into place at
// once (an earlier table, or a link in its place, is replaced, never written through), then written
// a deck's rows at a time, each in one write, so that the table on the disk always ends with the
// last deck collected.
class TableFile {
public:
    explicit TableFile(std::string path) : path_(std::move(path)) {}
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;
    ~TableFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }

    bool open(const std::string& heading, std::string& why) {
        platform::PendingFile file;
        if (!file.open(path_, why) || !file.write(heading, why) || !file.commit(why)) return false;
        descriptor_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor_ < 0) {
            why = "cannot write " + platform::printable(path_) + ": " + platform::describeError(errno);
            return false;
        }
        return true;
    }
    // The first failure is kept: the rows after it are not written.
    void append(const std::string& rows) {
        if (!failure_.empty() || rows.empty()) return;
        platform::PendingFile::writeAll(descriptor_, rows, path_, failure_);
    }
    bool close(std::string& why) {
        if (failure_.empty() && ::close(descriptor_) != 0)
            failure_ = "cannot write " + platform::printable(path_) + ": " + platform::describeError(errno);
        descriptor_ = -1;
        why = failure_;
        return failure_.empty();
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int descriptor_ = -1;
    std::string failure_;
};

BatchEnd refused(std::ostream& err, const std::string& line) {
    err << PROGRAM << line << '\n';
    err.flush();
    return {2, false};
}

std::string joined(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Why a file of the batch itself (a table, the lock) may not stand at `path`, or empty.
std::string batchFileRefusal(const std::string& path, const DeckIdentities& decks) {
    const platform::Entry entry = platform::entryOf(path);
    const std::string shown = platform::printable(path);
    if (entry.kind == platform::EntryKind::Regular && std::binary_search(decks.begin(), decks.end(), entry.identity))
        return "cannot write " + shown + ": it is a deck of the batch";
    if (entry.kind == platform::EntryKind::Link) return "cannot write " + shown + ": it is a symbolic link";
    if (entry.kind == platform::EntryKind::Directory) return "cannot write " + shown + ": is a directory";
    if (entry.kind == platform::EntryKind::Other) return "cannot write " + shown + ": it is not a regular file";
    return {};
}

}  // namespace

BatchEnd runBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool terminal,
                  const DeckRunner& runner, const std::function<int()>& stopSignal) {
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
        return refused(err, "cannot create the folder " + platform::printable(options.outFolder) + ": " +
                                (code ? code.message() : std::string("a file of that name is in the way")));
    }
    NameCheck names = checkOutputNames(list, options.outFolder, options.report);
    if (!names.problems.empty()) {
        for (const std::string& line : names.problems) err << PROGRAM << line << '\n';
        return refused(err, "nothing was run");
    }
    // The list is an input too: no output may replace it.
    platform::FileIdentity listIdentity;
    if (!options.listFile.empty() && platform::identityOf(options.listFile, listIdentity)) {
        names.deckIdentities.insert(
            std::lower_bound(names.deckIdentities.begin(), names.deckIdentities.end(), listIdentity), listIdentity);
    }
    auto decks = std::make_shared<const DeckIdentities>(std::move(names.deckIdentities));

    const std::string lockPath = joined(options.outFolder, LOCK_FILE_NAME);
    TableFile decksTable(joined(options.outFolder, "batch.csv"));
    TableFile peaksTable(joined(options.outFolder, "peaks.csv"));
    for (const std::string& path : {lockPath, decksTable.path(), peaksTable.path(),
                                    options.report ? joined(options.outFolder, "report.html") : std::string()}) {
        if (path.empty()) continue;
        const std::string refusal = batchFileRefusal(path, *decks);
        if (!refusal.empty()) return refused(err, refusal + "; nothing was run");
    }
    // A stop asked for while the list was checked ends the batch before anything is replaced.
    if (const int early = stopSignal ? stopSignal() : 0; early != 0) {
        err << PROGRAM << "stopped by " << stopSignalName(early) << " before any deck ran; nothing was changed\n";
        err.flush();
        return {128 + early, false};
    }
    BatchLock lock;
    std::string why;
    if (!lock.take(options.outFolder, why)) return refused(err, why);
    std::string heading;
    batchCsvHeading(heading);
    if (!decksTable.open(heading, why)) return refused(err, why);
    heading.clear();
    peaksCsvHeading(heading);
    if (!peaksTable.open(heading, why)) return refused(err, why);

    // The deck settings are copied into the work: a thread left on a given-up deck may outlive this call.
    DeckSettings settings;
    settings.outFolder = options.outFolder;
    settings.csv = options.csv;
    settings.plots = options.plots;
    settings.decks = decks;
    settings.timeLimitSeconds = options.timeLimitSeconds;
    settings.timeLimitText = options.timeLimitText;
    auto stopSignalSeen = std::make_shared<std::atomic<int>>(0);
    settings.stopSignal = stopSignalSeen;
    settings.report = options.report;
    settings.reportListing = options.reportListing;
    std::vector<floodrun::ReportBatchRow> reportRows;  // in list order: a few numbers a deck
    PoolLimits limits;
    limits.threads = options.threads > 0 ? options.threads : int(std::max(1u, std::thread::hardware_concurrency()));
    // A deck stops itself at its time limit, at the engine's next check; the pool gives up only a deck
    // that reaches no check for a while longer (a thread stuck in a write), so that -j bounds the
    // threads and their memory.
    limits.timeLimitSeconds = options.timeLimitSeconds + GIVE_UP_AFTER_LIMIT;

    Progress progress(out, terminal, options.quiet, names.decks);
    uint64_t counts[3] = {0, 0, 0};
    int stoppedBy = 0;
    PoolWork work;
    work.run = [settings, runner](const std::string& path, const std::function<bool()>& claim) {
        return runDeckFile(path, settings, runner, claim);
    };
    work.givenUp = [&options](const std::string& path, double) { return givenUpDeck(path, options.timeLimitText); };
    work.failed = [](const std::string& path, const std::string& reason) {
        DeckReport report;
        report.status = DECK_FAILED;
        report.failureLine = platform::printable(path) + ": could not be run: " + reason;
        DeckRow row;
        row.deck = path;
        row.status = DECK_FAILED;
        row.failureLine = report.failureLine;
        batchCsvRow(row, report.batchRows);
        return report;
    };
    work.collect = [&](DeckReport& report) {
        if (report.stopped) return;
        decksTable.append(report.batchRows);
        peaksTable.append(report.peakRows);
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
    if (stopSignal) {
        work.stopRequested = [&]() {
            if (stoppedBy == 0) stoppedBy = stopSignal();
            if (stoppedBy != 0) stopSignalSeen->store(stoppedBy);
            return stoppedBy != 0;
        };
    }

    if (!list.open()) return refused(err, list.failure());
    const PoolEnd ran = runPool(list, limits, work);

    int status = counts[2] > 0 ? 2 : counts[1] > 0 ? 1 : 0;
    progress.clear();
    if (ran.threadsStarted == 0) {
        err << PROGRAM << "no thread could be started (" << ran.threadFailure << "); nothing was run\n";
        status = 2;
    } else if (!ran.threadFailure.empty()) {
        err << PROGRAM << "only " << ran.threadsStarted << " of " << limits.threads << " threads could be started ("
            << ran.threadFailure << "); the batch ran on those\n";
    }
    if (!list.failure().empty()) {
        err << PROGRAM << list.failure() << '\n';
        status = 2;
    }
    if (!decksTable.close(why) || !peaksTable.close(why)) {
        err << PROGRAM << why << '\n';
        status = 2;
    }
    if (ran.stopped && stoppedBy != 0) {
        // The decks that were not run lose the results of an earlier run too: a file under a deck's
        // name is then always one of this batch's, with its row.
        uint64_t skipped = 0;
        if (list.open()) {
            while (const auto path = list.next()) {
                if (skipped++ < ran.decks) continue;
                removeEarlierOutputs(outputsOf(*path, options.outFolder, options.csv || options.plots, options.report),
                                     *decks);
            }
        }
        const uint64_t notRun = names.decks - (counts[0] + counts[1] + counts[2]);
        err << PROGRAM << "stopped by " << stopSignalName(stoppedBy) << ": " << notRun << " of " << names.decks
            << " decks were not run; every deck with outputs has its row\n";
        status = 128 + stoppedBy;
    }
    if (options.report && !platform::writeWholeFile(joined(options.outFolder, "report.html"),
                                                    floodrun::api::reportBatchPage(reportRows), why)) {
        err << PROGRAM << why << '\n';
        status = 2;
    }
    err.flush();
    progress.finish(counts[0], counts[1], counts[2]);
    out.flush();
    if (!out) {
        err << PROGRAM << "cannot write to standard output (a closed pipe or a full disk)\n";
        err.flush();
        if (status < 2) status = 2;
    }
    if (!err && status < 2) status = 2;
    return {status, ran.threadsLeft};
}

}  // namespace batch
