// The program's command line and its runs: the console dialog or the batch answers, the run again
// question, and the one line on standard error that ends a run on a failure of the system.
#include "floodrun/frontend/command_line.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "floodrun/base/capacities.h"
#include "floodrun/engine/run_deck.h"
#include "floodrun/frontend/exitrun.h"
#include "floodrun/frontend/openrun.h"
#include "floodrun/results/observer.h"
#include "platform/command_line.h"
#include "platform/failure.h"
#include "platform/host.h"
#include "platform/printable.h"

namespace floodrun {

namespace {

// The statuses rise with severity, because runFloodrun keeps the largest one over repeated runs.
// Status 1 has no constant here; it comes in through EngineResult.
constexpr int EXIT_NORMAL = 0;
constexpr int EXIT_FAILURE_OF_SYSTEM = 2;
// A fourth name is refused as "too many file names" rather than ignored.
constexpr size_t MOST_FILE_ARGUMENTS = 3;  // DECK, PRINT, PUNCH

// Help prints these lines on the console, while a bad command line prints them on standard error
// after its problem line.
constexpr const char* USAGE_LINES[] = {
    "usage: floodrun [--no-list] [--notes-read] [--quiet] DECK [PRINT [PUNCH]]",
    "       floodrun [...] [--csv DIR] [--plots DIR] [--report FILE] DECK [PRINT [PUNCH]]",
    "       floodrun            (asks for everything on the console)",
    "Runs the jobs of the card-image deck DECK and prints their results.",
    "  PRINT         print file or device; default CON (the console)",
    "  PUNCH         punch file or device; default NUL (nothing kept)",
    "  --no-list     no 80-80 listing of the deck before the jobs",
    "  --notes-read  no user notes at the start of each job",
    "  --quiet       no banner, disclaimer or progress line on the console",
    "                (the lines on standard error stay)",
    "  --csv DIR     also write every reported hydrograph, summary table 1 and",
    "                summary table 3 as CSV files into DIR/jobN/ (DIR is created):",
    "                table1.csv, table3.csv and one file per hydrograph",
    "  --plots DIR   also draw every reported hydrograph and cross-section",
    "                table as an SVG picture into DIR/jobN/ (DIR is created)",
    "                The print and punch files are the same with or without them.",
    "                Before writing, the files an earlier run wrote into DIR/jobN/",
    "                (its own file names only) are removed; other files stay.",
    "  --report FILE also write the run as one HTML page: every job's outcome,",
    "                its lines on standard error, summary tables 1-4 and a plot",
    "                of every place with its alternates and storms overlaid",
    "  --help        show this text;  --version  show the version",
    "Exit status: 0 normal end, 1 a job was cancelled",
    "by fatal data errors, 2 a failure of the system or a bad command line.",
};

enum class Mode { Dialog, Batch, Help, Version, Bad };

// What parse makes of the arguments: `problem` is filled only with Mode::Bad, and `answers` is
// used only with Mode::Batch.
struct CommandLine {
    Mode mode = Mode::Dialog;
    StartAnswers answers;
    std::string problem;
};

// True for an empty name too, since all_of holds on an empty range. Only spaces count as blank; a
// tab does not.
bool blankName(const std::string& name) {
    return std::all_of(name.begin(), name.end(), [](char c) { return c == ' '; });
}

// The entries marked true take a value. A name added here also needs its own branch in parse,
// which passes over an option it does not compare against.
constexpr platform::OptionRule OPTIONS[] = {
    {"--no-list"}, {"--notes-read"}, {"--quiet"}, {"--csv", true}, {"--plots", true}, {"--report", true},
};

// Turns the arguments into a mode and answers without touching any file; openrun checks later
// whether the names can be opened. The first problem found is the only one reported. For example,
// `--quiet a.dat b.prn` gives Batch with deck a.dat, print b.prn and punch left at NUL.
CommandLine parse(const std::vector<std::string>& args) {
    CommandLine line;
    // Only a wholly empty command line leads to the dialog. `--quiet` alone goes on to the file
    // checks and ends as "no input deck named".
    if (args.empty()) return line;
    const platform::ParsedArguments given = platform::parseCommandLine(args, OPTIONS);
    switch (given.request) {
        case platform::CommandLineRequest::Help: line.mode = Mode::Help; return line;
        case platform::CommandLineRequest::Version: line.mode = Mode::Version; return line;
        case platform::CommandLineRequest::UnknownOption:
            line.mode = Mode::Bad;
            line.problem = "unknown option '" + platform::printable(given.offending) + "'";
            return line;
        case platform::CommandLineRequest::ValueMissing:
            line.mode = Mode::Bad;
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix.
            line.problem = given.offending.rfind("--report", 0) == 0
                               ? "a file name is wanted after --report"
                               : "a folder name is wanted after --csv and --plots";
            return line;
        case platform::CommandLineRequest::Run: break;
    }
    // These flags tell an option given with an empty value from one not given, as both leave the
    // string empty. Without them `--csv ""` would pass as "no CSV files wanted" instead of being
    // refused.
    bool csvGiven = false;
    bool plotsGiven = false;
    bool reportGiven = false;
    for (const platform::GivenOption& option : given.options) {
        if (option.name == "--no-list") line.answers.listInput = false;
        else if (option.name == "--notes-read") line.answers.notesRead = true;
        else if (option.name == "--quiet") line.answers.quiet = true;
        else if (option.name == "--csv") {
            line.answers.csvFolder = option.value;
            csvGiven = true;
        } else if (option.name == "--plots") {
            line.answers.plotFolder = option.value;
            plotsGiven = true;
        } else if (option.name == "--report") {
            line.answers.reportFile = option.value;
            reportGiven = true;
        }
    }
    const std::vector<std::string>& files = given.names;
    if ((csvGiven && blankName(line.answers.csvFolder)) || (plotsGiven && blankName(line.answers.plotFolder))) {
        line.mode = Mode::Bad;
        line.problem = "a blank folder name";
        return line;
    }
    if (reportGiven && blankName(line.answers.reportFile)) {
        line.mode = Mode::Bad;
        line.problem = "a blank file name";
        return line;
    }
    if (files.empty() || files.size() > MOST_FILE_ARGUMENTS) {
        line.mode = Mode::Bad;
        line.problem = files.empty() ? "no input deck named" : "too many file names";
        return line;
    }
    // An empty name in the middle is refused too: `a.dat "" c.pun` does not fall back to the
    // default print device.
    for (const std::string& f : files) {
        if (blankName(f)) {
            line.mode = Mode::Bad;
            line.problem = "a blank file name";
            return line;
        }
    }
    line.mode = Mode::Batch;
    line.answers.deck = files[0];
    // Names left out keep the defaults of StartAnswers, CON for print and NUL for punch.
    if (files.size() > 1) line.answers.print = files[1];
    if (files.size() > 2) line.answers.punch = files[2];
    return line;
}

// Ends the run on the lines of its failure: what the console shows is passed on first, then each
// line on standard error, and the line of a console that could not be written after them, unless it
// is one of them already.
int failure(platform::Host& host, std::vector<std::string> lines) {
    host.console.finish();
    // Asked for only after finish(), since passing on the last console output can itself fail.
    const std::string& console = host.console.writeFailure();
    if (!console.empty() && std::find(lines.begin(), lines.end(), console) == lines.end()) lines.push_back(console);
    for (const std::string& line : lines) host.error << "floodrun: " << line << '\n';
    host.error.flush();
    return EXIT_FAILURE_OF_SYSTEM;
}

// The progress line that the console overprints as each operation is computed.
class ConsoleProgress final : public ResultObserver {
public:
    explicit ConsoleProgress(platform::Console& console) : console_(console) {}
    void operationDone(const OperationProgress& p) override { console_.putRecord(p.consoleRecord, true); }

private:
    platform::Console& console_;
};

}  // namespace

// Each pass of the loop goes through openrun, runDeck and exitrun in that order. Batch makes one
// pass; the dialog repeats until exitrun returns false or a failure of the system ends the program
// with status 2.
int runFloodrun(const std::vector<std::string>& args, platform::Host& host) {
    CommandLine line = parse(args);
    switch (line.mode) {
        case Mode::Help:
        case Mode::Version:
            // The exception only cuts the text short; the exit status is decided below from
            // writeFailure(), once finish() has passed on what was still held.
            try {
                if (line.mode == Mode::Help)
                    for (const char* text : USAGE_LINES) host.console.putPlain(text);
                else host.console.putPlain("floodrun (KELPO) VERSION " + std::string(VERSION_TEXT));
            } catch (const platform::SystemFailure&) {}
            host.console.finish();
            if (!host.console.writeFailure().empty()) {
                platform::reportLine(host, "floodrun: " + host.console.writeFailure());
                return EXIT_FAILURE_OF_SYSTEM;
            }
            return EXIT_NORMAL;
        case Mode::Bad:
            host.error << "floodrun: " << line.problem << '\n';
            for (const char* text : USAGE_LINES) host.error << text << '\n';
            host.error.flush();
            return EXIT_FAILURE_OF_SYSTEM;
        case Mode::Dialog:
        case Mode::Batch: break;
    }

    const bool batch = line.mode == Mode::Batch;
    int status = EXIT_NORMAL;
    for (;;) {
        // Every run starts from nothing: new units, new tables, the job count at 0.
        RunStart start(host);
        // A null pointer makes openrun ask on the console. With batch answers it opens the deck
        // and checks the outputs, but leaves print and punch closed.
        try {
            openrun(start, batch ? &line.answers : nullptr);
        } catch (const platform::SystemFailure& e) {
            return failure(host, {e.what()});
        } catch (const std::exception& e) {
            // Anything other than a SystemFailure is marked as an internal error, yet ends with
            // the same status 2.
            return failure(host, {std::string("internal error: ") + e.what()});
        }
        ConsoleProgress progress(host.console);
        EngineOptions options;
        options.listInput = start.listInput == 1;
        options.notesRead = start.notesRead == 1;
        options.stamp = start.stamp;
        options.errors = &host.error;
        // consoleOutput is 1 when print or punch goes to the console, or with --quiet. The
        // observer then stays null, so progress lines do not mix with printed results.
        if (start.consoleOutput != 1) options.observer = &progress;
        // In the dialog the exports keep their defaults: `files` is null and wanted() is false.
        if (batch)
            options.exports =
                ExportFolders{line.answers.csvFolder, line.answers.plotFolder, &host.files, line.answers.reportFile};
        // runDeck calls this once its export folders are ready. Batch opens its units here; the
        // dialog's were already opened by openrun. Either way ownership passes to the engine, and
        // `start` is left without units. The captures are references, so `start` and `line` must
        // outlive the runDeck call.
        const OpenOutputs open = [&]() {
            if (batch) openOutputs(start, line.answers);
            return RunOutputs{std::move(start.print), std::move(start.punch)};
        };
        const EngineResult result = runDeck(std::move(start.deck), open, options);
        // Returns before exitrun, so a failed run shows no closing message and, even in the
        // dialog, no question about another run.
        if (result.status == EXIT_FAILURE_OF_SYSTEM) return failure(host, result.endLines);
        // Reached with status 0 or 1, where the line to pass on is the one saying that no JOB
        // record was found.
        for (const std::string& end : result.endLines) platform::reportLine(host, "floodrun: " + end);
        // A later good run does not hide an earlier bad one: statuses 1 then 0 still end as 1.
        status = std::max(status, result.status);
        try {
            // fatalErrors is passed rather than the status because a deck without a JOB record
            // also has status 1, though no job was cancelled.
            if (!exitrun(host.console, result.fatalErrors, !batch)) break;
        } catch (const platform::SystemFailure& e) {
            return failure(host, {e.what()});
        }
    }
    // The last lines reach standard output only here: a failure to write them is a failure too.
    host.console.finish();
    // This failure outranks the runs' own result: even a status of 1 becomes 2.
    if (!host.console.writeFailure().empty()) {
        platform::reportLine(host, "floodrun: " + host.console.writeFailure());
        return EXIT_FAILURE_OF_SYSTEM;
    }
    return status;
}

}  // namespace floodrun
