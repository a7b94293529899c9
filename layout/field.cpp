// The field-reading rules of card images: blanks inside a numeric field are zeros, implied decimals,
// an optional sign and exponent; anything else means the field cannot be read as a number.
#include "layout/field.h"

#include <charconv>
#include <cmath>

namespace layout {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Significant digits kept for the conversion: more than a card can hold, so a field of a record is
// converted exactly; further digits (of a longer text) still count for the point's position.
constexpr int32_t KEPT_DIGITS = 128;
// An exponent this large means the value is far outside the range of a float either way.
constexpr int32_t EXPONENT_CAP = 100000;
// Up to 7 digits make an integer below 2**24, and 10**0 to 10**10 are exact in float.
constexpr int32_t FAST_DIGITS = 7;
constexpr int32_t FAST_POWER = 10;
constexpr float EXACT_POWERS_OF_TEN[] = {1.0f,   1.0e1f, 1.0e2f, 1.0e3f, 1.0e4f, 1.0e5f,
                                         1.0e6f, 1.0e7f, 1.0e8f, 1.0e9f, 1.0e10f};

// Leading blanks and an optional sign; `i` is left at the first character after them.
bool readLeadingSign(std::string_view chars, size_t& i) {
    while (i < chars.size() && chars[i] == ' ') ++i;
    bool negative = false;
    if (i < chars.size() && (chars[i] == '+' || chars[i] == '-')) {
        negative = chars[i] == '-';
        ++i;
    }
    return negative;
}

// The digits of a real field before its exponent: the significant digits (leading zeros dropped)
// and where the point stands.
struct Mantissa {
    char digits[KEPT_DIGITS];
    int32_t kept = 0;
    int32_t integerDigits = 0;  // significant digits before the point (or in all, without a point)
    int32_t leadingZerosAfterPoint = 0;
    int32_t allDigits = 0;  // every digit of the mantissa, zeros and blanks included
    bool point = false;
};

// Reads the mantissa from `i` up to the first character that is neither a digit, a blank (a zero) nor
// the point; false on a second decimal point.
bool readMantissa(std::string_view chars, size_t& i, Mantissa& m) {
    bool significant = false;
    for (; i < chars.size(); ++i) {
        char c = chars[i];
        if (c == ' ') c = '0';
        if (isDigit(c)) {
            ++m.allDigits;
            if (c != '0') significant = true;
            if (!significant) {
                if (m.point) ++m.leadingZerosAfterPoint;
                continue;
            }
            if (!m.point) ++m.integerDigits;
            if (m.kept < KEPT_DIGITS) m.digits[m.kept++] = c;
            continue;
        }
        if (c == '.') {
            if (m.point) return false;  // a further decimal point
            m.point = true;
            continue;
        }
        break;
    }
    return true;
}

// The value is 0.<digits> * 10**scale. A written point is taken as written; without one the point
// stands d digits from the right end of the mantissa (blanks in it counted as zeros).
int32_t mantissaScale(const Mantissa& m, int32_t impliedDecimals) {
    if (!m.point) return m.integerDigits - impliedDecimals;
    return m.integerDigits > 0 ? m.integerDigits : -m.leadingZerosAfterPoint;
}

// The exponent from `i` to the end of the field: E or D with an optional sign, or a sign directly after
// the mantissa; 0 when the field ends with the mantissa. Nothing when a character cannot belong to it,
// or when there is no number before it.
std::optional<int32_t> readExponent(std::string_view chars, size_t i, const Mantissa& m) {
    const size_t n = chars.size();
    if (i >= n) return 0;
    const char c = chars[i];
    const bool letter = c == 'E' || c == 'e' || c == 'D' || c == 'd';
    const bool sign = c == '+' || c == '-';
    if (!letter && !sign) return std::nullopt;
    if (m.allDigits == 0 && !m.point) return std::nullopt;  // an exponent with no number before it
    ++i;
    bool negative = false;
    if (letter) {
        while (i < n && chars[i] == ' ') ++i;
        if (i < n && (chars[i] == '+' || chars[i] == '-')) {
            negative = chars[i] == '-';
            ++i;
        }
    } else {
        negative = c == '-';
    }
    // Blanks after the exponent's last digit end it: counting them as zeros would turn a
    // left-justified "1.5E2" into 1.5E200 (an overflow) and "1.5E-2" into zero.
    size_t end = n;
    while (end > i && chars[end - 1] == ' ') --end;
    int32_t exponent = 0;
    for (; i < end; ++i) {
        char e = chars[i];
        if (e == ' ') e = '0';
        if (!isDigit(e)) return std::nullopt;
        exponent = exponent * 10 + (e - '0');
        if (exponent > EXPONENT_CAP) exponent = EXPONENT_CAP;
    }
    return negative ? -exponent : exponent;
}

// Most fields have a few digits and a small scale: the digits as an integer, and the power of ten, are
// then exact in float, and a single multiplication or division rounds the exact value to nearest as
// the conversion of the text does. Nothing for the other fields.
std::optional<float> convertExactly(const Mantissa& m, int64_t decimalExponent) {
    const int64_t power = decimalExponent - m.kept;
    if (m.kept > FAST_DIGITS || power < -FAST_POWER || power > FAST_POWER) return std::nullopt;
    int32_t whole = 0;
    for (int32_t k = 0; k < m.kept; ++k) whole = whole * 10 + (m.digits[k] - '0');
    const float powerOfTen = EXACT_POWERS_OF_TEN[power < 0 ? -power : power];
    return power < 0 ? static_cast<float>(whole) / powerOfTen : static_cast<float>(whole) * powerOfTen;
}

// Any other field: 0.<digits>e<decimalExponent> converted as text, correctly rounded, with its sign.
// Nothing when the value is beyond the range of a float; plain zero when it is below the smallest.
std::optional<float> convertAsText(const Mantissa& m, int64_t decimalExponent, bool negative) {
    char text[KEPT_DIGITS + 16];
    int32_t len = 0;
    text[len++] = '0';
    text[len++] = '.';
    for (int32_t k = 0; k < m.kept; ++k) text[len++] = m.digits[k];
    text[len++] = 'e';
    len = static_cast<int32_t>(std::to_chars(text + len, text + sizeof text, decimalExponent).ptr - text);
    float value = 0.0f;
    const auto result = std::from_chars(text, text + len, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (decimalExponent < 0) return 0.0f;  // below the smallest float
        return std::nullopt;
    }
    if (result.ec != std::errc() || std::isinf(value)) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

std::optional<int32_t> readIntegerField(std::string_view chars) {
    size_t i = 0;
    const bool negative = readLeadingSign(chars, i);
    int64_t value = 0;
    for (; i < chars.size(); ++i) {
        const char c = chars[i];
        int32_t digit = 0;
        if (c == ' ') digit = 0;  // a blank inside the field is a zero
        else if (isDigit(c)) digit = c - '0';
        else return std::nullopt;
        value = value * 10 + digit;
        if (value > 2147483648LL) return std::nullopt;  // beyond any int32_t
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<float> readRealField(std::string_view chars, int32_t impliedDecimals) {
    size_t i = 0;
    const bool negative = readLeadingSign(chars, i);
    Mantissa mantissa;
    if (!readMantissa(chars, i, mantissa)) return std::nullopt;
    const int32_t scale = mantissaScale(mantissa, impliedDecimals);
    const auto exponent = readExponent(chars, i, mantissa);
    if (!exponent) return std::nullopt;

    // A zero, or a value below the smallest float, is plain zero, whatever its sign.
    if (mantissa.kept == 0) return 0.0f;  // all zeros (an all-blank field, "-0", "."): plain zero
    const int64_t decimalExponent = static_cast<int64_t>(scale) + *exponent;
    if (decimalExponent > 40) return std::nullopt;  // beyond the range of a float
    if (decimalExponent < -60) return 0.0f;         // below the smallest float
    if (const auto exact = convertExactly(mantissa, decimalExponent)) return negative ? -*exact : *exact;
    return convertAsText(mantissa, decimalExponent, negative);
}

}  // namespace layout
