// The numeric output edits of print layouts, printed the way the established Fortran formatted output
// prints them: a leading zero where the field has room, the sign kept on a negative value that rounds
// to zero, exact ties rounded to even, and a field of asterisks when the value does not fit.
#include "layout/edit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    std::memset(out, ' ', static_cast<size_t>(pad));
    char* p = out + pad;
    if (sign != 0) *p++ = sign;
    std::memcpy(p, body, static_cast<size_t>(len));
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
        if (room >= 8)
            place(out, w, sign, "Infinity", 8);
        else
            place(out, w, sign, "Inf", 3);
        return true;
    }
    return false;
}

// The digits of |value| with d decimals (always with the point), the leading zero dropped when only
// that makes the value fit.
void fixedBody(char* out, int32_t w, int32_t d, float value) {
    char digits[EDIT_BUFFER];
    const char sign = std::signbit(value) ? '-' : 0;
    int32_t len = std::snprintf(digits, sizeof digits, "%#.*f", static_cast<int>(d),
                                std::fabs(static_cast<double>(value)));
    if (len <= 0 || len >= EDIT_BUFFER) {
        stars(out, w);
        return;
    }
    const char* body = digits;
    if (len + (sign != 0 ? 1 : 0) > w && d > 0 && digits[0] == '0' && digits[1] == '.') {
        ++body;
        --len;
    }
    place(out, w, sign, body, len);
}

// |value| rounded to `significant` digits: the digits (without point) and the exponent of the
// 0.ddd form (value = 0.ddd * 10**exponent). Zero has exponent 0.
int32_t significantDigits(float value, int32_t significant, char* digits) {
    char buffer[EDIT_BUFFER];
    std::snprintf(buffer, sizeof buffer, "%#.*e", static_cast<int>(significant - 1),
                  std::fabs(static_cast<double>(value)));
    // buffer: d.ddde+XX
    int32_t n = 0;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits[n++] = *p;
    digits[n] = '\0';
    if (value == 0.0f) return 0;
    return static_cast<int32_t>(std::strtol(p + 1, nullptr, 10)) + 1;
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
    const int32_t len = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
    place(out, w, 0, digits, len);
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
    len += std::snprintf(body + len, 8, magnitude <= 99 ? "%02d" : "%03d", static_cast<int>(magnitude));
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
