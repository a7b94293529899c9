// The numeric fields of a record that read otherwise than they look, kept for standard error: the
// reader takes blanks as zeros and places implied decimals, as card images have always been read.
#include "floodrun/input/field_notes.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "layout/field.h"

namespace floodrun {

namespace {

constexpr NumericField integerField(int32_t first, int32_t last) { return {first, last, true, 0}; }
constexpr NumericField realField(int32_t first, int32_t last, int32_t d) { return {first, last, false, d}; }

// "(I2,1X,A4,A2,I2,1X,I3,4I2,1X,3F12.0,I1,5I2,...)" from column 10.
constexpr std::array GENERAL{integerField(10, 11), integerField(13, 15), integerField(16, 17), integerField(18, 19),
                             integerField(20, 21), integerField(22, 23), realField(25, 36, 0), realField(37, 48, 0),
                             realField(49, 60, 0), integerField(61, 61), integerField(62, 63), integerField(64, 65),
                             integerField(66, 67), integerField(68, 69), integerField(70, 71)};
// "(I2,1X,A4,A2,I2,1X,2(I3,I2,1X),3F12.0,I1,5I2,...)" from column 10.
constexpr std::array EXECUTIVE{integerField(10, 11), integerField(13, 15), integerField(16, 17), integerField(19, 21),
                               integerField(22, 23), realField(25, 36, 0), realField(37, 48, 0), realField(49, 60, 0),
                               integerField(61, 61), integerField(62, 63), integerField(64, 65), integerField(66, 67),
                               integerField(68, 69), integerField(70, 71)};
constexpr std::array RATING_BODY{realField(25, 36, 2), realField(37, 48, 2), realField(49, 60, 2)};
constexpr std::array FIVE_VALUE_BODY{realField(13, 24, 4), realField(25, 36, 4), realField(37, 48, 4),
                                     realField(49, 60, 4), realField(61, 72, 4)};
// The data code of a record inside a table ("9 " is 90, still an ENDTBL; "8 " is 80, out of place).
constexpr std::array DATA_CODE{integerField(1, 2)};

// The characters of a field that stand before the end of the line: what the reader reads.
std::string_view fieldChars(const layout::Record& record, const NumericField& f) {
    const int32_t last = std::min(f.last, record.length);
    if (last < f.first) return {};
    return record.image().substr(static_cast<size_t>(f.first - 1), static_cast<size_t>(last - f.first + 1));
}

std::string_view trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool hasPointOrExponent(std::string_view s) { return s.find_first_of(".EeDd") != std::string_view::npos; }

FieldNote noteOf(const layout::Record& record, const NumericField& f, std::string_view shown, float value) {
    FieldNote n;
    n.record = heldRecordNumber(record.number);
    n.first = f.first;
    n.last = f.last;
    n.integer = f.integer;
    n.length = static_cast<int32_t>(std::min(shown.size(), n.text.size()));
    std::copy_n(shown.begin(), n.length, n.text.begin());
    n.value = value;
    return n;
}

}  // namespace

std::span<const NumericField> generalFields() { return GENERAL; }
std::span<const NumericField> executiveFields() { return EXECUTIVE; }
std::span<const NumericField> ratingBodyFields() { return RATING_BODY; }
std::span<const NumericField> fiveValueBodyFields() { return FIVE_VALUE_BODY; }
std::span<const NumericField> dataCodeField() { return DATA_CODE; }

void noteFieldReadings(JobNotices& notices, const layout::Record& record, std::span<const NumericField> fields) {
    for (const NumericField& f : fields) {
        const std::string_view chars = fieldChars(record, f);
        const std::string_view shown = trimmed(chars);
        if (shown.empty()) continue;
        // A comma ends the field where it stands, and the fields after it are read from the columns
        // after the comma.
        if (shown.find(',') != std::string_view::npos) {
            notices.commaFields.add(noteOf(record, f, shown, 0.0f));
            continue;
        }
        // What the field reads as, and what its characters show without the blanks around them.
        float read = 0.0f;
        float looks = 0.0f;
        if (f.integer) {
            const auto r = layout::readIntegerField(chars);
            const auto l = layout::readIntegerField(shown);
            if (!r || !l) continue;  // an unreadable field stops the run on its own
            read = static_cast<float>(*r);
            looks = static_cast<float>(*l);
        } else {
            const auto r = layout::readRealField(chars, f.impliedDecimals);
            const auto l = layout::readRealField(shown, f.impliedDecimals);
            if (!r || !l) continue;
            read = *r;
            looks = *l;
        }
        // A blank between the first and the last character, or blanks after the digits that count.
        if (shown.find(' ') != std::string_view::npos || read != looks) {
            notices.blankAsZero(noteOf(record, f, shown, read));
            continue;
        }
        // A sign after the digits starts an exponent without its letter.
        const size_t sign = shown.find_first_of("+-", 1);
        if (!f.integer && sign != std::string_view::npos && shown.find_first_of("EeDd") == std::string_view::npos) {
            notices.signExponents.add(noteOf(record, f, shown, read));
            continue;
        }
        if (!f.integer && f.impliedDecimals > 0 && !hasPointOrExponent(shown) && read != 0.0f)
            notices.impliedDecimals(noteOf(record, f, shown, read));
    }
}

}  // namespace floodrun
