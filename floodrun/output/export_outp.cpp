// Hands a reported hydrograph or a plotted cross-section table to the run's export: the identifying
// numbers of the job and the COMPUT, the ordinates, the rating, the peak, and the inflow of a routing.
#include "floodrun/output/export_outp.h"

#include <algorithm>

#include "floodrun/output/export_sink.h"
#include "floodrun/output/outp.h"

namespace floodrun {

namespace {

constexpr int32_t OPERATION_RESVOR = 2;
constexpr int32_t OPERATION_REACH = 3;

Series seriesOf(const HydrographLocation& loc, int32_t count) {
    Series s;
    s.values = loc.ordinates.begin();
    s.count = std::clamp(count, 0, MAX_POINTS);
    s.startTime = loc.startTime;
    s.timeIncrement = loc.timeIncrement;
    return s;
}

// The inflow of a routing, up to one ordinate after its last above its baseflow, when it still
// stands in a location of its own (a routing whose output replaced its input has none to show).
Series inflowOf(const Job& job, int32_t reported) {
    const CurrentOperation& op = job.operation;
    if (op.operation != OPERATION_RESVOR && op.operation != OPERATION_REACH) return {};
    if (op.location1 < 1 || op.location1 > LOCATIONS || op.location1 == reported) return {};
    const HydrographLocation& in = job.hydrographs.locations[op.location1];
    const int32_t points = std::min(in.pointCount, MAX_POINTS);
    if (points < 1 || !(in.timeIncrement > 0.0f)) return {};
    int32_t last = 0;
    for (int32_t i = 1; i <= points; ++i)
        if (in.ordinates[i] > in.baseflow) last = i;
    return seriesOf(in, std::clamp(last + 1, 1, points));
}

}  // namespace

void exportHydrograph(Run& run, const Job& job, int32_t location, int32_t n, int32_t ratingPoints,
                      int32_t mode, const MainPeak* peak) {
    if (!run.exports) return;
    const HydrographLocation& loc = job.hydrographs.locations[location];
    HydrographExport h;
    h.jobNumber = run.jobNumber;
    h.passNumber = job.status.passNumber;
    h.alternate = job.lastExecutive.alternate;
    h.storm = job.lastExecutive.storm;
    h.operation = job.operation.operation;
    h.crossSection = loc.crossSectionId;
    h.structure = loc.crossSectionId > 0 ? 0 : loc.structureId;
    h.diverted = mode == OUTPUT_DIVERTED;
    h.outflow = seriesOf(loc, n);
    h.baseflow = loc.baseflow;
    h.inflow = inflowOf(job, location);
    h.rating = &job.ratingWork;
    h.ratingPoints = ratingPoints;
    h.title = job.status.titleLine1.view();
    h.stormId = job.lastExecutive.recordId.view();
    // outp has cleared the ELEV option where there is no rating: what is left is what it printed.
    h.elevationsReported = job.operation.outputFlags[FLAG_ELEV] > 0 && ratingPoints > 1;
    // The peak table's main peak where outp found one; otherwise the largest ordinate reported.
    if (peak != nullptr && n >= 3 && peak->rate > 0.0f) {
        h.peakRate = peak->rate;
        h.peakTime = peak->time;
    } else {
        for (int32_t i = 1; i <= h.outflow.count; ++i) {
            if (i == 1 || h.outflow.at(i) > h.peakRate) {
                h.peakRate = h.outflow.at(i);
                h.peakTime = h.outflow.timeOf(i);
            }
        }
    }
    if (h.elevationsReported) {
        // The peak table's elevation where it gives one, else the peak's rate on the rating.
        h.peakElevation = (peak != nullptr && n >= 3 && peak->rate > 0.0f && peak->elevation != 0.0f)
                              ? peak->elevation
                              : ratingElevation(job.ratingWork, std::min(ratingPoints, MAX_RATING_POINTS), h.peakRate);
    }
    run.exports->hydrograph(h);
}

void exportCrossSection(Run& run, const Job& job, int32_t section, float bankfullDischarge,
                        float bankfullArea) {
    if (!run.exports) return;
    const CrossSection& table = job.sections[section];
    CrossSectionExport x;
    x.jobNumber = run.jobNumber;
    x.section = section;
    x.pointCount = std::clamp(table.pointCount, 0, MAX_RATING_POINTS);
    x.discharge = &table.discharge;
    x.endArea = &table.endArea;
    x.exponent = &table.exponent;
    x.bankfullDischarge = bankfullDischarge;
    x.bankfullArea = bankfullArea;
    run.exports->crossSection(x);
}

}  // namespace floodrun
