// The library: a run of a deck held in memory by the engine, or a check of it on a host of its own (no
// console, files held in memory), with the given or the machine's clock, and the results as data.
#include "floodrun/library/api.h"

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <streambuf>
#include <utility>

#include "deckcheck/check_run.h"
#include "deckcheck/mainck.h"
#include "floodrun/base/capacities.h"
#include "floodrun/engine/run_deck.h"
#include "floodrun/output/report_collector.h"
#include "floodrun/results/observer.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/host.h"
#include "platform/output_file.h"
#include "platform/printable.h"

namespace floodrun::api {

namespace {

// Internal names of the print and punch units: never a device name, and never the deck's own name.
constexpr const char* PRINT_NAME = "(print)";
constexpr const char* PUNCH_NAME = "(punch)";
// The program whose lines the library gives, as standard error shows them.
constexpr const char* PROGRAM_PREFIX = "floodrun: ";

// A stream buffer that appends to a string of its owner.
class AppendingBuffer final : public std::streambuf {
public:
    // Keeps a reference, so the string has to outlive the buffer and whatever stream writes
    // through it.
    explicit AppendingBuffer(std::string& text) : text_(text) {}

protected:
    // No put area is ever set up, so a single character put into the stream arrives here and
    // reaches the string at once; nothing waits for a flush. An eof argument adds nothing, and
    // not_eof turns it into a value the stream takes as success.
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) text_.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    // Takes a block in one append instead of one overflow call per character. Returning n tells
    // the stream that the whole block was written.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        text_.append(s, static_cast<size_t>(n));
        return n;
    }

private:
    std::string& text_;
};

class AppendingStream final : public std::ostream {
public:
    // The base class is constructed before buffer_ exists, so it starts with a null buffer, which
    // sets badbit. Calling rdbuf in the body installs the finished buffer and clears that state;
    // without it each write would fail.
    explicit AppendingStream(std::string& text) : std::ostream(nullptr), buffer_(text) { rdbuf(&buffer_); }

private:
    AppendingBuffer buffer_;
};

// The files of one check: the listing it writes, kept as text; the deck is handed over, never opened.
// There is no print spooler: a deck cannot reach one, since the library names the units itself.
class LibraryFiles final : public platform::FileSystem {
public:
    std::unique_ptr<std::istream> openForReading(const std::string& path) override {
        (void)path;
        return nullptr;
    }
    std::unique_ptr<std::ostream> openForWriting(const std::string& path) override {
        // A std::map keeps its elements in place when others are added, so a stream opened earlier
        // still refers to its own string after another path is opened. Opening the same path again
        // starts its text afresh. The streams refer into this object and must not be used after it
        // is gone.
        std::string& text = outputs_[path];
        text.clear();
        return std::make_unique<AppendingStream>(text);
    }
    bool spool(const std::string& text) override {
        (void)text;
        return false;
    }
    bool hasSpooler() const override { return false; }
    std::string lastFailure() const override { return "no such file or directory"; }

    // Moves the text out instead of copying it, so it is meant to be called once per path, after
    // the writing is finished. A path that was never opened gives an empty string.
    std::string take(const std::string& path) {
        auto found = outputs_.find(path);
        return found == outputs_.end() ? std::string() : std::move(found->second);
    }

private:
    std::map<std::string, std::string> outputs_;
};

// The console of a check: nothing to read, and what it shows is not kept.
class DiscardingBuffer final : public std::streambuf {
protected:
    // Reports success for what it drops, so the console stream never enters a failed state because
    // of this buffer.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// What one check gives the check program: its own console, clock, files and standard error.
struct LibraryHost {
    // Members are built in the order of their declaration below, not in the order of this list.
    // The buffer has to precede consoleOut, both streams the console, and everything host is given
    // has to precede host; moving a declaration can hand out an object not yet constructed.
    LibraryHost(const std::string& date, const std::string& time)
        : consoleOut(&discarded),
          console(consoleIn, consoleOut),
          clock(makeClock(date, time)),
          host{console, error, *clock, files} {}

    static std::unique_ptr<platform::Clock> makeClock(const std::string& date, const std::string& time) {
        // The machine's clock is used when both texts are empty. If just one is given the clock is
        // fixed all the same, and the other part of the stamp stays empty.
        if (date.empty() && time.empty()) return std::make_unique<platform::SystemClock>();
        return std::make_unique<platform::FixedClock>(platform::Stamp{date, time});
    }

    LibraryFiles files;
    std::istringstream consoleIn;
    DiscardingBuffer discarded;
    std::ostream consoleOut;
    platform::Console console;
    std::ostringstream error;
    std::unique_ptr<platform::Clock> clock;
    platform::Host host;
};

// Removes the blanks that pad a fixed-width name on the right; leading blanks stay. For "REACH "
// the last nonblank is at index 4, so five characters are kept. An all-blank or empty name finds
// no such position and gives an empty string.
std::string trimmedName(std::string_view name) {
    size_t end = name.find_last_not_of(' ');
    return std::string(name.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// Collects the records of a run into the result.
class Collector final : public ResultObserver {
public:
    // Both arguments are held by reference: the result is filled in while the run goes on, and the
    // options are looked at again at each event, so both must outlive the collector.
    Collector(RunResult& result, const RunOptions& options) : result_(result), options_(options) {}

    void operationDone(const OperationProgress& p) override {
        // The first character of the console record is left out before the blanks are trimmed, so
        // the record must hold at least one character: substr(1) throws on an empty view.
        if (options_.progress) options_.progress(trimmedLine(p.consoleRecord.substr(1)));
    }

    void jobStarted(int32_t jobNumber) override {
        JobResult job;
        job.job = jobNumber;
        // Added at the start of the job, not at its end, so that a job the run never finishes
        // still has an entry for finish to mark as cancelled.
        result_.jobs.push_back(job);
        ended_ = false;
    }

    void jobEnded(const JobOutcome& outcome) override {
        // Set before the lookup, so that finish leaves the jobs alone even when the outcome's
        // number matches no entry.
        ended_ = true;
        JobResult* job = find(outcome.jobNumber);
        if (job == nullptr) return;
        job->cancelled = outcome.cancelled;
        job->recordNumber = outcome.recordNumber;
        job->message = std::string(outcome.message);
    }

    // A run that a failure of the system (an unreadable field, the end of the deck) ended inside a
    // job leaves that job cancelled, with the failure line as its message.
    void finish(const std::string& failure) {
        // Called after each run, failed or not. A job closed by jobEnded keeps its own outcome,
        // and a failure before the first job has no entry to mark. The open job is the last entry
        // because jobStarted appends.
        if (ended_ || result_.jobs.empty()) return;
        JobResult& job = result_.jobs.back();
        job.cancelled = true;
        job.message = failure;
        ended_ = true;
    }

    void hydrograph(const ReportedHydrograph& h) override {
        if (!options_.keepHydrographs) return;
        Hydrograph out;
        out.job = h.jobNumber;
        out.pass = h.passNumber;
        out.alternate = h.alternate;
        out.storm = h.storm;
        out.operation = h.operation;
        out.operationName = trimmedName(operationName(h.operation));
        out.crossSection = h.crossSection;
        out.structure = h.structure;
        out.diverted = h.diverted;
        out.startTime = h.outflow.startTime;
        out.timeIncrement = h.outflow.timeIncrement;
        out.drainageArea = h.drainageArea;
        out.baseflow = h.baseflow;
        if (options_.keepOrdinates) {
            // The ordinates are copied out of the array the engine reports by pointer and count.
            // Without keepOrdinates both vectors stay empty, while the peaks, volumes and times
            // are still filled in.
            out.discharges.assign(h.outflow.values, h.outflow.values + h.outflow.count);
            out.elevations.assign(h.elevations.begin(), h.elevations.end());
        }
        for (const ReportedPeak& p : h.peaks)
            out.peaks.push_back(Peak{p.time, p.rate, p.elevation, peakKindNumber(p.kind)});
        // When no peak was determined, the rate and time come from the hydrograph's own fields and
        // are marked as the largest ordinate. That branch assigns no elevation, so peakElevation
        // keeps its initial value.
        if (h.peakDetermined) {
            out.peakRate = h.mainPeak.rate;
            out.peakTime = h.mainPeak.time;
            out.peakElevation = h.mainPeak.elevation;
            out.peakKind = peakKindNumber(h.mainPeak.kind);
        } else {
            out.peakRate = h.peakRate;
            out.peakTime = h.peakTime;
            out.peakKind = peakKindNumber(PeakKind::LargestOrdinate);
        }
        out.volumeComputed = h.volumeComputed;
        out.volumeInches = h.volumeInches;
        out.volumeCfsHours = h.volumeCfsHours;
        out.volumeAcreFeet = h.volumeAcreFeet;
        result_.hydrographs.push_back(std::move(out));
    }

    void operationSummary(const OperationSummaryRow& row) override {
        const OperationSummaryRecord& r = row.record;
        OperationSummary out;
        out.job = row.jobNumber;
        out.alternate = r.alternate;
        out.storm = r.storm;
        // The sign of the identifier tells the two kinds apart: 25 gives cross section 25 and
        // structure 0, while -3 gives cross section 0 and structure 3. Zero leaves both at 0.
        out.crossSection = r.identifier >= 0 ? r.identifier : 0;
        out.structure = r.identifier < 0 ? -r.identifier : 0;
        out.operation = r.operation;
        out.operationName = trimmedName(operationName(r.operation));
        out.drainageArea = r.drainageArea;
        out.rainTable = r.rainTable;
        out.antecedentMoisture = r.antecedentMoisture;
        out.mainTimeIncrement = r.mainTimeIncrement;
        out.startTime = r.startTime;
        out.rainfall = r.totalRainfall;
        out.stormDuration = r.stormDuration;
        out.runoffVolume = r.runoffVolume;
        out.peakElevation = r.mainPeakElevation;
        out.peakTime = r.mainPeakTime;
        out.peakRate = r.mainPeakRate;
        // This rate comes with the row, already worked out, and is not a field of the record the
        // other values are copied from.
        out.peakRatePerSquareMile = row.csm;
        out.peakKind = peakKindNumber(r.mainPeakKind);
        result_.summary.table1.push_back(std::move(out));
    }

    void reachSummary(const ReachSummaryRow& row) override {
        const ReachSummaryRecord& r = row.record;
        ReachSummary out;
        out.job = row.jobNumber;
        out.alternate = r.alternate;
        out.storm = r.storm;
        out.crossSection = r.crossSection;
        out.reachLength = r.reachLength;
        out.inflowPeak = r.inflowPeak;
        out.inflowPeakTime = r.inflowPeakTime;
        out.outflowPeak = r.outflowPeak;
        out.outflowPeakTime = r.outflowPeakTime;
        out.combinedPeak = r.combinedPeak;
        out.combinedPeakTime = r.combinedPeakTime;
        out.baseflow = r.baseflow;
        out.inflowVolume = r.inflowVolume;
        out.endFlowPercent = r.endFlowPercent;
        out.mainTimeIncrement = r.mainTimeIncrement;
        out.routingPasses = r.routingPasses;
        out.coefficientX = r.coefficientX;
        out.exponentM = r.exponentM;
        out.lengthFactor = r.lengthFactor;
        out.peakRatio = r.peakRatio;
        out.travelParameter = r.travelParameter;
        out.attKinCoefficient = r.attKinCoefficient;
        out.storagePeakTravel = r.storagePeakTravel;
        out.kinematicPeakTravel = r.kinematicPeakTravel;
        result_.summary.table2.push_back(std::move(out));
    }

    // Tables 3 and 4 have rows of the same form and share peakRow; which event delivers a row
    // decides the table it goes to.
    void peakSummary(const PeakSummaryRow& row) override { result_.summary.table3.push_back(peakRow(row)); }
    void intermediatePeak(const PeakSummaryRow& row) override { result_.summary.table4.push_back(peakRow(row)); }

private:
    static PeakSummary peakRow(const PeakSummaryRow& row) {
        PeakSummary out;
        out.job = row.jobNumber;
        // The same sign rule as in operationSummary: positive for a cross section, negative for a
        // structure.
        out.crossSection = row.identifier > 0 ? row.identifier : 0;
        out.structure = row.identifier < 0 ? -row.identifier : 0;
        out.name = trimmedName(row.name);
        out.drainageArea = row.drainageArea;
        out.alternate = row.alternate;
        out.storms.assign(row.storms.begin(), row.storms.end());
        out.peaks.assign(row.peaks.begin(), row.peaks.end());
        // One flag for each pass number, in the same order; a number above zero means the value
        // was computed. Passes 1, 0, 3 give true, false, true.
        for (const int32_t pass : row.passes) out.computed.push_back(pass > 0);
        return out;
    }

    // The pointer leads into the jobs vector, so it must not be kept past the next jobStarted,
    // whose push_back may move the entries.
    JobResult* find(int32_t jobNumber) {
        for (JobResult& j : result_.jobs)
            if (j.job == jobNumber) return &j;
        return nullptr;
    }

    static std::string_view trimmedLine(std::string_view line) {
        const size_t first = line.find_first_not_of(' ');
        // A blank line has to leave here: substr throws when its start is npos. Otherwise both
        // ends are trimmed, so "  AB " has its first nonblank at 2 and its last at 3, which gives
        // length 2. The returned view shares the caller's characters.
        if (first == std::string_view::npos) return {};
        return line.substr(first, line.find_last_not_of(' ') - first + 1);
    }

    RunResult& result_;
    const RunOptions& options_;
    // True while no job is open, which includes the time before the first one; jobStarted clears
    // it, and jobEnded or finish sets it again.
    bool ended_ = true;
};

class DiagnosticCollector final : public deckcheck::DiagnosticObserver {
public:
    explicit DiagnosticCollector(CheckResult& result) : result_(result) {}
    // There is room for one failure line, so a later call replaces an earlier one.
    void failed(std::string_view line) override { result_.failure = "deckcheck: " + std::string(line); }
    void diagnostic(int64_t recordNumber, std::string_view marker, std::string_view text) override {
        result_.diagnostics.push_back(Diagnostic{recordNumber, std::string(marker), std::string(text)});
        // Each diagnostic raises exactly one of the three counts; a marker other than these two
        // counts as information.
        if (marker == "***") result_.errors += 1;
        else if (marker == "???") result_.warnings += 1;
        else result_.information += 1;
    }

private:
    CheckResult& result_;
};

// The deck's records, numbered from 1 as the check program numbers them, each with its diagnostics.
std::vector<ReportListingRecord> listingOf(std::string_view deck, const CheckResult& checked) {
    std::vector<ReportListingRecord> records;
    size_t at = 0;
    // A line end closes a record and does not open another, so a deck ending in a newline gets no
    // empty last record, while a blank line in between does count. "A\r\n\nB" gives three records:
    // "A", an empty one and "B".
    while (at < deck.size()) {
        size_t end = deck.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = deck.size();
        ReportListingRecord r;
        r.number = static_cast<int64_t>(records.size()) + 1;
        r.text = std::string(deck.substr(at, end - at));
        records.push_back(std::move(r));
        // LF, CR LF and a lone CR each end a line.
        at = end;
        if (at < deck.size())
            at += (deck[at] == '\r' && at + 1 < deck.size() && deck[at + 1] == '\n') ? size_t{2} : size_t{1};
    }
    for (const Diagnostic& d : checked.diagnostics) {
        // A number below 1 belongs to no record of the deck, so the diagnostic is left out of the
        // listing; it stays in the check's own result.
        if (d.recordNumber < 1 || records.empty()) continue;
        // A number past the end is held to the last record: with 10 records, number 12 becomes 10
        // and then index 9. Without this the index would run past the vector.
        const auto k = static_cast<size_t>(std::min<int64_t>(d.recordNumber, static_cast<int64_t>(records.size())) - 1);
        records[k].diagnostics.push_back(d.marker + d.text);
    }
    return records;
}

}  // namespace

RunResult run(std::string_view deck, const RunOptions& options) {
    RunResult result;
    std::ostringstream errors;
    // The collector and the text streams opened below write straight into result, so it has to
    // stay in place until the engine is done.
    Collector collector(result, options);
    ReportCollector report;
    ResultFanOut observers;
    observers.add(&collector);
    if (options.report) observers.add(&report);
    // The real disk serves the CSV and plot exports alone; the deck comes from memory, and print
    // and punch go to the outputs opened below.
    platform::DiskFileSystem disk;
    EngineOptions engine;
    engine.listInput = options.listInput;
    engine.notesRead = options.notesRead;
    // The clock is read once here, so the engine is handed one fixed stamp instead of a clock.
    engine.stamp = LibraryHost::makeClock(options.date, options.time)->now();
    engine.errors = &errors;
    engine.observer = &observers;
    engine.cancel = options.cancel;
    engine.exports = ExportFolders{options.csvFolder, options.plotFolder, &disk, {}};
    // The deck's name is a label in the messages only: the text is the deck, whatever it is called.
    auto reader = platform::DeckReader::fromText(std::string(deck), options.deckName);
    reader->refuseForeignBytes();
    // A sink gets a stream of its own on the caller's buffer: a failed write sets this stream's state,
    // which the output unit looks at, and the caller's stream is left as it was.
    const OpenOutputs open = [&] {
        RunOutputs outputs;
        // A sink given by the caller takes precedence over keepPrintText, and printText then gets
        // nothing. With neither, the print goes to a null output.
        if (options.printSink != nullptr)
            outputs.print = platform::makeStreamOutput(std::make_unique<std::ostream>(options.printSink->rdbuf()),
                                                       PRINT_NAME, platform::Rendering::CarriageControl);
        else if (options.keepPrintText)
            outputs.print = platform::makeStreamOutput(std::make_unique<AppendingStream>(result.printText), PRINT_NAME,
                                                       platform::Rendering::CarriageControl);
        else outputs.print = platform::makeNullOutput(PRINT_NAME);
        // The punch flag is looked at first: when it is off, a given punchSink is not used.
        if (!options.punch) outputs.punch = platform::makeNullOutput(PUNCH_NAME);
        else if (options.punchSink != nullptr)
            outputs.punch = platform::makeStreamOutput(std::make_unique<std::ostream>(options.punchSink->rdbuf()),
                                                       PUNCH_NAME, platform::Rendering::Plain);
        else
            outputs.punch = platform::makeStreamOutput(std::make_unique<AppendingStream>(result.punchText), PUNCH_NAME,
                                                       platform::Rendering::Plain);
        return outputs;
    };
    const EngineResult ended = runDeck(std::move(reader), open, engine);
    result.status = ended.status;
    // The text written during the run comes first and the end lines follow it, each with the
    // program's prefix and a newline of its own.
    result.errorText = errors.str();
    for (const std::string& line : ended.endLines) result.errorText += PROGRAM_PREFIX + line + "\n";
    if (result.status == 2) {
        // The message is kept twice: bare for deckOutcome and the batch row, and with the prefix
        // as standard error would show it.
        result.failureMessage = ended.failure();
        result.failure = PROGRAM_PREFIX + result.failureMessage;
    }
    // Has to follow the assignment of result.failure, which becomes the message of a job still
    // open.
    collector.finish(result.failure);
    if (options.report) {
        ReportRun& kept = report.run();
        if (options.reportListing) {
            kept.withListing = true;
            // The listing's diagnostics come from a separate check of the same deck text under the
            // same date, time and name. Its status and error counts are dropped and leave the
            // run's status as it was.
            kept.listing = listingOf(deck, check(deck, CheckOptions{options.date, options.time, options.deckName}));
        }
        // The report is moved out of the local collector, which is not used afterwards, into
        // shared constant storage, so copies of the result share one report instead of duplicating
        // it.
        result.report.run = std::make_shared<const ReportRun>(std::move(kept));
    }
    return result;
}

CheckResult check(std::string_view deck, const CheckOptions& options) {
    CheckResult result;
    LibraryHost library(options.date, options.time);
    // The check program takes a pointer to a string, so the view is copied into one that lives
    // until checkDecks has returned.
    const std::string text(deck);
    deckcheck::StartAnswers answers;
    answers.deck = options.deckName;
    answers.listing = PRINT_NAME;
    answers.deckText = &text;
    DiagnosticCollector collector(result);
    result.status = deckcheck::checkDecks(&answers, library.host, &collector);
    library.console.finish();
    // The name must be the one given as answers.listing, since the files are looked up by path;
    // another name would give an empty listing.
    result.listing = library.files.take(PRINT_NAME);
    result.errorText = library.error.str();
    return result;
}

DeckOutcome deckOutcome(const RunResult& result, std::string_view deckName) {
    constexpr int RUN_FAILED = 2;
    constexpr int JOBS_CANCELLED = 1;
    DeckOutcome outcome;
    outcome.jobs = static_cast<int32_t>(result.jobs.size());
    outcome.failure = result.failureMessage;
    std::string firstCancel;
    for (size_t i = 0; i < result.jobs.size(); ++i) {
        const JobResult& job = result.jobs[i];
        // On a failed run the last job is left out of the count, because its ending is told by the
        // failure message. With three jobs, the second cancelled and the third broken off by the
        // failure, cancelledJobs is 1 and jobs is 3.
        if (!job.cancelled || (result.status == RUN_FAILED && i + 1 == result.jobs.size())) continue;
        ++outcome.cancelledJobs;
        // The first cancelled job alone supplies the line; later ones just raise the count.
        if (firstCancel.empty())
            firstCancel = platform::printable(deckName) + ": job " + std::to_string(job.job) + " cancelled at record " +
                          std::to_string(job.recordNumber) + ": " + job.message;
    }
    // With status 1 the first cancellation becomes the failure text; with any other status the
    // run's own failure message stands.
    if (result.status == JOBS_CANCELLED) outcome.failure = firstCancel;
    return outcome;
}

std::string reportPage(const RunResult& result) {
    std::string page;
    // A run made without the report option has no report to show and gives an empty page. The
    // qualified name is needed because this function hides the one in the enclosing namespace.
    if (result.report.run) floodrun::reportPage(*result.report.run, page);
    return page;
}

ReportBatchRow reportBatchRow(const RunResult& result, std::string deck, std::string report) {
    // The outcome and the report row both read deck, so they have to come before the move into
    // row.deck.
    const DeckOutcome outcome = deckOutcome(result, deck);
    ReportBatchRow row;
    if (result.report.run) row = floodrun::reportBatchRow(*result.report.run, deck, std::move(report));
    row.deck = std::move(deck);
    // Set after the row is built from the report, so these fields come from the result in either
    // case, and a run without a report still gets a row with its status, counts and failure.
    row.status = result.status;
    row.jobs = outcome.jobs;
    row.cancelled = outcome.cancelledJobs;
    row.failure = outcome.failure;
    return row;
}

std::string reportBatchPage(const std::vector<ReportBatchRow>& rows) {
    std::string page;
    floodrun::reportBatchPage(rows, page);
    return page;
}

}  // namespace floodrun::api
