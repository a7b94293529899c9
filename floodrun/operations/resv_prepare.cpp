// RESVOR preparation in COMPUT execution: a structure of 0 or 1 points passes the inflow on as a copy;
// otherwise its columns go into the work table and the starting elevation gives the initial outflow.
#include "floodrun/operations/resv_prepare.h"

namespace floodrun {

void copyHydrograph(HydrographStore& store, int32_t from, int32_t to) {
    const HydrographLocation& source = store.locations[from];
    HydrographLocation& target = store.locations[to];
    for (int32_t i = 1; i <= source.pointCount; ++i) target.ordinates[i] = source.ordinates[i];
    target.pointCount = source.pointCount;
    target.timeIncrement = source.timeIncrement;
    target.startTime = source.startTime;
    target.baseflow = source.baseflow;
    target.drainageArea = source.drainageArea;
}

int32_t prepareResvor(Job& job, int32_t structure, float startingElevation, int32_t input, int32_t output,
                      int32_t& elevationGiven, float& initialOutflow) {
    elevationGiven = 0;
    initialOutflow = 0.0f;
    const int32_t ns = (structure >= 1 && structure <= MAX_STRUCTURES) ? job.structures[structure].pointCount : 0;
    if (ns <= 1) {
        copyHydrograph(job.hydrographs, input, output);
        return ns;
    }

    const Structure& table = job.structures[structure];
    auto& work = job.ratingWork;
    for (int32_t k = 1; k <= ns; ++k) {
        work[WORK_ELEVATION + k] = table.elevation[k];
        work[WORK_DISCHARGE + k] = table.discharge[k];
        work[WORK_THIRD + k] = table.storage[k];
    }

    if (startingElevation == 0.0f) return ns;
    elevationGiven = 1;
    auto e = [&](int32_t k) { return work[WORK_ELEVATION + k]; };
    auto o = [&](int32_t k) { return work[WORK_DISCHARGE + k]; };
    if (startingElevation <= e(1)) {
        initialOutflow = o(1);
        return ns;
    }
    int32_t k = 2;
    while (k < ns && !(e(k) >= startingElevation)) ++k;
    if (e(k) == e(k - 1)) {
        // A starting elevation above a table whose last two elevations are equal has no line to
        // extrapolate along; the outflow is the table's last discharge.
        initialOutflow = o(k);
    } else {
        initialOutflow = o(k) - (o(k) - o(k - 1)) * (e(k) - startingElevation) / (e(k) - e(k - 1));
    }
    return ns;
}

}  // namespace floodrun
