// What the HTML report of a run shows, kept from the result records as they are reported: per job its
// titles, outcome, standard-error lines, hydrographs, cross-section tables and summary tables 1 to 4.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "floodrun/base/summary_records.h"

namespace floodrun {

// One reported hydrograph, with what identifies it and the peak its plot marks.
struct ReportCurve {
    int32_t pass = 0;
    int32_t alternate = 0;
    int32_t storm = 0;
    int32_t operation = 0;
    int32_t crossSection = 0;
    int32_t structure = 0;
    bool diverted = false;
    std::string stormId;  // the record ID of the COMPUT, blanks at both ends dropped
    float startTime = 0.0f;
    float timeIncrement = 0.0f;
    std::vector<float> outflow;
    // The water-surface elevation of each ordinate on the rating, when the print file reports them.
    std::vector<float> elevations;
    float drainageArea = 0.0f;
    float baseflow = 0.0f;
    float peakRate = 0.0f;  // the main peak as the peak table gives it; else the largest ordinate
    float peakTime = 0.0f;
    float peakElevation = 0.0f;

    bool operator==(const ReportCurve&) const = default;
};

// One cross-section rating table as the printer plot has it.
struct ReportRating {
    int32_t section = 0;
    std::vector<float> discharge;
    std::vector<float> endArea;
    std::vector<float> exponent;
    float bankfullDischarge = 0.0f;
    float bankfullArea = 0.0f;

    bool operator==(const ReportRating&) const = default;
};

// A row of summary table 1: the record and its peak per square mile.
struct ReportOperationRow {
    OperationSummaryRecord record;
    float csm = 0.0f;

    bool operator==(const ReportOperationRow&) const = default;
};

// A row of summary table 3 or 4.
struct ReportPeakRow {
    int32_t identifier = 0;  // table 3: cross section, or minus the structure number
    std::string name;        // table 4: the point's name
    float drainageArea = 0.0f;
    int32_t alternate = 0;
    std::vector<int32_t> storms;
    std::vector<float> peaks;

    bool operator==(const ReportPeakRow&) const = default;
};

// A line of standard error, with the place it names (0 and 0: the job or the run as a whole).
struct ReportNotice {
    std::string line;
    int32_t crossSection = 0;
    int32_t structure = 0;

    bool operator==(const ReportNotice&) const = default;
};

struct ReportJob {
    int32_t number = 0;
    std::string title1;
    std::string title2;
    bool ended = false;  // its outcome was reported (a run that failed inside it never reports one)
    bool cancelled = false;
    int64_t recordNumber = 0;
    std::string message;
    std::vector<ReportNotice> notices;
    std::vector<ReportCurve> curves;
    std::vector<ReportRating> ratings;
    std::vector<ReportOperationRow> table1;
    std::vector<ReachSummaryRecord> table2;
    std::vector<ReportPeakRow> table3;
    std::vector<ReportPeakRow> table4;

    bool operator==(const ReportJob&) const = default;
};

// A record of the deck listing with the check program's diagnostics about it.
struct ReportListingRecord {
    int64_t number = 0;
    std::string text;
    std::vector<std::string> diagnostics;  // each with its marker ("***", "???", ">>>")

    bool operator==(const ReportListingRecord&) const = default;
};

struct ReportRun {
    std::string deckName;
    std::string date;  // as the page headers give them
    std::string time;
    std::vector<ReportJob> jobs;
    std::vector<ReportNotice> runNotices;  // lines that belong to no job
    std::string failure;                   // the line that ended the run; empty after a normal end
    bool withListing = false;
    std::vector<ReportListingRecord> listing;

    // The deck's name is a label, as for the rest of a run's results: two runs of one deck under two
    // names show the same.
    bool operator==(const ReportRun& o) const {
        return date == o.date && time == o.time && jobs == o.jobs && runNotices == o.runNotices &&
               failure == o.failure && withListing == o.withListing && listing == o.listing;
    }
};

}  // namespace floodrun
