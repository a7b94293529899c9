// What a job met that changes its results without stopping it (a RESVOR without a structure table,
// hydrographs cut at the store's capacity, REACH inflow volumes truncated), kept to be told on stderr.
#pragma once

#include <array>
#include <cstdint>

#include "floodrun/base/capacities.h"
#include "platform/table.h"

namespace floodrun {

// Where a condition was met: the operation's cross section or structure, and the COMPUT's storm.
struct NoticePlace {
    int32_t crossSection = 0;
    int32_t structure = 0;
    int32_t alternate = 0;
    int32_t storm = 0;
};

// A numeric field that reads otherwise than it looks: where it stands, its characters and its value.
// Record numbers are held as 32-bit integers (held at the largest for a deck longer than that), so
// that the notices keep the 4-byte alignment of the job tables around them.
struct FieldNote {
    int32_t record = 0;
    int32_t first = 0;
    int32_t last = 0;
    bool integer = false;
    std::array<char, 12> text{};  // the characters from the first to the last that is not blank
    int32_t length = 0;
    float value = 0.0f;
};

inline int32_t heldRecordNumber(int64_t number) {
    return number < INT32_MAX ? static_cast<int32_t>(number) : INT32_MAX;
}

// A count of one condition in a job and the first place it was met.
template <typename Place>
struct Counted {
    int32_t count = 0;
    Place first{};
    void add(const Place& place) {
        if (count == 0) first = place;
        count += 1;
    }
};

// A COMPUT record read in the old layout: the values taken from it.
struct OldStyleComput {
    int32_t record = 0;
    int32_t rainTable = 0;
    int32_t moisture = 0;
    int32_t alternate = 0;
    int32_t storm = 0;
};

// A RUNOFF whose storm goes on after the last ordinate of its hydrograph: the share of the depth
// that fell inside, how long the storm lasts on the table's time axis, and where the hydrograph ends.
struct RainOutside {
    NoticePlace place;
    int32_t rainTable = 0;
    float duration = 0.0f;  // the COMPUT's rain duration
    float percentInside = 0.0f;
    float stormHours = 0.0f;
    float endHours = 0.0f;
};

// A peak of summary table 3 that a later pass with the same alternate and storm took the place of.
struct ReplacedPass {
    int32_t identifier = 0;  // cross section, or minus the structure number
    int32_t alternate = 0;
    int32_t storm = 0;
    int32_t earlierPass = 0;
    int32_t laterPass = 0;
};

// A RUNOFF whose main time increment steps over its peak: the largest ordinate, the peak at the
// internal increment, the main increment and the one suggested (a quarter of the time to peak).
struct MissedPeak {
    NoticePlace place;
    float mainPeak = 0.0f;
    float internalPeak = 0.0f;
    float mainIncrement = 0.0f;
    float suggestedIncrement = 0.0f;
};

// An operation that read a hydrograph location holding nothing.
struct EmptyInput {
    NoticePlace place;
    int32_t location = 0;
    int32_t operation = 0;
};

// A table that does not mean what it looks like: a rating table whose first point has flow (or a
// cross section's first point end area), or a rain table whose cumulative values fall.
struct TableNote {
    int32_t section = 0;    // XSECTN number, or 0
    int32_t structure = 0;  // STRUCT number, or 0
    int32_t rainTable = 0;  // RAINFL number, or 0
    int32_t point = 0;      // the point concerned (1 for a first point; the value that falls)
    float value = 0.0f;     // its discharge, end area or rain value
    float previous = 0.0f;  // the rain value before it
    bool area = false;      // the first point's end area (not its discharge)
};

// A record taken for what its place makes it: a record with a data code above 7 carried out as an
// executive operation, or the record after JOB taken as the TITLE record.
struct RecordTaken {
    int32_t record = 0;
    int32_t dataCode = 0;
    int32_t operation = 0;
};

// An executive value outside its range that the job runs with as given or as taken instead:
// which (1 a negative starting time, 2 a negative rain depth, 3 a moisture condition taken as 2,
// 4 an INCREM of 0 or less taken as 0.5 hours), the record and the value given.
struct ExecutiveValue {
    int32_t record = 0;
    int32_t which = 0;
    float value = 0.0f;
};

// A PEAKS record, or a point of one, that summary table 4 does not show as written: the record, the
// point's identifier and area (its slot's first column for a point without both), and for a point
// not between its end points their areas.
struct PeaksNote {
    int32_t record = 0;
    std::array<char, 6> identifier{};
    int32_t column = 0;
    float area = 0.0f;
    float fromArea = 0.0f;
    float thruArea = 0.0f;
};

// A standard control record whose cross-section number is past the limit of the job tables.
struct SectionBeyondLimit {
    int32_t record = 0;
    int32_t section = 0;
};

struct JobNotices {
    // Where a RESVOR passed its hydrograph on unrouted, in the order first met: the structure number,
    // or for a RESVOR that names no structure the negative of its cross-section number.
    platform::Table<int32_t, MAX_STRUCTURES + MAX_SECTIONS + 1> unroutedPlaces;
    int32_t unroutedCount = 0;
    // Operation outputs that fill the store and still run above their baseflow at its last ordinate.
    int32_t cutCount = 0;
    NoticePlace firstCut;
    // REACH inflows truncated above their baseflow (the print file's truncation warning).
    int32_t truncatedCount = 0;
    int32_t firstTruncatedReach = 0;
    float firstTruncatedPercent = 0.0f;

    // Numeric fields read with blanks as zeros, and reals without their point read with implied decimals.
    Counted<FieldNote> blanksAsZeros;
    Counted<FieldNote> impliedDecimalFields;
    // Numeric fields holding a comma, which ends the field and moves the fields after it.
    Counted<FieldNote> commaFields;
    // Reals with a sign after their digits, read as an exponent ("2+5" is 2E+5).
    Counted<FieldNote> signExponents;
    // Rating tables whose first point has flow or area, and rain tables that decrease.
    Counted<TableNote> ratingStarts;
    Counted<TableNote> fallingRain;
    Counted<TableNote> structureNotRising;
    // Records with a data code above 7 carried out as executive records, and a first record after
    // JOB that does not start with TITLE.
    Counted<RecordTaken> executiveTaken;
    Counted<RecordTaken> titleTaken;
    // Records without a data code or an ENDCMP/ENDJOB operation number among the executive records:
    // each ends the pass as an ENDCMP does.
    Counted<RecordTaken> passEnded;
    // Standard control records at a cross section past the limit: no COMPUT can run them.
    Counted<SectionBeyondLimit> sectionsBeyondLimit;
    // Executive values out of their range.
    Counted<ExecutiveValue> executiveValues;
    // Operations that read an empty hydrograph location.
    Counted<EmptyInput> emptyInputs;
    // RUNOFF hydrographs whose main time increment steps over their peak.
    Counted<MissedPeak> missedPeaks;
    // RUNOFF hydrographs that end before their storm has fallen.
    Counted<RainOutside> rainOutside;
    // Peaks of summary table 3 that a later pass replaced (told after the summary tables).
    Counted<ReplacedPass> replacedPasses;
    // COMPUT records read in the old layout (rain table and moisture condition in 64-65 and 68-69).
    Counted<OldStyleComput> oldStyleComputs;
    // After the summary: PEAKS records whose end points the summary does not hold, other records
    // among the PEAKS records, points without both an identifier and an area, and points whose area
    // is not between those of their end points (told after summary table 4).
    Counted<PeaksNote> peaksNotFound;
    Counted<PeaksNote> peaksUnexpected;
    Counted<PeaksNote> peaksUnpaired;
    Counted<PeaksNote> peaksNotBetween;

    void blankAsZero(const FieldNote& note) { blanksAsZeros.add(note); }
    void impliedDecimals(const FieldNote& note) { impliedDecimalFields.add(note); }
    void unrouted(int32_t structure, int32_t crossSection) {
        const int32_t place = structure > 0 ? structure : -crossSection;
        for (int32_t k = 1; k <= unroutedCount; ++k)
            if (unroutedPlaces[k] == place) return;
        if (unroutedCount == unroutedPlaces.capacity) return;
        unroutedCount += 1;
        unroutedPlaces[unroutedCount] = place;
    }
    void cut(const NoticePlace& place) {
        if (cutCount == 0) firstCut = place;
        cutCount += 1;
    }
    void truncated(int32_t reach, float percent) {
        if (truncatedCount == 0) {
            firstTruncatedReach = reach;
            firstTruncatedPercent = percent;
        }
        truncatedCount += 1;
    }
};

}  // namespace floodrun
