// Re-samples a stored hydrograph in place onto a new start time and time increment, interpolating
// linearly between the old ordinates and never extrapolating past the last of them.
#include "floodrun/numerics/inte.h"

#include <algorithm>

namespace floodrun {

bool inte(HydrographStore& store, int32_t location, float newIncrement, float& newStart, int32_t& count) {
    HydrographLocation& loc = store.locations[location];
    // Read everything first: newStart may be the location's own startTime.
    const float ts = loc.startTime;
    const float dt = loc.timeIncrement;
    const int32_t np = std::min(loc.pointCount, MAX_POINTS);
    float start = newStart;

    if (!(newIncrement > 0.0f)) {
        count = 0;
        return false;
    }
    // The new axis never starts before the stored hydrograph.
    while (start < ts) {
        const float next = start + newIncrement;
        if (next == start) {  // the increment is lost in the sum: the walk would never end
            count = 0;
            return false;
        }
        start = next;
    }

    // Walk the old and the new axis together. The times are sums grown by repeated addition and are
    // compared exactly, so coinciding times take the old ordinate as it stands.
    Table<float, MAX_POINTS> fresh;
    int32_t n = 0;
    int32_t k = 1;
    float t = ts;
    float tn = start;
    for (;;) {
        if (t < tn) {
            ++k;
            if (k > np) break;
            t = t + dt;
            continue;
        }
        if (n == MAX_POINTS) break;
        ++n;
        if (t == tn) {
            fresh[n] = loc.ordinates[k];
            tn = tn + newIncrement;
            ++k;
            if (k > np) break;
            t = t + dt;
            continue;
        }
        // t > tn: between old ordinates k-1 and k (k > 1, since the new axis starts at or after ts).
        fresh[n] = loc.ordinates[k] - (loc.ordinates[k] - loc.ordinates[k - 1]) * (t - tn) / dt;
        tn = tn + newIncrement;
    }

    for (int32_t i = 1; i <= n; ++i) loc.ordinates[i] = fresh[i];
    for (int32_t i = n + 1; i <= MAX_POINTS; ++i) loc.ordinates[i] = 0.0f;
    loc.pointCount = n;
    loc.startTime = start;
    loc.timeIncrement = newIncrement;
    newStart = start;
    count = n;
    return true;
}

}  // namespace floodrun
