// Keeps the result records of a run for its HTML report: hydrographs with their elevations on the
// rating, cross-section tables, the rows of summary tables 1 to 4, outcomes and standard-error lines.
#include "floodrun/output/report_collector.h"

#include <algorithm>

#include "floodrun/output/peak.h"

namespace floodrun {

namespace {

// Strips spaces only, so tabs and other white space stay. Text that is empty or all spaces gives
// an empty string, which hydrograph relies on when it tests whether a job has a title yet.
std::string trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    // With two spaces, "1A" and one more space, first is 2 and the last non-space is 3, so the
    // length is 3 - 2 + 1 = 2.
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

ReportPeakRow peakRow(const PeakSummaryRow& r) {
    ReportPeakRow row;
    row.identifier = r.identifier;
    row.name = std::string(r.name);
    row.drainageArea = r.drainageArea;
    row.alternate = r.alternate;
    row.storms.assign(r.storms.begin(), r.storms.end());
    row.peaks.assign(r.peaks.begin(), r.peaks.end());
    return row;
}

}  // namespace

// Compares with the last job only and appends a new one when the number differs, so numbers 1, 1,
// 2 give two jobs, but a later 1 would open a third. The pointer lasts until the next append to
// run_.jobs, which may move the jobs.
ReportJob* ReportCollector::job(int32_t jobNumber) {
    if (run_.jobs.empty() || run_.jobs.back().number != jobNumber) {
        ReportJob j;
        j.number = jobNumber;
        run_.jobs.push_back(std::move(j));
    }
    return &run_.jobs.back();
}

void ReportCollector::runStarted(std::string_view deckName, std::string_view date, std::string_view time) {
    run_.deckName = std::string(deckName);
    run_.date = trimmed(date);
    run_.time = trimmed(time);
}

// Called for its side effect: a job that reports nothing else still gets its entry.
void ReportCollector::jobStarted(int32_t jobNumber) { job(jobNumber); }

void ReportCollector::hydrograph(const ReportedHydrograph& h) {
    ReportCurve c;
    c.pass = h.passNumber;
    c.alternate = h.alternate;
    c.storm = h.storm;
    c.operation = h.operation;
    c.crossSection = h.crossSection;
    c.structure = h.structure;
    c.diverted = h.diverted;
    c.stormId = trimmed(h.stormId);
    c.startTime = h.outflow.startTime;
    c.timeIncrement = h.outflow.timeIncrement;
    // Bounds the copy below: a negative count gives no ordinates, and one above MAX_POINTS is cut
    // to it.
    const int32_t count = std::clamp(h.outflow.count, 0, MAX_POINTS);
    c.outflow.assign(h.outflow.values, h.outflow.values + count);
    // The elevations as the ELEV rows of the print file give them: each ordinate on the rating.
    if (h.elevationsReported && h.rating != nullptr && h.ratingPoints > 1) {
        // From here elevations gets one entry per ordinate, in the same order; when the condition
        // fails it stays empty, so its size is either zero or that of outflow.
        c.elevations.reserve(c.outflow.size());
        for (float q : c.outflow) c.elevations.push_back(ratingElevation(*h.rating, h.ratingPoints, q));
    }
    c.drainageArea = h.drainageArea;
    c.baseflow = h.baseflow;
    c.peakRate = h.peakRate;
    c.peakTime = h.peakTime;
    c.peakElevation = h.peakElevation;
    ReportJob* j = job(h.jobNumber);
    // The first title line until the outcome gives both: a job the run fails inside reports none.
    if (j->title1.empty()) j->title1 = trimmed(h.title);
    j->curves.push_back(std::move(c));
}

void ReportCollector::crossSection(const CrossSectionPlot& x) {
    ReportRating r;
    r.section = x.section;
    const int32_t count = std::clamp(x.pointCount, 0, MAX_RATING_POINTS);
    // The tables count from 1 and the vectors from 0, so point k lands at index k - 1 in all
    // three.
    for (int32_t k = 1; k <= count; ++k) {
        r.discharge.push_back((*x.discharge)[k]);
        r.endArea.push_back((*x.endArea)[k]);
        r.exponent.push_back((*x.exponent)[k]);
    }
    r.bankfullDischarge = x.bankfullDischarge;
    r.bankfullArea = x.bankfullArea;
    job(x.jobNumber)->ratings.push_back(std::move(r));
}

void ReportCollector::operationSummary(const OperationSummaryRow& r) {
    job(r.jobNumber)->table1.push_back(ReportOperationRow{r.record, r.csm});
}

void ReportCollector::reachSummary(const ReachSummaryRow& r) { job(r.jobNumber)->table2.push_back(r.record); }

void ReportCollector::peakSummary(const PeakSummaryRow& r) { job(r.jobNumber)->table3.push_back(peakRow(r)); }

void ReportCollector::intermediatePeak(const PeakSummaryRow& r) { job(r.jobNumber)->table4.push_back(peakRow(r)); }

void ReportCollector::jobEnded(const JobOutcome& o) {
    ReportJob* j = job(o.jobNumber);
    j->ended = true;
    j->cancelled = o.cancelled;
    j->recordNumber = o.recordNumber;
    j->message = std::string(o.message);
    // Replaces any title taken from a hydrograph, even when the outcome's own is blank.
    j->title1 = trimmed(o.title1);
    j->title2 = trimmed(o.title2);
}

void ReportCollector::notice(const ReportedNotice& n) {
    ReportNotice kept{std::string(n.line), n.crossSection, n.structure};
    // Job number 0 marks a line of the run as a whole; passing it to job would append a job
    // numbered 0.
    if (n.jobNumber == 0) run_.runNotices.push_back(std::move(kept));
    else job(n.jobNumber)->notices.push_back(std::move(kept));
}

void ReportCollector::runFailed(std::string_view line) { run_.failure = std::string(line); }

}  // namespace floodrun
