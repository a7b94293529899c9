// The DIVERT split table: the elevations of the channel rating and of the diverted-flow rating merged
// into one list, with each rating's discharge and their total at every merged elevation.
#pragma once

#include <cstdint>

#include "floodrun/base/capacities.h"
#include "platform/table.h"

namespace floodrun {

inline constexpr int32_t MERGED_ELEVATIONS = 2 * MAX_RATING_POINTS;

// One rating's elevation and discharge columns, points 1..pointCount, elevations ascending.
struct RatingColumns {
    const platform::Table<float, MAX_RATING_POINTS>* elevation = nullptr;
    const platform::Table<float, MAX_RATING_POINTS>* discharge = nullptr;
    int32_t pointCount = 0;
};

struct SplitTable {
    platform::Table<float, MERGED_ELEVATIONS> elevation;
    platform::Table<float, MERGED_ELEVATIONS> channel;   // C(z), from the channel rating
    platform::Table<float, MERGED_ELEVATIONS> diverted;  // V(z), from the diverted-flow rating
    platform::Table<float, MERGED_ELEVATIONS> total;     // T(z) = C(z) + V(z)
    int32_t count = 0;
};

// The discharge of `rating` at elevation z: the point's discharge at a table elevation, 0 below the
// first elevation, linear between points and along the last two points above the table.
float ratingDischarge(const RatingColumns& rating, float z);

// Builds the split table of the two ratings (2 or more points each).
void buildSplitTable(const RatingColumns& channel, const RatingColumns& diverted, SplitTable& table);

// Splits `inflow` by the table: the common level at which the two together pass it, so that
// `channel` + `diverted` = `inflow`.
void splitByTable(const SplitTable& table, float inflow, float& channel, float& diverted);

}  // namespace floodrun
