// The hydrograph output's report of each hydrograph to the run's result observers: what outp printed,
// as one record (ordinates, elevations, peak table, runoff volume and what identifies it).
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "floodrun/output/peak.h"

namespace floodrun {

// The runoff volume above baseflow of one reported hydrograph.
struct RunoffVolume {
    float inches = 0.0f;  // watershed inches; 0 when the drainage area is 0
    float cfsHours = 0.0f;
    float acreFeet = 0.0f;
};

// What outp determined for the hydrograph it reports.
struct HydrographReport {
    int32_t n = 0;                         // ordinates 1..n were reported
    int32_t ratingPoints = 0;              // points of the rating in job.ratingWork
    int32_t mode = 0;                      // OUTPUT_NORMAL or OUTPUT_DIVERTED
    const MainPeak* peak = nullptr;        // the peak table, when the peaks were determined
    const RunoffVolume* volume = nullptr;  // when the volume was computed
    bool elevations = false;               // slots 1..n of job.ratingWork hold the elevation of each ordinate
};

// Hands the hydrograph of `location` to run.results.
void reportHydrograph(Run& run, const Job& job, int32_t location, const HydrographReport& report);

// Hands the cross-section table `section` that plotli plotted to run.results.
void reportCrossSection(Run& run, const Job& job, int32_t section, float bankfullDischarge, float bankfullArea);

}  // namespace floodrun
