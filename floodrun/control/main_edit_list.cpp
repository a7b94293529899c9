// INSERT, ALTER and DELETE on the working list while the saved list is read forward from TEMP2, and
// LIST and UPDATE, which complete the pass and make the working list the saved list.
#include "floodrun/control/main_edit_list.h"

#include "floodrun/control/upda.h"
#include "floodrun/input/read.h"
#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

// A saved record with a blank data code is the saved ENDATA: the record looked for is not in the
// rest of the saved list.
void endOfList(Printer& printer, Job& job) {
    static constexpr const auto& message =
        layout::compiled<"(/' ***ERROR-ENDATA ENCOUNTERED WHILE SEARCHING STANDARD ','CONTROL')">;
    static constexpr const auto& follows = layout::compiled<"(T2,'CURRENT EXECUTIVE CONTROL RECORD FOLLOWS:')">;
    static constexpr const auto& record =
        layout::compiled<"(' >>>',I2,1X,A4,A2,I2,1X,2(I3,I2,1X),3F12.4,I1,3I2,1X,2A4,'<<<')">;
    const ExecutiveRecord& e = job.lastExecutive;
    printer.newPage(0);
    printer.print(message);
    printer.print(follows);
    layout::Values values;
    values.add(layout::Value(e.dataCode));
    values.add(layout::Value(e.keyword1.view()));
    values.add(layout::Value(e.keyword2.view()));
    values.add(layout::Value(e.operationNumber));
    values.add(layout::Value(e.fromSection));
    values.add(layout::Value(e.fromStructure));
    values.add(layout::Value(e.thruSection));
    values.add(layout::Value(e.thruStructure));
    values.add(layout::Value(e.dataField1));
    values.add(layout::Value(e.dataField2));
    values.add(layout::Value(e.dataField3));
    values.add(layout::Value(e.rainTable));
    values.add(layout::Value(e.antecedentMoisture));
    values.add(layout::Value(e.alternate));
    values.add(layout::Value(e.storm));
    values.addWords(e.recordId.data(), 2, 4);
    printer.print(record, values);
    job.status.jobErrorFlag = 1;
}

enum class Saved { Record, EndOfList, Failed };

// The next saved record, appended to the working list by the reader.
Saved nextSaved(Printer& printer, Run& run, Job& job) {
    read(printer, run, job, ReadUnit::SavedList);
    if (job.status.jobErrorFlag == 1) return Saved::Failed;
    if (job.current.dataCode <= 0) {
        endOfList(printer, job);
        return Saved::EndOfList;
    }
    return Saved::Record;
}

bool samePair(const CurrentRecord& c, int32_t section, int32_t structure) {
    return c.crossSection == section && c.structure == structure;
}

// The saved record that an ALTER or DELETE record names: data fields and options are not compared.
bool sameRecord(const CurrentRecord& c, const ExecutiveRecord& e) {
    return c.dataCode == e.dataCode && c.keyword1 == e.keyword1.view() && c.keyword2 == e.keyword2.view() &&
           c.number == e.operationNumber && c.crossSection == e.fromSection && c.structure == e.fromStructure;
}

}  // namespace

void beginEdit(Job& job, DriverState& driver) {
    if (driver.editPending) return;
    job.list.recordCount = 0;
    driver.editPending = true;
}

bool readRestOfSavedList(Printer& printer, Run& run, Job& job, DriverState& driver) {
    do {
        read(printer, run, job, ReadUnit::SavedList);
        if (job.status.jobErrorFlag == 1) return false;
    } while (job.current.dataCode > 0);
    run.temp2.rewind();
    driver.editPending = false;
    return true;
}

void listOrUpdate(Printer& printer, Run& run, Job& job, DriverState& driver) {
    if (driver.editPending && !readRestOfSavedList(printer, run, job, driver)) return;
    // Tabular data changes after a listing are headed afresh, whether or not an edit preceded it.
    driver.tableChangesHeaded = false;
    upda(printer, run, job);
    if (job.status.fullPrint != 1) printer.newPage(0);
}

void insertRecords(Printer& printer, Run& run, Job& job) {
    const int32_t section = job.lastExecutive.fromSection;
    const int32_t structure = job.lastExecutive.fromStructure;
    for (;;) {
        if (nextSaved(printer, run, job) != Saved::Record) return;
        if (samePair(job.current, section, structure)) break;
    }
    for (;;) {
        if (nextSaved(printer, run, job) != Saved::Record) return;
        if (!samePair(job.current, section, structure)) break;
    }
    // The first record after the target's run goes back to the saved list, to follow the insertion.
    run.temp2.backUp();
    job.list.recordCount -= 1;

    // The new records: read, listed and appended while they are standard control records. The
    // reader backs up at an executive record, which the executive loop reads next.
    do {
        read(printer, run, job, ReadUnit::Deck);
        if (job.status.jobErrorFlag == 1) return;
    } while (job.current.dataCode == STANDARD_CONTROL);
}

void alterOrDelete(Printer& printer, Run& run, Job& job, ExecutiveHeadings& headings) {
    const bool deleting = job.lastExecutive.operationNumber == EXECUTIVE_DELETE;
    for (;;) {
        rea5(printer, run, job, headings);
        if (job.status.jobErrorFlag == 1) return;
        job.status.deleteMode = 0;
        const ExecutiveRecord& named = job.executive;
        if (named.dataCode != STANDARD_CONTROL) return;

        for (;;) {
            if (nextSaved(printer, run, job) != Saved::Record) return;
            if (sameRecord(job.current, named)) break;
        }
        run.deck->backUp();
        if (deleting) {
            // The record is read again to be listed (without its locations) and appended; then both
            // it and the saved record it names come off the working list.
            job.status.deleteMode = 1;
            read(printer, run, job, ReadUnit::Deck);
            if (job.status.jobErrorFlag == 1) return;
            job.list.recordCount -= 2;
        } else {
            job.list.recordCount -= 1;
            read(printer, run, job, ReadUnit::Deck);
            if (job.status.jobErrorFlag == 1) return;
        }
    }
}

}  // namespace floodrun
