// The observer that keeps what the HTML report of a run shows: it copies each result record as it is
// reported, since a record is valid during its call only.
#pragma once

#include "floodrun/output/report_model.h"
#include "floodrun/results/observer.h"

namespace floodrun {

class ReportCollector : public ResultObserver {
public:
    void runStarted(std::string_view deckName, std::string_view date, std::string_view time) override;
    void jobStarted(int32_t jobNumber) override;
    void hydrograph(const ReportedHydrograph& h) override;
    void crossSection(const CrossSectionPlot& x) override;
    void operationSummary(const OperationSummaryRow& r) override;
    void reachSummary(const ReachSummaryRow& r) override;
    void peakSummary(const PeakSummaryRow& r) override;
    void intermediatePeak(const PeakSummaryRow& r) override;
    void jobEnded(const JobOutcome& o) override;
    void notice(const ReportedNotice& n) override;
    void runFailed(std::string_view line) override;

    ReportRun& run() { return run_; }
    const ReportRun& run() const { return run_; }

private:
    // The job of that number: the last one started (records come in job order).
    ReportJob* job(int32_t jobNumber);

    ReportRun run_;
};

}  // namespace floodrun
