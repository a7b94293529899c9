// ADDHYD: adds the hydrographs of two locations onto one time axis at the main time increment and
// stores the sum in a third; completes the reach summary record when it adds the local inflow.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

// Adds locations `input1` and `input2` of job.hydrographs into location `output` (which may be one
// of them: it is cleared first, so that input then contributes only its baseflow and drainage area).
// The inputs are working copies of the record's locations: they are exchanged when input2 starts
// first, so that input1 is the earlier one. Both inputs are re-sampled to `mainTimeIncrement` where
// needed, shifted onto the common axis and continued with their baseflow, in the store.
//
// Before the call (COMPUT execution): crossSectionId and structureId of `output` are set to the
// record's (they name the place in the warnings); job.operation.crossSection is the record's section.
// Reads and clears job.reach.runoffAfterReach; reads job.reach.lastReachSection. When both say that
// the local inflow of the section routed last is being added, the last record of temp1 (the
// reach summary of that REACH) is rewritten with this sum's peak and its time as values 9 and 10.
// Prints the empty-location warning and, after page control, the truncation warning on the printer.
void addh(Printer& printer, Job& job, platform::ScratchFile<ReachSummaryRecord>& temp1, int32_t& input1,
          int32_t& input2, int32_t output, float mainTimeIncrement);

}  // namespace floodrun
