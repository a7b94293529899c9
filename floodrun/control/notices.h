// Telling the user on standard error what changed a job's results or cancelled it: one line per
// condition and job, so that a large deck does not flood the terminal.
#pragma once

#include <string>
#include <string_view>

#include "floodrun/deck/job.h"
#include "floodrun/deck/print_memory.h"
#include "floodrun/deck/run.h"

namespace floodrun {

// After an operation has produced its hydrographs: notes each output that fills the store and still
// runs above its baseflow at the last ordinate (cut at the store's capacity).
void noteCutHydrographs(Job& job);

// At the job end: the lines of the conditions the job met and, when it was cancelled, the job, the
// record it was cancelled at and the message that cancelled it.
void tellJobNotices(Run& run, const Job& job);

// After the summary tables: the peaks of summary table 3 that a later pass replaced.
void tellSummaryNotices(Run& run, const Job& job);

// After summary table 4: the PEAKS records and points it does not show as written (the counts are
// cleared, for a later PEAKS group of the same job).
void tellPeaksNotices(Run& run, Job& job);

// The fatal message among the print lines kept since the last mark, its lines joined by a blank,
// without carriage control, surrounding stars and runs of blanks; empty when none is found.
std::string cancellingMessage(const PrintMemory& memory);

// The standard-error line of the job in hand cancelled by `message`: "job N cancelled at record R"
// and, when there is one, ": " and the message.
std::string cancelledJobLine(const Run& run, const std::string& message);

}  // namespace floodrun
