// What the hydrograph output and the tabular data reader hand to the export of the run, when the run
// has one: the hydrograph just reported, and the cross-section table just plotted.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "floodrun/output/peak.h"

namespace floodrun {

// The hydrograph of `location` as outp reported it: ordinates 1..n, the rating of `ratingPoints`
// points in job.ratingWork, `mode` OUTPUT_NORMAL or OUTPUT_DIVERTED, and the main peak when outp
// determined it (nullptr otherwise: the largest ordinate is marked).
void exportHydrograph(Run& run, const Job& job, int32_t location, int32_t n, int32_t ratingPoints,
                      int32_t mode, const MainPeak* peak);

// The rating of cross section `section` and its bankfull relation, as plotli plotted it.
void exportCrossSection(Run& run, const Job& job, int32_t section, float bankfullDischarge,
                        float bankfullArea);

}  // namespace floodrun
