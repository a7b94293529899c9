// Page control (cntl) of the job printer: counts the lines of the print page and starts a new page
// with the two-line page header (run date and time, titles, job and pass or SUMMARY, version, page).
#include "floodrun/printer/printer.h"

#include <string_view>

namespace floodrun {

namespace {

// A 70-character title as the layouts print it: 17 words of 4 characters and one of 2.
void addTitle(layout::Values& values, const Text<70>& title) {
    values.addWords(title.data(), 17, 4);
    values.add(layout::Value(std::string_view(title.data() + 68, 2)));
}

}  // namespace

void Printer::printHeader() {
    static constexpr const auto& jobHeader = layout::compiled<
        "(1H1////' KELPO XEQ ',A10,A5,T33,17A4,A2,T116,'JOB',I3,T125,'PASS',I4/T6,' REV ',3A4,T33,17A4,"
        "A2,T125,'PAGE',I4)">;
    static constexpr const auto& summaryHeader = layout::compiled<
        "(1H1////' KELPO XEQ 'A10,A5,T33,17A4,A2,T116,'JOB',I3,T125,'SUMMARY'/T6,' REV ',3A4,T33,17A4,"
        "A2,T125,'PAGE',I4)">;
    const JobStatus& s = status_;
    if (s.summaryPhase != 0 && s.summaryPhase != 1) return;  // any other phase prints no header

    layout::Values values;
    values.add(layout::Value(run_.runDate.view()));
    values.add(layout::Value(run_.runTime.view()));  // A5: hours and minutes
    addTitle(values, s.titleLine1);
    values.add(layout::Value(run_.jobNumber));
    if (s.summaryPhase == 0) values.add(layout::Value(s.passNumber));
    values.addWords(VERSION_TEXT.data(), 3, 4);
    addTitle(values, s.titleLine2);
    values.add(layout::Value(s.pageNumber));
    (s.summaryPhase == 0 ? jobHeader.view() : summaryHeader.view()).write(unit(), values);
}

bool Printer::request(int32_t lines) {
    JobStatus& s = status_;
    s.linesOnPage += lines;
    if (s.linesOnPage < PAGE_LINES) return false;
    newPage(lines);
    return true;
}

void Printer::newPage(int32_t lines) {
    static constexpr const auto& holdoutMark = layout::compiled<"(1H+,T107,'HOLDOUT')">;
    static constexpr const auto& underHeader = layout::compiled<"(/)">;
    JobStatus& s = status_;
    s.pageNumber += 1;
    run_.printMemory.pause(true);  // a page header is never part of a message
    printHeader();
    if (s.holdout == 1) holdoutMark.write(unit());
    underHeader.write(unit());
    run_.printMemory.pause(false);
    s.linesOnPage = lines;  // the caller's lines are the first of the new page
}

}  // namespace floodrun
