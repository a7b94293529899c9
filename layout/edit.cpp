// The numeric output edits of print layouts, printed the way the established Fortran formatted output
// prints them: a leading zero where the field has room, the sign kept on a negative value that rounds
// to zero, exact ties rounded to even, and a field of asterisks when the value does not fit.
#include "layout/edit.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "layout/short_copy.h"

namespace layout {

namespace {

// Room for the widest %f of a float (39 integer digits) with as many decimals as a line has positions.
constexpr int32_t EDIT_BUFFER = 640;

void stars(char* out, int32_t w) { std::memset(out, '*', static_cast<size_t>(w)); }

// Right-justifies `sign` (0 for none) followed by `len` characters of `body` in w positions.
void place(char* out, int32_t w, char sign, const char* body, int32_t len) {
    const int32_t need = len + (sign != 0 ? 1 : 0);
    if (need > w) {
        stars(out, w);
        return;
    }
    const int32_t pad = w - need;
    blankShort(out, pad);
    char* p = out + pad;
    if (sign != 0) *p++ = sign;
    copyShort(p, body, len);
}

// Infinity and NaN, as the Fortran output shows them in a field of w positions. False for a finite value.
bool nonFinite(char* out, int32_t w, float value) {
    if (std::isnan(value)) {
        place(out, w, 0, "NaN", 3);
        return true;
    }
    if (std::isinf(value)) {
        const char sign = value < 0.0f ? '-' : 0;
        const int32_t room = w - (sign != 0 ? 1 : 0);
        if (room >= 8) place(out, w, sign, "Infinity", 8);
        else place(out, w, sign, "Inf", 3);
        return true;
    }
    return false;
}

// 10**0 to 10**9, exact in double.
constexpr double EXACT_POWERS_OF_TEN[] = {1.0, 1.0e1, 1.0e2, 1.0e3, 1.0e4, 1.0e5, 1.0e6, 1.0e7, 1.0e8, 1.0e9};
constexpr int32_t EXACT_DECIMALS = 9;
// Below 2**53 every integer is exact in double.
constexpr double EXACT_INTEGERS = 9007199254740992.0;

// "00" to "99", so that digits are made two at a time.
constexpr char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* pairBackwards(char* end, uint32_t pair) {
    end -= 2;
    end[0] = DIGIT_PAIRS[2 * pair];
    end[1] = DIGIT_PAIRS[2 * pair + 1];
    return end;
}

// Writes the decimal digits of n backwards, ending at `end`; returns the first character written.
template <typename Unsigned>
char* digitsBackwards(char* end, Unsigned n) {
    while (n >= 100u) {
        end = pairBackwards(end, static_cast<uint32_t>(n % 100u));
        n /= 100u;
    }
    if (n >= 10u) return pairBackwards(end, static_cast<uint32_t>(n));
    *--end = static_cast<char>('0' + n);
    return end;
}

// The d decimals of `units` (the value times 10**d) and the point, backwards; `units` keeps the
// integer part.
template <typename Unsigned>
char* fractionBackwards(char* end, Unsigned& units, int32_t d) {
    int32_t k = 0;
    for (; k + 2 <= d; k += 2) {
        end = pairBackwards(end, static_cast<uint32_t>(units % 100u));
        units /= 100u;
    }
    if (k < d) {
        *--end = static_cast<char>('0' + units % 10u);
        units /= 10u;
    }
    *--end = '.';
    return end;
}

// The d decimals, the point and the integer digits of `units` (the value times 10**d), backwards.
template <typename Unsigned>
char* unitsBackwards(char* end, Unsigned units, int32_t d) {
    end = fractionBackwards(end, units, d);
    return digitsBackwards(end, units);
}

constexpr uint32_t POWERS_OF_TEN_32[] = {1u,      10u,      100u,      1000u,      10000u,
                                         100000u, 1000000u, 10000000u, 100000000u, 1000000000u};

// Decimal digits of n (at least one): from its bit length (1233/4096 is just above log10 2, so the
// estimate is the count or one less), then one comparison.
int32_t digitCount(uint32_t n) {
    // (n | 1u): 0 has one digit, and no other count changes, the powers above 1 being even.
    const uint32_t bits = static_cast<uint32_t>(std::bit_width(n | 1u));
    const auto estimate = static_cast<int32_t>((bits * 1233u) >> 12);
    return estimate + ((n | 1u) >= POWERS_OF_TEN_32[estimate] ? 1 : 0);
}

// A non-negative double rounded to an integer, ties to even, as the C library's conversion rounds
// the correctly rounded digits: nearbyint in the default rounding mode.
double roundToEven(double x) { return std::nearbyint(x); }

// The digits of a fixed edit, built backwards from the end of the text or forwards from its start.
struct FixedDigits {
    char text[EDIT_BUFFER];
    const char* first = nullptr;
    int32_t length = 0;  // 0: the digits do not fit
};

// |value| with d decimals and the point ("0.50", "12.", "0.000"): the exact binary value correctly
// rounded, exact ties to even.
void fixedDigits(FixedDigits& out, int32_t d, float value) {
    const double magnitude = std::fabs(static_cast<double>(value));
    if (d <= EXACT_DECIMALS) {
        // A float carries 24 significant bits and 5**9 needs 21, so the scaled value is exact in
        // double and rounding it to an integer (to even on a tie, the default rounding) is the
        // correctly rounded d-decimal value. The fields the system prints all take this path.
        const double scaled = magnitude * EXACT_POWERS_OF_TEN[d];
        if (scaled < EXACT_INTEGERS) {
            const auto units = static_cast<uint64_t>(roundToEven(scaled));
            char* end = out.text + EDIT_BUFFER;
            // Most values fit 32 bits, whose division by ten is the cheaper one.
            out.first = units <= UINT32_MAX ? unitsBackwards(end, static_cast<uint32_t>(units), d)
                                            : unitsBackwards(end, units, d);
            out.length = static_cast<int32_t>(end - out.first);
            return;
        }
    }
    const auto result =
        std::to_chars(out.text, out.text + EDIT_BUFFER - 1, magnitude, std::chars_format::fixed, static_cast<int>(d));
    out.first = out.text;
    out.length = 0;
    if (result.ec != std::errc()) return;
    out.length = static_cast<int32_t>(result.ptr - out.text);
    if (d == 0) out.text[out.length++] = '.';
}

// The usual field, a value with at most 9 decimals whose units fit 32 bits, written in its place from
// the right: the same text as fixedBody below makes, without building it elsewhere first. False for
// any other.
bool fixedInPlace(char* out, int32_t w, int32_t d, float value) {
    if (d > EXACT_DECIMALS) return false;
    const double scaled = std::fabs(static_cast<double>(value)) * EXACT_POWERS_OF_TEN[d];
    if (!(scaled < 4294967295.0)) return false;
    auto units = static_cast<uint32_t>(roundToEven(scaled));
    // The integer part's digits from those of the units, without dividing (a division by a power of
    // ten that is not a constant takes dozens of cycles, for every number printed).
    const bool integerZero = units < POWERS_OF_TEN_32[d];
    const int32_t integerDigits = integerZero ? 1 : digitCount(units) - d;
    const char sign = std::signbit(value) ? '-' : 0;
    int32_t need = integerDigits + 1 + d + (sign != 0 ? 1 : 0);
    // "0.50" becomes ".50" when the field has no room for the zero.
    const bool dropZero = need > w && d > 0 && integerZero;
    if (dropZero) --need;
    if (need > w) {
        stars(out, w);
        return true;
    }
    char* first = fractionBackwards(out + w, units, d);
    if (!dropZero) first = digitsBackwards(first, units);
    if (sign != 0) *--first = sign;
    blankShort(out, static_cast<int32_t>(first - out));
    return true;
}

// The digits of |value| with d decimals (always with the point), the leading zero dropped when only
// that makes the value fit.
void fixedBody(char* out, int32_t w, int32_t d, float value) {
    if (fixedInPlace(out, w, d, value)) return;
    FixedDigits digits;
    fixedDigits(digits, d, value);
    const char sign = std::signbit(value) ? '-' : 0;
    int32_t len = digits.length;
    if (len <= 0) {
        stars(out, w);
        return;
    }
    const char* body = digits.first;
    if (len + (sign != 0 ? 1 : 0) > w && d > 0 && body[0] == '0' && body[1] == '.') {
        ++body;
        --len;
    }
    place(out, w, sign, body, len);
}

// |value| rounded to `significant` digits: the digits (without point) and the exponent of the
// 0.ddd form (value = 0.ddd * 10**exponent). Zero has exponent 0.
int32_t significantDigits(float value, int32_t significant, char* digits) {
    char buffer[EDIT_BUFFER];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(value)),
                                      std::chars_format::scientific, static_cast<int>(significant - 1));
    // buffer: d.ddde+XX (or de+XX for one digit)
    const char* stop = result.ec == std::errc() ? result.ptr : buffer;
    int32_t n = 0;
    const char* p = buffer;
    for (; p < stop && *p != 'e'; ++p)
        if (*p != '.') digits[n++] = *p;
    while (n < significant) digits[n++] = '0';
    digits[n] = '\0';
    if (value == 0.0f || p >= stop) return 0;
    int32_t exponent = 0;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), stop, exponent);
    return exponent + 1;
}

// 10**n in float, by repeated multiplication (a division for negative n).
float powerOfTen(int32_t n) {
    float r = 1.0f;
    for (int32_t i = 0; i < (n >= 0 ? n : -n); ++i) r *= 10.0f;
    return n >= 0 ? r : static_cast<float>(1.0 / static_cast<double>(r));
}

}  // namespace

void editInteger(char* out, int32_t w, int32_t value) {
    char digits[16];
    char* end = digits + sizeof digits;
    const auto magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    const char* first = digitsBackwards(end, magnitude);
    place(out, w, value < 0 ? '-' : 0, first, static_cast<int32_t>(end - first));
}

void editFixed(char* out, int32_t w, int32_t d, float value) {
    if (nonFinite(out, w, value)) return;
    fixedBody(out, w, d, value);
}

void editExponent(char* out, int32_t w, int32_t d, float value) {
    if (nonFinite(out, w, value)) return;
    char digits[EDIT_BUFFER];
    const int32_t exponent = significantDigits(value, d, digits);
    // [0].ddd followed by E+XX, or +XXX when the exponent needs three digits.
    char body[EDIT_BUFFER + 8];
    int32_t len = 0;
    body[len++] = '0';
    body[len++] = '.';
    std::memcpy(body + len, digits, static_cast<size_t>(d));
    len += d;
    const int32_t magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude <= 99) body[len++] = 'E';
    body[len++] = exponent < 0 ? '-' : '+';
    char exponentDigits[16];
    char* end = exponentDigits + sizeof exponentDigits;
    char* first = digitsBackwards(end, static_cast<uint32_t>(magnitude));
    while (end - first < (magnitude <= 99 ? 2 : 3)) *--first = '0';
    std::memcpy(body + len, first, static_cast<size_t>(end - first));
    len += static_cast<int32_t>(end - first);
    const char sign = std::signbit(value) ? '-' : 0;
    const char* shown = body;
    if (len + (sign != 0 ? 1 : 0) > w) {
        ++shown;  // drop the leading zero
        --len;
    }
    place(out, w, sign, shown, len);
}

void editGeneral(char* out, int32_t w, int32_t d, float value) {
    if (nonFinite(out, w, value)) return;
    // F form in w-4 positions followed by 4 blanks when the value lies from 0.1 to below 10**d once
    // rounded to d significant digits (and for zero); E form otherwise. The bounds are computed and
    // compared in float arithmetic, as the Fortran output does, so that a value lying exactly on a
    // rounding boundary takes the same form there.
    const float m = std::fabs(value);
    int32_t decimals = d - 1;
    if (m != 0.0f) {
        const float tenToD = powerOfTen(d);
        const float scale = 1.0f - 0.5f / tenToD;
        const auto lowest = static_cast<float>(0.1 * static_cast<double>(scale));
        if (m < lowest || 0.5f >= tenToD - m) {
            editExponent(out, w, d, value);
            return;
        }
        // The number of integer digits plus one: the smallest n with m below 10**(n-1) rounded down.
        int32_t mid = 0;
        int32_t low = 0;
        int32_t high = d + 1;
        int32_t lower = 0;
        int32_t upper = d + 1;
        while (low <= high) {
            mid = (low + high) / 2;
            const float bound = powerOfTen(mid - 1) * scale;
            if (m < bound) {
                upper = mid;
                if (upper == lower + 1) break;
                high = mid - 1;
            } else if (m > bound) {
                lower = mid;
                if (upper == lower + 1) {
                    ++mid;
                    break;
                }
                low = mid + 1;
            } else {
                ++mid;
                break;
            }
        }
        decimals = d + 1 - mid;
    }
    if (w <= 4 || decimals < 0) {
        stars(out, w);
        return;
    }
    fixedBody(out, w - 4, decimals, value);
    if (out[0] == '*') {
        stars(out, w);
        return;
    }
    std::memset(out + (w - 4), ' ', 4);
}

}  // namespace layout
