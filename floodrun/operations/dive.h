// DIVERT: splits a hydrograph into the channel flow (output 1) and the diverted flow (output 2), by a
// fixed discharge or by the two rating tables at a common water surface; divides baseflow and area.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

// Splits location `input` into `output1` (the channel) and `output2` (the diverted flow), then empties
// `input`. `divertedDischarge` (data field 1), when not 0, is the discharge the channel keeps; when 0
// the split is by the ratings. `areaFraction` is the share of the drainage area that goes with
// output 1. Before the call (`prepareDivert`, dive_prepare.h) the ids of both outputs are set: the
// diverted-flow section is crossSectionId(output2). The channel rating is CrossSectionTable
// job.operation.crossSection when it is above 0, else StructureTable job.operation.structure; both
// are read from the job tables, nothing needs to be in RatingWork. Prints on the print file.
// Refusals (message printed, job.status.jobErrorFlag = 1, no location changed; the caller reports
// nothing): one location named twice among the three, or a split by ratings on a structure table
// whose elevations do not increase.
void dive(Printer& printer, Job& job, int32_t input, int32_t output1, int32_t output2, float divertedDischarge,
          float areaFraction);

}  // namespace floodrun
