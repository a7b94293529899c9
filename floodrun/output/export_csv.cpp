// The CSV text of the system: numbers, text fields, hydrograph ordinates with their times and
// elevations, the summary table 1 rows and the summary table 3 rows, each value the float the system holds.
#include "floodrun/output/export_csv.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "floodrun/base/summary_records.h"
#include "floodrun/deck/job.h"
#include "floodrun/output/peak.h"

namespace floodrun {

namespace {

constexpr int32_t NUMBER_CHARACTERS = 32;
// Times are written to the nearest 1e-4 hour: finer than any time the print file shows, coarse enough
// to drop the float noise of a sum of increments (12.400001 is written 12.4).
constexpr long long TIME_UNITS = 10000;
constexpr double TIME_UNITS_PER_HOUR = 10000.0;
constexpr double LARGEST_ROUNDED_TIME = 1.0e15;  // beyond it a time is written as the float it is

// The operation's name as the tables print it.
std::string_view operationWord(int32_t operation) {
    static constexpr std::string_view NAMES[] = {"RUNOFF", "RESVOR", "REACH", "ADDHYD", "SAVMOV", "DIVERT"};
    return (operation >= 1 && operation <= 6) ? NAMES[operation - 1] : std::string_view("UNKNOWN");
}

}  // namespace

void appendNumber(std::string& out, float value) {
    char text[NUMBER_CHARACTERS];
    const auto result = std::to_chars(text, text + NUMBER_CHARACTERS, value);
    out.append(text, result.ptr);
}

void appendNumber(std::string& out, int32_t value) {
    char text[NUMBER_CHARACTERS];
    const auto result = std::to_chars(text, text + NUMBER_CHARACTERS, value);
    out.append(text, result.ptr);
}

void appendField(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void appendIdentifier(std::string& out, int32_t identifier) {
    if (identifier < 0) {
        out += "STRUCTURE,";
        appendNumber(out, -identifier);
    } else {
        out += "XSECTION,";
        appendNumber(out, identifier);
    }
}

void appendTime(std::string& out, float hours) {
    // Counted in double so that the ten-thousandths of any time up to the limit are exact.
    const double scaled = static_cast<double>(hours) * TIME_UNITS_PER_HOUR;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= LARGEST_ROUNDED_TIME) {
        appendNumber(out, hours);
        return;
    }
    const long long units = std::llround(scaled);
    if (units < 0) out += '-';
    const long long magnitude = units < 0 ? -units : units;
    out += std::to_string(magnitude / TIME_UNITS);
    long long fraction = magnitude % TIME_UNITS;
    if (fraction == 0) return;
    char digits[] = "0000";
    for (int32_t k = 3; k >= 0; --k, fraction /= 10) digits[k] = static_cast<char>('0' + fraction % 10);
    std::string_view shown(digits, 4);
    while (shown.back() == '0') shown.remove_suffix(1);
    out += '.';
    out += shown;
}

void hydrographCsv(const HydrographExport& h, std::string& out) {
    const bool elevations = h.rating != nullptr && h.ratingPoints > 1;
    out += "time_h,discharge_cfs";
    if (elevations) out += ",elevation_ft";
    out += CSV_RECORD_END;
    for (int32_t i = 1; i <= h.outflow.count; ++i) {
        const float q = h.outflow.at(i);
        appendTime(out, h.outflow.timeOf(i));
        out += ',';
        appendNumber(out, q);
        if (elevations) {
            // The elevation rows of the print file: the same interpolation, in float.
            out += ',';
            appendNumber(out, ratingElevation(*h.rating, h.ratingPoints, q));
        }
        out += CSV_RECORD_END;
    }
}

void table1CsvHeading(std::string& out) {
    out +=
        "alternate,storm,kind,number,operation,drainage_area_sq_mi,rain_table,antecedent_moisture,"
        "main_time_increment_h,start_time_h,rainfall_in,rain_duration_h,runoff_in,peak_elevation_ft,"
        "peak_time_h,peak_rate_cfs,peak_rate_csm,peak_flag";
    out += CSV_RECORD_END;
}

void table1CsvRow(const OperationSummaryRecord& r, float csm, std::string& out) {
    appendNumber(out, r.alternate);
    out += ',';
    appendNumber(out, r.storm);
    out += ',';
    appendIdentifier(out, r.identifier);
    out += ',';
    out += operationWord(r.operation);
    out += ',';
    appendNumber(out, r.drainageArea);
    out += ',';
    appendNumber(out, r.rainTable);
    out += ',';
    appendNumber(out, r.antecedentMoisture);
    out += ',';
    appendNumber(out, r.mainTimeIncrement);
    out += ',';
    appendNumber(out, r.startTime);
    out += ',';
    appendNumber(out, r.totalRainfall);
    out += ',';
    appendNumber(out, r.stormDuration);
    out += ',';
    appendNumber(out, r.runoffVolume);
    // The table prints dashes for an elevation of exactly 0 (no rating): the field is left empty.
    out += ',';
    if (r.mainPeakElevation != 0.0f) appendNumber(out, r.mainPeakElevation);
    out += ',';
    appendNumber(out, r.mainPeakTime);
    out += ',';
    appendNumber(out, r.mainPeakRate);
    // Without a drainage area the table prints asterisks for the CSM: the field is left empty.
    out += ',';
    if (r.drainageArea > 0.0f) appendNumber(out, csm);
    out += ',';
    if (r.mainPeakKind == PeakKind::FlatTop) out += "flat_top";
    else if (r.mainPeakKind == PeakKind::LargestOrdinate) out += "peak_at_last_point";
    out += CSV_RECORD_END;
}

void table3CsvHeading(std::span<const int32_t> storms, std::string& out) {
    out += "kind,number,drainage_area_sq_mi,alternate";
    for (const int32_t storm : storms) {
        out += ",storm_";
        appendNumber(out, storm);
        out += "_cfs";
    }
    out += CSV_RECORD_END;
}

void table3CsvRow(int32_t identifier, float area, int32_t alternate, const float* peaks, int32_t storms,
                  std::string& out, const int32_t* passes) {
    appendIdentifier(out, identifier);
    out += ',';
    appendNumber(out, area);
    out += ',';
    appendNumber(out, alternate);
    for (int32_t k = 0; k < storms; ++k) {
        out += ',';
        // A combination no pass computed is left empty: a peak of 0 is a computed one.
        if (passes == nullptr || passes[k] > 0) appendNumber(out, peaks[k]);
    }
    out += CSV_RECORD_END;
}

}  // namespace floodrun
