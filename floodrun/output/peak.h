// Peak determination: finds every local peak of a hydrograph that stands out by 1 cfs, refines each
// by a parabola through its neighbours, prints the peak table and the warnings, and gives the main peak.
#pragma once

#include <cmath>
#include <cstdint>

#include "floodrun/base/capacities.h"
#include "floodrun/base/peak_kind.h"
#include "floodrun/deck/job.h"
#include "floodrun/printer/printer.h"
#include "floodrun/results/records.h"

namespace floodrun {

inline constexpr int32_t MAX_CONFIRMED_PEAKS = 10;  // confirmed peaks kept (the smallest is dropped)
inline constexpr int32_t MAX_PEAK_ENTRIES = 11;     // with the largest ordinate added after them

// The main peak of a hydrograph, for the operation summary entry.
struct MainPeak {
    float rate = 0.0f;       // cfs
    float time = 0.0f;       // hours
    float elevation = 0.0f;  // feet; 0 when no elevation was computed
    PeakKind kind = PeakKind::Ordinary;
    // The whole peak table, entries 1..tableCount, as the print file shows it.
    Table<ReportedPeak, MAX_PEAK_ENTRIES> table;
    int32_t tableCount = 0;
};

// The water-surface elevation of `discharge` on the rating of `ratingPoints` (> 1) points held in
// the work table (elevation in slots 301-320, discharge in 401-420): linear between the first point
// whose discharge reaches it and the point before, extrapolated from the first or last interval.
// A flat interval (equal discharges, as the dead storage below a spillway crest gives) has no
// slope to interpolate on: inside the table the elevation is that of the point found (the crest);
// beyond either end it is that of the end point. No elevation of a finite discharge is ever NaN or
// infinite.
// Computed in the precision of T (float for the hydrograph rows, double for the peak entries).
template <typename T>
T ratingElevation(const Table<float, RATING_WORK>& work, int32_t ratingPoints, T discharge) {
    int32_t j = ratingPoints;
    bool reached = false;
    for (int32_t k = 2; k <= ratingPoints; ++k) {
        if (static_cast<T>(work[WORK_DISCHARGE + k]) >= discharge) {
            j = k;
            reached = true;
            break;
        }
    }
    const T ej = static_cast<T>(work[WORK_ELEVATION + j]);
    const T ep = static_cast<T>(work[WORK_ELEVATION + j - 1]);
    const T qj = static_cast<T>(work[WORK_DISCHARGE + j]);
    const T qp = static_cast<T>(work[WORK_DISCHARGE + j - 1]);
    if (qj == qp) {
        const bool belowTable = reached && j == 2 && discharge < qp;
        return belowTable ? ep : ej;
    }
    const T elevation = ej - (qj - discharge) / (qj - qp) * (ej - ep);
    if (std::isfinite(static_cast<float>(elevation))) return elevation;
    // So far beyond the table that the extrapolation passes the largest real number (of float, in
    // which every elevation is kept): the elevation of the end it extrapolates from.
    return discharge > qj ? ej : ep;
}

// Finds the peaks of the n ordinates held in slots 1..n of `work` (a copy the caller made), the
// first at time `startTime`, spaced `timeIncrement` hours, over baseflow `baseflow`. The rating of
// the operation's section or structure has `ratingPoints` points in slots 301-320 (elevation) and
// 401-420 (discharge) of `work`; elevations are given when ratingPoints > 1 and the operation is not
// RUNOFF.
// Reads from the job: operation.operation, crossSection and structure (warnings and the table's
// note), operation.output (PEAK prints the peak table); sets HYD in operation.output when a refined
// peak warns that the main time increment is too coarse. Prints through page control on run.print.
// Fewer than 3 ordinates give zero results and print nothing.
MainPeak peak(Printer& printer, Job& job, int32_t n, int32_t ratingPoints, float startTime, float timeIncrement,
              float baseflow, const Table<float, RATING_WORK>& work);

}  // namespace floodrun
