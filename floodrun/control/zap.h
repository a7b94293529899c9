// The clearing of the job tables at every JOB record: rating tables, the standard control store,
// runoff tables and storm values, record values, the work table and the summary area.
#pragma once

#include "floodrun/deck/job.h"

namespace floodrun {

// Sets to zero every job table that a job fills. Left alone: the job options and status (set from
// the JOB record before the clearing), the hydrograph locations (cleared by ENDCMP and ENDJOB) and
// the built-in curve number conversion.
void zap(Job& job);

}  // namespace floodrun
