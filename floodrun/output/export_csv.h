// The one CSV writer of the system: the number format, the quoting of text and the files of the export
// (a reported hydrograph, summary table 1 as table1.csv, summary table 3 as table3.csv), which
// floodrun-batch's tables write with too.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "floodrun/output/export_sink.h"

namespace floodrun {

// Records end with CR LF, as RFC 4180 has them.
inline constexpr const char* CSV_RECORD_END = "\r\n";

// Every number is the shortest decimal text that reads back to exactly the float the run held; only
// the time column of a hydrograph file, a time of the ordinate grid, is rounded to 1e-4 hour.
void appendNumber(std::string& out, float value);
void appendNumber(std::string& out, int32_t value);

// A time of the ordinate grid in hours, rounded to the nearest 1e-4 hour without trailing zeros, so
// that the float noise of a sum of increments is dropped: "12.4", "0.0833", "6".
void appendTime(std::string& out, float hours);

// A text field: quoted, with its quotes doubled, when it holds a comma, a quote or a line end; as it
// stands otherwise.
void appendField(std::string& out, std::string_view text);

// A section or structure as two fields, the kind and the number: "XSECTION,20", "STRUCTURE,5"
// (`identifier` is the section, or minus the structure).
void appendIdentifier(std::string& out, int32_t identifier);

// The whole file of one hydrograph: "time_h,discharge_cfs" and ",elevation_ft" where a rating exists.
void hydrographCsv(const HydrographExport& h, std::string& out);

// table1.csv of a job: the heading record, and one record per row of summary table 1.
void table1CsvHeading(std::string& out);
void table1CsvRow(const OperationSummaryRecord& r, float csm, std::string& out);

// table3.csv of a job: the heading record with one column per storm of the job, and one record per
// alternate row of summary table 3. With `passes` (the pass that computed each peak), a peak no pass
// computed is an empty field.
void table3CsvHeading(std::span<const int32_t> storms, std::string& out);
void table3CsvRow(int32_t identifier, float area, int32_t alternate, const float* peaks, int32_t storms,
                  std::string& out, const int32_t* passes = nullptr);

}  // namespace floodrun
