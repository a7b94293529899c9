// Hydrograph output: reports one hydrograph after an operation of a COMPUT, by the operation's output
// options: peaks, discharge and elevation rows, runoff volume, READHD punch records, summary entry.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

// Normal output of an operation's hydrograph, and the diverted output of DIVERT.
inline constexpr int32_t OUTPUT_NORMAL = 1;
inline constexpr int32_t OUTPUT_DIVERTED = 2;

// Reports location `location` of job.hydrographs; `mode` is OUTPUT_NORMAL, or OUTPUT_DIVERTED for the
// diverted output of a DIVERT.
//
// Before the call (COMPUT execution):
//   - job.operation holds the record being executed (operation, crossSection, structure, location3)
//     with its output options (PEAK, HYD, ELEV, VOL, FILE, SUM);
//   - the rating of the operation's section (crossSection > 0) or else structure is in
//     job.ratingWork, elevation in slots 301-320 and discharge in 401-420, with `ratingPoints` its
//     point count (1 or less: no elevations).
// Also read: job.status.fullPrint and holdout; job.lastExecutive.alternate, storm, rainTable and
// antecedentMoisture (the COMPUT record); job.storm.mainTimeIncrement; job.summary.lastRunoffRainfall
// and lastRunoffDuration.
// Effects:
//   - without HOLDOUT, ordinates 1..pointCount-1 within 0.005 cfs of the baseflow are set to the
//     baseflow in the store, and the hydrograph is reported up to one ordinate after the last one
//     above the baseflow; with FILE the store's ordinates after that are set to it up to the end of
//     the last punch record;
//   - operation.output: ELEV cleared when there is no rating, FILE cleared for an empty hydrograph, HYD set
//     when a peak warns that the main time increment is too coarse;
//   - slots 1-300 of job.ratingWork are used as scratch;
//   - prints through page control on run.print, appends READHD records to run.punch (FILE) and an
//     operation summary record to run.temp4 with the summary lists of job.summary (SUM).
void outp(Printer& printer, Run& run, Job& job, int32_t location, int32_t ratingPoints, int32_t mode);

}  // namespace floodrun
