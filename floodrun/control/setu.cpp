// The operation step of a COMPUT: gives the output location its place, prepares each operation's
// arguments (curve number, rating columns, structure routing values), calls it, and reports it.
#include "floodrun/control/setu.h"

#include <algorithm>
#include <cmath>

#include "floodrun/base/operation.h"
#include "floodrun/control/notices.h"
#include "floodrun/deck/run_ended_early.h"
#include "floodrun/operations/addh.h"
#include "floodrun/operations/comp.h"
#include "floodrun/operations/dive.h"
#include "floodrun/operations/dive_prepare.h"
#include "floodrun/operations/reac.h"
#include "floodrun/operations/resv.h"
#include "floodrun/operations/resv_prepare.h"
#include "floodrun/operations/rnof.h"
#include "floodrun/operations/rnof_curve_number.h"
#include "floodrun/operations/savm.h"
#include "floodrun/output/outp.h"
#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

// The rating columns of cross section `section` into the work table: elevation, discharge and, for
// REACH, the end area. Returns the section's point count (0 outside 1-200).
int32_t sectionToWork(Job& job, int32_t section, bool withThird) {
    if (section < 1 || section > MAX_SECTIONS) return 0;
    const CrossSection& table = job.sections[section];
    for (int32_t k = 1; k <= MAX_RATING_POINTS; ++k) {
        job.ratingWork[WORK_ELEVATION + k] = table.elevation[k];
        job.ratingWork[WORK_DISCHARGE + k] = table.discharge[k];
        if (withThird) job.ratingWork[WORK_THIRD + k] = table.endArea[k];
    }
    return table.pointCount;
}

// The elevation and discharge columns of structure `structure` into the work table. Returns its
// point count (0 outside 1-99).
int32_t structureToWork(Job& job, int32_t structure) {
    if (structure < 1 || structure > MAX_STRUCTURES) return 0;
    const Structure& table = job.structures[structure];
    for (int32_t k = 1; k <= MAX_RATING_POINTS; ++k) {
        job.ratingWork[WORK_ELEVATION + k] = table.elevation[k];
        job.ratingWork[WORK_DISCHARGE + k] = table.discharge[k];
    }
    return table.pointCount;
}

void runoff(Printer& printer, Job& job, int32_t output) {
    const StandardControlRecord& op = job.operation;
    const int32_t rainTable = job.lastExecutive.rainTable;
    const CurveNumberSelection selection =
        selectCurveNumber(printer, job, op.dataField2, rainTable, job.lastExecutive.antecedentMoisture);
    HydrographLocation& o = job.hydrographs.locations[output];
    o.baseflow = 0.0f;
    o.drainageArea = op.dataField1;
    o.startTime = job.storm.startTime;
    job.reach.runoffAfterReach = 0;
    job.status.baseflowNotAdded = 0;
    float curveNumber = selection.curveNumber;
    float tc = op.dataField3;
    float area = op.dataField1;
    int32_t table = rainTable;
    int32_t location = output;
    rnof(printer, job, curveNumber, tc, area, table, location, selection.incrementOverprint);
    if (job.reach.lastWasReach == 1) job.reach.runoffAfterReach = 1;
}

void resvor(Printer& printer, Job& job, int32_t output) {
    const StandardControlRecord& op = job.operation;
    int32_t input = op.location1;
    int32_t structure = op.structure;
    int32_t elevationGiven = 0;
    float initialOutflow = 0.0f;
    int32_t points = prepareResvor(job, structure, op.dataField1, input, output, elevationGiven, initialOutflow);
    // A structure without a table of two points or more passes its inflow on unrouted; the user is
    // told at the job end.
    if (points <= 1) {
        job.notices.unrouted(structure, op.crossSection);
        return;
    }
    resv(printer, job, input, output, elevationGiven, initialOutflow, points, structure);
}

void reach(Printer& printer, Job& job, platform::ScratchFile<ReachSummaryRecord>& temp1, int32_t output) {
    const StandardControlRecord& op = job.operation;
    int32_t input = op.location1;
    const int32_t section = op.crossSection;
    const int32_t points = sectionPoints(job, section);
    if (points >= 2 && !(job.hydrographs.locations[input].timeIncrement > 0.0f)) {
        // Nothing to route: the empty input is passed on, and the reach sequence is not continued.
        copyHydrograph(job.hydrographs, input, output);
        return;
    }
    if (points >= 2) sectionToWork(job, section, true);
    float length = op.dataField1;
    float x = op.dataField2;
    float m = op.dataField3;
    reac(printer, job, temp1, input, output, length, x, m, section);
    job.reach.lastWasReach = 1;
}

void addhyd(Printer& printer, Job& job, platform::ScratchFile<ReachSummaryRecord>& temp1, int32_t output) {
    const StandardControlRecord& op = job.operation;
    int32_t input1 = op.location1;
    int32_t input2 = op.location2;
    addh(printer, job, temp1, input1, input2, output, job.storm.mainTimeIncrement);
}

void divert(Printer& printer, Job& job) {
    const StandardControlRecord& op = job.operation;
    const float fraction = prepareDivert(job);
    dive(printer, job, op.location1, op.location2, op.location3, op.dataField1, fraction);
}

// An operation on tables or hydrographs far outside any watershed's (a discharge column that falls
// where it should rise, discharges near the largest real number) can give discharges no real number
// holds. They are refused like any other data the operation cannot use: the job ends here, before
// they are reported or passed on. Returns false after the message.
bool dischargesFinite(Printer& printer, Job& job) {
    static constexpr const auto& atSection = layout::compiled<
        "(/' ***ERROR - ',A4,A2,' AT XSECTION',I4,' GAVE DISCHARGES TOO LARGE TO COMPUTE.  CALLING EXIT.')">;
    static constexpr const auto& atStructure = layout::compiled<
        "(/' ***ERROR - ',A4,A2,' AT STRUCTURE',I3,' GAVE DISCHARGES TOO LARGE TO COMPUTE.  CALLING EXIT.')">;
    const StandardControlRecord& op = job.operation;
    const auto finite = [&](int32_t l) {
        if (l < 1 || l > LOCATIONS) return true;
        const HydrographLocation& h = job.hydrographs.locations[l];
        const int32_t n = std::min(std::max(h.pointCount, 0), MAX_POINTS);
        if (!std::isfinite(h.baseflow)) return false;
        for (const float q : h.ordinates.elements(1, n))
            if (!std::isfinite(q)) return false;
        return true;
    };
    const bool divert = op.operation == Operation::Divert;
    if (finite(op.location3) && (!divert || finite(op.location2))) return true;
    const std::string_view name = operationName(op.operation);
    if (op.crossSection > 0) printer.printBlock(atSection, name.substr(0, 4), name.substr(4, 2), op.crossSection);
    else printer.printBlock(atStructure, name.substr(0, 4), name.substr(4, 2), op.structure);
    job.status.jobErrorFlag = 1;
    return false;
}

// The report of the operation's hydrograph, and for DIVERT also of the diverted flow.
// An operation that reads a hydrograph location holding nothing (no RUNOFF or READHD filled it in
// this pass, or a SAVMOV moved it away) computes from no flow at all: noted for standard error.
void noteEmptyInputs(Job& job) {
    const StandardControlRecord& op = job.operation;
    if (op.operation == Operation::Runoff) return;
    const NoticePlace place{op.crossSection, op.structure, job.lastExecutive.alternate, job.lastExecutive.storm};
    const auto check = [&](int32_t l) {
        if (l >= 1 && l <= LOCATIONS && job.hydrographs.locations[l].pointCount <= 0)
            job.notices.emptyInputs.add({place, l, operationNumber(op.operation)});
    };
    check(op.location1);
    if (op.operation == Operation::Addhyd) check(op.location2);
}

void report(Printer& printer, Run& run, Job& job) {
    StandardControlRecord& op = job.operation;
    const int32_t reported = op.operation == Operation::Divert ? op.location2 : op.location3;
    const int32_t points =
        op.crossSection > 0 ? sectionToWork(job, op.crossSection, false) : structureToWork(job, op.structure);
    outp(printer, run, job, reported, points, OUTPUT_NORMAL);
    if (op.operation != Operation::Divert || job.status.jobErrorFlag == 1) return;
    const int32_t diverted = job.hydrographs.locations[op.location3].crossSectionId;
    outp(printer, run, job, op.location3, sectionToWork(job, diverted, false), OUTPUT_DIVERTED);
}

}  // namespace

void setu(Printer& printer, Run& run, Job& job, int32_t index) {
    static constexpr const auto& overLimit =
        layout::compiled<"(/10X,'CROSS-SECTION NUMBER',1X,I4,' EXCEEDS LIMIT OF 200','  CALLING EXIT.')">;
    const StandardControlRecord& record = job.list.records[index];
    const StandardControlRecord& op = job.operation;
    const int32_t output = op.location3;
    HydrographLocation& o = job.hydrographs.locations[output];
    o.crossSectionId = op.crossSection;
    o.structureId = op.structure;

    if (op.crossSection > MAX_SECTIONS) {
        // The page is asked for first, so that the message is never parted from the page it ends.
        printer.printBlock(overLimit, op.crossSection);
        endRunEarly(1);
    }
    if (op.operation != Operation::Runoff) job.reach.lastWasReach = 0;
    noteEmptyInputs(job);

    switch (op.operation) {
        case Operation::Runoff: runoff(printer, job, output); break;
        case Operation::Resvor: resvor(printer, job, output); break;
        case Operation::Reach: reach(printer, job, run.temp1, output); break;
        case Operation::Addhyd: addhyd(printer, job, run.temp1, output); break;
        case Operation::Savmov: {
            int32_t from = op.location1;
            int32_t to = output;
            savm(run, job, from, to);
            return;  // a move is never reported
        }
        case Operation::Divert: divert(printer, job); break;
        default: return;  // the reader admits operations 1-6 only
    }

    // An operation that refused its data has printed why; there is no hydrograph to report. A
    // RUNOFF whose baseflow ran past the store has its runoff hydrograph: it is reported as computed
    // (without the baseflow), and the job ends after it.
    const bool reportedBeforeCancel = op.operation == Operation::Runoff && job.status.baseflowNotAdded == 1;
    if (job.status.jobErrorFlag == 1 && !reportedBeforeCancel) return;
    if (!dischargesFinite(printer, job)) return;
    noteCutHydrographs(job);
    if (!record.output.any()) return;
    report(printer, run, job);
}

}  // namespace floodrun
