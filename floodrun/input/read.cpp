// The tabular data reader: reads the first record of a group in the general layout, normalises its
// option flags, and hands it on by data code; also the obsolete routing coefficient table.
#include "floodrun/input/read.h"

#include "floodrun/input/field_notes.h"
#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

// Flags of the general layout, counted from column 61.
constexpr int32_t PEAK_FLAG = 1;
constexpr int32_t VOL_FLAG = 4;
constexpr int32_t SUM_FLAG = 6;

// An old routing coefficient table has at most this many body records.
constexpr int32_t OBSOLETE_BODY_RECORDS = 16;

// Reads the first record of a group into job.current and the record image into run.cardImage.
void readFirstRecord(Run& run, Job& job, ReadUnit unit) {
    static constexpr const auto& general =
        layout::compiled<"(I2,1X,A4,A2,I2,1X,I3,4I2,1X,3F12.0,I1,5I2,1X,2A4,T1,20A4)">;
    CurrentRecord& c = job.current;
    layout::Targets t;
    t.add(c.dataCode).addText(c.keyword1.chars).addText(c.keyword2.chars).add(c.number);
    t.add(c.crossSection).add(c.structure).add(c.location1).add(c.location2).add(c.location3);
    t.add(c.dataField1).add(c.dataField2).add(c.dataField3);
    for (int32_t f = 1; f <= OUTPUT_OPTIONS; ++f) t.add(c.options[f]);
    t.addWords(c.recordId.data(), 2, 4);
    t.addWords(run.cardImage.data(), 20, 4);
    general.read(reader::source(run, unit), t);
    c.image = run.cardImage;
    job.recordId = c.recordId;
    // Table headers and standard control records as the deck gives them (the saved list read back
    // while editing holds the same records again).
    if (unit == ReadUnit::Deck && c.dataCode >= 2 && c.dataCode <= 6)
        noteFieldReadings(job.notices, run.deck->lastRecord(), generalFields());

    // FULLPRINT forces PEAK and VOL, SUMMARY forces SUM, and negative integers count as zero.
    if (job.status.fullPrint == 1) {
        c.options[PEAK_FLAG] = 1;
        c.options[VOL_FLAG] = 1;
    }
    if (!job.status.summaryWord.isBlank()) c.options[SUM_FLAG] = 1;
    for (int32_t* v : {&c.number, &c.crossSection, &c.structure, &c.location1, &c.location2, &c.location3})
        if (*v < 0) *v = 0;
    for (int32_t f = 1; f <= OUTPUT_OPTIONS; ++f)
        if (c.options[f] < 0) c.options[f] = 0;
}

// Data code 1: the old routing coefficient table is announced, read over and not stored.
void skipRoutingCoefficients(Run& run, Job& job, ReadUnit unit) {
    Printer printer(run, job);
    static constexpr const auto& notUsed =
        layout::compiled<"(///1H ,2X,'ROUTING COEFFICIENT TABLE NOT USED, SEE ','CURRENT USERS MANUAL.')">;
    static constexpr const auto& body = layout::compiled<"(I2,T1,20A4)">;
    printer.newPage(4);
    printer.print(notUsed);
    for (int32_t count = 1; count <= OBSOLETE_BODY_RECORDS + 1; ++count) {
        int32_t dataCode = 0;
        layout::Targets t;
        t.add(dataCode).addWords(run.cardImage.data(), 20, 4);
        body.read(reader::source(run, unit), t);
        switch (reader::bodyKind(dataCode)) {
            case reader::BodyKind::EndOfTable: return;
            case reader::BodyKind::OutOfPlace: reader::recordOutOfPlace(run, job); return;
            case reader::BodyKind::Body: break;
        }
        if (count > OBSOLETE_BODY_RECORDS) {
            reader::tabularDataError(run, job);
            return;
        }
    }
}

}  // namespace

namespace reader {

layout::RecordSource& source(Run& run, ReadUnit unit) {
    if (unit == ReadUnit::SavedList) return run.temp2;
    return *run.deck;
}

void backUp(Run& run, ReadUnit unit) {
    if (unit == ReadUnit::SavedList) run.temp2.backUp();
    else run.deck->backUp();
}

BodyKind bodyKind(int32_t dataCode) {
    if (dataCode > 8) return BodyKind::EndOfTable;
    if (dataCode < 8) return BodyKind::OutOfPlace;
    return BodyKind::Body;
}

void printRecord(Run& run, Job& job, int32_t lines) {
    Printer printer(run, job);
    static constexpr const auto& image = layout::compiled<"(' >>>',20A4,'<<<')">;
    printer.request(lines);
    layout::Values v;
    v.addWords(run.cardImage.data(), 20, 4);
    printer.print(image, v);
}

void recordOutOfPlace(Run& run, Job& job) {
    Printer printer(run, job);
    static constexpr const auto& message =
        layout::compiled<"(' *** RECORD OUT OF PLACE AT OR FOLLOWING RECORD PRINTED ','BELOW. CALLING EXIT')">;
    printer.request(2);
    printer.print(message);
    printRecord(run, job);
    job.status.jobErrorFlag = 1;
}

void tabularDataError(Run& run, Job& job) {
    Printer printer(run, job);
    static constexpr const auto& message = layout::compiled<
        "(' *** TABULAR DATA ERROR-- 1)TOO MANY POINTS;2)NO ENDTBL;','3)DATA CODE NOT EQUAL TO 8.   "
        "RECORD CAUSING ERROR',' FOLLOWS.')">;
    printer.request(2);
    printer.print(message);
    printRecord(run, job);
    job.status.jobErrorFlag = 1;
}

void tableNumberError(Run& run, Job& job, int32_t number, int32_t limit) {
    Printer printer(run, job);
    // A table number outside its store would overwrite nothing sensible: the table is refused before
    // any table is touched, and the job is cancelled like every other tabular data error.
    static constexpr const auto& message = layout::compiled<
        "(' *** ERROR -- ',A4,A2,' TABLE NUMBER',I4,' IS NOT IN THE RANGE 1 TO',I4,"
        "'. RECORD CAUSING ERROR FOLLOWS.  CALLING EXIT.')">;
    printer.request(2);
    printer.print(message, job.current.keyword1.view(), job.current.keyword2.view(), number, limit);
    printRecord(run, job);
    job.status.jobErrorFlag = 1;
}

}  // namespace reader

void read(Run& run, Job& job, ReadUnit unit) {
    readFirstRecord(run, job, unit);
    switch (job.current.dataCode) {
        case 0: reader::endataTest(run, job); return;
        case 1: skipRoutingCoefficients(run, job, unit); return;
        case 2: reader::readCrossSection(run, job, unit); return;
        case 3: reader::readStructure(run, job, unit); return;
        case 4: reader::readDimensionless(run, job, unit); return;
        case 5: reader::readRainfall(run, job, unit); return;
        case 6: reader::readStandardControl(run, job, unit); return;
        case 7: reader::backUp(run, unit); return;  // an executive record: the caller reads it
        default: reader::recordOutOfPlace(run, job); return;
    }
}

}  // namespace floodrun
