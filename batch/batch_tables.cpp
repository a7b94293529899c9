// The rows of batch.csv and peaks.csv. Numbers are written as the floodrun exports write them (the
// shortest text that reads back to the same float), identifiers as a kind and a number.
#include "batch/batch_tables.h"

#include "floodrun/output/export_csv.h"

namespace batch {

void appendField(std::string& out, const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void batchCsvHeading(std::string& out) {
    out += "deck,status,jobs,cancelled_jobs,failure";
    out += floodrun::CSV_RECORD_END;
}

void batchCsvRow(const DeckRow& row, std::string& out) {
    appendField(out, row.deck);
    out += ',';
    floodrun::appendNumber(out, int32_t(row.status));
    out += ',';
    floodrun::appendNumber(out, row.jobs);
    out += ',';
    floodrun::appendNumber(out, row.cancelledJobs);
    out += ',';
    appendField(out, row.failureLine);
    out += floodrun::CSV_RECORD_END;
}

void peaksCsvHeading(std::string& out) {
    out +=
        "deck,job,alternate,storm,kind,number,drainage_area_sq_mi,peak_rate_cfs,peak_time_h,"
        "peak_elevation_ft,runoff_in";
    out += floodrun::CSV_RECORD_END;
}

void peaksCsvRow(const std::string& deck, const PeakRow& row, std::string& out) {
    appendField(out, deck);
    for (int32_t v : {row.job, row.alternate, row.storm}) {
        out += ',';
        floodrun::appendNumber(out, v);
    }
    out += row.identifier < 0 ? ",STRUCTURE," : ",XSECTION,";
    floodrun::appendNumber(out, row.identifier < 0 ? -row.identifier : row.identifier);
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
