// SAVMOV: moves the hydrograph of one location to another and empties the source, so that a
// hydrograph can be kept aside while the source location is reused.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"

namespace floodrun {

// Moves location `from` (the record's input location) to location `to` (its output location) in
// job.hydrographs: `to` gets the ordinates 1..N of `from` (N its point count), zeros after them, and
// its point count, time increment, start time, baseflow and drainage area; `from` is left with
// ordinates 1..N, point count, time increment, start time and drainage area 0, its baseflow kept.
// With from = to the location ends empty. Prints nothing, writes no summary entry; the COMPUT walk
// reports nothing after it. Reads nothing else of the job.
void savm(Run& run, Job& job, int32_t from, int32_t to);

}  // namespace floodrun
