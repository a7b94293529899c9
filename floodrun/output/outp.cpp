// Hydrograph output: levelling and effective end, headings, peaks, discharge and elevation rows,
// runoff volume, the READHD records of the punch file and the operation summary entry.
#include "floodrun/output/outp.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "floodrun/numerics/intg.h"
#include "floodrun/output/outp_report.h"
#include "floodrun/output/peak.h"
#include "floodrun/printer/printer.h"
#include "floodrun/summary/inde.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

inline constexpr float LEVEL_TOLERANCE = 0.005f;  // ordinates this close to the baseflow are levelled
inline constexpr float ACRE_FEET_PER_CFS_HOUR = 0.08264f;
inline constexpr float INCHES_PER_ACRE_FOOT_SQ_MI = 0.01875f;
inline constexpr int32_t ROW_ORDINATES = 10;   // ordinates of one printed row
inline constexpr int32_t PUNCH_ORDINATES = 5;  // ordinates of one punch record

// Page requests that are not the lines of a single print.
// The two empty lines of the output #1 title, the title overprinted on the second: one request for
// the three records.
inline constexpr int32_t OUTPUT_ONE_TITLE_LINES = 2;
// The room of the longer message of an empty hydrograph (no flow, three lines); the all-baseflow
// message takes two of it.
inline constexpr int32_t EMPTY_HYDROGRAPH_LINES = 3;
// One line for an elevation row, also where an empty line goes before it (no discharge rows).
inline constexpr int32_t ELEVATION_ROW_LINES = 1;
// The volume line, asked for also when a negative volume prints no line.
inline constexpr int32_t VOLUME_LINES = 2;
// The note of the punched hydrograph, asked once for the cross section or the structure that names
// the location.
inline constexpr int32_t PUNCH_NOTE_LINES = 2;
// The one-line message of elevations asked for without a rating keeps a second line under it.
inline constexpr int32_t NO_ELEVATIONS_LINES = 2;

// What outp works with while it reports one hydrograph.
struct Report {
    HydrographLocation& loc;
    StandardControlRecord& op;
    int32_t location = 0;  // its number in the store
    int32_t n = 0;         // effective end: ordinates 1..n are reported
    int32_t ratingPoints = 0;
    int32_t mode = OUTPUT_NORMAL;
    float t0 = 0.0f;
    float dt = 0.0f;
    float b = 0.0f;  // baseflow
    bool fullPrint = false;

    bool wants(OutputOption option) const { return op.output.has(option); }
    bool isDivert() const { return op.operation == Operation::Divert; }
};

// The operation's name as the A4,A2 of the headings.
void addName(layout::Values& values, int32_t operation) {
    const std::string_view name = operationName(operation);
    // A name of six letters such as DIVERT is split into DIVE and RT. The name must have at least
    // four characters, because substr throws when its start lies past the end.
    values.add(layout::Value(name.substr(0, 4))).add(layout::Value(name.substr(4, 2)));
}

// Effective end and levelling. Ordinates within 0.005 cfs of the baseflow become the baseflow (the
// last ordinate is left as it is); the hydrograph ends one ordinate after the last one above it.
int32_t effectiveEnd(Job& job, HydrographLocation& loc) {
    // The cap is written back to the store, so later readers of this location see the shortened
    // count too.
    if (loc.pointCount > MAX_POINTS) loc.pointCount = MAX_POINTS;
    // Under HOLDOUT nothing is levelled or trimmed: the stored count, raised to 0 if negative, is
    // the end.
    if (job.status.holdout == 1) return std::max(loc.pointCount, 0);
    const float b = loc.baseflow;
    int32_t last = 0;
    // The view starts at ordinate 1 and stops before the last one, so the returned end cannot pass
    // pointCount when there is at least one point. An empty store location still returns 1.
    const std::span<float> levelled = loc.ordinates.elements(1, std::max(loc.pointCount - 1, 0));
    for (size_t k = 0; k < levelled.size(); ++k) {
        float& ordinate = levelled[k];
        // The magnitude is compared with the upper bound alone: with b = 10, an ordinate of 10.004
        // becomes 10, and so does one of 4. Assigning b itself lets later steps compare with the
        // baseflow exactly.
        if (std::fabs(ordinate) < b + LEVEL_TOLERANCE) ordinate = b;
        // Tested after levelling, so a ripple within the tolerance does not extend the hydrograph.
        // If ordinate 12 of 50 is the last above b, the function returns 13; if none is, it
        // returns 1.
        if (ordinate > b) last = static_cast<int32_t>(k) + 1;
    }
    return last + 1;
}

void printHeadings(Printer& printer, Job& job, Report& r) {
    static constexpr const auto& divertedFollows = layout::compiled<"(//T9,'OUTPUT #2 DIVERTED HYDROGRAPH FOLLOWS')">;
    static constexpr const auto& divertSection =
        layout::compiled<"(T21,'XSECTION =',I4,T54,'XSECTION =',I4,T80,'DIVERTED XSECTION =',I4)">;
    static constexpr const auto& divertStructure =
        layout::compiled<"(T20,'STRUCTURE =',I3,T53,'STRUCTURE =',I3,T80,'DIVERTED XSECTION =',I4)">;
    static constexpr const auto& emptyLine = layout::compiled<"(1H )">;
    static constexpr const auto& outputOne = layout::compiled<"(1H+,T51,'OUTPUT #1 HYDROGRAPH')">;
    static constexpr const auto& sectionHeading = layout::compiled<"(//T2,'OPERATION ',A4,A2,T21,'CROSS SECTION',I4)">;
    static constexpr const auto& structureHeading = layout::compiled<"(//T2,'OPERATION ',A4,A2,T21,'STRUCTURE',I3)">;

    const StandardControlRecord& op = r.op;
    if (r.fullPrint && r.isDivert()) {
        if (r.mode == OUTPUT_DIVERTED) {
            printer.printBlock(divertedFollows);
        } else {
            const int32_t l3 = op.location3;
            const int32_t diverted = (l3 >= 1 && l3 <= LOCATIONS) ? job.hydrographs.locations[l3].crossSectionId : 0;
            if (op.crossSection > 0) {
                printer.printBlock(divertSection, op.crossSection, op.crossSection, diverted);
            }
            if (op.structure > 0) {
                printer.printBlock(divertStructure, op.structure, op.structure, diverted);
            }
            printer.request(OUTPUT_ONE_TITLE_LINES);
            printer.print(emptyLine);
            printer.print(emptyLine);
            printer.print(outputOne);
        }
        return;
    }
    if (r.fullPrint || r.mode != OUTPUT_NORMAL) return;
    // SUM alone prints nothing of the hydrograph.
    const bool anyPrinted = r.wants(OutputOption::Peak) || r.wants(OutputOption::Hyd) || r.wants(OutputOption::Elev) ||
                            r.wants(OutputOption::Vol) || r.wants(OutputOption::File);
    if (!anyPrinted) return;
    if (op.crossSection > 0) {
        layout::Values values;
        addName(values, operationNumber(op.operation));
        values.add(r.loc.crossSectionId);
        printer.printBlock(sectionHeading, values);
    }
    if (op.structure > 0) {
        layout::Values values;
        addName(values, operationNumber(op.operation));
        values.add(op.structure);
        printer.printBlock(structureHeading, values);
    }
}

// The discharge and elevation rows (HYD, ELEV), or the message of an empty hydrograph.
void printTables(Printer& printer, Job& job, Report& r, float qmax) {
    static constexpr const auto& emptyLine = layout::compiled<"(1H )">;
    static constexpr const auto& outputOne = layout::compiled<"(1H+,T51,'OUTPUT #1 HYDROGRAPH')">;
    static constexpr const auto& divertedHeading =
        layout::compiled<"(//T13,'OUTPUT #2 DIVERTED HYDROGRAPH, CROSS SECTION =',I4)">;
    static constexpr const auto& timeHeading = layout::compiled<
        "(/T2,'TIME(HRS)',T20,'FIRST HYDROGRAPH POINT =',F6.2,' HOURS',T62,'TIME INCREMENT =',F5.2,"
        "' HOURS',T95,'DRAINAGE AREA =',F7.2,' SQ.MI.')">;
    static constexpr const auto& dischargeRow = layout::compiled<"(1H , F7.2, 4X, 'DISCHG', 2X, 10F10.2)">;
    static constexpr const auto& elevationRow = layout::compiled<"(1X,F7.2,6X, 4HELEV 2X,10F10.2)">;
    static constexpr const auto& noFlow = layout::compiled<"(/T34,'----- HYDROGRAPH CONTAINS NO FLOW ----- '/)">;
    static constexpr const auto& allBaseflow = layout::compiled<"(/T34,'HYDROGRAPH IS ALL BASEFLOW(',F10.2,' CFS)')">;

    const bool hyd = r.wants(OutputOption::Hyd);
    const bool elev = r.wants(OutputOption::Elev);
    bool empty = r.b == qmax;
    if (!empty) {
        if (!r.fullPrint && r.isDivert()) {
            if (r.mode == OUTPUT_NORMAL) {
                printer.print(emptyLine);
                printer.print(outputOne);
            } else {
                printer.printBlock(divertedHeading, r.loc.crossSectionId);
            }
        }
        empty = qmax == 0.0f;
    }
    if (empty) {
        printer.request(EMPTY_HYDROGRAPH_LINES);
        if (qmax == 0.0f) printer.print(noFlow);
        if (r.b > 0.0f) printer.print(allBaseflow, r.b);
        r.op.output.clear(OutputOption::File);
        return;
    }

    printer.printBlock(timeHeading, r.t0, r.dt, r.loc.drainageArea);

    const Table<float, RATING_WORK>& elevations = job.ratingWork;  // slots 1..n, step of ELEV
    const int32_t rows = (r.n + ROW_ORDINATES - 1) / ROW_ORDINATES;
    bool started = false;  // rows before the first one above the baseflow are not printed
    for (int32_t row = 1; row <= rows; ++row) {
        const int32_t first = ROW_ORDINATES * (row - 1) + 1;
        const int32_t last = std::min(ROW_ORDINATES * row, r.n);
        if (!started) {
            for (int32_t i = first; i <= last; ++i)
                if (r.loc.ordinates[i] > r.b) started = true;
            if (!started) continue;
        }
        const float time = r.t0 + static_cast<float>(ROW_ORDINATES * (row - 1)) * r.dt;
        if (hyd) {
            layout::Values values;
            values.add(time);
            for (int32_t i = first; i <= last; ++i) values.add(r.loc.ordinates[i]);
            printer.printBlock(dischargeRow, values);
        }
        if (elev) {
            printer.request(ELEVATION_ROW_LINES);
            if (!hyd) printer.print(emptyLine);
            layout::Values values;
            values.add(time);
            for (int32_t i = first; i <= last; ++i) values.add(elevations[i]);
            printer.print(elevationRow, values);
        }
    }
}

// The runoff volume above baseflow (VOL, SUM); prints it when asked.
RunoffVolume volume(Printer& printer, Report& r) {
    static constexpr const auto& inchesLine = layout::compiled<
        "(/T4,'RUNOFF VOLUME ABOVE BASEFLOW =',F6.2,' WATERSHED ','INCHES,',F10.2,' CFS-HRS,',F9.2,"
        "' ACRE-FEET;   BASEFLOW =',F7.2,' CFS')">;
    static constexpr const auto& cfsHoursLine = layout::compiled<
        "(/T4,'RUNOFF VOLUME ABOVE BASEFLOW =',F10.2,' CFS-HRS,',F9.2,' ACRE-FEET;   BASEFLOW =',F7.2,"
        "' CFS')">;

    const bool shown = r.fullPrint || r.wants(OutputOption::Peak) || r.wants(OutputOption::Hyd);
    if (r.n <= 1) {
        if (shown) {
            printer.printBlock(inchesLine, 0.0f, 0.0f, 0.0f, r.b);
        }
        return {};
    }
    float v = intg(1, r.n, r.dt, r.loc.ordinates);
    if (r.b > 0.0f) v = v - static_cast<float>(r.n - 1) * r.b * r.dt;
    const float a = ACRE_FEET_PER_CFS_HOUR * v;
    const float w = r.loc.drainageArea > 0.0f ? INCHES_PER_ACRE_FOOT_SQ_MI * a / r.loc.drainageArea : 0.0f;
    if (r.wants(OutputOption::Vol) && shown) {
        printer.request(VOLUME_LINES);
        if (w > 0.0f) printer.print(inchesLine, w, v, a, r.b);
        if (w == 0.0f) printer.print(cfsHoursLine, v, a, r.b);
    }
    return {w, v, a};
}

// The hydrograph as READHD records on the punch file (FILE).
void punch(Printer& printer, layout::RecordSink& out, Job& job, Report& r) {
    static constexpr const auto& sectionNote = layout::compiled<
        "(/T25,'--- HYDROGRAPH FOR XSECTION ',I3,', ALTERNATE',I3,', STORM',I3,', ADDED TO OUTPUT "
        "HYDROGRAPH FILE ---')">;
    static constexpr const auto& structureNote = layout::compiled<
        "(/T25,'--- HYDROGRAPH FOR STRUCTURE ',I2,', ALTERNATE',I3,', STORM',I3,', ADDED TO OUTPUT "
        "HYDROGRAPH FILE ---')">;
    static constexpr const auto& sectionRecord = layout::compiled<"(' 7 READHD 8',T17,I1,T73,'XSEC',I4)">;
    static constexpr const auto& structureRecord = layout::compiled<"(' 7 READHD 8',T17,I1,T73,'STR ',I4)">;
    static constexpr const auto& valuesRecord = layout::compiled<"(' 7 READHD 9',T13,4F12.4,T73,'A',I2,'  S',I2)">;
    static constexpr const auto& ordinatesRecord = layout::compiled<"(I2,10X,5F12.2,I8)">;
    static constexpr const auto& endRecord = layout::compiled<"(I2,7H ENDTBL,71X)">;

    HydrographLocation& loc = r.loc;
    const int32_t alternate = job.lastExecutive.alternate;
    const int32_t storm = job.lastExecutive.storm;

    printer.request(PUNCH_NOTE_LINES);
    if (loc.crossSectionId > 0) printer.print(sectionNote, loc.crossSectionId, alternate, storm);
    if (loc.structureId > 0) printer.print(structureNote, loc.structureId, alternate, storm);

    if (loc.crossSectionId > 0) layout::write(sectionRecord, out, r.location, loc.crossSectionId);
    if (loc.structureId > 0) layout::write(structureRecord, out, r.location, loc.structureId);
    layout::write(valuesRecord, out, r.t0, r.dt, loc.drainageArea, r.b, alternate, storm);

    // The last record is filled up with ordinate n, in the store as well.
    const int32_t records = (r.n + PUNCH_ORDINATES - 1) / PUNCH_ORDINATES;
    for (int32_t i = r.n + 1; i <= records * PUNCH_ORDINATES; ++i) loc.ordinates[i] = loc.ordinates[r.n];
    for (int32_t k = 1; k <= records; ++k) {
        layout::Values values;
        values.add(8);
        for (int32_t i = PUNCH_ORDINATES * (k - 1) + 1; i <= PUNCH_ORDINATES * k; ++i) values.add(loc.ordinates[i]);
        values.add(k);
        ordinatesRecord.write(out, values);
    }
    layout::write(endRecord, out, 9);
}

// A summary list that is full refuses the entry; the entry is still written to the summary file and
// shown in summary table 1, but it is left out of table 3.
void listFullWarning(Printer& printer, int32_t list, int32_t value) {
    static constexpr const auto& alternates = layout::compiled<
        "(/' ***WARNING - SUMMARY TABLES HOLD',I4,' ALTERNATES. ALTERNATE',I3,' IS LEFT OUT OF ',"
        "'SUMMARY TABLE 3***')">;
    static constexpr const auto& storms = layout::compiled<
        "(/' ***WARNING - SUMMARY TABLES HOLD',I4,' STORMS. STORM',I3,' IS LEFT OUT OF ',"
        "'SUMMARY TABLE 3***')">;
    static constexpr const auto& sections = layout::compiled<
        "(/' ***WARNING - SUMMARY TABLES HOLD',I4,' XSECTIONS/STRUCTURES. XSECTION',I4,' IS LEFT OUT ',"
        "'OF SUMMARY TABLE 3***')">;
    static constexpr const auto& structures = layout::compiled<
        "(/' ***WARNING - SUMMARY TABLES HOLD',I4,' XSECTIONS/STRUCTURES. STRUCTURE',I3,' IS LEFT OUT ',"
        "'OF SUMMARY TABLE 3***')">;
    switch (list) {
        case 1: printer.printBlock(alternates, SUMMARY_ALTERNATES, value); break;
        case 2: printer.printBlock(storms, SUMMARY_STORMS, value); break;
        default:
            if (value >= 0) printer.printBlock(sections, SUMMARY_IDENTIFIERS, value);
            else printer.printBlock(structures, SUMMARY_IDENTIFIERS, -value);
    }
}

// The operation summary entry (SUM).
void summaryEntry(Run& run, Printer& printer, Job& job, Report& r, const MainPeak& main, float inches) {
    SummaryArea& s = job.summary;
    const HydrographLocation& loc = r.loc;
    const ExecutiveRecord& comput = job.lastExecutive;
    s.summaryWritten = 1;
    const int32_t identifier = loc.crossSectionId > 0 ? loc.crossSectionId : -loc.structureId;
    if (inde(s.alternateCount, comput.alternate, comput.alternate, s.alternates, s.alternates) == IndeResult::Full)
        listFullWarning(printer, 1, comput.alternate);
    if (inde(s.stormCount, comput.storm, comput.storm, s.storms, s.storms) == IndeResult::Full)
        listFullWarning(printer, 2, comput.storm);
    if (inde(s.identifierCount, identifier, identifier, s.identifiers, s.identifiers) == IndeResult::Full)
        listFullWarning(printer, 3, identifier);

    OperationSummaryRecord record;
    record.alternate = comput.alternate;
    record.storm = comput.storm;
    record.identifier = identifier;
    record.drainageArea = loc.drainageArea;
    record.rainTable = comput.rainTable;
    record.antecedentMoisture = comput.antecedentMoisture;
    record.mainTimeIncrement = job.storm.mainTimeIncrement;
    record.startTime = r.t0;
    record.totalRainfall = s.lastRunoffRainfall;
    record.stormDuration = s.lastRunoffDuration;
    record.mainPeakRate = main.rate;
    record.mainPeakTime = main.time;
    record.mainPeakElevation = main.elevation;
    record.mainPeakKind = main.kind;
    record.runoffVolume = inches;
    record.operation = operationNumber(r.op.operation);
    record.operationAgain = operationNumber(r.op.operation);
    record.pass = job.status.passNumber;
    run.temp4.write(record);
    s.entryCount += 1;
}

}  // namespace

void outp(Printer& printer, Run& run, Job& job, int32_t location, int32_t ratingPoints, int32_t mode) {
    static constexpr const auto& noElevations =
        layout::compiled<"(' ***ELEVATION OUTPUT OPTION REQUESTED BUT NO ELEVATIONS ','GIVEN***')">;

    HydrographLocation& loc = job.hydrographs.locations[location];
    Report r{loc, job.operation, location};
    r.n = effectiveEnd(job, loc);
    r.ratingPoints = std::min(ratingPoints, MAX_RATING_POINTS);
    r.mode = mode;
    r.t0 = loc.startTime;
    r.dt = loc.timeIncrement;
    r.b = loc.baseflow;
    r.fullPrint = job.status.fullPrint == 1;

    if (r.ratingPoints <= 1 && r.wants(OutputOption::Elev)) {
        if (r.fullPrint) {
            printer.request(NO_ELEVATIONS_LINES);
            printer.print(noElevations);
        }
        r.op.output.clear(OutputOption::Elev);
    }

    printHeadings(printer, job, r);

    Table<float, RATING_WORK>& work = job.ratingWork;
    MainPeak main;
    const std::span<const float> ordinates = std::as_const(loc.ordinates).elements(1, std::max(r.n, 0));
    if (r.wants(OutputOption::Peak) || r.wants(OutputOption::Sum)) {
        std::copy(ordinates.begin(), ordinates.end(), work.elements(1, std::max(r.n, 0)).begin());
        main = peak(printer, job, r.n, r.ratingPoints, r.t0, r.dt, r.b, work);
    }

    float qmax = 0.0f;
    for (const float ordinate : ordinates) qmax = std::max(qmax, ordinate);

    if (r.wants(OutputOption::Elev)) {
        for (int32_t i = 1; i <= r.n; ++i) work[i] = ratingElevation(work, r.ratingPoints, loc.ordinates[i]);
    }

    if (r.wants(OutputOption::Hyd) || r.wants(OutputOption::Elev)) printTables(printer, job, r, qmax);

    RunoffVolume runoff;
    const bool volumeComputed = r.wants(OutputOption::Vol) || r.wants(OutputOption::Sum);
    if (volumeComputed) runoff = volume(printer, r);
    const float inches = runoff.inches;

    if (r.wants(OutputOption::File)) punch(printer, run.punchUnit(), job, r);

    if (r.wants(OutputOption::Sum)) summaryEntry(run, printer, job, r, main, inches);

    const bool peakFound = r.wants(OutputOption::Peak) || r.wants(OutputOption::Sum);
    if (!run.results.empty())
        reportHydrograph(run, job, location,
                         HydrographReport{r.n, r.ratingPoints, mode, peakFound ? &main : nullptr,
                                          volumeComputed ? &runoff : nullptr, r.wants(OutputOption::Elev)});
}

}  // namespace floodrun
