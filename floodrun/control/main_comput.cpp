// The COMPUT step: reads back the rest of the saved list, finds the FROM and THRU records from where
// the last COMPUT of the pass stopped, and runs the stretch between them with headings and progress.
#include "floodrun/control/main_comput.h"

#include <string>
#include <string_view>

#include "floodrun/control/main_edit_list.h"
#include "floodrun/control/setu.h"
#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

// Runs one COMPUT record: a pending list edit is completed first, then both ends of the stretch
// are located in the working list and the records between them are run in list order. Places are
// compared through a kind and a number, so cross sections and structures share the same search
// code. Each record is copied into job.operation, from which the heading and the progress line are
// written. driver.searchStart carries the position from one call to the next, so successive
// COMPUTs move forward through the list. Errors found here go through computError, which leaves
// the job cancelled.
enum class Kind { None, Section, Structure };

// A cross-section number wins when both are given.
Kind kindOf(int32_t section, int32_t structure) {
    // Zero and negative numbers count as not given; section 12 with structure 3 gives Section, and
    // 0 with 3 gives Structure.
    if (section > 0) return Kind::Section;
    if (structure > 0) return Kind::Structure;
    return Kind::None;
}

// Anything but Section reads the structure number, so callers must rule out None first.
int32_t numberOf(const StandardControlRecord& r, Kind kind) {
    return kind == Kind::Section ? r.crossSection : r.structure;
}

// The errors of the COMPUT step: on a new page, the message, then the last record read.
void computError(Printer& printer, Run& run, Job& job, const layout::Layout& message) {
    printer.newPage(0);
    printer.print(message);
    lastRecordMessage(printer, job, run.cardImage);
}

// The FULLPRINT heading of an operation: its name and place, then its locations and data fields.
void operationHeading(Printer& printer, Job& job, Kind kind) {
    static constexpr const auto& sectionHeading = layout::compiled<"(// ' OPERATION ',A4,A2,T21,'CROSS SECTION',I4)">;
    static constexpr const auto& structureHeading = layout::compiled<"(// ' OPERATION ',A4,A2,T21,'STRUCTURE',I3)">;
    static constexpr const auto& runoffDetails = layout::compiled<
        "(T13,'OUTPUT HYDROGRAPH= ',I2/T13,'AREA=',F7.2,' SQ MI',T34,'INPUT RUNOFF CURVE=',F4.0,T61,"
        "'TIME OF CONCENTRATION=',F6.2,' HOURS')">;
    static constexpr const auto& inputOutput =
        layout::compiled<"(11X,18H INPUT HYDROGRAPH= I2,5X,18HOUTPUT HYDROGRAPH= I2)">;
    static constexpr const auto& surface = layout::compiled<"(11X,19H SURFACE ELEVATION= F8.2)">;
    static constexpr const auto& reachGiven = layout::compiled<
        "(T13,'LENGTH =',F10.2,' FEET',T42,'INPUT = COEFFICIENTS ','RELATED TO CROSS SECTIONAL AREA,  X=', "
        "F6.2, ',   M=', F5.2)">;
    static constexpr const auto& reachRating =
        layout::compiled<"(T13,'LENGTH =',F10.2,' FEET',T42,'INPUT = RATING CURVE ','REPRESENTATIVE OF REACH')">;
    static constexpr const auto& addDetails =
        layout::compiled<"(11X,19H INPUT HYDROGRAPHS= I2,1H,I1,5X,7HOUTPUT 11HHYDROGRAPH= I2)">;
    static constexpr const auto& divertDetails = layout::compiled<
        "(T13,'INPUT HYDROGRAPH =',I4,T42,'OUTPUT #1 HYDROGRAPH =',I4,T77,'OUTPUT #2 HYDROGRAPH =',I4)">;

    const StandardControlRecord& op = job.operation;
    const std::string_view name = operationName(op.operation);
    if (kind == Kind::Section)
        printer.printBlock(sectionHeading, name.substr(0, 4), name.substr(4, 2), op.crossSection);
    else printer.printBlock(structureHeading, name.substr(0, 4), name.substr(4, 2), op.structure);
    // One line asked for the operation's details, which take one to three lines.
    constexpr int32_t DETAILS_LINES = 1;
    printer.request(DETAILS_LINES);
    switch (op.operation) {
        case Operation::Runoff:
            printer.print(runoffDetails, op.location3, op.dataField1, op.dataField2, op.dataField3);
            break;
        case Operation::Resvor:
            printer.print(inputOutput, op.location1, op.location3);
            printer.print(surface, op.dataField1);
            break;
        case Operation::Reach:
            printer.print(inputOutput, op.location1, op.location3);
            if (op.dataField2 != 0.0f) printer.print(reachGiven, op.dataField1, op.dataField2, op.dataField3);
            else printer.print(reachRating, op.dataField1);
            break;
        case Operation::Addhyd: printer.print(addDetails, op.location1, op.location2, op.location3); break;
        case Operation::Savmov: printer.print(inputOutput, op.location1, op.location3); break;
        case Operation::Divert: printer.print(divertDetails, op.location1, op.location2, op.location3); break;
        default: break;
    }
}

// The line of one progress report, kept as the layout writes it.
class ProgressText final : public layout::RecordSink {
public:
    void putRecord(std::string_view text, bool lineEnded) override {
        (void)lineEnded;
        text_.assign(text);
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The progress of an operation, for the run's observers: the values and the one console line that
// each operation overprints. An operation with both numbers has both lines, the section's first.
void progressLine(Run& run, const Job& job) {
    static constexpr const auto& sectionDone =
        layout::compiled<"(1H+,'COMPUTATIONS COMPLETED, ALT ',I2,', STORM ',I2,', XSEC ',I3,9X)">;
    static constexpr const auto& structureDone =
        layout::compiled<"(1H+,'COMPUTATIONS COMPLETED, ALT ',I2,', STORM ',I2,',',10X,'STRUC ',I2)">;
    const StandardControlRecord& op = job.operation;
    const ExecutiveRecord& e = job.lastExecutive;
    ProgressText line;
    if (op.crossSection > 0) {
        layout::write(sectionDone, line, e.alternate, e.storm, op.crossSection);
        run.results.operationDone(
            OperationProgress{run.jobNumber, e.alternate, e.storm, op.crossSection, 0, line.text()});
    }
    if (op.structure > 0) {
        layout::write(structureDone, line, e.alternate, e.storm, op.structure);
        run.results.operationDone(OperationProgress{run.jobNumber, e.alternate, e.storm, 0, op.structure, line.text()});
    }
}

}  // namespace

void computStep(Printer& printer, Run& run, Job& job, DriverState& driver) {
    static constexpr const auto& noFrom = layout::compiled<"(/' ***ERROR-NO FROM XSECTION/STRUCTURE NUMBER GIVEN')">;
    static constexpr const auto& fromNotFound = layout::compiled<"(/' ***ERROR-FROM XSECTION/STRUCTURE NOT FOUND')">;
    static constexpr const auto& noThru = layout::compiled<"(/' ***ERROR-NO THRU XSECTION/STRUCTURE NUMBER GIVEN')">;
    static constexpr const auto& thruNotFound = layout::compiled<"(/' ***ERROR-THRU XSECTION/STRUCTURE NOT FOUND')">;
    static constexpr const auto& noNumber = layout::compiled<
        "(/' ***ERROR-STANDARD CONTROL WITH NO XSECTION/STRUCTURE ','NUMBER ENCOUNTERED WHILE "
        "PROCESSING A COMPUTE')">;

    if (driver.editPending && !readRestOfSavedList(printer, run, job, driver)) return;
    driver.tableChangesHeaded = false;

    const ExecutiveRecord& e = job.lastExecutive;
    StandardControlList& list = job.list;

    const Kind fromKind = kindOf(e.fromSection, e.fromStructure);
    if (fromKind == Kind::None) return computError(printer, run, job, noFrom);
    const int32_t fromNumber = fromKind == Kind::Section ? e.fromSection : e.fromStructure;
    int32_t first = 0;
    for (int32_t i = driver.searchStart; i <= list.recordCount; ++i) {
        if (numberOf(list.records[i], fromKind) == fromNumber) {
            first = i;
            break;
        }
    }
    if (first == 0) return computError(printer, run, job, fromNotFound);

    const Kind thruKind = kindOf(e.thruSection, e.thruStructure);
    if (thruKind == Kind::None) return computError(printer, run, job, noThru);
    const int32_t thruNumber = thruKind == Kind::Section ? e.thruSection : e.thruStructure;
    bool thruFound = false;
    for (int32_t i = first; i <= list.recordCount && !thruFound; ++i)
        thruFound = numberOf(list.records[i], thruKind) == thruNumber;
    if (!thruFound) return computError(printer, run, job, thruNotFound);

    int32_t i = first;
    for (;;) {
        run.stopIfCancelled();
        const StandardControlRecord& r = list.records[i];
        job.operation = r;

        const Kind kind = kindOf(r.crossSection, r.structure);
        if (kind == Kind::None) return computError(printer, run, job, noNumber);

        job.storm.startTime = e.dataField1;
        job.storm.rainDepth = e.dataField2;
        job.storm.rainDuration = e.dataField3;
        job.storm.rainTable = e.rainTable;
        job.storm.antecedentMoisture = e.antecedentMoisture;

        run.printMemory.mark();  // a message that cancels the job is printed from here on
        if (job.status.fullPrint == 1) operationHeading(printer, job, kind);
        setu(printer, run, job, i);
        progressLine(run, job);
        if (job.status.jobErrorFlag == 1) return;
        driver.searchStart = i + 1;

        // The stretch of a section or structure goes on while the next record carries its number;
        // after the last of them the COMPUT ends when that was the THRU place.
        const int32_t number = numberOf(r, kind);
        const bool sameRunGoesOn = i < list.recordCount && numberOf(list.records[i + 1], kind) == number;
        if (!sameRunGoesOn && numberOf(r, thruKind) == thruNumber) return;
        i += 1;
        if (i > list.recordCount) return;
    }
}

}  // namespace floodrun
