// REACH: modified Att-Kin routing of a hydrograph through a channel reach on the rating Q = X A**M,
// with the routed peak moved to lag the inflow peak by the peak travel time; writes the reach summary.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

// Routes location `input` (I1) over `length` feet (L) into location `output` (IO) for the reach at
// cross section `section` (N). `x` and `m` are the working copies of data fields 2 and 3: X > 0 means
// the coefficients are given; otherwise they come from CrossSectionTable N (comp reads the table
// itself; nothing needs to be in RatingWork). On return they hold the coefficients used in routing.
// `setu` calls this unless the section has 2 or more points and the input holds no hydrograph
// (timeIncrement not above 0), in which case it copies the input (copyHydrograph) instead.
// Reads job.storm.mainTimeIncrement, job.baseflow (a constant baseflow is applied once and the mode
// set to 2), job.status.fullPrint and the alternate and storm of job.lastExecutive. Sets
// job.reach.lastReachSection = N and appends one ReachSummaryRecord to temp1. I1 may be
// re-sampled, extended with its baseflow and raised by a baseflow change.
// Refusals (message printed, job.status.jobErrorFlag = 1, no location changed and no summary record;
// the caller reports nothing): no main time increment, a negative length, or table coefficients asked
// for (X not above 0) on a section without a table of 3 or more points. A routing coefficient that
// comes out as no number (a broken rating) is refused the same way, after I1 was prepared.
void reac(Printer& printer, Job& job, platform::ScratchFile<ReachSummaryRecord>& temp1, int32_t input, int32_t output,
          float length, float& x, float& m, int32_t section);

}  // namespace floodrun
