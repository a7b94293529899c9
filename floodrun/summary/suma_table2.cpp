// Summary table 2: the job's REACH routings in the order performed, grouped by alternate and storm:
// inflow, outflow and combined peaks and the Att-Kin routing parameters of each reach.
#include <string_view>

#include "floodrun/base/summary_records.h"
#include "floodrun/summary/suma_tables.h"
#include "floodrun/summary/summary_pages.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

constexpr int32_t HEADING_LINES = 11;      // the four layouts of the table 2 heading
constexpr int32_t GROUP_HEADER_LINES = 2;  // the group header, its underline overprinted
// A row's line, asked before the headings that a new page repeats above it.
constexpr int32_t ROW_LINES = 1;
constexpr float TRUNCATION_PERCENT = 10.0f;  // Pt above this: the volume is flagged
constexpr float LENGTH_FACTOR_LIMIT = 1.0f;  // K* above this is outside the acceptable limits
constexpr float COEFFICIENT_LIMIT = 0.667f;  // and so is C above this

void printHeading(Printer& printer) {
    static constexpr const auto& heading1 = layout::compiled<
        "(/' SUMMARY TABLE 2 - SELECTED MODIFIED ATT-KIN REACH ','ROUTINGS IN ORDER OF STANDARD EXECUTIVE "
        "CONTROL ','INSTRUCTIONS'/T20,'(A STAR(*) AFTER VOLUME ABOVE BASE(IN) INDICATES A ','HYDROGRAPH "
        "TRUNCATED AT A VALUE EXCEEDING BASE + 10% OF ','PEAK'/T21,'A QUESTION MARK(?) AFTER COEFF.(C) "
        "INDICATES ','PARAMETERS OUTSIDE ACCEPTABLE LIMITS, SEE PREVIOUS WARNINGS)'//T27,'HYDROGRAPH "
        "INFORMATION',T83,'ROUTING PARAMETERS',T126,'PEAK')">;
    static constexpr const auto& heading2 = layout::compiled<
        "(1H+,T15,46('_'),T63,59('_')/T44,'OUTFLOW+',T63,'VOLUME',T71,'MAIN',T77,'ITER-',T84,'Q AND A',"
        "T103,'PEAK',T111,'S/Q',T117,'ATT-',T122,'TRAVEL TIME')">;
    static constexpr const auto& heading3 = layout::compiled<
        "(1H+,T122,11('_')/T2,'XSEC',T7,'REACH',T17,'INFLOW',T31,'OUTFLOW',T43,'INTERV.AREA',T56,'BASE-',"
        "T64,'ABOVE',T71,'TIME',T77,'ATION',T84,'EQUATION',T95,'LENGTH',T103,'RATIO',T110,'@PEAK',T117,"
        "'KIN',T122,'STOR-',T128,'KINE-')">;
    static constexpr const auto& heading4 = layout::compiled<
        "(1H+,T15,3(11('_'),3X),T83,11('_')/T3,'ID',T7,'LENGTH',T14,3(' PEAK   TIME  '),T56,'FLOW',T64,"
        "'BASE',T71,'INCR',T79,'#',T83,'COEFF POWER',T95,'FACTOR',T103,'O/I',T111,'(K)',T116,'COEFF',T123,"
        "'AGE  MATIC'/T8,'(FT)',T14,3(' (CFS)  (HR)  '),T56,'(CFS)',T64,'(IN)',T71,'(HR)',T84,'(X)   (M)',"
        "T96,'(K*)',T103,'(Q*)',T110,'(SEC)',T117,'(C)',T121,2('  (HR)')/)">;
    printer.print(heading1);
    printer.print(heading2);
    printer.print(heading3);
    printer.print(heading4);
}

void printGroupHeader(Printer& printer, int32_t alternate, int32_t storm) {
    static constexpr const auto& header = layout::compiled<"(/T5,'ALTERNATE',I5,T22,'STORM',I5)">;
    static constexpr const auto& underline = layout::compiled<"(1H+,T5,27('_'))">;
    printer.print(header, alternate, storm);
    printer.print(underline);
}

// A value printed as a whole number: INT(x + 0.5), truncated toward zero. A value beyond the 32-bit
// range (a reach length of 1E12 on the deck) is held at the range's end, which prints as asterisks.
int32_t whole(float x) {
    float r = x + 0.5f;
    if (!(r < 2147483520.0f)) return r != r ? 0 : INT32_MAX;
    if (r <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(r);
}

// The X line, then the row printed over it, then the combined peak over both.
void printRow(Printer& printer, const ReachSummaryRecord& r) {
    static constexpr const auto& coefficientX = layout::compiled<"(T83,G10.3)">;
    static constexpr const auto& smallOrLargeX = layout::compiled<"(T84,F5.3)">;
    static constexpr const auto& row =
        layout::compiled<"(1H+,T2,I3,I7,2(I8,F6.1),T56,I4,T64,F5.2,T69,A1,F6.2,I5,T88,F6.2,2F7.3,I7,F5.2,A1,2F6.2)">;
    static constexpr const auto& triangleRow = layout::compiled<
        "(1H+,T2,I3,I7,2(I8,F6.1),T56,I4,T54,A1,'TRIANGLE',T64,F5.2,T69,A1,F6.2,I5,T88,F6.2,2F7.3,I7,F5.2,"
        "A1,2F6.2)">;
    static constexpr const auto& combined = layout::compiled<"(1H+,T39,I8,F6.1)">;
    static constexpr const auto& noCombined = layout::compiled<"(1H+,T44,'---',T50,'---')">;

    const std::string_view truncated = r.endFlowPercent > TRUNCATION_PERCENT ? "*" : " ";
    const std::string_view outsideLimits =
        (r.lengthFactor > LENGTH_FACTOR_LIMIT || r.attKinCoefficient > COEFFICIENT_LIMIT) ? "?" : " ";

    if (r.coefficientX >= 0.1f && r.coefficientX < 1000.0f) printer.print(coefficientX, r.coefficientX);
    else printer.print(smallOrLargeX, r.coefficientX);  // 1000 or more prints as asterisks

    // A negative baseflow marks a triangular baseflow hydrograph with zero baseflow: " TRIANGLE"
    // covers the baseflow column.
    const bool triangle = r.baseflow < 0.0f;
    layout::Values values;
    values.add(r.crossSection)
        .add(whole(r.reachLength))
        .add(whole(r.inflowPeak))
        .add(r.inflowPeakTime)
        .add(whole(r.outflowPeak))
        .add(r.outflowPeakTime)
        .add(whole(r.baseflow));
    if (triangle) values.add(" ");
    values.add(r.inflowVolume)
        .add(truncated)
        .add(r.mainTimeIncrement)
        .add(r.routingPasses)
        .add(r.exponentM)
        .add(r.lengthFactor)
        .add(r.peakRatio)
        .add(whole(r.travelParameter))
        .add(r.attKinCoefficient)
        .add(outsideLimits)
        .add(r.storagePeakTravel)
        .add(r.kinematicPeakTravel);
    printer.print(triangle ? triangleRow.view() : row.view(), values);

    const int32_t combinedPeak = whole(r.combinedPeak);
    if (combinedPeak > 0) printer.print(combined, combinedPeak, r.combinedPeakTime);
    else printer.print(noCombined);
}

}  // namespace

void summaryTable2(Printer& printer, Run& run) {
    // Only this job's records: an earlier, longer job may have left more behind them.
    run.temp1.markEnd();
    run.temp1.rewind();
    ReachSummaryRecord r;
    if (!run.temp1.readNext(r)) return;  // no REACH: the table is left out, heading included

    printer.newPage(HEADING_LINES);
    printHeading(printer);
    printGroupHeader(printer, r.alternate, r.storm);
    run.temp1.backUp();
    int32_t lastAlternate = r.alternate;
    int32_t lastStorm = r.storm;
    int32_t rowCount = 0;

    while (run.temp1.readNext(r)) {
        auto repeatHeadings = [&] {
            printer.request(HEADING_LINES);
            printHeading(printer);
            printGroupHeader(printer, r.alternate, r.storm);
        };
        if (r.alternate != lastAlternate || r.storm != lastStorm) {
            if (printer.request(GROUP_HEADER_LINES)) {
                printer.request(HEADING_LINES);
                printHeading(printer);
            }
            printGroupHeader(printer, r.alternate, r.storm);
            rowCount = 0;
        }
        if (printer.request(ROW_LINES)) {
            repeatHeadings();
            rowCount = 0;
        }
        groupInFives(printer, rowCount, repeatHeadings);
        printRow(printer, r);
        run.results.reachSummary(ReachSummaryRow{run.jobNumber, r});
        lastAlternate = r.alternate;
        lastStorm = r.storm;
    }
}

}  // namespace floodrun
