// The program's command line and its runs: the console dialog or the batch answers, the run again
// question, and the one line on standard error that ends a run on a failure of the system.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "floodrun/base/capacities.h"
#include "floodrun/control/exitrun.h"
#include "floodrun/control/main.h"
#include "floodrun/control/notices.h"
#include "floodrun/control/openrun.h"
#include "floodrun/deck/new_job.h"
#include "layout/errors.h"
#include "platform/command_line.h"
#include "platform/failure.h"
#include "platform/host.h"
#include "platform/printable.h"

namespace floodrun {

namespace {

constexpr int EXIT_NORMAL = 0;
// Also the status of a deck in which no JOB record was found, though no job was cancelled there.
constexpr int EXIT_FATAL_ERRORS = 1;
// Shared by a failure of the system and a bad command line, so a caller tells the two apart by the
// text on standard error.
constexpr int EXIT_FAILURE_OF_SYSTEM = 2;
constexpr size_t MOST_FILE_ARGUMENTS = 3;  // DECK, PRINT, PUNCH

constexpr const char* USAGE_LINES[] = {
    "usage: floodrun [--no-list] [--notes-read] [--quiet] DECK [PRINT [PUNCH]]",
    "       floodrun [...] [--csv DIR] [--plots DIR] DECK [PRINT [PUNCH]]",
    "       floodrun            (asks for everything on the console)",
    "Runs the jobs of the card-image deck DECK and prints their results.",
    "  PRINT         print file or device; default CON (the console)",
    "  PUNCH         punch file or device; default NUL (nothing kept)",
    "  --no-list     no 80-80 listing of the deck before the jobs",
    "  --notes-read  no user notes at the start of each job",
    "  --quiet       no banner, disclaimer or progress line on the console",
    "                (the lines on standard error stay)",
    "  --csv DIR     also write every reported hydrograph, summary table 1 and",
    "                summary table 3 as CSV files into DIR/jobN/ (DIR is created)",
    "  --plots DIR   also draw every reported hydrograph and cross-section",
    "                table as an SVG picture into DIR/jobN/ (DIR is created)",
    "                The print and punch files are the same with or without them.",
    "                Before writing, the files an earlier run wrote into DIR/jobN/",
    "                (its own file names only) are removed; other files stay.",
    "  --help        show this text;  --version  show the version",
    "Exit status: 0 normal end, 1 a job was cancelled",
    "by fatal data errors, 2 a failure of the system or a bad command line.",
};

// Dialog is what an empty command line gives. Batch is set as the last step of parse, once every
// check has passed.
enum class Mode { Dialog, Batch, Help, Version, Bad };

struct CommandLine {
    // The answers are used in Batch mode alone; after Bad they may be half filled, and the problem
    // text is what counts.
    Mode mode = Mode::Dialog;
    StartAnswers answers;
    std::string problem;
};

// An empty name counts as blank too, since all_of over no characters is true. A tab does not count
// as a blank.
bool blankName(const std::string& name) {
    return std::all_of(name.begin(), name.end(), [](char c) { return c == ' '; });
}

// The value true marks an option that takes the next word as its value, here the folder DIR.
constexpr platform::OptionRule OPTIONS[] = {
    {"--no-list"}, {"--notes-read"}, {"--quiet"}, {"--csv", true}, {"--plots", true},
};

// Sorts the arguments into a mode and its answers, returning at the first problem found: options
// first, then folder names, the number of files, and blank file names.
CommandLine parse(const std::vector<std::string>& args) {
    CommandLine line;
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
            line.problem = "a folder name is wanted after --csv and --plots";
            return line;
        case platform::CommandLineRequest::Run: break;
    }
    // These flags tell a folder that was given blank from one not given at all; without them,
    // blankName would judge the default answer of an option nobody used.
    bool csvGiven = false;
    bool plotsGiven = false;
    for (const platform::GivenOption& option : given.options) {
        if (option.name == "--no-list") line.answers.listInput = false;
        else if (option.name == "--notes-read") line.answers.notesRead = true;
        else if (option.name == "--quiet") line.answers.quiet = true;
        else if (option.name == "--csv") {
            // If the option occurs twice in the list, the later folder replaces the earlier one.
            line.answers.csvFolder = option.value;
            csvGiven = true;
        } else if (option.name == "--plots") {
            line.answers.plotFolder = option.value;
            plotsGiven = true;
        }
    }
    const std::vector<std::string>& files = given.names;
    if ((csvGiven && blankName(line.answers.csvFolder)) || (plotsGiven && blankName(line.answers.plotFolder))) {
        line.mode = Mode::Bad;
        line.problem = "a blank folder name";
        return line;
    }
    // From here on there are 1 to 3 names, which makes files[0] below valid.
    if (files.empty() || files.size() > MOST_FILE_ARGUMENTS) {
        line.mode = Mode::Bad;
        line.problem = files.empty() ? "no input deck named" : "too many file names";
        return line;
    }
    for (const std::string& f : files) {
        if (blankName(f)) {
            line.mode = Mode::Bad;
            line.problem = "a blank file name";
            return line;
        }
    }
    line.mode = Mode::Batch;
    line.answers.deck = files[0];
    // A name left out keeps the default of StartAnswers. With two names, DECK and PRINT, the size
    // is 2: print is set and punch stays as it was.
    if (files.size() > 1) line.answers.print = files[1];
    if (files.size() > 2) line.answers.punch = files[2];
    return line;
}

// Closes what the run has open so that everything printed so far is kept, then writes the line of
// the failure. A unit that cannot be closed either (its device full as well) gets a line of its own
// after it, so that no failure hides another; the same line is not written twice.
int failure(Run& run, const std::string& message) {
    // The cause of the failure stands first, so it is printed first and later closing errors are
    // compared with it.
    std::vector<std::string> lines{message};
    // Each unit is closed in a try of its own, so that a full print device does not keep the punch
    // file or the exports from being closed.
    auto closeQuietly = [&lines](auto&& closeUnit) {
        try {
            closeUnit();
        } catch (const platform::SystemFailure& e) {
            if (std::find(lines.begin(), lines.end(), e.what()) == lines.end()) lines.emplace_back(e.what());
        }
    };
    // A run can fail before its units are opened, hence the test for null here and for the two
    // units below.
    closeQuietly([&] {
        if (run.print) run.print->close();
    });
    closeQuietly([&] {
        if (run.punch) run.punch->close();
    });
    closeQuietly([&] {
        if (run.exports) run.exports->close();
    });
    // The console is finished before its failure is asked for, so that trouble with its last lines
    // is reported as well.
    run.host.console.finish();
    const std::string& console = run.host.console.writeFailure();
    if (!console.empty() && std::find(lines.begin(), lines.end(), console) == lines.end()) lines.push_back(console);
    for (const std::string& line : lines) run.host.error << "floodrun: " << line << '\n';
    run.host.error.flush();
    return EXIT_FAILURE_OF_SYSTEM;
}

// Gives a line such as "X: record 12, columns 25-36: unreadable number '1.2A'"; when first and
// last column are equal it says "column 25". Without an open deck the words "input deck" take the
// place of its name.
std::string fieldErrorLine(const Run& run, const layout::FieldError& e) {
    std::string deck = run.deck ? platform::printable(run.deck->name()) : std::string("input deck");
    std::string columns = e.firstColumn() == e.lastColumn()
                              ? "column " + std::to_string(e.firstColumn())
                              : "columns " + std::to_string(e.firstColumn()) + "-" + std::to_string(e.lastColumn());
    return deck + ": record " + std::to_string(e.recordNumber()) + ", " + columns + ": unreadable number '" +
           platform::printable(e.text()) + "'";
}

}  // namespace

int runFloodrun(const std::vector<std::string>& args, platform::Host& host) {
    return runFloodrunWith(args, host, nullptr);
}

// Help, version and a bad command line are answered before any Run exists. Otherwise one Run is
// made per turn of the loop, and the result is the exit status of them all.
int runFloodrunWith(const std::vector<std::string>& args, platform::Host& host, ResultObserver* observer,
                    CancelToken* cancel) {
    CommandLine line = parse(args);
    switch (line.mode) {
        case Mode::Help:
        case Mode::Version:
            // The exception is dropped on purpose: the outcome is judged below by writeFailure,
            // after finish has sent what remained.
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

    // Decides two things: whether openrun gets answers or a null pointer, and whether exitrun is
    // told that this is a dialog.
    const bool batch = line.mode == Mode::Batch;
    // Kept outside the loop and not set back: if the first run has a cancelled job and the second
    // ends normally, the status is still 1.
    int status = EXIT_NORMAL;
    for (;;) {
        // Every run starts from nothing: new units, new tables, the job count at 0.
        auto run = std::make_unique<Run>(host);
        // The observer and the cancel token are put in place before openrun.
        run->results.add(observer);
        run->cancel = cancel;
        JobTables job = newJob();
        DriverState driver;
        try {
            int32_t error = 0;
            try {
                openrun(*run, batch ? &line.answers : nullptr);
                error = runJobs(*run, *job, driver);
                // A deck without a JOB record (empty, another kind of file, a deck in lower case)
                // computed nothing: that is not a normal end, though nothing failed.
                if (run->jobNumber == 0) {
                    platform::reportLine(host, "floodrun: no JOB record found in " +
                                                   platform::printable(run->deck->name()) + "; nothing was computed");
                    // Set here directly, because runJobs may have returned 0 for such a deck.
                    status = EXIT_FATAL_ERRORS;
                }
            } catch (const RunEndedEarly& early) {
                // An early end is not treated as a failure: control goes on to exitrun and the
                // closing below, as after a normal end.
                error = early.error;
                // The job in hand ends with the run: cancelled, by the message that ended the run.
                if (run->jobNumber > 0) {
                    // With job number 0 no job had begun, so there is none to report as cancelled.
                    const std::string message = cancellingMessage(run->printMemory);
                    const int64_t record = run->deck->lastRecord().number;
                    // The exception left runJobs in the middle of the job, so its end is told to
                    // the observers here.
                    run->results.jobEnded(JobOutcome{run->jobNumber, true, record, message});
                    // Said on standard error as every cancelled job is, with the end of the run.
                    run->warn(cancelledJobLine(*run, message) + " (the run ends here: no later job is read)");
                }
            }
            if (error != 0) status = EXIT_FATAL_ERRORS;
            bool again = exitrun(*run, error, !batch);
            // Closed inside the try, so that a device found full at this point reaches the
            // handlers below and ends the run with status 2.
            if (run->punch) run->punch->close();
            if (run->exports) run->exports->close();
            if (!again) break;
        } catch (const layout::FieldError& e) {
            // Every handler returns at once, so after a failure the question of running again is
            // not asked.
            return failure(*run, fieldErrorLine(*run, e));
        } catch (const platform::EndOfDeck& e) {
            // For a deck that stops in job 2 this adds " inside job 2, before its ENDJOB record";
            // before the first job nothing is added.
            std::string where = run->jobNumber > 0
                                    ? " inside job " + std::to_string(run->jobNumber) + ", before its ENDJOB record"
                                    : std::string();
            return failure(*run, e.what() + where);
        } catch (const platform::SystemFailure& e) {
            return failure(*run, e.what());
        } catch (const std::exception& e) {
            // Must stay the last handler, since it would also take the more particular exceptions
            // derived from std::exception.
            return failure(*run, std::string("internal error: ") + e.what());
        }
    }
    // The last lines reach standard output only here: a failure to write them is a failure too.
    host.console.finish();
    // This outranks the status gathered so far: even a run with cancelled jobs then returns 2
    // instead of 1.
    if (!host.console.writeFailure().empty()) {
        platform::reportLine(host, "floodrun: " + host.console.writeFailure());
        return EXIT_FAILURE_OF_SYSTEM;
    }
    return status;
}

}  // namespace floodrun
