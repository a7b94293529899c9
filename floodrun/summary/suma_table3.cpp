// Summary table 3: for every summarised cross section and structure, its drainage area and the peak
// discharge of every alternate and storm, from the discharge matrix built while table 1 was printed.
#include <span>

#include "floodrun/summary/sear.h"
#include "floodrun/summary/srt2.h"
#include "floodrun/summary/suma_tables.h"
#include "floodrun/summary/summary_pages.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

// Five layout lines and the gap line make six after the leading empty one: empty, title, empty,
// three column lines, gap. A change to either layout in printHeading has to be matched here, or
// the page breaks move.
constexpr int32_t HEADING_LINES = 7;     // the table 3 heading and the empty line under it
constexpr int32_t IDENTIFIER_LINES = 2;  // the identifier line, its underline overprinted
// A row's line, asked before the headings that a new page repeats above it.
constexpr int32_t ROW_LINES = 1;

// Prints the column heading with the storm numbers in list order, the same order in which
// summaryTable3 fills a row, so column k of each row belongs to storm k.
void printHeading(Printer& printer, const SummaryArea& s) {
    static constexpr const auto& heading = layout::compiled<
        "(/' SUMMARY TABLE 3 - DISCHARGE (CFS) AT XSECTIONS AND ','STRUCTURES FOR ALL STORMS AND "
        "ALTERNATES'//' XSECTION/',T21,'DRAINAGE'/' STRUCTURE',T23,'AREA',T34,'STORM NUMBERS',10('.')/"
        "'   ID',T21,'(SQ MI)',T31,10(8X,I2))">;
    static constexpr const auto& gap = layout::compiled<"(1H )">;
    layout::Values values;
    values.addAll(std::span<const int32_t>(s.storms.begin(), static_cast<size_t>(s.stormCount)));
    printer.print(heading, values);
    printer.print(gap);
}

// The sign of the identifier selects the wording: -12 prints as STRUCTURE 12, while 12, and also
// 0, print as XSECTION.
void printIdentifierLine(Printer& printer, int32_t identifier, float area) {
    static constexpr const auto& structure = layout::compiled<"(1H0,' STRUCTURE ',I3,F13.2)">;
    static constexpr const auto& section = layout::compiled<"(1H0,' XSECTION  ',I3,F13.2)">;
    static constexpr const auto& underline = layout::compiled<"(1H+,T2,27('_'))">;
    if (identifier < 0) printer.print(structure, -identifier, area);
    else printer.print(section, identifier, area);
    printer.print(underline);
}

}  // namespace

// Relies on table 1 having filled the matrix, areas and passes under the present list counts and
// order, because cells are found by position in those lists. An identifier's line is printed even
// when none of its alternates has a row.
void summaryTable3(Printer& printer, Run& run, Job& job) {
    static constexpr const auto& alternateRow = layout::compiled<"(T5,'ALTERNATE',I5,T33,10F10.2)">;
    const SummaryArea& s = job.summary;
    const SummaryTables& tables = job.summaryTables;
    const int32_t ns = s.stormCount;
    const int32_t ni = s.identifierCount;

    printer.newPage(HEADING_LINES);
    printHeading(printer, s);
    const std::span<const int32_t> storms = s.storms.elements(1, ns);
    run.results.peakSummaryStarted(run.jobNumber, storms);

    Table<float, SUMMARY_STORMS> v;
    Table<int32_t, SUMMARY_STORMS> passes;
    for (int32_t i = 1; i <= ni; ++i) {
        const int32_t identifier = s.identifiers[i];
        // Table 1 stores an area only together with a peak, so an identifier met only under
        // left-out alternates still has the 0 that suma set.
        const float area = tables.summaryAreas[i];
        if (printer.request(IDENTIFIER_LINES)) {
            printer.request(HEADING_LINES);
            printHeading(printer, s);
        }
        printIdentifierLine(printer, identifier, area);
        int32_t rowCount = 0;

        for (int32_t a = 1; a <= s.alternateCount; ++a) {
            bool anyFlow = false;
            for (int32_t st = 1; st <= ns; ++st) {
                // A row's cells lie ni apart. With ns = 3 and ni = 4, alternate 2 at identifier 3
                // reads cells 15, 19 and 23.
                v[st] = tables.summaryMatrix[matrixIndex(a, st, i, ns, ni)];
                passes[st] = tables.summaryPass[matrixIndex(a, st, i, ns, ni)];
                if (v[st] > 0.0f) anyFlow = true;
            }
            // A storm without a stored peak prints as 0.00 as long as another storm in the row has
            // a positive one.
            if (!anyFlow) continue;  // an alternate without discharge here has no row

            auto repeatHeadings = [&] {
                printer.request(HEADING_LINES);
                printHeading(printer, s);
                // As the system does it: the identifier line is repeated for a structure or a cross
                // section above 0 only.
                if (identifier != 0) printIdentifierLine(printer, identifier, area);
            };
            if (printer.request(ROW_LINES)) {
                repeatHeadings();
                rowCount = 0;
            }
            groupInFives(printer, rowCount, repeatHeadings);
            layout::Values values;
            values.add(s.alternates[a]);
            values.addAll(std::span<const float>(v.begin(), static_cast<size_t>(ns)));
            printer.print(alternateRow, values);
            // The peaks and passes handed over are views of v and passes, which the next alternate
            // refills, so their contents hold only until then.
            run.results.peakSummary(PeakSummaryRow{run.jobNumber,
                                                   identifier,
                                                   {},
                                                   area,
                                                   s.alternates[a],
                                                   storms,
                                                   v.elements(1, ns),
                                                   passes.elements(1, ns)});
        }
    }
}

// Writes the records alternate by alternate, with each row sorted in the local copy v. The matrix
// keeps its storm order, which the intermediate peaks still need.
void summaryFlowFrequency(Printer& printer, Run& run, Job& job) {
    // The tab to column 71 comes before the one back to 21, so the values are given as identifier,
    // alternate, record number, then discharges, which fill columns 21 to 70.
    static constexpr const auto& flowFreq = layout::compiled<"('FLOW-FREQ ',I5,T71,'ALT',I3,I4,T21,5F10.2)">;
    static constexpr const auto& reorderedNote = layout::compiled<
        "(//' VALKO/DUNO ','\"FLOW-FREQ\"',' PEAKS FROM SUMMARY TABLE #3',' REORDERED IN DESCENDING ORDER')">;
    constexpr int32_t PER_RECORD = 5;

    const SummaryArea& s = job.summary;
    const SummaryTables& tables = job.summaryTables;
    const int32_t ns = s.stormCount;
    const int32_t ni = s.identifierCount;
    int32_t recordNumber = 0;
    // Has to start at 0 and is shared by all rows, since srt2 only ever sets it to 1.
    int32_t reordered = 0;

    Table<float, SUMMARY_STORMS> v;
    for (int32_t a = 1; a <= s.alternateCount; ++a) {
        for (int32_t i = 1; i <= ni; ++i) {
            for (int32_t st = 1; st <= ns; ++st) v[st] = tables.summaryMatrix[matrixIndex(a, st, i, ns, ni)];
            // Zeros take part in the sort: 0, 50 becomes 50, 0 and counts as reordered. Afterwards
            // a value's position no longer tells its storm.
            srt2(ns, v, reordered);
            if (v[1] == 0.0f) continue;  // no discharge: no record
            for (int32_t first = 1; first <= ns; first += PER_RECORD) {
                recordNumber += 1;
                // The last record takes what remains: with 7 storms, first = 1 gives 5 values and
                // first = 6 gives 7 - 6 + 1 = 2.
                const int32_t count = ns - first + 1 < PER_RECORD ? ns - first + 1 : PER_RECORD;
                layout::Values values;
                // The identifier keeps its sign here, so a structure is written as a negative
                // number, unlike in table 3.
                values.add(s.identifiers[i]).add(s.alternates[a]).add(recordNumber);
                values.addAll(std::span<const float>(v.from(first), static_cast<size_t>(count)));
                flowFreq.write(run.punchUnit(), values);
            }
        }
    }
    // Printed once after all the records, however many rows were reordered.
    if (reordered == 1) printer.print(reorderedNote);
}

}  // namespace floodrun
