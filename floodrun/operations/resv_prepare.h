// RESVOR preparation in COMPUT execution: a structure of 0 or 1 points passes the inflow on as a copy;
// otherwise its columns go into the work table and the starting elevation gives the initial outflow.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"

namespace floodrun {

// Location `to` becomes a copy of location `from`: ordinates 1 to its point count, `pointCount`,
// `timeIncrement`, `startTime`, `baseflow` and `drainageArea` (ordinates after the point count and the
// ids of `to` are left alone). Also the no-routing copy of a REACH whose input holds no hydrograph.
void copyHydrograph(HydrographStore& store, int32_t from, int32_t to);

// The RESVOR branch of `setu` before `resv`. Returns the structure's point count NS (0 when `structure`
// is outside 1-99). With NS <= 1 location `output` has become a copy of location `input` and `resv` must
// not be called. Otherwise the structure's elevation, discharge and storage columns are in RatingWork
// (slots WORK_ELEVATION+k, WORK_DISCHARGE+k, WORK_THIRD+k) and `elevationGiven` / `initialOutflow`
// hold the values `resv` takes: the flag is 1 when the starting elevation (data field 1) is not 0, and
// the outflow is then read from the elevation-discharge columns.
int32_t prepareResvor(Job& job, int32_t structure, float startingElevation, int32_t input, int32_t output,
                      int32_t& elevationGiven, float& initialOutflow);

}  // namespace floodrun
