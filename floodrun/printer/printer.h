// The print file of a job as every printing routine sees it: the print unit, the page count and the
// titles of the page header, the lines the system asks for before each block, and the lines written.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "layout/layout.h"

namespace floodrun {

// A printer is a handful of references into the run and the job (the print unit, the run date and
// time, the job number, the job's titles and page count). The run makes the one printer of the run
// and hands it to the job driver (runJobs), which hands it down: every routine that prints takes it
// from its caller, and none makes its own or writes to the print unit past it.
//
// Where pages break is decided by the system's own requests, as it has always been: a routine asks
// for the lines of a block before it prints it (`request`), and page control starts a new page when
// they would not fit on the 50 counted lines. The lines actually written are counted as well
// (`linesWritten`), a layout with `/` groups counting each record it writes; a block whose request is
// exactly the lines it writes is printed with `printBlock`, which makes the request itself.
class Printer {
public:
    Printer(Run& run, JobStatus& status);
    Printer(Run& run, Job& job) : Printer(run, job.status) {}

    // Page control (cntl): asks for `lines` lines before a block, counts them on the page and starts a
    // new page with the page header when the count reaches 50. True when a new page was started; the
    // requested lines are then the first of it.
    bool request(int32_t lines);
    // Starts a new page whatever the count; `lines` are the first lines of it.
    void newPage(int32_t lines = 0);

    // Writes the layout with its values (a layout of literals only without any).
    template <typename... Args>
    void print(const layout::Layout& layout, const Args&... args) {
        layout::Values values;
        (values.add(layout::Value(args)), ...);
        print(layout, values);
    }
    void print(const layout::Layout& layout, const layout::Values& values);

    // Asks for exactly the lines the layout writes with these values (a double-spaced `0` record takes
    // two, an overprint `+` record none), then writes them.
    template <typename... Args>
    bool printBlock(const layout::Layout& layout, const Args&... args) {
        layout::Values values;
        (values.add(layout::Value(args)), ...);
        return printBlock(layout, values);
    }
    bool printBlock(const layout::Layout& layout, const layout::Values& values);

    JobStatus& status() { return status_; }
    // Print lines written through this printer (overprints and page headers excluded).
    int64_t linesWritten() const { return linesWritten_; }

private:
    void printHeader();
    layout::RecordSink& unit();

    Run& run_;
    JobStatus& status_;
    int64_t linesWritten_ = 0;
};

}  // namespace floodrun
