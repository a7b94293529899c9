// The intermediate peaks: reads the PEAKS records of a job up to ENDJOB or the end of the deck,
// prints summary table 4 and writes the FLOW-FREQ records of the intermediate points from 901.
#include "floodrun/summary/ipea.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "deckmodel/record_layouts.h"
#include "floodrun/summary/inde.h"
#include "floodrun/summary/sear.h"
#include "floodrun/summary/srt2.h"
#include "floodrun/summary/suma_tables.h"
#include "floodrun/summary/summary_pages.h"
#include "layout/errors.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

constexpr int32_t POINTS_PER_RECORD = 4;
constexpr int32_t FIRST_RECORD_NUMBER = 900;  // the first record of a call is 901
constexpr int32_t HEADING_LINES = 5;
constexpr int32_t POINT_LINES = 2;
constexpr int32_t REPEATED_LINES = 7;  // heading and point line above a row at the top of a new page
// The four-line message of a refused point asks for three, as the system always has: the pages
// break where they always did.
constexpr int32_t MESSAGE_LINES = 3;
// A row's line, asked before the heading and point line that a new page repeats above it.
constexpr int32_t ROW_LINES = 1;
constexpr int32_t PER_RECORD = 5;  // discharges in one FLOW-FREQ record

struct Point {
    Text<3> firstHalf;
    Text<3> secondHalf;
    float area = 0.0f;
};

struct PeaksRecord {
    Text<4> word;  // columns 4-7
    int32_t fromSection = 0;
    int32_t fromStructure = 0;
    int32_t thruSection = 0;
    int32_t thruStructure = 0;
    Table<Point, POINTS_PER_RECORD> points;
    Text<80> image;
};

// An end point of a PEAKS record: its position in the sorted identifiers, "SEC" or "STR", number.
struct EndPoint {
    int32_t position = 0;
    std::string_view label;
    int32_t number = 0;
};

// The identifiers of the points accepted in this call, as pairs of 3-character halves.
struct IntermediateIds {
    Table<int32_t, INTERMEDIATE_POINTS> firstHalves;
    Table<int32_t, INTERMEDIATE_POINTS> secondHalves;
    int32_t count = 0;
};

// A 3-character half of an identifier as one value for the list routines.
int32_t halfValue(const Text<3>& half) {
    const auto c = [&](size_t k) { return static_cast<int32_t>(static_cast<unsigned char>(half.chars[k])); };
    return (c(0) << 16) | (c(1) << 8) | c(2);
}

// The next record read by the PEAKS layout, or false at the end of the deck, which ends the PEAKS
// group without error.
bool readPeaksRecord(Run& run, PeaksRecord& r) {
    static constexpr const auto& peaks = deckmodel::layouts::peaks;
    const layout::Record* record = run.deck->tryNextRecord();
    if (record == nullptr) return false;
    r = PeaksRecord{};
    run.cardImage.assign(record->image());
    r.image.assign(record->image());
    layout::Targets targets;
    targets.addText(r.word.data(), 4).add(r.fromSection).add(r.fromStructure).add(r.thruSection).add(r.thruStructure);
    for (int32_t k = 1; k <= POINTS_PER_RECORD; ++k)
        targets.addText(r.points[k].firstHalf.data(), 3)
            .addText(r.points[k].secondHalf.data(), 3)
            .add(r.points[k].area);
    targets.addWords(r.image.data(), 20, 4);
    try {
        peaks.read(*record, targets);
    } catch (const layout::FieldError&) {
        // Any record may end up here (a PEAKS group not closed by ENDJOB runs on into the next job):
        // only a PEAKS record must hold numbers in the columns of the end points and areas. Any other
        // record is known by its columns 4-7 alone.
        r.word.assign(record->image().substr(3, 4));
        if (r.word == "PEAK") throw;
    }
    return true;
}

void addImage(layout::Values& values, const Text<80>& image) { values.addWords(image.data(), 20, 4); }

// The notice of a PEAKS record (or of one point of it) that summary table 4 does not show as written.
PeaksNote peaksNote(const Run& run, const Point* p = nullptr) {
    PeaksNote note;
    note.record = heldRecordNumber(run.deck->lastRecord().number);
    if (p == nullptr) return note;
    std::copy_n(p->firstHalf.chars.begin(), 3, note.identifier.begin());
    std::copy_n(p->secondHalf.chars.begin(), 3, note.identifier.begin() + 3);
    note.area = p->area;
    return note;
}

void printHeading(Printer& printer, const SummaryArea& s) {
    static constexpr const auto& heading = layout::compiled<
        "(' SUMMARY TABLE 4 - DISCHARGES (CFS) AT INTERMEDIATE ','SECTIONS FOR ALL STORMS AND "
        "ALTERNATES'//T2,'INTER.',T11,'DRAINAGE'/T2,'SECT.',T13,'AREA',T22,'LOCATED',T34,'STORM NUMBERS',"
        "10('.')/T3,'ID',T11,'(SQ MI)',T22,'BETWEEN',T31,10(8X,I2))">;
    layout::Values values;
    values.addAll(std::span<const int32_t>(s.storms.begin(), static_cast<size_t>(s.stormCount)));
    printer.print(heading, values);
}

void printPointLine(Printer& printer, const Point& p, const EndPoint& from, const EndPoint& thru) {
    static constexpr const auto& pointLine = layout::compiled<"(/T2,2A3,F9.2,T19,A3,I3,' + ',A3,I3)">;
    static constexpr const auto& underline = layout::compiled<"(1H+,T2,32('_'))">;
    printer.print(pointLine, p.firstHalf.chars, p.secondHalf.chars, p.area, from.label, from.number, thru.label,
                  thru.number);
    printer.print(underline);
}

EndPoint endPoint(const SummaryArea& s, int32_t position) {
    const int32_t identifier = s.identifiers[position];
    if (identifier <= 0) return EndPoint{position, "STR", -identifier};
    return EndPoint{position, "SEC", identifier};
}

// Refuses a point already named in this call, or one beyond the capacity of the list; true when the
// point is new and has been added.
bool acceptPoint(Printer& printer, IntermediateIds& ids, const Point& p, const Text<80>& image) {
    static constexpr const auto& duplicate =
        layout::compiled<"(//' IPEAKS - DUPLICATE ID(',2A3,') FOUND (IGNORED)'/T10,'>>>',20A4,'<<<')">;
    // The list holds INTERMEDIATE_POINTS points per call; a point beyond them is refused, said so and
    // skipped, and the points already accepted are printed as usual.
    static constexpr const auto& tooMany = layout::compiled<
        "(//' IPEAKS - MORE THAN',I4,' INTERMEDIATE POINTS. ID(',2A3,') IGNORED'/T10,'>>>',20A4,'<<<')">;
    const IndeResult result =
        inde(ids.count, halfValue(p.firstHalf), halfValue(p.secondHalf), ids.firstHalves, ids.secondHalves);
    if (result == IndeResult::Added) return true;
    printer.request(MESSAGE_LINES);
    layout::Values values;
    if (result == IndeResult::Full) values.add(INTERMEDIATE_POINTS);
    values.add(p.firstHalf.chars).add(p.secondHalf.chars);
    addImage(values, image);
    printer.print(result == IndeResult::Full ? tooMany.view() : duplicate.view(), values);
    return false;
}

void printNotBetween(Printer& printer, const Point& p, float af, const EndPoint& from, float at, const EndPoint& thru) {
    static constexpr const auto& notBetween = layout::compiled<
        "(//' IPEAKS - INT.PEAK LOCATION(',2A3,') WITH AREA OF',F8.2,' IS NOT BETWEEN',F8.2,'(',A3,I3,"
        "') OR',F8.2,'(',A3,I3,')')">;
    // a new page started here prints no table heading
    printer.printBlock(notBetween, p.firstHalf.chars, p.secondHalf.chars, p.area, af, from.label, from.number, at,
                       thru.label, thru.number);
}

// The call's running values: the FLOW-FREQ record number and whether any row was reordered.
struct FlowFrequency {
    int32_t recordNumber = FIRST_RECORD_NUMBER;
    int32_t reordered = 0;
};

void writeFlowFrequency(Run& run, const Point& p, int32_t alternate, int32_t ns, Table<float, SUMMARY_STORMS>& v,
                        FlowFrequency& ff) {
    static constexpr const auto& flowFreq = layout::compiled<"('FLOW-FREQ ',2A3,T71,'ALT',I3,I4,T21,5F10.2)">;
    srt2(ns, v, ff.reordered);
    if (v[1] == 0.0f) return;  // no discharge: no record
    for (int32_t first = 1; first <= ns; first += PER_RECORD) {
        ff.recordNumber += 1;
        const int32_t count = ns - first + 1 < PER_RECORD ? ns - first + 1 : PER_RECORD;
        layout::Values values;
        values.add(p.firstHalf.chars).add(p.secondHalf.chars).add(alternate).add(ff.recordNumber);
        values.addAll(std::span<const float>(v.from(first), static_cast<size_t>(count)));
        flowFreq.write(run.punchUnit(), values);
    }
}

// A row of summary table 4 to the run's result observers, before the FLOW-FREQ records reorder it.
void reportPoint(Run& run, const Point& p, int32_t alternate, std::span<const int32_t> storms,
                 std::span<const float> peaks) {
    if (run.results.empty()) return;
    Text<6> name;
    name.assign(p.firstHalf.view());
    std::copy_n(p.secondHalf.chars.begin(), 3, name.data() + 3);
    run.results.intermediatePeak(PeakSummaryRow{run.jobNumber, 0, name.view(), p.area, alternate, storms, peaks, {}});
}

// The rows of one intermediate point: one per alternate, whatever its values.
void printPoint(Run& run, Printer& printer, Job& job, const Point& p, const EndPoint& from, const EndPoint& thru,
                FlowFrequency& ff) {
    bool notBetweenNoted = false;
    static constexpr const auto& alternateRow = layout::compiled<"(T5,'ALTERNATE',I5,T33,10F10.2)">;
    const SummaryArea& s = job.summary;
    const SummaryTables& tables = job.summaryTables;
    const int32_t ns = s.stormCount;
    const int32_t ni = s.identifierCount;
    const float af = tables.summaryAreas[from.position];
    const float at = tables.summaryAreas[thru.position];

    if (printer.request(POINT_LINES)) {
        printer.request(HEADING_LINES);
        printHeading(printer, s);
    }
    printPointLine(printer, p, from, thru);
    int32_t rowCount = 0;

    Table<float, SUMMARY_STORMS> v;
    for (int32_t a = 1; a <= s.alternateCount; ++a) {
        for (int32_t st = 1; st <= ns; ++st) {
            const float qf = tables.summaryMatrix[matrixIndex(a, st, from.position, ns, ni)];
            const float qt = tables.summaryMatrix[matrixIndex(a, st, thru.position, ns, ni)];
            int32_t notBetween = 0;
            v[st] = intermediatePeak(qf, af, qt, at, p.area, notBetween);
            // Once per alternate, before its row.
            if (notBetween == 1 && st == 1) printNotBetween(printer, p, af, from, at, thru);
            if (notBetween == 1 && !notBetweenNoted) {
                PeaksNote note = peaksNote(run, &p);
                note.fromArea = af;
                note.thruArea = at;
                job.notices.peaksNotBetween.add(note);
                notBetweenNoted = true;
            }
        }
        auto repeatLines = [&] {
            printer.request(REPEATED_LINES);
            printHeading(printer, s);
            printPointLine(printer, p, from, thru);
        };
        if (printer.request(ROW_LINES)) {
            repeatLines();
            rowCount = 0;
        }
        groupInFives(printer, rowCount, repeatLines);
        layout::Values values;
        values.add(s.alternates[a]);
        values.addAll(std::span<const float>(v.begin(), static_cast<size_t>(ns)));
        printer.print(alternateRow, values);
        reportPoint(run, p, s.alternates[a], s.storms.elements(1, ns), v.elements(1, ns));

        if (job.status.valkOption) writeFlowFrequency(run, p, s.alternates[a], ns, v, ff);
    }
}

}  // namespace

void ipea(Printer& printer, Run& run, Job& job) {
    static constexpr const auto& unexpected =
        layout::compiled<"(//' IPEAKS - UNEXPECTED RECORD FOUND (IGNORED)'/T10,'>>>',20A4,'<<<')">;
    static constexpr const auto& notFound = layout::compiled<
        "(//'  IPEAKS - FROM OR TO SECTION/STRUCTURE NOT ','FOUND. RECORD IGNORED',/,T10,'>>>',20A4,'<<<')">;
    static constexpr const auto& reorderedNote =
        layout::compiled<"(//' VALKO/DUNO ','\"FLOW-FREQ\"',' PEAKS FOR PEAKS DATA',' REORDERED IN DESCENDING ORDER')">;

    SummaryArea& s = job.summary;
    FlowFrequency ff;
    IntermediateIds ids;
    PeaksRecord r;

    printer.newPage(HEADING_LINES);
    printHeading(printer, s);

    while (readPeaksRecord(run, r)) {
        if (r.word == "ENDJ") break;  // the ENDJOB record is consumed
        if (!(r.word == "PEAK")) {
            layout::Values values;
            addImage(values, r.image);
            printer.print(unexpected, values);
            job.notices.peaksUnexpected.add(peaksNote(run));
            continue;
        }

        const int32_t fromId = r.fromSection != 0 ? r.fromSection : -r.fromStructure;
        const int32_t thruId = r.thruSection != 0 ? r.thruSection : -r.thruStructure;
        if (fromId != 0 || thruId != 0) {
            s.peaksFromPosition = sear(s.identifierCount, fromId, fromId, s.identifiers, s.identifiers);
            s.peaksThruPosition = sear(s.identifierCount, thruId, thruId, s.identifiers, s.identifiers);
        }
        // Both blank: the end points of the previous PEAKS record of the job, if any.
        if (s.peaksFromPosition == 0 || s.peaksThruPosition == 0) {
            layout::Values values;
            addImage(values, r.image);
            printer.print(notFound, values);
            job.notices.peaksNotFound.add(peaksNote(run));
            continue;
        }
        const EndPoint from = endPoint(s, s.peaksFromPosition);
        const EndPoint thru = endPoint(s, s.peaksThruPosition);

        for (int32_t k = 1; k <= POINTS_PER_RECORD; ++k) {
            const Point& p = r.points[k];
            const bool named = !(p.firstHalf.isBlank() && p.secondHalf.isBlank());
            // A point with only one of its identifier and its area is left out, as one with neither.
            if (named != (p.area != 0.0f)) {
                PeaksNote note = peaksNote(run, &p);
                note.column = 25 + 12 * (k - 1);
                job.notices.peaksUnpaired.add(note);
            }
            if (!named || p.area == 0.0f) continue;
            if (!acceptPoint(printer, ids, p, r.image)) continue;
            printPoint(run, printer, job, p, from, thru, ff);
        }
    }

    if (ff.reordered == 1) printer.print(reorderedNote);
}

}  // namespace floodrun
