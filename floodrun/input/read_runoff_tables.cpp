// The runoff tables of the tabular data reader: a DIMHYD dimensionless unit hydrograph with its shape
// constants and peak rate factor, and a RAINFL cumulative rainfall table 1-9.
#include "floodrun/input/field_notes.h"
#include "floodrun/input/read.h"
#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun::reader {

namespace {

constexpr int32_t VALUES_PER_RECORD = 5;
// 1290.667 is 484 * 8/3: a rising limb that holds 3/8 of the volume gives a peak rate factor of 484.
constexpr float PEAK_RATE_SCALE = 1290.667f;
constexpr float STANDARD_PEAK_RATE = 484.0f;

// The body records allowed and the ENDTBL record all fit in the table's slots.
static_assert((DIMHYD_BODY_RECORDS + 1) * VALUES_PER_RECORD <= DIMHYD_SLOTS);
static_assert((RAIN_BODY_RECORDS + 1) * VALUES_PER_RECORD <= RAIN_SLOTS);

// Reads up to `maxBody` body records of five values each into values(1..5), (6..10), ..., echoing
// them when the echo is on, and the ENDTBL record (into the five slots after the last body record).
// `bodyRecords` is the number read. False after an error.
template <int32_t N>
bool readFiveValueBody(Printer& printer, Run& run, Job& job, ReadUnit unit, Table<float, N>& values, int32_t maxBody,
                       int32_t& bodyRecords) {
    static constexpr const auto& body = layout::compiled<"(I2,T13,5F12.4,T1,20A4)">;
    static constexpr const auto& endtbl = layout::compiled<"(20A4)">;
    const bool echo = echoOn(job, unit);
    bodyRecords = 0;
    for (int32_t record = 1; record <= maxBody + 1; ++record) {
        const int32_t first = (record - 1) * VALUES_PER_RECORD + 1;
        int32_t dataCode = 0;
        layout::Targets t;
        t.add(dataCode);
        for (int32_t j = 0; j < VALUES_PER_RECORD; ++j) t.add(values[first + j]);
        t.addWords(run.cardImage.data(), 20, 4);
        body.read(source(run, unit), t);
        if (unit == ReadUnit::Deck) noteFieldReadings(job.notices, run.deck->lastRecord(), dataCodeField());
        const BodyKind kind = bodyKind(dataCode);
        if (kind == BodyKind::EndOfTable) break;
        if (kind == BodyKind::OutOfPlace) {
            recordOutOfPlace(printer, run, job);
            return false;
        }
        if (record > maxBody) {
            tabularDataError(printer, run, job);
            return false;
        }
        bodyRecords = record;
        if (unit == ReadUnit::Deck) noteFieldReadings(job.notices, run.deck->lastRecord(), fiveValueBodyFields());
        if (echo) {
            layout::Values v;
            v.add(dataCode);
            for (int32_t j = 0; j < VALUES_PER_RECORD; ++j) v.add(values[first + j]);
            printer.printBlock(body, v);
        }
    }
    if (echo) {
        layout::Values v;
        v.addWords(run.cardImage.data(), 20, 4);
        printer.printBlock(endtbl, v);
    }
    return true;
}

// The number of values immediately before values(v) that equal it.
template <int32_t N>
int32_t trailingRepeats(const Table<float, N>& values, int32_t v) {
    int32_t r = 0;
    while (v - r - 1 >= 1 && values[v - r - 1] == values[v]) ++r;
    return r;
}

}  // namespace

void readDimensionless(Printer& printer, Run& run, Job& job, ReadUnit unit) {
    static constexpr const auto& heading =
        layout::compiled<"(///T4,'DIMENSIONLESS HYDROGRAPH TABLE',T40,'TIME INCREMENT','=',F6.2)">;
    static constexpr const auto& fewPoints =
        layout::compiled<"(1H0, '** ERROR -- LESS THAN THREE POINTS IN ','DIMENSIONLESS HYDROGRAPH. CALLING EXIT.')">;
    static constexpr const auto& factorLine = layout::compiled<"(13X, 'COMPUTED PEAK RATE FACTOR = ',F8.2 / )">;

    DimensionlessHydrograph& d = job.dimensionless;
    d.timeIncrement = job.current.dataField1;
    const bool echo = echoOn(job, unit);
    if (echo) {
        // The four-line heading keeps one line more with it.
        constexpr int32_t HEADING_LINES = 5;
        printer.request(HEADING_LINES);
        printer.print(heading, d.timeIncrement);
    }
    int32_t bodyRecords = 0;
    if (!readFiveValueBody(printer, run, job, unit, d.ordinates, DIMHYD_BODY_RECORDS, bodyRecords)) return;
    const int32_t v = VALUES_PER_RECORD * bodyRecords;
    if (v == 0) {
        tabularDataError(printer, run, job);
        return;
    }
    // The table ends at the first value of its final run of equal values.
    const int32_t r = trailingRepeats(d.ordinates, v);
    if (r == v - 1) {
        printer.printBlock(fewPoints);
        printRecord(printer, run);
        job.status.jobErrorFlag = 1;
        return;
    }
    d.pointCount = v - r;
    for (int32_t k = d.pointCount; k <= DIMHYD_SLOTS; ++k) d.ordinates[k] = d.ordinates[d.pointCount];

    // The peak is the first occurrence of the largest ordinate that rises above its predecessor.
    float maximum = 0.0f;
    int32_t intervalsToPeak = -1;
    for (int32_t k = 2; k <= d.pointCount; ++k) {
        if (d.ordinates[k] > d.ordinates[k - 1] && d.ordinates[k] > maximum) {
            maximum = d.ordinates[k];
            intervalsToPeak = k - 1;
        }
    }
    // A table in which no ordinate rises (above zero) has no peak and no time to peak: it is refused
    // as a tabular data error rather than leaving the shape constants undefined.
    if (intervalsToPeak < 0) {
        tabularDataError(printer, run, job);
        return;
    }
    d.intervalsToPeak = intervalsToPeak;

    float sum = 0.0f;
    for (int32_t k = 1; k <= d.pointCount; ++k) sum = sum + d.ordinates[k];
    float rising = 0.0f;
    for (int32_t k = 1; k <= intervalsToPeak; ++k) rising = rising + d.ordinates[k];
    rising = rising + d.ordinates[intervalsToPeak + 1] / 2.0f;
    d.ordinateSum = sum;
    d.risingLimbArea = rising;

    float factor = PEAK_RATE_SCALE * rising / sum;
    if (factor > 483.0f && factor < 484.0f) factor = STANDARD_PEAK_RATE;
    d.peakRateFactor = factor;
    if (echo) {
        printer.printBlock(factorLine, factor);
    }
}

void readRainfall(Printer& printer, Run& run, Job& job, ReadUnit unit) {
    static constexpr const auto& heading =
        layout::compiled<"(///3X,25HCUMULATIVE RAINFALL TABLE  I3,10X, 15HTIME INCREMENT= F6.2/)">;
    const CurrentRecord& c = job.current;
    const int32_t number = c.number;
    if (number < 1 || number > RAIN_TABLES) {
        tableNumberError(printer, run, job, number, RAIN_TABLES);
        return;
    }
    RainTable& rain = job.rainTables[number];
    rain.runoffIndicator = c.structure;
    rain.timeIncrement = c.dataField1;
    if (echoOn(job, unit)) {
        printer.printBlock(heading, number, rain.timeIncrement);
    }
    int32_t bodyRecords = 0;
    if (!readFiveValueBody(printer, run, job, unit, rain.values, RAIN_BODY_RECORDS, bodyRecords)) return;
    const int32_t v = VALUES_PER_RECORD * bodyRecords;
    if (v == 0) {
        tabularDataError(printer, run, job);
        return;
    }
    const int32_t r = trailingRepeats(rain.values, v);
    // A table of equal values has no defined end: it is refused as a tabular data error.
    if (r == v - 1) {
        tabularDataError(printer, run, job);
        return;
    }
    rain.pointCount = v - r;
    // A cumulative table that falls gives no runoff while it falls, and the rise after counts again.
    for (int32_t k = 2; k <= rain.pointCount && unit == ReadUnit::Deck; ++k) {
        if (!(rain.values[k] < rain.values[k - 1])) continue;
        TableNote note;
        note.rainTable = number;
        note.point = k;
        note.value = rain.values[k];
        note.previous = rain.values[k - 1];
        job.notices.fallingRain.add(note);
        break;
    }
}

}  // namespace floodrun::reader
