// The numeric field check: one field of the card inspected character by character, a line for each
// kind of format fault, and the field's value as a real and as an integer.
#include <cstdint>

#include "deckcheck/checkers.h"
#include "layout/layout.h"

namespace deckcheck {

namespace {

// The value truncated toward zero. A field of twelve digits can exceed what an integer holds; it is
// held at the nearest integer limit, which every range check of the callers then reports.
int32_t truncated(float value) {
    // As a float this literal rounds to 2147483648, so the largest value that passes is
    // 2147483520. The test must come before the cast, because casting a float outside the
    // integer's range is undefined.
    if (value >= 2147483647.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace

// One pass sorts the columns into counts and builds the value; the fault lines are then drawn from
// the counts. Both results are set even for a faulty field, and `kind` affects only which lines
// are written, never the value. Columns must lie within 1 to 80, since `column` throws outside the
// card.
void datcck(const CheckRecord& record, layout::RecordSink& listing, int32_t firstColumn, int32_t lastColumn,
            FieldKind kind, float& realValue, int32_t& integerValue) {
    // T82 puts the marker at index 81 of the line, where `Listing` looks for it to count the line
    // and tell the observer.
    static constexpr const auto& decimalMissing =
        layout::compiled<" (T82,'***DECIMAL MISSING IN FIELD FROM  ',I3,' -',I3)">;
    static constexpr const auto& decimalIncluded =
        layout::compiled<" (T82,'***DECIMAL INCLUDED IN FIELD FROM ',I3,' -',I3)">;
    static constexpr const auto& tooManyDecimals =
        layout::compiled<" (T82,'***TOO MANY DECIMALS IN FIELD FROM',I3,' -',I3)">;
    static constexpr const auto& embeddedBlanks =
        layout::compiled<" (T82,'***EMBEDDED BLANKS IN FIELD FROM  ',I3,' -',I3)">;
    static constexpr const auto& illegalCharacter =
        layout::compiled<" (T82,'***ILLEGAL CHARACTER IN FIELD FROM',I3,' -',I3)">;
    static constexpr const auto& trailingBlanks =
        layout::compiled<" (T82,'***TRAILING BLANKS IN INTEGER FIELD FROM',I3,' -',I3)">;
    static constexpr const auto& tooManyMinus =
        layout::compiled<"(T82,'***TOO MANY MINUS SIGNS IN FIELD FROM',I3,'-',I3)">;
    static constexpr const auto& negativeValue = layout::compiled<"(T82,'???NEGATIVE VALUE IN FIELD FROM',I3,'-',I3)">;

    // Holds the magnitude only; the sign is applied at the end. Integer fields are built in this
    // float too, so whole numbers are exact only up to 16777216.
    float value = 0.0f;
    float scale = 1.0f;
    int32_t leading = 0;
    int32_t blankRun = 0;
    int32_t digits = 0;
    int32_t points = 0;
    int32_t minus = 0;
    int32_t illegal = 0;
    bool nonBlankSeen = false;

    for (int32_t c = firstColumn; c <= lastColumn; ++c) {
        char ch = record.column(c);
        if (ch == ' ') {
            ++blankRun;
            continue;
        }
        if (!nonBlankSeen) {
            leading = blankRun;
            nonBlankSeen = true;
        }
        // Restarting the run at each non-blank column leaves only the trailing blanks in it after
        // the loop.
        blankRun = 0;
        if (ch == '-') {
            // A minus sign after a digit cannot be a sign.
            if (digits > 0) ++illegal;
            else ++minus;
        } else if (ch == '.') {
            ++points;
        } else if (ch >= '0' && ch <= '9') {
            float d = static_cast<float>(ch - '0');
            // "12.5" goes 1, 12, then 12 + 5 * 0.1. A second point does not restart the scale, so
            // "1.2.3" gives 1.23 and is reported below.
            if (points == 0) {
                value = value * 10.0f + d;
            } else {
                scale = scale / 10.0f;
                value = value + d * scale;
            }
            ++digits;
        } else {
            ++illegal;
        }
    }
    int32_t trailing = blankRun;
    int32_t width = lastColumn - firstColumn + 1;

    realValue = value;
    integerValue = truncated(value);
    // A blank field counts as zero without any line; without this return it would be reported for
    // a missing decimal or trailing blanks.
    if (trailing == width) {
        realValue = 0.0f;
        integerValue = 0;
        return;
    }
    // Blanks between characters are what the other counts leave over: "  1 2 " is 6 - (2 + 1 + 2)
    // = 1. The value skips them and becomes 12.
    int32_t embedded = width - (leading + trailing + digits + points + minus + illegal);

    if (kind == FieldKind::RealField && points == 0) layout::write(decimalMissing, listing, firstColumn, lastColumn);
    if (kind == FieldKind::IntegerField && points > 0) layout::write(decimalIncluded, listing, firstColumn, lastColumn);
    if (points > 1) layout::write(tooManyDecimals, listing, firstColumn, lastColumn);
    if (embedded > 0) layout::write(embeddedBlanks, listing, firstColumn, lastColumn);
    if (illegal > 0) layout::write(illegalCharacter, listing, firstColumn, lastColumn);
    if (kind == FieldKind::IntegerField && trailing > 0)
        layout::write(trailingBlanks, listing, firstColumn, lastColumn);
    // With several minus signs the value stays positive: "--5" gives 5. Negating the integer
    // cannot overflow, as it lies between 0 and INT32_MAX here.
    if (minus > 1) {
        layout::write(tooManyMinus, listing, firstColumn, lastColumn);
    } else if (minus == 1) {
        realValue = -realValue;
        integerValue = -integerValue;
        layout::write(negativeValue, listing, firstColumn, lastColumn);
    }
}

namespace {

// A listing that keeps nothing: a field read again for its value alone.
class Discard final : public layout::RecordSink {
public:
    // Faults sent here reach neither the listing's counts nor its observer.
    void putRecord(std::string_view, bool) override {}
};

}  // namespace

int32_t quietInteger(const CheckRecord& record, int32_t first, int32_t last) {
    Discard discard;
    float real = 0.0f;
    int32_t integer = 0;
    datcck(record, discard, first, last, FieldKind::IntegerField, real, integer);
    return integer;
}

float quietReal(const CheckRecord& record, int32_t first, int32_t last) {
    Discard discard;
    float real = 0.0f;
    int32_t integer = 0;
    datcck(record, discard, first, last, FieldKind::RealField, real, integer);
    return real;
}

// Writes to the run's listing, so each call on a faulty field reports and counts its faults again;
// `quietReal` rereads the value without that.
float realField(CheckRun& run, int32_t first, int32_t last) {
    float real = 0.0f;
    int32_t integer = 0;
    datcck(run.record, run.listing, first, last, FieldKind::RealField, real, integer);
    return real;
}

int32_t integerField(CheckRun& run, int32_t first, int32_t last) {
    float real = 0.0f;
    int32_t integer = 0;
    datcck(run.record, run.listing, first, last, FieldKind::IntegerField, real, integer);
    return integer;
}

}  // namespace deckcheck
