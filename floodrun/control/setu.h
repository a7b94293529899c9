// The operation step of a COMPUT: prepares and performs one standard control operation of the
// working list (RUNOFF, RESVOR, REACH, ADDHYD, SAVMOV, DIVERT) and reports its hydrograph.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

// The packed output options of a standard control record (decimal digits PEAK 100000 ... SUM 1)
// as six flags 0/1 in the order PEAK, HYD, ELEV, VOL, FILE, SUM.
void decodeOutputOptions(float outputOptions, Table<int32_t, OUTPUT_OPTIONS>& flags);

// Performs working-list record `index`, already copied into job.operation; job.storm holds the
// COMPUT's storm values and job.lastExecutive the COMPUT record. A cross-section number above 200
// ends the run (endRunEarly). Nothing is reported when the record's output options are 0, when the
// operation is SAVMOV, or when the operation refused its data (jobErrorFlag set).
void setu(Printer& printer, Run& run, Job& job, int32_t index);

}  // namespace floodrun
