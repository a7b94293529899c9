// The operation step of a COMPUT: prepares and performs one standard control operation of the
// working list (RUNOFF, RESVOR, REACH, ADDHYD, SAVMOV, DIVERT) and reports its hydrograph.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

// Performs working-list record `index`, already copied into job.operation; job.storm holds the
// COMPUT's storm values and job.lastExecutive the COMPUT record. A cross-section number above 200
// ends the run (endRunEarly). Nothing is reported when the record's output options are 0, when the
// operation is SAVMOV, or when the operation refused its data (jobErrorFlag set).
void setu(Printer& printer, Run& run, Job& job, int32_t index);

}  // namespace floodrun
