// The HTML report of a run: one self-contained page (no external scripts, styles, fonts or images)
// with every job's outcome, standard-error lines, summary tables and plots; and the page of a batch
// of decks that links each deck's own report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "floodrun/output/report_model.h"

namespace floodrun {

// The page of one run, written from its records.
void reportPage(const ReportRun& run, std::string& out);

// The peak at the place of a job with the largest drainage area: its largest peak over the alternates
// and storms reported there.
struct ReportLargestPeak {
    int32_t job = 0;
    int32_t crossSection = 0;
    int32_t structure = 0;
    float drainageArea = 0.0f;
    float peak = 0.0f;
    int32_t alternate = 0;
    int32_t storm = 0;
};

// One deck of a batch: its status (0, 1 or 2 as floodrun's exit status), its jobs, its failure line,
// and the file name of its own report beside the batch page (empty: none was written).
struct ReportBatchRow {
    std::string deck;
    std::string report;
    int status = 0;
    int32_t jobs = 0;
    int32_t cancelled = 0;
    std::string failure;
    std::vector<ReportLargestPeak> peaks;
};

// The row of the batch page for a run: its deck, its page and the peaks of its jobs. How the deck
// ended (status, jobs, cancelled jobs, failure) is the library's deck outcome, filled by the caller.
ReportBatchRow reportBatchRow(const ReportRun& run, std::string deck, std::string report);
// The batch page: one row per deck, sortable, each linking to its report.
void reportBatchPage(const std::vector<ReportBatchRow>& rows, std::string& out);

}  // namespace floodrun
