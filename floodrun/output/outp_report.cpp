// Builds the record of a reported hydrograph or a plotted cross-section table from the job's tables
// and hands it to the run's result observers.
#include "floodrun/output/outp_report.h"

#include <algorithm>

#include "floodrun/output/outp.h"

namespace floodrun {

namespace {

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
    const StandardControlRecord& op = job.operation;
    if (op.operation != Operation::Resvor && op.operation != Operation::Reach) return {};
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

void reportHydrograph(Run& run, const Job& job, int32_t location, const HydrographReport& report) {
    const HydrographLocation& loc = job.hydrographs.locations[location];
    ReportedHydrograph h;
    h.jobNumber = run.jobNumber;
    h.passNumber = job.status.passNumber;
    h.alternate = job.lastExecutive.alternate;
    h.storm = job.lastExecutive.storm;
    h.operation = operationNumber(job.operation.operation);
    h.crossSection = loc.crossSectionId;
    h.structure = loc.crossSectionId > 0 ? 0 : loc.structureId;
    h.diverted = report.mode == OUTPUT_DIVERTED;
    h.outflow = seriesOf(loc, report.n);
    h.inflow = inflowOf(job, location);
    h.drainageArea = loc.drainageArea;
    h.baseflow = loc.baseflow;
    h.rating = &job.ratingWork;
    h.ratingPoints = report.ratingPoints;
    if (report.elevations && h.outflow.count > 0) h.elevations = job.ratingWork.elements(1, h.outflow.count);
    const MainPeak* peak = report.peak;
    if (peak != nullptr) {
        h.peaks = peak->table.elements(1, std::clamp(peak->tableCount, 0, MAX_PEAK_ENTRIES));
        h.peakDetermined = true;
        h.mainPeak = ReportedPeak{peak->time, peak->rate, peak->elevation, peak->kind};
    }
    h.stormId = job.lastExecutive.recordId.view();
    // outp has cleared the ELEV option where there is no rating: what is left is what it printed.
    h.elevationsReported = report.elevations && report.ratingPoints > 1;
    // The peak table's main peak where outp found one; otherwise the largest ordinate reported.
    if (peak != nullptr && report.n >= 3 && peak->rate > 0.0f) {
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
        h.peakElevation =
            (peak != nullptr && report.n >= 3 && peak->rate > 0.0f && peak->elevation != 0.0f)
                ? peak->elevation
                : ratingElevation(job.ratingWork, std::min(report.ratingPoints, MAX_RATING_POINTS), h.peakRate);
    }
    if (report.volume != nullptr) {
        h.volumeComputed = true;
        h.volumeInches = report.volume->inches;
        h.volumeCfsHours = report.volume->cfsHours;
        h.volumeAcreFeet = report.volume->acreFeet;
    }
    h.title = job.status.titleLine1.view();
    run.results.hydrograph(h);
}

void reportCrossSection(Run& run, const Job& job, int32_t section, float bankfullDischarge, float bankfullArea) {
    if (run.results.empty()) return;
    const CrossSection& table = job.sections[section];
    CrossSectionPlot x;
    x.jobNumber = run.jobNumber;
    x.section = section;
    x.pointCount = std::clamp(table.pointCount, 0, MAX_RATING_POINTS);
    x.discharge = &table.discharge;
    x.endArea = &table.endArea;
    x.exponent = &table.exponent;
    x.bankfullDischarge = bankfullDischarge;
    x.bankfullArea = bankfullArea;
    run.results.crossSection(x);
}

}  // namespace floodrun
