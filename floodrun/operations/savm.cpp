// SAVMOV: the move of a hydrograph from its source location to a target location, leaving the
// source empty but for its baseflow.
#include "floodrun/operations/savm.h"

#include <algorithm>

namespace floodrun {

void savm(Run& /*run*/, Job& job, int32_t from, int32_t to) {
    HydrographLocation& source = job.hydrographs.locations[from];
    HydrographLocation& target = job.hydrographs.locations[to];

    for (int32_t j = 1; j <= MAX_POINTS; ++j) target.ordinates[j] = 0.0f;
    // The point count is read after the target is cleared, so a move onto itself empties the location.
    const int32_t n = std::min(source.pointCount, MAX_POINTS);
    for (int32_t j = 1; j <= n; ++j) {
        target.ordinates[j] = source.ordinates[j];
        source.ordinates[j] = 0.0f;
    }
    target.pointCount = n < 0 ? 0 : n;
    target.timeIncrement = source.timeIncrement;
    target.startTime = source.startTime;
    target.baseflow = source.baseflow;
    target.drainageArea = source.drainageArea;

    source.pointCount = 0;
    source.timeIncrement = 0.0f;
    source.startTime = 0.0f;
    source.drainageArea = 0.0f;
}

}  // namespace floodrun
