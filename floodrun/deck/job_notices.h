// What a job met that changes its results without stopping it (a RESVOR without a structure table,
// hydrographs cut at the store's capacity, REACH inflow volumes truncated), kept to be told on stderr.
#pragma once

#include <cstdint>

#include "floodrun/base/capacities.h"
#include "platform/table.h"

namespace floodrun {

// Where a condition was met: the operation's cross section or structure, and the COMPUT's storm.
struct NoticePlace {
    int32_t crossSection = 0;
    int32_t structure = 0;
    int32_t alternate = 0;
    int32_t storm = 0;
};

struct JobNotices {
    // Where a RESVOR passed its hydrograph on unrouted, in the order first met: the structure number,
    // or for a RESVOR that names no structure the negative of its cross-section number.
    platform::Table<int32_t, MAX_STRUCTURES + MAX_SECTIONS + 1> unroutedPlaces;
    int32_t unroutedCount = 0;
    // Operation outputs that fill the store and still run above their baseflow at its last ordinate.
    int32_t cutCount = 0;
    NoticePlace firstCut;
    // REACH inflows truncated above their baseflow (the print file's truncation warning).
    int32_t truncatedCount = 0;
    int32_t firstTruncatedReach = 0;
    float firstTruncatedPercent = 0.0f;

    void unrouted(int32_t structure, int32_t crossSection) {
        const int32_t place = structure > 0 ? structure : -crossSection;
        for (int32_t k = 1; k <= unroutedCount; ++k)
            if (unroutedPlaces[k] == place) return;
        if (unroutedCount == unroutedPlaces.capacity) return;
        unroutedCount += 1;
        unroutedPlaces[unroutedCount] = place;
    }
    void cut(const NoticePlace& place) {
        if (cutCount == 0) firstCut = place;
        cutCount += 1;
    }
    void truncated(int32_t reach, float percent) {
        if (truncatedCount == 0) {
            firstTruncatedReach = reach;
            firstTruncatedPercent = percent;
        }
        truncatedCount += 1;
    }
};

}  // namespace floodrun
