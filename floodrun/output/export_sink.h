// The export of a run (--csv DIR, --plots DIR): every reported hydrograph as a CSV file and an SVG
// plot, summary tables 1 and 3 of each job as CSV, and every cross-section plot as SVG.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "floodrun/base/capacities.h"
#include "floodrun/results/observer.h"
#include "floodrun/results/records.h"
#include "platform/host.h"
#include "platform/table.h"

namespace floodrun {

// The export reads the run's result records as they are reported.
using HydrographExport = ReportedHydrograph;
using CrossSectionExport = CrossSectionPlot;

// Writes the files of the export into the folders named on the command line (either may be empty:
// not wanted). Every file of job J goes into the subfolder "jobJ" of the folder; its name is built
// from numbers and fixed words only, never from the deck's text, so nothing is written outside the
// folders whatever the deck holds. A file that cannot be created or written throws SystemFailure.
// It is one of the run's result observers, and only reads what the system computed: the print and
// punch files are the same with it or without it.
class ExportSink final : public ResultObserver {
public:
    ExportSink(platform::FileSystem& files, std::string csvFolder, std::string plotFolder);
    ~ExportSink() override;
    ExportSink(const ExportSink&) = delete;
    ExportSink& operator=(const ExportSink&) = delete;

    // Creates the folders (and their missing parents) and removes from their job subfolders the files
    // an earlier run wrote there; throws SystemFailure with one clear line when a folder cannot be
    // created or written, or such a file cannot be removed. Called before anything is computed. A job
    // subfolder that is a symbolic link is left alone: the lines returned name each, for standard error.
    std::vector<std::string> prepare();

    bool wantsCsv() const { return !csvFolder_.empty(); }
    bool wantsPlots() const { return !plotFolder_.empty(); }

    // A reported hydrograph: its CSV file and its plot (and its elevation plot where elevations are
    // reported), under the next sequence number of its job.
    void hydrograph(const HydrographExport& h) override;
    // A cross-section table that the print file plots: its plot, under the next sequence number (which
    // it takes with or without --plots).
    void crossSection(const CrossSectionExport& x) override;

    // table1.csv of the job: started by summary table 1, one row per row of the table.
    void operationSummaryStarted(int32_t jobNumber) override;
    void operationSummary(const OperationSummaryRow& row) override;
    // table3.csv of the job: started by summary table 3 with its storms, one row per alternate row.
    void peakSummaryStarted(int32_t jobNumber, std::span<const int32_t> storms) override;
    void peakSummary(const PeakSummaryRow& row) override;

    // Finishes the open table file; a failure to write it throws SystemFailure.
    void close() override;

private:
    void removeEarlierRun(const std::string& folder, std::vector<std::string>& notices);
    int32_t nextSequence(int32_t jobNumber);
    std::string folderOf(const std::string& base, int32_t jobNumber);
    void writeWhole(const std::string& path, const std::string& text);
    std::unique_ptr<std::ostream> create(const std::string& path);
    void finishTable();

    platform::FileSystem& files_;
    std::string csvFolder_;
    std::string plotFolder_;
    int32_t sequenceJob_ = 0;  // the job that the sequence numbers count
    int32_t sequence_ = 0;
    std::string text_;                     // the text of the file being written, kept between files
    std::unique_ptr<std::ostream> table_;  // table1.csv or table3.csv while its table is printed
    std::string tablePath_;
    std::string checkedFolder_;  // the job folder last found to be a folder, not a link
};

}  // namespace floodrun
