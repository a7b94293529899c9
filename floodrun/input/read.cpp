// The tabular data reader: reads the first record of a group in the general layout, normalises its
// option flags, and hands it on by data code; also the obsolete routing coefficient table.
#include "floodrun/input/read.h"

#include "floodrun/input/field_notes.h"
#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

// Flags of the general layout, counted from column 61.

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
        c.options[optionColumn(OutputOption::Peak)] = 1;
        c.options[optionColumn(OutputOption::Vol)] = 1;
    }
    if (!job.status.summaryWord.isBlank()) c.options[optionColumn(OutputOption::Sum)] = 1;
    for (int32_t* v : {&c.number, &c.crossSection, &c.structure, &c.location1, &c.location2, &c.location3})
        if (*v < 0) *v = 0;
    for (int32_t f = 1; f <= OUTPUT_OPTIONS; ++f)
        if (c.options[f] < 0) c.options[f] = 0;

    // As a standard control record. Every flag that is not 0 counts, although the listing names only
    // flags equal to 1.
    c.operation =
        c.dataCode == STANDARD_CONTROL && isOperationNumber(c.number) ? operationOf(c.number) : Operation::None;
    c.output = OutputOptions::fromColumns(c.options);
}

// Data code 1: the old routing coefficient table is announced, read over and not stored.
void skipRoutingCoefficients(Printer& printer, Run& run, Job& job, ReadUnit unit) {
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
            case reader::BodyKind::OutOfPlace: reader::recordOutOfPlace(printer, run, job); return;
            case reader::BodyKind::Body: break;
        }
        if (count > OBSOLETE_BODY_RECORDS) {
            reader::tabularDataError(printer, run, job);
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

void printRecord(Printer& printer, const Run& run, int32_t lines) {
    static constexpr const auto& image = layout::compiled<"(' >>>',20A4,'<<<')">;
    printer.request(lines);
    layout::Values v;
    v.addWords(run.cardImage.data(), 20, 4);
    printer.print(image, v);
}

void recordOutOfPlace(Printer& printer, Run& run, Job& job) {
    static constexpr const auto& message =
        layout::compiled<"(' *** RECORD OUT OF PLACE AT OR FOLLOWING RECORD PRINTED ','BELOW. CALLING EXIT')">;
    printer.request(MESSAGE_OVER_RECORD_LINES);
    printer.print(message);
    printRecord(printer, run);
    job.status.jobErrorFlag = 1;
}

void tabularDataError(Printer& printer, Run& run, Job& job) {
    static constexpr const auto& message = layout::compiled<
        "(' *** TABULAR DATA ERROR-- 1)TOO MANY POINTS;2)NO ENDTBL;','3)DATA CODE NOT EQUAL TO 8.   "
        "RECORD CAUSING ERROR',' FOLLOWS.')">;
    printer.request(MESSAGE_OVER_RECORD_LINES);
    printer.print(message);
    printRecord(printer, run);
    job.status.jobErrorFlag = 1;
}

void tableNumberError(Printer& printer, Run& run, Job& job, int32_t number, int32_t limit) {
    // A table number outside its store would overwrite nothing sensible: the table is refused before
    // any table is touched, and the job is cancelled like every other tabular data error.
    static constexpr const auto& message = layout::compiled<
        "(' *** ERROR -- ',A4,A2,' TABLE NUMBER',I4,' IS NOT IN THE RANGE 1 TO',I4,"
        "'. RECORD CAUSING ERROR FOLLOWS.  CALLING EXIT.')">;
    printer.request(MESSAGE_OVER_RECORD_LINES);
    printer.print(message, job.current.keyword1.view(), job.current.keyword2.view(), number, limit);
    printRecord(printer, run);
    job.status.jobErrorFlag = 1;
}

}  // namespace reader

void read(Printer& printer, Run& run, Job& job, ReadUnit unit) {
    readFirstRecord(run, job, unit);
    switch (job.current.dataCode) {
        case 0: reader::endataTest(printer, run, job); return;
        case 1: skipRoutingCoefficients(printer, run, job, unit); return;
        case 2: reader::readCrossSection(printer, run, job, unit); return;
        case 3: reader::readStructure(printer, run, job, unit); return;
        case 4: reader::readDimensionless(printer, run, job, unit); return;
        case 5: reader::readRainfall(printer, run, job, unit); return;
        case 6: reader::readStandardControl(printer, run, job, unit); return;
        case 7: reader::backUp(run, unit); return;  // an executive record: the caller reads it
        default: reader::recordOutOfPlace(printer, run, job); return;
    }
}

}  // namespace floodrun
