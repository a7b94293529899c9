// What receives the results of a run as they are reported: the exports of --csv and --plots, and the
// collector of the library. The run holds a fan-out of them and knows nothing of what they do.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "floodrun/results/records.h"

namespace floodrun {

// Each call hands over a record that is valid during the call only. An observer that cannot keep what
// it is given (a file that cannot be written) throws SystemFailure, which ends the run.
class ResultObserver {
public:
    virtual ~ResultObserver() = default;
    // The run has opened its deck: its name as given, and the date and time of the page headers.
    virtual void runStarted(std::string_view deckName, std::string_view date, std::string_view time) {
        (void)deckName;
        (void)date;
        (void)time;
    }
    virtual void jobStarted(int32_t jobNumber) { (void)jobNumber; }
    virtual void hydrograph(const ReportedHydrograph& h) { (void)h; }
    virtual void crossSection(const CrossSectionPlot& x) { (void)x; }
    // Summary table 1 of a job begins; its rows follow.
    virtual void operationSummaryStarted(int32_t jobNumber) { (void)jobNumber; }
    virtual void operationSummary(const OperationSummaryRow& r) { (void)r; }
    virtual void reachSummary(const ReachSummaryRow& r) { (void)r; }
    // Summary table 3 of a job begins, for these storms; its rows follow.
    virtual void peakSummaryStarted(int32_t jobNumber, std::span<const int32_t> storms) {
        (void)jobNumber;
        (void)storms;
    }
    virtual void peakSummary(const PeakSummaryRow& r) { (void)r; }
    virtual void intermediatePeak(const PeakSummaryRow& r) { (void)r; }
    virtual void jobEnded(const JobOutcome& o) { (void)o; }
    virtual void notice(const ReportedNotice& n) { (void)n; }
    // An operation of a COMPUT has been computed (the progress of the run).
    virtual void operationDone(const OperationProgress& p) { (void)p; }
    // The run ends by a failure of the system: the line that says so, before close().
    virtual void runFailed(std::string_view line) { (void)line; }
    // The run is over: what is still open is finished (a failure to write it throws SystemFailure).
    virtual void close() {}
};

// The observers of one run, each told of every record in the order they were added.
class ResultFanOut final : public ResultObserver {
public:
    static constexpr size_t CAPACITY = 4;

    // A full fan-out refuses the observer (returns false); the run's own code never adds more than two.
    bool add(ResultObserver* observer) {
        if (observer == nullptr || count_ == CAPACITY) return false;
        observers_[count_++] = observer;
        return true;
    }
    bool empty() const { return count_ == 0; }

    void runStarted(std::string_view deckName, std::string_view date, std::string_view time) override {
        each([&](ResultObserver& o) { o.runStarted(deckName, date, time); });
    }
    void jobStarted(int32_t jobNumber) override {
        each([&](ResultObserver& o) { o.jobStarted(jobNumber); });
    }
    void hydrograph(const ReportedHydrograph& h) override {
        each([&](ResultObserver& o) { o.hydrograph(h); });
    }
    void crossSection(const CrossSectionPlot& x) override {
        each([&](ResultObserver& o) { o.crossSection(x); });
    }
    void operationSummaryStarted(int32_t jobNumber) override {
        each([&](ResultObserver& o) { o.operationSummaryStarted(jobNumber); });
    }
    void operationSummary(const OperationSummaryRow& r) override {
        each([&](ResultObserver& o) { o.operationSummary(r); });
    }
    void reachSummary(const ReachSummaryRow& r) override {
        each([&](ResultObserver& o) { o.reachSummary(r); });
    }
    void peakSummaryStarted(int32_t jobNumber, std::span<const int32_t> storms) override {
        each([&](ResultObserver& o) { o.peakSummaryStarted(jobNumber, storms); });
    }
    void peakSummary(const PeakSummaryRow& r) override {
        each([&](ResultObserver& o) { o.peakSummary(r); });
    }
    void intermediatePeak(const PeakSummaryRow& r) override {
        each([&](ResultObserver& o) { o.intermediatePeak(r); });
    }
    void jobEnded(const JobOutcome& outcome) override {
        each([&](ResultObserver& o) { o.jobEnded(outcome); });
    }
    void notice(const ReportedNotice& n) override {
        each([&](ResultObserver& o) { o.notice(n); });
    }
    void operationDone(const OperationProgress& p) override {
        each([&](ResultObserver& o) { o.operationDone(p); });
    }
    void runFailed(std::string_view line) override {
        each([&](ResultObserver& o) { o.runFailed(line); });
    }
    void close() override {
        each([](ResultObserver& o) { o.close(); });
    }

private:
    template <typename Call>
    void each(Call call) {
        for (size_t k = 0; k < count_; ++k) call(*observers_[k]);
    }

    std::array<ResultObserver*, CAPACITY> observers_{};
    size_t count_ = 0;
};

}  // namespace floodrun
