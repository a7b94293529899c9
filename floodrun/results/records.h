// The results of a run as records: every reported hydrograph, every plotted cross-section table, the
// rows of summary tables 1 to 4 and the outcome of each job, as the routines that print them report them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "floodrun/base/capacities.h"
#include "floodrun/base/peak_kind.h"
#include "floodrun/base/summary_records.h"
#include "platform/table.h"

namespace floodrun {

// Evenly spaced values of one hydrograph: values[0..count-1] at startTime + i * timeIncrement.
struct Series {
    const float* values = nullptr;
    int32_t count = 0;
    float startTime = 0.0f;
    float timeIncrement = 0.0f;
    // The time of value i (1-based), as the print file computes the time of a row.
    float timeOf(int32_t i) const { return startTime + static_cast<float>(i - 1) * timeIncrement; }
    float at(int32_t i) const { return values[i - 1]; }
};

// One entry of a hydrograph's peak table, as the print file shows it.
struct ReportedPeak {
    float time = 0.0f;       // hours
    float rate = 0.0f;       // cfs
    float elevation = 0.0f;  // feet; 0 when the hydrograph has no rating elevations
    PeakKind kind = PeakKind::Ordinary;
};

// One hydrograph as the hydrograph output reported it, with what identifies it in the run. The record
// only points into the job's tables: it is valid during the call that hands it over.
struct ReportedHydrograph {
    int32_t jobNumber = 0;
    int32_t passNumber = 0;
    int32_t alternate = 0;
    int32_t storm = 0;
    int32_t operation = 0;      // 1 RUNOFF ... 6 DIVERT
    int32_t crossSection = 0;   // of the reported location; 0 when none
    int32_t structure = 0;      // of the reported location; 0 when none
    bool diverted = false;      // the diverted output of a DIVERT
    Series outflow;             // the ordinates reported, 1..n
    Series inflow;              // RESVOR and REACH: the inflow, drawn beside the outflow (count 0: none)
    float drainageArea = 0.0f;  // square miles
    float baseflow = 0.0f;      // of the reported location
    // The rating of the section or structure: elevations are given when ratingPoints > 1.
    const platform::Table<float, RATING_WORK>* rating = nullptr;
    int32_t ratingPoints = 0;
    // The elevation of each reported ordinate, when the ELEV option printed them (else empty).
    std::span<const float> elevations;
    // The peak table, when the peaks were determined (PEAK or SUM; else empty).
    std::span<const ReportedPeak> peaks;
    // The main peak when the peaks were determined (as summary table 1 shows it; 0 for fewer than 3
    // ordinates).
    bool peakDetermined = false;
    ReportedPeak mainPeak;
    float peakRate = 0.0f;  // the main peak, as the peak table gives it; else the largest ordinate
    float peakTime = 0.0f;
    // The runoff volume above baseflow, when it was computed (VOL or SUM).
    bool volumeComputed = false;
    float volumeInches = 0.0f;
    float volumeCfsHours = 0.0f;
    float volumeAcreFeet = 0.0f;
    // The print file gives ELEV rows for it (elevations holds them): an elevation plot is drawn beside
    // the discharge plot.
    bool elevationsReported = false;
    float peakElevation = 0.0f;  // the elevation of the main peak on the rating (elevationsReported)
    std::string_view title;      // the job's first title line, shown on the plots
    std::string_view stormId;    // the record ID of the COMPUT (columns 73-80), shown with the storm
};

// One cross-section rating table with its bankfull relation (0 when none), as the printer plot has it.
struct CrossSectionPlot {
    int32_t jobNumber = 0;
    int32_t section = 0;
    int32_t pointCount = 0;
    const platform::Table<float, MAX_RATING_POINTS>* discharge = nullptr;
    const platform::Table<float, MAX_RATING_POINTS>* endArea = nullptr;
    const platform::Table<float, MAX_RATING_POINTS>* exponent = nullptr;
    float bankfullDischarge = 0.0f;
    float bankfullArea = 0.0f;
};

// A row of summary table 1: one operation summary entry, with its peak per square mile.
struct OperationSummaryRow {
    int32_t jobNumber = 0;
    const OperationSummaryRecord& record;
    float csm = 0.0f;
};

// A row of summary table 2: one REACH routing.
struct ReachSummaryRow {
    int32_t jobNumber = 0;
    const ReachSummaryRecord& record;
};

// A row of summary table 3 (a cross section or structure) or of table 4 (an intermediate point): the
// peak discharge of one alternate for each storm of the job, in the order of `storms`.
struct PeakSummaryRow {
    int32_t jobNumber = 0;
    int32_t identifier = 0;  // table 3: cross section, or minus the structure number; table 4: 0
    std::string_view name;   // table 4: the point's six-character name; table 3: empty
    float drainageArea = 0.0f;
    int32_t alternate = 0;
    std::span<const int32_t> storms;
    std::span<const float> peaks;
    // Table 3: the pass that computed each peak, 0 where no pass computed the combination (its peak
    // is 0 and prints as 0.00); empty in table 4.
    std::span<const int32_t> passes;
};

// One operation of a COMPUT computed: the values of the progress line the console overprints.
struct OperationProgress {
    int32_t jobNumber = 0;
    int32_t alternate = 0;
    int32_t storm = 0;
    int32_t crossSection = 0;  // 0 for a structure
    int32_t structure = 0;     // 0 for a cross section
    // The line the console overprints, carriage control '+' first
    // ("+COMPUTATIONS COMPLETED, ALT  1, STORM  1, XSEC  10         ").
    std::string_view consoleRecord;
};

// How a job ended: normally, or cancelled by a fatal data error at the record read last.
struct JobOutcome {
    int32_t jobNumber = 0;
    bool cancelled = false;
    int64_t recordNumber = 0;  // the deck's record read last when the job was cancelled (else 0)
    // The message that cancelled it, its lines joined, as standard error names it; else empty.
    std::string_view message;
    // The job's two title lines, as the TITLE records give them (the second empty when none).
    std::string_view title1;
    std::string_view title2;
};

// One line floodrun wrote on standard error, with the job it concerns (0: the run) and the place it
// names, when it names one (else both 0).
struct ReportedNotice {
    int32_t jobNumber = 0;
    std::string_view line;  // as written, "floodrun: deck.dat: " included
    int32_t crossSection = 0;
    int32_t structure = 0;
};

}  // namespace floodrun
