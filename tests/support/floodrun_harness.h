// A floodrun run wholly in memory for the unit tests: a host with no console input, a fixed clock and
// files in memory; a Run and a Job over it; print and punch files kept in strings or line by line.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "floodrun/deck/blkd.h"
#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "floodrun/printer/printer.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/host.h"
#include "platform/output_file.h"
#include "tests/support/deck_text.h"

namespace floodrun::harness {

// The date and time the fixed clock gives unless a test asks for another.
inline platform::Stamp defaultStamp() { return platform::Stamp{"12-23-26", "05:00:00"}; }

// What a run gets from the machine, with nothing real behind it: an empty console input, the console
// and standard-error text kept for the test to read, a fixed clock and a file system in memory.
struct MemoryHost {
    explicit MemoryHost(platform::Stamp stamp = defaultStamp()) : clock(std::move(stamp)) {}

    std::istringstream consoleInput;
    std::ostringstream consoleText;
    std::ostringstream errorText;
    platform::Console console{consoleInput, consoleText};
    platform::FixedClock clock;
    platform::MemoryFileSystem files;
    platform::Host host{console, errorText, clock, files};
};

// A print file that keeps each record handed to it as one string, carriage control first, nothing
// rendered. Trailing blanks are kept as written, or dropped so that a test can compare short lines.
class RecordingPrint final : public platform::OutputFile {
public:
    enum class TrailingBlanks { Kept, Dropped };
    explicit RecordingPrint(TrailingBlanks blanks) : blanks_(blanks) {}

    void putRecord(std::string_view text, bool) override {
        std::string line(text);
        if (blanks_ == TrailingBlanks::Dropped) line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    void close() override {}
    const std::string& name() const override { return name_; }

    std::vector<std::string> lines;

private:
    TrailingBlanks blanks_;
    std::string name_ = "print";
};

// Output options written as the six digits of PEAK, HYD, ELEV, VOL, FILE and SUM in that order
// ("100001": PEAK and SUM).
inline OutputOptions outputOptions(std::string_view digits) {
    OutputOptions options;
    for (size_t k = 0; k < digits.size(); ++k)
        options.set(static_cast<OutputOption>(static_cast<int32_t>(k) + 1), digits[k] == '1');
    return options;
}

// A new job with the built-in tables installed, as a job starts. On the heap: the tables are large.
inline std::unique_ptr<Job> jobWithBuiltInTables() {
    auto job = std::make_unique<Job>();
    installBuiltInTables(*job);
    return job;
}

// Puts `values` into a 1-based table column from index 1 on; returns how many there are.
template <class Column, class Values>
int32_t putValues(Column& column, const Values& values) {
    int32_t i = 0;
    for (float v : values) column[++i] = v;
    return i;
}

// Location `h` holds the ordinates `q` from ordinate 1 on, its point count set to match.
template <class Values>
void putOrdinates(HydrographLocation& h, const Values& q) {
    h.pointCount = putValues(h.ordinates, q);
}

// Location `h` holds the hydrograph `q` from ordinate 1 on, starting at `start` hours with `increment`
// hours between ordinates, over `baseflow` and from `area` square miles. Its identifiers are left alone.
template <class Values>
HydrographLocation& putHydrograph(HydrographLocation& h, const Values& q, float start, float increment, float baseflow,
                                  float area) {
    putOrdinates(h, q);
    h.startTime = start;
    h.timeIncrement = increment;
    h.baseflow = baseflow;
    h.drainageArea = area;
    return h;
}

// Ordinates 1..count of a location.
inline std::vector<float> ordinatesOf(const HydrographLocation& h, int32_t count) {
    std::vector<float> q;
    for (int32_t i = 1; i <= count; ++i) q.push_back(h.ordinates[i]);
    return q;
}
// Ordinates 1..point count of a location.
inline std::vector<float> ordinatesOf(const HydrographLocation& h) { return ordinatesOf(h, h.pointCount); }

// The elevation-discharge rating in the job's rating work area, as outp hands it to the peak search.
inline void putRating(Job& job, const std::vector<float>& elevation, const std::vector<float>& discharge) {
    for (size_t j = 0; j < elevation.size(); ++j) {
        job.ratingWork[WORK_ELEVATION + static_cast<int32_t>(j) + 1] = elevation[j];
        job.ratingWork[WORK_DISCHARGE + static_cast<int32_t>(j) + 1] = discharge[j];
    }
}

// A Run over a MemoryHost and a Job of its own. The run has no print or punch file until a test
// sends them into a string or records the print lines.
class MemoryRun : public MemoryHost {
public:
    using MemoryHost::MemoryHost;

    // The print file from here on goes into an emptied string, rendered as a print file is (carriage
    // control as form feeds, empty lines and merged lines). An earlier print file is dropped first.
    void printToString() {
        run.print.reset();
        printBuffer.str("");
        run.print = platform::makeStreamOutput(std::make_unique<std::ostream>(&printBuffer), "PRINT",
                                               platform::Rendering::CarriageControl);
    }
    // The punch file goes into a string, each record one line as it stands.
    void punchToString() {
        run.punch.reset();
        punchBuffer.str("");
        run.punch = platform::makeStreamOutput(std::make_unique<std::ostream>(&punchBuffer), "PUNCH",
                                               platform::Rendering::Plain);
    }
    // The print file records every line handed to it, unrendered; the recorder stays with the run.
    RecordingPrint* recordPrint(RecordingPrint::TrailingBlanks blanks) {
        auto out = std::make_unique<RecordingPrint>(blanks);
        RecordingPrint* recorder = out.get();
        run.print = std::move(out);
        return recorder;
    }

    // What went into the string so far; the file is closed first, so that nothing is pending.
    std::string printedText() {
        run.print->close();
        return printBuffer.str();
    }
    std::vector<std::string> printedLines() { return splitLines(printedText()); }
    std::string punchedText() {
        run.punch->close();
        return punchBuffer.str();
    }
    std::vector<std::string> punchedLines() { return splitLines(punchedText()); }

    // The printer of the run and the job in hand, as the job driver hands it down to the routine it
    // calls; made afresh at each call, since a test may replace the job.
    Printer& printer() {
        printer_.emplace(run, *job);
        return *printer_;
    }

    std::stringbuf printBuffer;  // both outlive the files written into them
    std::stringbuf punchBuffer;
    floodrun::Run run{host};
    std::unique_ptr<Job> job = std::make_unique<Job>();

private:
    std::optional<Printer> printer_;
};

// A test fixture that is a MemoryRun.
class RunTest : public ::testing::Test, public MemoryRun {};

}  // namespace floodrun::harness
