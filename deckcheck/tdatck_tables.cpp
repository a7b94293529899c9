// The table checks: CTABLE, XSECTN, STRUCT, DIMHYD and RAINFL headers, their body and ENDTBL records,
// the record limits, and the checks of the rating points and rainfall values read.
#include <algorithm>

#include "deckcheck/checkers.h"
#include "layout/layout.h"

namespace deckcheck {

namespace {

constexpr int32_t MAX_RATING_RECORDS = 21;  // records read after an XSECTN or STRUCT header
constexpr int32_t MAX_DIMHYD_RECORDS = 12;  // records read after a DIMHYD header
constexpr int32_t MAX_RAINFL_RECORDS = 61;  // records read after a RAINFL header
// A RAINFL table holds 60 body records (300 values) in the computation program: a body record read
// as the 61st record overflows the table.
constexpr int32_t RAINFL_BODY_LIMIT = 61;
constexpr int32_t MAX_TABLE_VALUES = 300;  // values kept from DIMHYD and RAINFL bodies
constexpr int32_t MIN_SECTION_POINTS = 3;  // a cross section is refused with fewer points
constexpr int32_t VALUES_PER_RECORD = 5;

using Points = platform::Table<float, MAX_RATING_RECORDS>;
using ValueList = platform::Table<float, MAX_TABLE_VALUES>;

void writeUnexpected(CheckRun& run) {
    static constexpr const auto& unexpected = layout::compiled<" (T82,'***UNEXPECTED RECORD TYPE - RECORD IGNORED')">;
    unexpected.write(run.listing);
}

void writeTooLarge(CheckRun& run) {
    static constexpr const auto& tooLarge = layout::compiled<" (T82,'***TABLE TOO LARGE OR ENDTBL MISSING.')">;
    tooLarge.write(run.listing);
}

void checkEndtblColumns(CheckRun& run) {
    for (int32_t c = 10; c <= 72; ++c)
        if (!run.record.blank(c)) writeExtraneous(run, c);
}

void checkEndtblKeyword(CheckRun& run) {
    if (!run.record.keywordIs("END", "TBL")) writeMisspelled(run, "END", "TBL");
}

// Each drop from one rainfall value to the next.
void checkRainDecreases(CheckRun& run, const ValueList& values, int32_t count) {
    static constexpr const auto& decreases = layout::compiled<" (T82,'***RAINTABLE DECREASES')">;
    for (int32_t i = 2; i <= count; ++i)
        if (values[i - 1] > values[i]) decreases.write(run.listing);
}

// The values of a DIMHYD or RAINFL table as the computation program takes them: a table whose values
// are all equal to the last (or that has none) is refused, and so is a DIMHYD table that never rises.
void checkValueShape(CheckRun& run, const ValueList& values, int32_t count, bool rainTable) {
    static constexpr const auto& allEqual = layout::compiled<" (T82,'***TABLE HAS NO VALUES OR ALL VALUES EQUAL')">;
    static constexpr const auto& noRise = layout::compiled<" (T82,'***DIMHYD VALUES NEVER RISE')">;
    int32_t repeats = 0;
    while (count - repeats - 1 >= 1 && values[count - repeats - 1] == values[count]) ++repeats;
    if (count == 0 || repeats == count - 1) {
        allEqual.write(run.listing);
        return;
    }
    if (rainTable) return;
    float highest = 0.0f;
    bool rises = false;
    for (int32_t k = 2; k <= count - repeats; ++k) {
        if (values[k] > values[k - 1] && values[k] > highest) {
            highest = values[k];
            rises = true;
        }
    }
    if (!rises) noRise.write(run.listing);
}

// A DIMHYD table the computation program takes becomes the dimensionless hydrograph in force: it ends
// at the first value of its final run of equal values, and peaks at the first occurrence of its
// largest value that rises above the one before. `values` are the table's values as that program
// reads them.
void takeDimensionless(CheckRun& run, const ValueList& values, int32_t count) {
    int32_t repeats = 0;
    while (count - repeats - 1 >= 1 && values[count - repeats - 1] == values[count]) ++repeats;
    if (count == 0 || repeats == count - 1) return;  // refused
    const int32_t points = count - repeats;
    float highest = 0.0f;
    int32_t intervalsToPeak = -1;
    for (int32_t k = 2; k <= points; ++k) {
        if (values[k] > values[k - 1] && values[k] > highest) {
            highest = values[k];
            intervalsToPeak = k - 1;
        }
    }
    if (intervalsToPeak < 0) return;  // refused
    float sum = 0.0f;
    for (int32_t k = 1; k <= points; ++k) sum = sum + values[k];
    run.state.dimensionless = DimensionlessShape{points, intervalsToPeak, sum};
}

// DIMHYD and RAINFL bodies: five values to a record.
void checkValueBody(CheckRun& run, bool rainTable) {
    ValueList values;
    int32_t count = 0;
    // The values as the computation program reads them (by its layout rather than the field check).
    ValueList asRead;
    int32_t readCount = 0;
    int32_t limit = rainTable ? MAX_RAINFL_RECORDS : MAX_DIMHYD_RECORDS;
    for (int32_t records = 1; records <= limit; ++records) {
        loadck(run, LoadMode::Short);
        readck(run, Reading::FiveValueBody);
        int32_t code = run.record.dataCode;
        if (code == 8) {
            if (rainTable && (records == RAINFL_BODY_LIMIT || count >= MAX_TABLE_VALUES)) break;
            if (!run.record.blank(1)) writeExtraneous(run, 1);
            for (int32_t c = 3; c <= 12; ++c)
                if (!run.record.blank(c)) writeExtraneous(run, c);
            for (int32_t field = 0; field < VALUES_PER_RECORD; ++field) {
                int32_t first = 13 + 12 * field;
                float value = realField(run, first, first + 11);
                if (count < MAX_TABLE_VALUES) values[++count] = value;
            }
            float read[VALUES_PER_RECORD] = {};
            readReals(run, Reading::FiveValueBody, read);
            for (float value : read)
                if (readCount < MAX_TABLE_VALUES) asRead[++readCount] = value;
        } else if (code == 9) {
            checkEndtblKeyword(run);
            checkEndtblColumns(run);
            if (rainTable) checkRainDecreases(run, values, count);
            checkValueShape(run, values, count, rainTable);
            // The points the computation program keeps: the values repeating the last one at the end
            // are not points of the table.
            int32_t points = readCount;
            while (points > 1 && asRead[points - 1] == asRead[points]) --points;
            run.state.lastTableValues = points;
            if (!rainTable) takeDimensionless(run, asRead, readCount);
            loadck(run, LoadMode::Full);
            return;
        } else {
            writeUnexpected(run);
        }
    }
    // The record limit, or a RAINFL table that overflows: the values read are still checked.
    writeTooLarge(run);
    if (rainTable) checkRainDecreases(run, values, count);
    loadck(run, LoadMode::Full);
}

// The points of a rating table. `bankfull` is -1 for a structure.
void checkRatingValues(CheckRun& run, const Points& e, const Points& q, const Points& a, int32_t n, float bankfull,
                       bool section) {
    static constexpr const auto& notInRange = layout::compiled<" (T82,'???BANKFULL ELEVATION NOT IN TABLE RANGE')">;
    static constexpr const auto& belowSecond = layout::compiled<"(T82,'???BANKFULL ELEVATION LESS THAN SECOND POINT')">;
    static constexpr const auto& firstDischarge = layout::compiled<"(T82,'***FIRST DISCHARGE MUST BE ZERO')">;
    static constexpr const auto& firstArea = layout::compiled<"(T82,'***FIRST END AREA MUST BE ZERO')">;
    static constexpr const auto& elevations = layout::compiled<" (T82,'***ELEVATIONS DON''T INCREASE IN TABLE')">;
    static constexpr const auto& discharges = layout::compiled<" (T82,'***DISCHARGES DON''T INCREASE IN TABLE')">;
    static constexpr const auto& areas = layout::compiled<" (T82,'***AREA OR STORAGE DOESN''T INCREASE IN TABLE ')">;

    if (section) {
        if ((bankfull > 0.0f && e[1] > bankfull) || bankfull > e[n]) notInRange.write(run.listing);
        if (bankfull > 0.0f && n >= 2 && e[1] <= bankfull && bankfull < e[2]) belowSecond.write(run.listing);
    }
    static constexpr const auto& deadStorage =
        layout::compiled<" (T82,'>>>NO DISCHARGE AT THE FIRST',I3,' POINTS - DEAD STORAGE')">;
    if (q[1] > 0.0f) firstDischarge.write(run.listing);
    // A structure may start with a positive storage, and so may a section given a negative bankfull.
    if (bankfull >= 0.0f && a[1] > 0.0f) firstArea.write(run.listing);
    // A structure's points of 0 cfs at the bottom are its dead storage below the crest: routing
    // starts at the first point that discharges, so only a table without one has equal discharges
    // the computation program refuses. (Every point of a cross section after the first needs flow.)
    int32_t dead = 0;
    while (!section && dead < n && q[dead + 1] == 0.0f) ++dead;
    if (dead >= 2 && dead < n) layout::write(deadStorage, run.listing, dead);
    for (int32_t i = 2; i <= n; ++i) {
        if (e[i - 1] >= e[i]) elevations.write(run.listing);
        if (q[i - 1] >= q[i] && !(i <= dead && dead < n)) discharges.write(run.listing);
        if (a[i - 1] >= a[i]) areas.write(run.listing);
    }
}

// XSECTN and STRUCT bodies: elevation, discharge and end area or storage of each point.
void checkRatingBody(CheckRun& run, float bankfull, bool section) {
    static constexpr const auto& nullSite = layout::compiled<" (T82,'???NULL SITE')">;
    static constexpr const auto& fewPoints = layout::compiled<" (T82,'***LESS THAN 3 POINTS IN XSECTN TABLE')">;
    Points e;
    Points q;
    Points a;
    int32_t n = 0;
    for (int32_t records = 1; records <= MAX_RATING_RECORDS; ++records) {
        loadck(run, LoadMode::Short);
        readck(run, Reading::RatingBody);
        int32_t code = run.record.dataCode;
        if (code == 8) {
            ++n;
            e[n] = realField(run, 25, 36);
            q[n] = realField(run, 37, 48);
            a[n] = realField(run, 49, 60);
        } else if (code == 9) {
            checkEndtblKeyword(run);
            if (n == 0) {
                nullSite.write(run.listing);
            } else {
                checkEndtblColumns(run);
                checkRatingValues(run, e, q, a, n, bankfull, section);
            }
            if (section && n < MIN_SECTION_POINTS) fewPoints.write(run.listing);
            loadck(run, LoadMode::Full);
            return;
        } else {
            writeUnexpected(run);
        }
    }
    // Our decision: the points read are checked after the record limit too, whatever the
    // header holds in column 11; a table without any point has nothing to check.
    writeTooLarge(run);
    if (n > 0) checkRatingValues(run, e, q, a, n, bankfull, section);
    loadck(run, LoadMode::Full);
}

void checkSectionHeader(CheckRun& run) {
    static constexpr const auto& outOfRange = layout::compiled<" (T82,'***XSECTN NO. OUT OF RANGE (1-200)')">;
    static constexpr const auto& alreadyLoaded = layout::compiled<" (T82,'???XSECTION',I4,' ALREADY LOADED')">;
    static constexpr const auto& nonPositive = layout::compiled<" (T82,'***NON POSITIVE DRAINAGE AREA')">;
    static constexpr const auto& notOne =
        layout::compiled<"(T82,'???DRAINAGE AREA IS NOT 1 - ARE DISCHARGES IN CSM?')">;

    CheckState& state = run.state;
    int32_t number = integerField(run, 13, 15);
    if (number < 1 || number > MAX_SECTIONS) {
        outOfRange.write(run.listing);
    } else {
        if (state.sectionLoaded[number] != 0) layout::write(alreadyLoaded, run.listing, number);
        state.sectionLoaded[number] = 1;
        state.sectionTableRead[number] = 1;
    }
    float area = realField(run, 25, 36);
    if (!(area > 0.0f)) nonPositive.write(run.listing);
    else if (area != 1.0f) notOne.write(run.listing);
    float bankfull = realField(run, 37, 48);
    checkRatingBody(run, bankfull, true);
}

void checkStructureHeader(CheckRun& run) {
    static constexpr const auto& outOfRange = layout::compiled<" (T82,'***STRUCTURE NO. OUT OF RANGE (1-99)')">;
    static constexpr const auto& alreadyLoaded = layout::compiled<" (T82,'???STRUCTURE',I3,' ALREADY LOADED')">;

    CheckState& state = run.state;
    int32_t number = integerField(run, 16, 17);
    if (number < 1 || number > MAX_STRUCTURES) {
        outOfRange.write(run.listing);
    } else {
        if (state.structureLoaded[number] != 0) layout::write(alreadyLoaded, run.listing, number);
        state.structureLoaded[number] = 1;
    }
    checkRatingBody(run, -1.0f, false);
}

void checkRainHeader(CheckRun& run) {
    static constexpr const auto& missing = layout::compiled<" (T82,'***RAIN TABLE NO. MISSING')">;
    static constexpr const auto& alreadyLoaded = layout::compiled<" (T82,'???RAIN TABLE',I2,' ALREADY LOADED')">;

    static constexpr const auto& outOfRange = layout::compiled<"(T82,'***RAINTABLE NO. OUTSIDE RANGE 1-9')">;

    CheckState& state = run.state;
    // The table number is columns 10-11; column 10 normally stays blank.
    int32_t table = run.record.blank(10) ? run.record.column11 : integerField(run, 10, 11);
    if (table < 1) {
        missing.write(run.listing);
    } else if (table > MAX_RAIN_TABLES) {
        outOfRange.write(run.listing);
    } else {
        if (state.rainTableLoaded[table] != 0) layout::write(alreadyLoaded, run.listing, table);
        state.rainTableLoaded[table] = 1;
    }
    // Without a time increment the computation program cannot use the table.
    static constexpr const auto& noIncrement = layout::compiled<" (T82,'***RAIN TABLE TIME INCREMENT LE. 0')">;
    if (!(realField(run, 25, 36) > 0.0f)) noIncrement.write(run.listing);
    // The time increment the table brings, as the computation program reads it.
    float fields[1] = {0.0f};
    if (table >= 1 && table <= MAX_RAIN_TABLES && readReals(run, Reading::General, fields))
        state.rainTimeIncrement[table] = fields[0];
    state.lastTableValues = 0;
    checkValueBody(run, true);
    if (table >= 1 && table <= MAX_RAIN_TABLES)
        state.rainTableHours[table] = static_cast<float>(std::max(state.lastTableValues - 1, 0)) * fields[0];
}

}  // namespace

void checkTable(CheckRun& run, int32_t dataCode) {
    static constexpr const auto& ctable = layout::compiled<" (T82,'***CTABLE NO LONGER USED')">;
    switch (dataCode) {
        case 1:
            // Its body records, if any, arrive one by one as records out of place.
            ctable.write(run.listing);
            loadck(run, LoadMode::Full);
            return;
        case 2: checkSectionHeader(run); return;
        case 3: checkStructureHeader(run); return;
        case 4:
            realField(run, 25, 36);
            checkValueBody(run, false);
            return;
        default: checkRainHeader(run); return;
    }
}

}  // namespace deckcheck
