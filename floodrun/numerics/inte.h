// Re-samples a stored hydrograph in place onto a new start time and time increment, interpolating
// linearly between the old ordinates and never extrapolating past the last of them.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"

namespace floodrun {

// Re-samples location `location` of the store onto the axis newStart, newStart + newIncrement, ...
// up to the last time not later than the time of the last old ordinate, at most MAX_POINTS values.
// - newStart (in/out): when earlier than the stored start time it is moved later by whole new
//   increments until it is not; the moved value is returned in it. It may be the location's own
//   startTime.
// - count (out): the number of ordinates produced.
// On return the location holds pointCount = count, startTime = newStart, timeIncrement =
// newIncrement, and ordinates count+1 .. MAX_POINTS are 0.
// A new increment that is not greater than 0, or one too small to move newStart at all, is refused
// before it can loop: nothing is changed, newStart keeps its value, count = 0 and the result is false.
// Otherwise the result is true. A caller that goes on with the hydrograph must know which it got.
[[nodiscard]] bool inte(HydrographStore& store, int32_t location, float newIncrement, float& newStart, int32_t& count);

// The same, on the job's hydrograph store.
[[nodiscard]] inline bool inte(Job& job, int32_t location, float newIncrement, float& newStart, int32_t& count) {
    return inte(job.hydrographs, location, newIncrement, newStart, count);
}

}  // namespace floodrun
