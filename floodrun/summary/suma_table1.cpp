// Summary table 1: the summary entries of the job's COMPUTs in the order performed, grouped by
// alternate and storm, while each entry's peak is put into the discharge matrix for table 3.
#include <string_view>

#include "floodrun/base/operation.h"
#include "floodrun/base/summary_records.h"
#include "floodrun/summary/sear.h"
#include "floodrun/summary/suma_tables.h"
#include "floodrun/summary/summary_pages.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

// The page requests of table 1 are the system's own, kept so that its pages break where they always
// did: the heading writes ten lines but asks for nine, and at the top of a new page the heading and
// the group header above a row (twelve lines) ask for six.
constexpr int32_t HEADING_LINES = 9;
constexpr int32_t GROUP_HEADER_LINES = 2;      // the group header, its underline overprinted
constexpr int32_t REPEATED_HEADING_LINES = 6;  // reserved above a row at the top of a new page
// A row's line, asked before the headings that a new page repeats above it.
constexpr int32_t ROW_LINES = 1;

void printHeading(Printer& printer) {
    static constexpr const auto& heading = layout::compiled<
        "(/' SUMMARY TABLE 1 - SELECTED RESULTS OF STANDARD AND ','EXECUTIVE CONTROL INSTRUCTIONS IN THE "
        "ORDER PERFORMED'/T20,'(A STAR(*) AFTER THE PEAK DISCHARGE TIME AND RATE ','(CFS) VALUES INDICATES "
        "A FLAT TOP HYDROGRAPH'/T21,'A QUESTION MARK(?) INDICATES A HYDROGRAPH WITH ','PEAK AS LAST POINT.)"
        "'//T2,'SECTION/',T14,'STANDARD',T36,'RAIN',T42,'ANTEC',T49,'MAIN',T62,'PRECIPITATION',T105,'PEAK "
        "DISCHARGE'/T2,'STRUCTURE',T15,'CONTROL',T25,'DRAINAGE',T35,'TABLE',T42,'MOIST',T49,'TIME',T56,"
        "25('-'),T83,'RUNOFF',T93,38('-')/T5,'ID',T14,'OPERATION',T27,'AREA',T37,'#',T42,'COND',T48,"
        "'INCREM',T56,'BEGIN',T65,'AMOUNT',T73,'DURATION',T83,'AMOUNT',T93,'ELEVATION',T105,'TIME',T116,"
        "'RATE',T127,'RATE'/T25,'(SQ MI)',T50,'(HR)',T57,'(HR)',T66,'(IN)',T75,'(HR)',T84,'(IN)',T95,"
        "'(FT)',T105,'(HR)',T116,'(CFS)',T127,'(CSM)'/)">;
    printer.print(heading);
}

void printGroupHeader(Printer& printer, int32_t alternate, int32_t storm) {
    static constexpr const auto& header = layout::compiled<"(/T5,'ALTERNATE',I5,T22,'STORM',I5)">;
    static constexpr const auto& underline = layout::compiled<"(1H+,T5,27('_'))">;
    printer.print(header, alternate, storm);
    printer.print(underline);
}

// The operation's name as the two 3-character halves the rows print.
std::string_view nameHalf(std::string_view halves, int32_t operation) {
    if (operation < 1 || operation > 6) return "   ";
    return halves.substr(static_cast<size_t>(3 * (operation - 1)), 3);
}

void printRow(Printer& printer, const OperationSummaryRecord& r, std::string_view flag, float csm) {
    static constexpr const auto& section =
        layout::compiled<"(' XSECTION ',I3,T16,2A3,F9.2,2I7,F8.2,F8.1,3F9.2,F11.2,F10.2,A1,F11.2,A1,F10.1)">;
    static constexpr const auto& structure =
        layout::compiled<"(' STRUCTURE',I3,T16,2A3,F9.2,2I7,F8.2,F8.1,3F9.2,F11.2,F10.2,A1,F11.2,A1,F10.1)">;
    static constexpr const auto& sectionNoElevation =
        layout::compiled<"(' XSECTION ',I3,T16,2A3,F9.2,2I7,F8.2,F8.1,3F9.2,F11.2,T95,A4,F10.2,A1,F11.2,A1,F10.1)">;
    static constexpr const auto& structureNoElevation =
        layout::compiled<"(' STRUCTURE',I3,T16,2A3,F9.2,2I7,F8.2,F8.1,3F9.2,F11.2,T95,A4,F10.2,A1,F11.2,A1,F10.1)">;

    const bool isSection = r.identifier >= 0;
    const bool noElevation = r.mainPeakElevation == 0.0f;
    layout::Values values;
    values.add(isSection ? r.identifier : -r.identifier)
        .add(nameHalf("RUNRESREAADDSAVDIV", r.operation))
        .add(nameHalf("OFFVORCH HYDMOVERT", r.operation))
        .add(r.drainageArea)
        .add(r.rainTable)
        .add(r.antecedentMoisture)
        .add(r.mainTimeIncrement)
        .add(r.startTime)
        .add(r.totalRainfall)
        .add(r.stormDuration)
        .add(r.runoffVolume);
    values.add(r.mainPeakElevation);
    // A zero elevation means the hydrograph had no rating: dashes written over its 0.00.
    if (noElevation) values.add("--- ");
    values.add(r.mainPeakTime).add(flag).add(r.mainPeakRate).add(flag).add(csm);
    const layout::Layout row = isSection ? (noElevation ? sectionNoElevation.view() : section.view())
                                         : (noElevation ? structureNoElevation.view() : structure.view());
    printer.print(row, values);
}

}  // namespace

void summaryTable1(Printer& printer, Run& run, Job& job) {
    const SummaryArea& s = job.summary;
    SummaryTables& tables = job.summaryTables;

    printer.newPage(HEADING_LINES);
    printHeading(printer);
    run.results.operationSummaryStarted(run.jobNumber);

    // Only this job's records: an earlier, longer job may have left more behind them.
    run.temp4.markEnd();
    run.temp4.rewind();
    OperationSummaryRecord r;
    if (!run.temp4.readNext(r)) return;
    printer.request(GROUP_HEADER_LINES);
    printGroupHeader(printer, r.alternate, r.storm);
    run.temp4.backUp();
    int32_t lastAlternate = r.alternate;
    int32_t lastStorm = r.storm;
    int32_t rowCount = 0;

    while (run.temp4.readNext(r)) {
        std::string_view flag = " ";
        if (r.mainPeakKind == PeakKind::FlatTop) flag = "*";
        else if (r.mainPeakKind == PeakKind::LargestOrdinate) flag = "?";
        const float csm = r.drainageArea > 0.0f ? r.mainPeakRate / r.drainageArea : NO_FIELD_HOLDS;

        // An entry of an alternate left out by the size limit is printed but not stored.
        const int32_t a = sear(s.alternateCount, r.alternate, r.alternate, s.alternates, s.alternates);
        const int32_t st = sear(s.stormCount, r.storm, r.storm, s.storms, s.storms);
        const int32_t i = sear(s.identifierCount, r.identifier, r.identifier, s.identifiers, s.identifiers);
        if (a > 0 && st > 0 && i > 0) {
            tables.summaryAreas[i] = r.drainageArea;
            const int32_t cell = matrixIndex(a, st, i, s.stormCount, s.identifierCount);
            // A later pass with the same alternate and storm takes the place of the earlier one's
            // peak in table 3 (within one pass the last operation at a place gives its peak).
            const int32_t earlier = tables.summaryPass[cell];
            if (earlier > 0 && earlier != r.pass)
                job.notices.replacedPasses.add({r.identifier, r.alternate, r.storm, earlier, r.pass});
            tables.summaryMatrix[cell] = r.mainPeakRate;
            tables.summaryPass[cell] = r.pass;
        }

        if (r.alternate != lastAlternate || r.storm != lastStorm) {
            if (printer.request(GROUP_HEADER_LINES)) {
                printer.request(HEADING_LINES);
                printHeading(printer);
            }
            printGroupHeader(printer, r.alternate, r.storm);
            rowCount = 0;
        }
        // A SAVMOV entry has no row; its group header is printed again before the next row, since
        // the last printed alternate and storm stay as they were.
        if (r.operation == operationNumber(Operation::Savmov)) continue;

        auto repeatHeadings = [&] {
            printer.request(REPEATED_HEADING_LINES);
            printHeading(printer);
            printGroupHeader(printer, r.alternate, r.storm);
        };
        if (printer.request(ROW_LINES)) {
            repeatHeadings();
            rowCount = 0;
        }
        groupInFives(printer, rowCount, repeatHeadings);
        printRow(printer, r, flag, csm);
        run.results.operationSummary(OperationSummaryRow{run.jobNumber, r, csm});
        lastAlternate = r.alternate;
        lastStorm = r.storm;
    }
}

}  // namespace floodrun
