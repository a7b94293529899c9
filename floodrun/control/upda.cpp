// The data listing: prints the rating tables, the dimensionless hydrograph and the rain tables as
// deck records, then the standard control list, which it also writes to TEMP2 as the saved list.
#include "floodrun/control/upda.h"

#include <optional>

#include "floodrun/control/setu.h"
#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

constexpr int32_t HEADER_CODE_XSECTN = 2;
constexpr int32_t HEADER_CODE_STRUCT = 3;
constexpr int32_t HEADER_CODE_DIMHYD = 4;
constexpr int32_t HEADER_CODE_RAINFL = 5;
constexpr int32_t BODY_CODE = 8;
constexpr int32_t END_CODE = 9;
// Must agree with the repeat count of 5F12.4 in fiveToALine, which takes one value for each slot.
constexpr int32_t VALUES_PER_LINE = 5;
// One acre-foot is 43560 cubic feet; divided by 3600 seconds that is 12.1 cfs-hours, the unit in
// which structure storage is held. A stored 121.0 is therefore listed as 10.00.
constexpr float ACRE_FEET_TO_CFS_HOURS = 12.1f;

constexpr const auto& endtblRecord = layout::compiled<"(I2,1X,6HENDTBL)">;

void endtblLine(Printer& printer) { printer.print(endtblRecord, END_CODE); }

void endtbl(Printer& printer) { printer.printBlock(endtblRecord, END_CODE); }

void crossSections(Printer& printer, Job& job) {
    static constexpr const auto& space = layout::compiled<"(/  )">;
    static constexpr const auto& heading = layout::compiled<"(10X,10HXSECTN NO. 6X,13HDRAINAGE AREA)">;
    static constexpr const auto& header = layout::compiled<"(I2,1X,6HXSECTN 3X,I3,9X,F12.4/)">;
    static constexpr const auto& columns = layout::compiled<"(27X,33HELEVATION   DISCHARGE    END AREA)">;
    static constexpr const auto& point = layout::compiled<"(I2,T25,3F12.2)">;
    for (int32_t n = 1; n <= MAX_SECTIONS; ++n) {
        const CrossSection& s = job.sections[n];
        if (s.pointCount <= 0) continue;
        // The space and heading of the table (three lines), then its header and column names (three).
        constexpr int32_t HEADING_LINES = 3;
        constexpr int32_t HEADER_LINES = 3;
        printer.request(HEADING_LINES);
        printer.print(space);
        printer.print(heading);
        printer.request(HEADER_LINES);
        printer.print(header, HEADER_CODE_XSECTN, n, s.drainageArea);
        printer.print(columns);
        for (int32_t k = 1; k <= s.pointCount; ++k) {
            // The discharge as it stood on the body record, per square mile; a table without a
            // drainage area has nothing to divide by and lists its stored discharges.
            const float discharge = s.drainageArea != 0.0f ? s.discharge[k] / s.drainageArea : s.discharge[k];
            printer.printBlock(point, BODY_CODE, s.elevation[k], discharge, s.endArea[k]);
        }
        endtbl(printer);
    }
}

void structures(Printer& printer, Job& job) {
    static constexpr const auto& header =
        layout::compiled<"(/T13,'STRUCT NO.',T28,'ELEVATION',T40,'DISCHARGE',T54,'STORAGE'/I2,T4,'STRUCT',T16,I2/)">;
    static constexpr const auto& point = layout::compiled<"(I2,T25,3F12.2)">;
    for (int32_t n = 1; n <= MAX_STRUCTURES; ++n) {
        const Structure& s = job.structures[n];
        if (s.pointCount <= 0) continue;
        printer.printBlock(header, HEADER_CODE_STRUCT, n);
        for (int32_t k = 1; k <= s.pointCount; ++k) {
            // Storage back in acre-feet, as on the body record.
            printer.printBlock(point, BODY_CODE, s.elevation[k], s.discharge[k], s.storage[k] / ACRE_FEET_TO_CFS_HOURS);
        }
        endtbl(printer);
    }
}

// Values 1..count of a table five to a line, as body records. The last line shows all five slots
// as the table holds them; slots beyond the table's capacity are not there to show.
template <int32_t N>
void fiveToALine(Printer& printer, const Table<float, N>& values, int32_t count) {
    static constexpr const auto& line = layout::compiled<"(I2,10X,5F12.4)">;
    for (int32_t i = 1; i <= count; i += VALUES_PER_LINE) {
        layout::Values v;
        v.add(layout::Value(BODY_CODE));
        for (int32_t k = i; k < i + VALUES_PER_LINE && k <= N; ++k) v.add(layout::Value(values[k]));
        printer.printBlock(line, v);
    }
}

void dimensionless(Printer& printer, Job& job) {
    static constexpr const auto& heading = layout::compiled<"(/T23,'TIME INCREMENT')">;
    static constexpr const auto& shortForm = layout::compiled<" (I2, 1X, 'DIMHYD', 15X, F12.4/)">;
    static constexpr const auto& longForm = layout::compiled<
        " (I2, 1X, 'DIMHYD', 15X, F12.4, 5X, '(INPUT VALUE OF',F7.3, ' NOT EQUAL TO COMPUTED VALUE; "
        "COMPUTED VALUE USED.)'/)">;
    static constexpr const auto& peakRate = layout::compiled<" (/ 3X, 'COMPUTED PEAK RATE FACTOR = ', F7.2 /)">;
    const DimensionlessHydrograph& d = job.dimensionless;
    // The heading and the time increment take four lines; one more is kept with them.
    constexpr int32_t HEADING_LINES = 5;
    printer.request(HEADING_LINES);
    printer.print(heading);
    // The increment the ordinates stand for; a table of a single ordinate has none, and 0 is listed.
    const float computed = d.pointCount > 1 ? 1.0f / static_cast<float>(d.pointCount - 1) : 0.0f;
    if (d.timeIncrement == computed) printer.print(shortForm, HEADER_CODE_DIMHYD, computed);
    else printer.print(longForm, HEADER_CODE_DIMHYD, computed, d.timeIncrement);
    fiveToALine(printer, d.ordinates, d.pointCount);
    // The ENDTBL line and the peak rate factor (three lines) kept together.
    constexpr int32_t CLOSING_LINES = 4;
    printer.request(CLOSING_LINES);
    endtblLine(printer);
    printer.print(peakRate, d.peakRateFactor);
}

void rainTables(Printer& printer, Job& job) {
    static constexpr const auto& header =
        layout::compiled<"(/T7,'TABLE NO.',T23,'TIME INCREMENT'/I2,T4,'RAINFL',I2,T25,F12.4/)">;
    for (int32_t n = 1; n <= RAIN_TABLES; ++n) {
        const RainTable& t = job.rainTables[n];
        if (t.pointCount <= 0) continue;
        // The table's header takes four lines; one more is kept with it.
        constexpr int32_t HEADER_LINES = 5;
        printer.request(HEADER_LINES);
        printer.print(header, HEADER_CODE_RAINFL, n, t.timeIncrement);
        fiveToALine(printer, t.values, t.pointCount);
        endtbl(printer);
    }
}

// One standard control record in the deck form of its operation: the cross-section form when it has
// a cross-section number, the structure form otherwise; the other number is not written. Empty for an
// operation the reader does not admit.
std::optional<layout::Layout> deckForm(const StandardControlRecord& r, layout::Values& v) {
    static constexpr const auto& runoffStructure =
        layout::compiled<"(I2,1X,6HRUNOFF  I2,4X,I2,5X,I1,1X,3F12.4,6(I1,1X))">;
    static constexpr const auto& runoffSection =
        layout::compiled<"(I2,1X,6HRUNOFF  I2,1X,I3,7X,I1,1X,3F12.4,6(I1,1X))">;
    static constexpr const auto& resvor = layout::compiled<"(I2,1X,6HRESVOR  I2,4X,2I2,3X,I1,1X,F12.4,24X,6(I1,1X))">;
    static constexpr const auto& reach = layout::compiled<"(I2,1X,6HREACH   I2,1X,I3,3X,I1,3X,I1,1X,3F12.4,6(I1,1X))">;
    static constexpr const auto& addStructure = layout::compiled<"(I2,1X,6HADDHYD  I2,4X,4I2,37X,6(I1,1X))">;
    static constexpr const auto& addSection = layout::compiled<"(I2,1X,6HADDHYD  I2,1X,I3,2X,3I2,37X,6(I1,1X))">;
    static constexpr const auto& savmovStructure = layout::compiled<"(I2,1X,6HSAVMOV  I2,4X,2I2,3X,I1)">;
    static constexpr const auto& savmovSection = layout::compiled<"(I2,1X,6HSAVMOV  I2,1X,I3,3X,I1,3X,I1)">;
    static constexpr const auto& divertStructure = layout::compiled<"(I2,1X,6HDIVERT I2,4X,4I2,1X,3F12.4,6(I1,1X))">;
    static constexpr const auto& divertSection =
        layout::compiled<"(I2,1X,6HDIVERT I2,1X,I3,2X,3I2,1X,3F12.4,6(I1,1X))">;

    const bool section = r.crossSection > 0;
    const int32_t place = section ? r.crossSection : r.structure;
    v.add(layout::Value(STANDARD_CONTROL));
    v.add(layout::Value(operationNumber(r.operation)));
    std::optional<layout::Layout> form;
    bool withFields = true;
    bool withFlags = true;
    switch (r.operation) {
        case Operation::Runoff:
            form = section ? runoffSection.view() : runoffStructure.view();
            v.add(layout::Value(place)).add(layout::Value(r.location3));
            break;
        case Operation::Resvor:
            form = resvor;
            v.add(layout::Value(r.structure)).add(layout::Value(r.location1)).add(layout::Value(r.location3));
            v.add(layout::Value(r.dataField1));
            withFields = false;
            break;
        case Operation::Reach:
            form = reach;
            v.add(layout::Value(r.crossSection)).add(layout::Value(r.location1)).add(layout::Value(r.location3));
            break;
        case Operation::Addhyd:
            form = section ? addSection.view() : addStructure.view();
            v.add(layout::Value(place)).add(layout::Value(r.location1)).add(layout::Value(r.location2));
            v.add(layout::Value(r.location3));
            withFields = false;
            break;
        case Operation::Savmov:
            form = section ? savmovSection.view() : savmovStructure.view();
            v.add(layout::Value(place)).add(layout::Value(r.location1)).add(layout::Value(r.location3));
            withFields = false;
            withFlags = false;
            break;
        case Operation::Divert:
            form = section ? divertSection.view() : divertStructure.view();
            v.add(layout::Value(place)).add(layout::Value(r.location1)).add(layout::Value(r.location2));
            v.add(layout::Value(r.location3));
            break;
        default: return std::nullopt;  // the reader admits operations 1-6 only
    }
    if (withFields)
        v.add(layout::Value(r.dataField1)).add(layout::Value(r.dataField2)).add(layout::Value(r.dataField3));
    if (withFlags)
        for (int32_t k = 1; k <= OUTPUT_OPTIONS; ++k)
            v.add(layout::Value(r.output.digit(static_cast<OutputOption>(k))));
    return form;
}

void standardControl(Run& run, Printer& printer, Job& job) {
    static constexpr const auto& heading = layout::compiled<" (1H0,20X,'STANDARD CONTROL INSTRUCTIONS'///)">;
    static constexpr const auto& endata = layout::compiled<"(3X,6HENDATA)">;
    static constexpr const auto& endOfListing = layout::compiled<"(//    15H END OF LISTING)">;
    printer.newPage(4);
    printer.print(heading);
    run.temp2.rewind();
    for (int32_t i = 1; i <= job.list.recordCount; ++i) {
        const StandardControlRecord& r = job.list.records[i];
        layout::Values values;
        const std::optional<layout::Layout> form = deckForm(r, values);
        if (form) form->write(run.temp2, values);
        // One line per record, counted also for a record without a deck form (the reader admits none).
        constexpr int32_t RECORD_LINES = 1;
        printer.request(RECORD_LINES);
        if (form) printer.print(*form, values);
    }
    endata.write(run.temp2);
    // The ENDATA line and the end of the listing (three lines) kept together.
    constexpr int32_t CLOSING_LINES = 4;
    printer.request(CLOSING_LINES);
    printer.print(endata);
    printer.print(endOfListing);
    run.temp2.rewind();
}

}  // namespace

void upda(Printer& printer, Run& run, Job& job) {
    crossSections(printer, job);
    structures(printer, job);
    dimensionless(printer, job);
    rainTables(printer, job);
    standardControl(run, printer, job);
}

}  // namespace floodrun
