// RESVOR: storage-indication routing of a hydrograph through a structure, the outflow read from the
// table of 2S/DELTA T + O against O; with HOLDOUT the result is inflow minus outflow.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/printer/printer.h"

namespace floodrun {

// Routes location `input` (I1) through structure `structure` (S) into location `output` (IO).
// Before the call (`prepareResvor`, resv_prepare.h): RatingWork holds the structure's elevation,
// discharge and storage (cfs-hours) in slots WORK_ELEVATION+1.., WORK_DISCHARGE+1.., WORK_THIRD+1..
// for its `pointCount` (NS, 2-20) points; `elevationGiven` is 1 when a starting elevation was given,
// and then `initialOutflow` (O0) is the first outflow. Uses job.storm.mainTimeIncrement and
// job.status.holdout. I1 is re-sampled to the main time increment when needed and extended with its
// baseflow as far as routing goes. May print the time-step warning.
// Refusals (message printed, job.status.jobErrorFlag = 1, no location changed; the caller reports
// nothing): no main time increment, 2S/DELTA T + O not increasing, or the two discharges the first
// outflow is read between being equal.
void resv(Printer& printer, Job& job, int32_t input, int32_t output, int32_t elevationGiven, float initialOutflow,
          int32_t pointCount, int32_t structure);

}  // namespace floodrun
