// The parts of the HTML report page, each written from the report's records: the summary tables, the
// plots of a place and of a cross-section rating, the table of peaks beside a place's plots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "floodrun/output/report_model.h"

namespace floodrun {

// The hydrographs reported at one cross section or structure of a job, in the order reported.
struct ReportPlace {
    int32_t crossSection = 0;
    int32_t structure = 0;
    std::vector<const ReportCurve*> curves;
};

// Summary tables 1 to 4 of a job as HTML tables, the numbers as the print file prints them; a table
// the job has no rows for is left out, as the print file leaves it out. Table 3, the peaks of every
// place, comes first on the page; tables 1, 2 and 4 after the places.
void appendPeakSummary(std::string& out, const ReportJob& job, const std::string& id);
void appendOtherSummaries(std::string& out, const ReportJob& job, const std::string& id);

// The peaks of a place per alternate (rows) and storm (columns), and the difference of each further
// alternate from the first. `table3` rows of the place are used when the job has them, so that the
// numbers are those of summary table 3.
void appendPlacePeaks(std::string& out, const ReportJob& job, const ReportPlace& place);

// The plot of every hydrograph of the place overlaid, and beside it the plot of their water-surface
// elevations where the print file reports them. Each is inline SVG with a title and a description
// that names every peak.
void appendPlacePlots(std::string& out, const ReportJob& job, const ReportPlace& place, const std::string& id);

// The page's style of the plots' lines and markers (CSS), and the marker shapes they refer to (an SVG
// of definitions only, placed once at the start of the page).
void appendPlotStyle(std::string& out);
void appendPlotSymbols(std::string& out);

// A cross-section rating as the export of --plots draws it, inline.
void appendRatingPlot(std::string& out, int32_t jobNumber, const ReportRating& rating);

}  // namespace floodrun
