// The export of a run (--csv DIR, --plots DIR): every reported hydrograph as a CSV file and an SVG
// plot, summary tables 1 and 3 of each job as CSV, and every cross-section plot as SVG.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "floodrun/deck/capacities.h"
#include "floodrun/results/records.h"
#include "platform/host.h"
#include "platform/table.h"

namespace floodrun {

struct Job;
struct OperationSummaryRecord;
struct SummaryArea;

// One hydrograph as the hydrograph output reported it, with what identifies it in the run.
struct HydrographExport {
    int32_t jobNumber = 0;
    int32_t passNumber = 0;
    int32_t alternate = 0;
    int32_t storm = 0;
    int32_t operation = 0;     // 1 RUNOFF ... 6 DIVERT
    int32_t crossSection = 0;  // of the reported location; 0 when none
    int32_t structure = 0;     // of the reported location; 0 when none
    bool diverted = false;     // the diverted output of a DIVERT
    Series outflow;            // the ordinates reported, 1..n
    Series inflow;             // RESVOR and REACH: the inflow, drawn beside the outflow (count 0: none)
    float baseflow = 0.0f;     // of the reported location
    // The rating of the section or structure: elevations are given when ratingPoints > 1.
    const platform::Table<float, RATING_WORK>* rating = nullptr;
    int32_t ratingPoints = 0;
    float peakRate = 0.0f;  // the main peak, as the peak table gives it
    float peakTime = 0.0f;
    std::string_view title;  // the job's first title line, shown on the plot
};

// One cross-section rating table with its bankfull relation (0 when none), as the printer plot has it.
struct CrossSectionExport {
    int32_t jobNumber = 0;
    int32_t section = 0;
    int32_t pointCount = 0;
    const platform::Table<float, MAX_RATING_POINTS>* discharge = nullptr;
    const platform::Table<float, MAX_RATING_POINTS>* endArea = nullptr;
    const platform::Table<float, MAX_RATING_POINTS>* exponent = nullptr;
    float bankfullDischarge = 0.0f;
    float bankfullArea = 0.0f;
};

// Writes the files of the export into the folders named on the command line (either may be empty:
// not wanted). Every file of job J goes into the subfolder "jobJ" of the folder; its name is built
// from numbers and fixed words only, never from the deck's text, so nothing is written outside the
// folders whatever the deck holds. A file that cannot be created or written throws SystemFailure.
class ExportSink {
public:
    ExportSink(platform::FileSystem& files, std::string csvFolder, std::string plotFolder);
    ~ExportSink();
    ExportSink(const ExportSink&) = delete;
    ExportSink& operator=(const ExportSink&) = delete;

    // Creates the folders (and their missing parents); throws SystemFailure with one clear line when
    // one cannot be created or written. Called before anything is computed.
    void prepare();

    bool wantsCsv() const { return !csvFolder_.empty(); }
    bool wantsPlots() const { return !plotFolder_.empty(); }

    // A reported hydrograph: its CSV file and its plot, under the next sequence number of its job.
    void hydrograph(const HydrographExport& h);
    // A cross-section table that the print file plots: its plot, under the next sequence number (which
    // it takes with or without --plots).
    void crossSection(const CrossSectionExport& x);

    // summary.csv of the job: started by summary table 1, one row per row of the table.
    void beginSummary(int32_t jobNumber);
    void summaryRow(const OperationSummaryRecord& r, float csm);
    // peaks.csv of the job: started by summary table 3 with its storms, one row per alternate row.
    void beginPeaks(int32_t jobNumber, const SummaryArea& s);
    void peaksRow(int32_t identifier, float area, int32_t alternate, const float* peaks, int32_t storms);

    // Finishes the open table file; a failure to write it throws SystemFailure.
    void close();

private:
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
    std::string text_;  // the text of the file being written, kept between files
    std::unique_ptr<std::ostream> table_;  // summary.csv or peaks.csv while its table is printed
    std::string tablePath_;
};

}  // namespace floodrun
