// The rows of batch.csv and peaks.csv, written by floodrun's one CSV writer: numbers as the shortest
// text that reads back to the same float, identifiers as a kind and a number, text quoted as needed.
#include "batch/batch_tables.h"

#include "floodrun/output/export_csv.h"

namespace batch {

void batchCsvHeading(std::string& out) {
    out += "deck,status,jobs,cancelled_jobs,failure";
    out += floodrun::CSV_RECORD_END;
}

void batchCsvRow(const DeckRow& row, std::string& out) {
    floodrun::appendField(out, row.deck);
    out += ',';
    floodrun::appendNumber(out, int32_t(row.status));
    out += ',';
    floodrun::appendNumber(out, row.jobs);
    out += ',';
    floodrun::appendNumber(out, row.cancelledJobs);
    out += ',';
    floodrun::appendField(out, row.failureLine);
    out += floodrun::CSV_RECORD_END;
}

void peaksCsvHeading(std::string& out) {
    out +=
        "deck,job,alternate,storm,kind,number,drainage_area_sq_mi,peak_rate_cfs,peak_time_h,"
        "peak_elevation_ft,runoff_in";
    out += floodrun::CSV_RECORD_END;
}

void peaksCsvRow(const std::string& deck, const PeakRow& row, std::string& out) {
    floodrun::appendField(out, deck);
    for (int32_t v : {row.job, row.alternate, row.storm}) {
        out += ',';
        floodrun::appendNumber(out, v);
    }
    out += ',';
    floodrun::appendIdentifier(out, row.identifier);
    for (float v : {row.drainageArea, row.peakRate, row.peakTime}) {
        out += ',';
        floodrun::appendNumber(out, v);
    }
    // Summary table 1 prints dashes for an elevation of exactly 0 (no rating): the field is empty.
    out += ',';
    if (row.peakElevation != 0.0f) floodrun::appendNumber(out, row.peakElevation);
    out += ',';
    floodrun::appendNumber(out, row.runoff);
    out += floodrun::CSV_RECORD_END;
}

}  // namespace batch
