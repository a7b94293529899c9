// The DIVERT split table: the elevations of the channel rating and of the diverted-flow rating merged
// into one list, with each rating's discharge and their total at every merged elevation.
#include "floodrun/operations/dive_ratings.h"

namespace floodrun {

float ratingDischarge(const RatingColumns& rating, float z) {
    const auto& e = *rating.elevation;
    const auto& q = *rating.discharge;
    const int32_t n = rating.pointCount;
    if (z < e[1]) return 0.0f;
    int32_t k = 1;
    while (k <= n && !(e[k] >= z)) ++k;
    if (k <= n && e[k] == z) return q[k];
    if (k > n) k = n;  // above the table: along the last two points
    return q[k - 1] + (q[k] - q[k - 1]) * (z - e[k - 1]) / (e[k] - e[k - 1]);
}

void buildSplitTable(const RatingColumns& channel, const RatingColumns& diverted, SplitTable& table) {
    // The channel elevations in table order; each diverted elevation is inserted before the first
    // larger entry at or after the current one, or appended with all later ones past the end.
    table.count = channel.pointCount;
    for (int32_t j = 1; j <= table.count; ++j) table.elevation[j] = (*channel.elevation)[j];
    int32_t j = 1;
    int32_t k = 1;
    while (k <= diverted.pointCount) {
        const float e = (*diverted.elevation)[k];
        if (e > table.elevation[j]) {
            ++j;
            if (j > table.count) {
                for (; k <= diverted.pointCount; ++k) table.elevation[++table.count] = (*diverted.elevation)[k];
                break;
            }
        } else if (e < table.elevation[j]) {
            for (int32_t i = table.count; i >= j; --i) table.elevation[i + 1] = table.elevation[i];
            table.elevation[j] = e;
            ++table.count;
            ++j;
            ++k;
        } else {
            ++k;
        }
    }
    for (int32_t i = 1; i <= table.count; ++i) {
        const float z = table.elevation[i];
        table.channel[i] = ratingDischarge(channel, z);
        table.diverted[i] = ratingDischarge(diverted, z);
        table.total[i] = table.channel[i] + table.diverted[i];
    }
}

void splitByTable(const SplitTable& table, float inflow, float& channel, float& diverted) {
    int32_t j = 2;
    while (j < table.count && !(table.total[j] > inflow)) ++j;
    const float rise = table.total[j] - table.total[j - 1];
    if (rise == 0.0f) {
        // Two merged elevations with the same total leave the level open (only a structure rating with
        // repeated discharges can do this); the inflow is shared in the proportion of the upper entry.
        channel = table.total[j] > 0.0f ? inflow * table.channel[j] / table.total[j] : inflow;
        diverted = inflow - channel;
        return;
    }
    const float f = (inflow - table.total[j - 1]) / rise;
    channel = table.channel[j - 1] + f * (table.channel[j] - table.channel[j - 1]);
    diverted = table.diverted[j - 1] + f * (table.diverted[j] - table.diverted[j - 1]);
}

}  // namespace floodrun
