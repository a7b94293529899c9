// The CSV text of the export: a reported hydrograph, the rows of summary table 1 (summary.csv) and of
// summary table 3 (peaks.csv), numbers in the shortest text that reads back to the same float, times
// to the nearest 1e-4 hour.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "floodrun/output/export_sink.h"

namespace floodrun {

// Records end with CR LF, as RFC 4180 has them.
inline constexpr const char* CSV_RECORD_END = "\r\n";

// The shortest decimal text that reads back to exactly `value`.
void appendNumber(std::string& out, float value);
void appendNumber(std::string& out, int32_t value);

// A time in hours rounded to the nearest 1e-4 hour, without trailing zeros: "12.4", "0.0833", "6".
void appendTime(std::string& out, float hours);

// The whole file of one hydrograph: "time_h,discharge_cfs" and ",elevation_ft" where a rating exists.
void hydrographCsv(const HydrographExport& h, std::string& out);

// summary.csv: the heading record, and one record per row of summary table 1.
void summaryCsvHeading(std::string& out);
void summaryCsvRow(const OperationSummaryRecord& r, float csm, std::string& out);

// peaks.csv: the heading record with one column per storm of the job, and one record per alternate
// row of summary table 3. With `passes` (the pass that computed each peak), a peak no pass computed
// is an empty field.
void peaksCsvHeading(std::span<const int32_t> storms, std::string& out);
void peaksCsvRow(int32_t identifier, float area, int32_t alternate, const float* peaks, int32_t storms,
                 std::string& out, const int32_t* passes = nullptr);

}  // namespace floodrun
