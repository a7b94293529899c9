// The rating tables of the tabular data reader: XSECTN cross sections (checked, exponents derived,
// plotted with their bankfull relation) and STRUCT structures (storage in cfs-hours).
#include "floodrun/deck/run_ended_early.h"
#include "floodrun/input/field_notes.h"
#include "floodrun/input/read.h"
#include "floodrun/output/outp_report.h"
#include "floodrun/output/plotli.h"
#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun::reader {

namespace {

// The body records of a rating table are held here while they are read; the slot after the last
// point takes the ENDTBL record's value columns.
constexpr int32_t RATING_SCRATCH = MAX_RATING_POINTS + 1;

// One acre-foot is 43,560 cubic feet, and 43,560 / 3,600 seconds gives 12.1 cfs-hours, so a
// storage of 10 acre-feet is stored as 121.
constexpr float ACRE_FEET_TO_CFS_HOURS = 12.1f;

// Reading into this buffer first means a body that fails part way leaves the points already in the
// job's table untouched.
struct RatingScratch {
    Table<float, RATING_SCRATCH> elevation;
    Table<float, RATING_SCRATCH> discharge;
    Table<float, RATING_SCRATCH> third;  // end area or storage
};

// Failed means the message has been printed and jobErrorFlag set, so the caller only has to
// return.
enum class BodyResult { Read, Failed };

// Reads body records up to ENDTBL into `s`, echoing them when the echo is on; `n` is the number of
// body records. XSECTN body records after the first must carry a positive discharge and end area.
BodyResult readRatingBody(Printer& printer, Run& run, Job& job, ReadUnit unit, bool crossSection, RatingScratch& s,
                          int32_t& n) {
    static constexpr const auto& body = layout::compiled<"(I2,T25,3F12.2,T1,20A4)">;
    static constexpr const auto& endtbl = layout::compiled<"(20A4)">;
    static constexpr const auto& notPositive = layout::compiled<
        "(' *** ERROR -- FOLLOWING RECORD HAS A DISCHG OR ','END AREA VALUE LESS THAN OR = 0.0. "
        "CALLING EXIT.')">;
    const bool echo = echoOn(job, unit);
    n = 0;
    for (int32_t i = 1; i <= RATING_SCRATCH; ++i) {
        int32_t dataCode = 0;
        layout::Targets t;
        t.add(dataCode).add(s.elevation[i]).add(s.discharge[i]).add(s.third[i]);
        t.addWords(run.cardImage.data(), 20, 4);
        body.read(source(run, unit), t);
        if (unit == ReadUnit::Deck) noteFieldReadings(job.notices, run.deck->lastRecord(), dataCodeField());
        const BodyKind kind = bodyKind(dataCode);
        if (kind == BodyKind::EndOfTable) break;
        if (kind == BodyKind::OutOfPlace) {
            recordOutOfPlace(printer, run, job);
            return BodyResult::Failed;
        }
        if (i > MAX_RATING_POINTS) {
            tabularDataError(printer, run, job);
            return BodyResult::Failed;
        }
        // The first point may carry zero flow; every later one needs flow and area.
        if (crossSection && i >= 2 && (s.discharge[i] <= 0.0f || s.third[i] <= 0.0f)) {
            printer.request(MESSAGE_OVER_RECORD_LINES);
            printer.print(notPositive);
            printRecord(printer, run);
            job.status.jobErrorFlag = 1;
            return BodyResult::Failed;
        }
        n = i;
        if (unit == ReadUnit::Deck) noteFieldReadings(job.notices, run.deck->lastRecord(), ratingBodyFields());
        if (echo) {
            printer.printBlock(body, dataCode, s.elevation[i], s.discharge[i], s.third[i]);
        }
    }
    if (echo) {
        // The ENDTBL record shows its columns 1-12 only.
        layout::Values v;
        v.addWords(run.cardImage.data(), 3, 4);
        printer.printBlock(endtbl, v);
    }
    return BodyResult::Read;
}

}  // namespace

// Finds the first point from 2 upwards whose elevation is at or above bankfull and interpolates
// back to the point before it. The stored elevations must rise strictly, both for the search to
// stop at the right interval and to keep the divisor e - e1 above zero.
void bankfullRelation(Printer& printer, const CrossSection& section, int32_t number, float bankfull, float& discharge,
                      float& endArea) {
    static constexpr const auto& beyond =
        layout::compiled<"(' ***BANKFUL ELEVATION(',F8.2,')EXCEEDS TABLE VALUES FOR',' XSECTION',I4)">;
    discharge = 0.0f;
    endArea = 0.0f;
    if (bankfull <= 0.0f) return;
    const int32_t n = section.pointCount;
    // Starting at 2 guarantees a point k-1. A bankfull elevation equal to point 1 still gives
    // point 1's values, since bankfull - e1 is then 0.
    for (int32_t k = 2; k <= n; ++k) {
        const float e = section.elevation[k];
        if (e < bankfull) continue;
        if (e == bankfull) {
            discharge = section.discharge[k];
            endArea = section.endArea[k];
        } else {
            // Linear on elevation between points k-1 and k (extrapolated below point 1).
            const float e1 = section.elevation[k - 1];
            const float q1 = section.discharge[k - 1];
            const float a1 = section.endArea[k - 1];
            // With elevations 10 and 12, discharges 100 and 200 and bankfull 11, this gives 100 +
            // 100 * 1 / 2 = 150. Bankfull 9 gives 100 + 100 * (-1) / 2 = 50 by extrapolation.
            discharge = q1 + (section.discharge[k] - q1) * (bankfull - e1) / (e - e1);
            endArea = a1 + (section.endArea[k] - a1) * (bankfull - e1) / (e - e1);
        }
        return;
    }
    // A warning only: printed without a page-control request, and the table stays stored.
    printer.print(beyond, bankfull, number);
    discharge = section.discharge[1];
    endArea = section.endArea[1];
}

void readCrossSection(Printer& printer, Run& run, Job& job, ReadUnit unit) {
    static constexpr const auto& overLimit =
        layout::compiled<"(// 10X, 'CROSS-SECTION NUMBER', 1X, I4, 1X, 'EXCEEDS ','LIMIT OF 200.  CALLING EXIT.')">;
    static constexpr const auto& heading = layout::compiled<
        "(///3X, 38HCROSS-SECTION DATA,  CROSS-SECTION NO.  I4,10X,'DRAINAGE AREA=',F7.2,5X,"
        "'BANKFULL ELEV.=',F8.2/T30,'ELEVATION',T42,'DISCHARGE',T55,'END AREA')">;
    static constexpr const auto& notIncreasing = layout::compiled<
        "(' ***XSECTION',I4,' RATING INFORMATION NOT ALL INCREASING'//T14,'ELEVATION',T24,"
        "'DISCHARGE',T34,'AREA'/)">;
    static constexpr const auto& pointLine = layout::compiled<"(T11,3F10.2)">;
    static constexpr const auto& fewPoints =
        layout::compiled<"(' ***LESS THAN 3 RATING INFORMATION POINTS IN XSECTION',I4)">;

    const CurrentRecord& c = job.current;
    const int32_t number = c.crossSection;
    if (number > MAX_SECTIONS) {
        printer.newPage(3);
        printer.print(overLimit, number);
        endRunEarly(1);
    }
    if (number < 1) {
        tableNumberError(printer, run, job, number, MAX_SECTIONS);
        return;
    }
    CrossSection& section = job.sections[number];
    section.drainageArea = c.dataField1;
    const float bankfull = c.dataField2;
    if (echoOn(job, unit)) {
        printer.printBlock(heading, number, section.drainageArea, bankfull);
    }

    RatingScratch s;
    int32_t n = 0;
    if (readRatingBody(printer, run, job, unit, true, s, n) == BodyResult::Failed) return;

    for (int32_t i = 1; i <= n; ++i) {
        section.elevation[i] = s.elevation[i];
        section.discharge[i] = c.dataField1 * s.discharge[i];
        section.endArea[i] = s.third[i];
    }
    section.pointCount = n;
    // A rating starts at no flow and no area: the lookups below its first point have nothing to take.
    if (unit == ReadUnit::Deck && n >= 1 &&
        (section.discharge[1] > 0.0f || (bankfull >= 0.0f && section.endArea[1] > 0.0f))) {
        TableNote note;
        note.section = number;
        note.point = 1;
        note.area = !(section.discharge[1] > 0.0f);
        note.value = note.area ? section.endArea[1] : section.discharge[1];
        job.notices.ratingStarts.add(note);
    }

    for (int32_t i = 2; i <= n; ++i) {
        if (section.elevation[i] > section.elevation[i - 1] && section.discharge[i] > section.discharge[i - 1] &&
            section.endArea[i] > section.endArea[i - 1])
            continue;
        printer.newPage(n + 5);
        printer.print(notIncreasing, number);
        for (int32_t k = 1; k <= n; ++k)
            printer.print(pointLine, section.elevation[k], section.discharge[k], section.endArea[k]);
        job.status.jobErrorFlag = 1;
        return;
    }
    if (n < 3) {
        printer.printBlock(fewPoints, number);
        job.status.jobErrorFlag = 1;
        return;
    }

    weig(job, number);

    if (job.status.plotWord == "NOPL") return;
    float bankfullDischarge = 0.0f;
    float bankfullArea = 0.0f;
    bankfullRelation(printer, section, number, bankfull, bankfullDischarge, bankfullArea);
    plotli(printer, job, number, bankfullDischarge, bankfullArea);
    reportCrossSection(run, job, number, bankfullDischarge, bankfullArea);
}

void readStructure(Printer& printer, Run& run, Job& job, ReadUnit unit) {
    static constexpr const auto& heading =
        layout::compiled<"(///3X,30HSTRUCTURE DATA,  STRUCTURE NO. I3 /T30,'ELEVATION',T42,'DISCHARGE',T55,'STORAGE')">;
    const int32_t number = job.current.structure;
    if (number < 1 || number > MAX_STRUCTURES) {
        tableNumberError(printer, run, job, number, MAX_STRUCTURES);
        return;
    }
    if (echoOn(job, unit)) {
        printer.printBlock(heading, number);
    }
    RatingScratch s;
    int32_t n = 0;
    if (readRatingBody(printer, run, job, unit, false, s, n) == BodyResult::Failed) return;
    Structure& structure = job.structures[number];
    for (int32_t i = 1; i <= n; ++i) {
        structure.elevation[i] = s.elevation[i];
        structure.discharge[i] = s.discharge[i];
        structure.storage[i] = ACRE_FEET_TO_CFS_HOURS * s.third[i];
    }
    structure.pointCount = n;
    // Elevation, discharge and storage rise from point to point; 0 cfs may repeat at the bottom (dead
    // storage below the crest). A table that does not is routed all the same, by its points as given.
    int32_t dead = 1;
    while (dead < n && structure.discharge[dead + 1] == 0.0f && structure.discharge[1] == 0.0f) ++dead;
    for (int32_t i = 2; i <= n && unit == ReadUnit::Deck; ++i) {
        const bool rises = structure.elevation[i] > structure.elevation[i - 1] &&
                           structure.storage[i] > structure.storage[i - 1] &&
                           (structure.discharge[i] > structure.discharge[i - 1] || i <= dead);
        if (rises) continue;
        TableNote note;
        note.structure = number;
        note.point = i;
        job.notices.structureNotRising.add(note);
        break;
    }
    if (unit == ReadUnit::Deck && n >= 1 && structure.discharge[1] > 0.0f) {
        TableNote note;
        note.structure = number;
        note.point = 1;
        note.value = structure.discharge[1];
        job.notices.ratingStarts.add(note);
    }
}

}  // namespace floodrun::reader
