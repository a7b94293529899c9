// The plots of the export as self-contained SVG: a reported hydrograph (discharge against time, the
// peak marked, the inflow beside the outflow), its water-surface elevations, and a cross-section rating
// (end area against discharge).
#pragma once

#include <string>

#include "floodrun/output/export_sink.h"

namespace floodrun {

void hydrographSvg(const HydrographExport& h, std::string& out);
// The water-surface elevations of a hydrograph whose elevations are reported, on its rating.
void elevationSvg(const HydrographExport& h, std::string& out);
// Inlined: for an HTML page (no XML declaration or namespace, the heading as its text alternative).
void crossSectionSvg(const CrossSectionExport& x, std::string& out, bool inlined = false);

}  // namespace floodrun
