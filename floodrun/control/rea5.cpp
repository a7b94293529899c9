// The executive control reader: reads one executive control record, lists ENDCMP and ENDJOB with
// the pass count, and hands data-code-7 records to their listing and checks, reading on after READHD.
#include "floodrun/control/rea5.h"

#include "floodrun/control/rea5_executive.h"
#include "floodrun/input/field_notes.h"
#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

constexpr int32_t ENDCMP_OPERATION = 1;

void readExecutive(Run& run, Job& job) {
    static constexpr const auto& executive =
        layout::compiled<"(I2,1X,A4,A2,I2,1X,2(I3,I2,1X),3F12.0,I1,5I2,1X,2A4,T1,20A4)">;
    ExecutiveRecord& e = job.executive;
    e = ExecutiveRecord{};
    layout::Targets targets;
    targets.add(e.dataCode)
        .addText(e.keyword1.data(), e.keyword1.size())
        .addText(e.keyword2.data(), e.keyword2.size())
        .add(e.operationNumber)
        .add(e.fromSection)
        .add(e.fromStructure)
        .add(e.thruSection)
        .add(e.thruStructure)
        .add(e.dataField1)
        .add(e.dataField2)
        .add(e.dataField3)
        .add(e.rainTable)
        .add(e.antecedentMoisture)
        .add(e.oldRainTable)
        .add(e.alternate)
        .add(e.oldMoisture)
        .add(e.storm)
        .addWords(e.recordId.data(), 2, 4)
        .addWords(run.cardImage.data(), 20, 4);
    executive.read(*run.deck, targets);
    job.recordId = e.recordId;
    // An ENDCMP or ENDJOB is known by its operation number alone ("2 " in columns 10-11 is 20).
    if (e.dataCode == 7) noteFieldReadings(job.notices, run.deck->lastRecord(), executiveFields());
    else if (e.dataCode <= 0) noteFieldReadings(job.notices, run.deck->lastRecord(), executiveFields().first(1));
}

// ENDCMP (operation 1) ends a pass of computations and ENDJOB (2) the job; both start the headings
// afresh. The job driver clears the hydrograph locations.
void endRecord(Printer& printer, Job& job, ExecutiveHeadings& headings) {
    static constexpr const auto& passCompleted = layout::compiled<"(1H+,T41,'COMPUTATIONS COMPLETED FOR PASS',I4//)">;
    headings.controlChangesHeaded = false;
    headings.executiveHeaded = false;
    const ExecutiveRecord& e = job.executive;
    if (e.operationNumber == ENDCMP_OPERATION) job.status.passNumber += 1;
    listExecutive(printer, job);
    if (e.operationNumber == ENDCMP_OPERATION) {
        // Counted after the overprinted pass line: the two empty lines it leaves under itself.
        constexpr int32_t PASS_COMPLETED_LINES = 2;
        printer.print(passCompleted, job.status.passNumber - 1);
        printer.request(PASS_COMPLETED_LINES);
    }
}

}  // namespace

void rea5(Printer& printer, Run& run, Job& job, ExecutiveHeadings& headings) {
    for (;;) {
        readExecutive(run, job);
        const ExecutiveRecord& e = job.executive;
        if (e.dataCode <= 0) {
            endRecord(printer, job, headings);
            return;
        }
        if (e.dataCode != 7) return;  // a table change or a standard control record: the driver decides
        // A READHD group is the reader's own business: after it the next record is read.
        if (executiveRecord(printer, run, job, headings) != ExecutiveNext::ReadOn) return;
    }
}

void listExecutive(Printer& printer, const Job& job) {
    // The listing line's three lines; the line is written by listingLine, which longer blocks share.
    constexpr int32_t LISTING_LINES = 3;
    printer.request(LISTING_LINES);
    listingLine(printer, job);
}

void listingLine(Printer& printer, const Job& job) {
    static constexpr const auto& listing =
        layout::compiled<"(//T2,'EXECUTIVE CONTROL OPERATION ',A4,A2,T115,'RECORD ID ',2A4)">;
    const ExecutiveRecord& e = job.executive;
    layout::Values values;
    values.add(layout::Value(e.keyword1.view()));
    values.add(layout::Value(e.keyword2.view()));
    values.addWords(e.recordId.data(), 2, 4);
    printer.print(listing, values);
}

void incorrectRecord(Printer& printer, Run& run, Job& job) {
    static constexpr const auto& message =
        layout::compiled<"(/' *** ERROR - FOLLOWING RECORD IS INCORRECT OR OUT OF',' PLACE.'/)">;
    static constexpr const auto& record = layout::compiled<"(' >>>',20A4,'<<<')">;
    // The message (three lines) and the record, and one line of the double-spaced exit line after them.
    constexpr int32_t INCORRECT_RECORD_LINES = 5;
    printer.request(INCORRECT_RECORD_LINES);
    printer.print(message);
    layout::Values values;
    values.addWords(run.cardImage.data(), 20, 4);
    printer.print(record, values);
    unrecoverable(printer, job);
}

void unrecoverable(Printer& printer, Job& job) {
    static constexpr const auto& message = layout::compiled<"(36H0UNRECOVERABLE ERROR.  CALLING EXIT.)">;
    printer.print(message);
    job.status.jobErrorFlag = 1;
}

}  // namespace floodrun
