// The F and E output edits against a reference written here from first principles: the exact decimal
// value of each float, worked out digit by digit, rounded to the edit's digits (exact ties to even) and
// laid out by the rules of the edit. It needs no other program and no library conversion.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "layout/layout.h"
#include "tests/layout/layout_support.h"

namespace {

// A non-negative value as decimal digits and the number of them after the point:
// value = digits * 10**-decimals. `digits` has no leading zeros ("0" for zero).
struct ExactDecimal {
    std::string digits;
    int32_t decimals = 0;
};

// digits * factor, for a decimal string and a small factor.
void multiply(std::string& digits, uint32_t factor) {
    uint32_t carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const uint32_t product = static_cast<uint32_t>(*it - '0') * factor + carry;
        *it = static_cast<char>('0' + product % 10u);
        carry = product / 10u;
    }
    while (carry > 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + carry % 10u));
        carry /= 10u;
    }
}

std::string withoutLeadingZeros(const std::string& s) {
    const size_t first = s.find_first_not_of('0');
    return first == std::string::npos ? "0" : s.substr(first);
}

// |value| exactly: a finite float is an integer M times 2**E; for E < 0 that is M * 5**-E / 10**-E.
ExactDecimal exactValue(float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value) & 0x7fffffffu;
    const uint32_t field = bits >> 23;
    const uint32_t fraction = bits & 0x7fffffu;
    const uint32_t mantissa = field == 0 ? fraction : (fraction | 0x800000u);
    const int32_t exponent = field == 0 ? -149 : static_cast<int32_t>(field) - 150;
    ExactDecimal r{std::to_string(mantissa), 0};
    if (exponent >= 0) {
        for (int32_t i = 0; i < exponent; ++i) multiply(r.digits, 2u);
    } else {
        for (int32_t i = 0; i < -exponent; ++i) multiply(r.digits, 5u);
        r.decimals = -exponent;
    }
    r.digits = withoutLeadingZeros(r.digits);
    return r;
}

// Adds one to a decimal string, which may grow by a digit.
void increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// `kept` followed by the dropped digits `rest`, rounded to `kept`: to nearest, an exact tie to the
// even digit.
void roundAway(std::string& kept, const std::string& rest) {
    if (rest.empty()) return;
    const bool moreThanHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
    const bool tie = rest[0] == '5' && !moreThanHalf;
    const bool lastOdd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
    if (moreThanHalf || (tie && lastOdd)) increment(kept);
}

// The value times 10**d, rounded to an integer, as a decimal string without leading zeros.
std::string roundedUnits(const ExactDecimal& x, int32_t d) {
    if (x.decimals <= d) return withoutLeadingZeros(x.digits + std::string(static_cast<size_t>(d - x.decimals), '0'));
    const int32_t dropped = x.decimals - d;
    // At least one digit is kept (a zero in front where the value is below one unit).
    std::string padded = x.digits;
    if (static_cast<int32_t>(padded.size()) <= dropped)
        padded.insert(0, static_cast<size_t>(dropped + 1 - static_cast<int32_t>(padded.size())), '0');
    const size_t cut = padded.size() - static_cast<size_t>(dropped);
    std::string kept = padded.substr(0, cut);
    roundAway(kept, padded.substr(cut));
    return withoutLeadingZeros(kept);
}

std::string stars(int32_t w) { return std::string(static_cast<size_t>(w), '*'); }

std::string rightJustified(const std::string& text, int32_t w) {
    return std::string(static_cast<size_t>(w) - text.size(), ' ') + text;
}

// Fw.d: the sign of a negative value (also one that rounds to zero), the integer digits ("0" when
// there are none, dropped only where that alone makes the field fit), the point and d decimals;
// asterisks when it does not fit.
std::string referenceFixed(int32_t w, int32_t d, float value, const ExactDecimal& exact) {
    std::string units = roundedUnits(exact, d);
    if (static_cast<int32_t>(units.size()) < d + 1) units.insert(0, static_cast<size_t>(d + 1) - units.size(), '0');
    const std::string integer = units.substr(0, units.size() - static_cast<size_t>(d));
    const std::string fraction = units.substr(units.size() - static_cast<size_t>(d));
    const std::string sign = std::signbit(value) ? "-" : "";
    std::string text = sign + integer + "." + fraction;
    if (static_cast<int32_t>(text.size()) > w && integer == "0" && d > 0) text = sign + "." + fraction;
    return static_cast<int32_t>(text.size()) > w ? stars(w) : rightJustified(text, w);
}

// Ew.d: the sign, "0.", d significant digits and the exponent of that form as E+dd (+ddd past 99);
// the leading zero dropped where that alone makes the field fit; asterisks when it does not fit.
std::string referenceExponent(int32_t w, int32_t d, float value, const ExactDecimal& x) {
    std::string digits(static_cast<size_t>(d), '0');
    int32_t exponent = 0;
    if (x.digits != "0") {
        // value = 0.<digits> * 10**exponent
        exponent = static_cast<int32_t>(x.digits.size()) - x.decimals;
        std::string all = x.digits;
        if (static_cast<int32_t>(all.size()) < d) all.append(static_cast<size_t>(d) - all.size(), '0');
        digits = all.substr(0, static_cast<size_t>(d));
        roundAway(digits, all.substr(static_cast<size_t>(d)));
        if (static_cast<int32_t>(digits.size()) > d) {  // 0.999.. rounded up to 1.000..
            digits.pop_back();
            ++exponent;
        }
    }
    const int32_t magnitude = exponent < 0 ? -exponent : exponent;
    std::string exponentText = std::to_string(magnitude);
    exponentText.insert(0, static_cast<size_t>(magnitude <= 99 ? 2 : 3) - exponentText.size(), '0');
    exponentText = std::string(magnitude <= 99 ? "E" : "") + (exponent < 0 ? "-" : "+") + exponentText;
    const std::string sign = std::signbit(value) ? "-" : "";
    std::string text = sign + "0." + digits + exponentText;
    if (static_cast<int32_t>(text.size()) > w) text = sign + "." + digits + exponentText;
    return static_cast<int32_t>(text.size()) > w ? stars(w) : rightJustified(text, w);
}

std::string referenceFixed(int32_t w, int32_t d, float value) { return referenceFixed(w, d, value, exactValue(value)); }
std::string referenceExponent(int32_t w, int32_t d, float value) {
    return referenceExponent(w, d, value, exactValue(value));
}

// Values where the edits are most likely to go wrong, of both signs: every magnitude of the float
// range from subnormals up, exact ties at several decimals, values just below and above each power of
// ten (where rounding adds a digit), and values that round to zero.
std::vector<float> testValues() {
    std::vector<float> v;
    for (uint32_t bits = 0x00000001u; bits < 0x7f800000u; bits += 0x0007d1a3u) v.push_back(std::bit_cast<float>(bits));
    for (int32_t k = 0; k <= 160; ++k) v.push_back(static_cast<float>(k) / 16.0f);  // ties at 1 to 4 decimals
    for (int32_t k = 0; k <= 200; ++k) v.push_back(static_cast<float>(k) * 0.005f);
    for (int32_t p = -12; p <= 38; ++p) {
        const auto power = static_cast<float>(std::pow(10.0, p));
        float below = power;
        float above = power;
        v.push_back(power);
        for (int32_t step = 0; step < 2; ++step) {
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, std::numeric_limits<float>::infinity());
            v.push_back(below);
            v.push_back(above);
        }
        v.push_back(power * 0.99995f);
        v.push_back(power * 0.9995f);
    }
    for (float x : {0.0f, 0.004f, 0.04f, 0.4f, 0.05f, 0.5f, 9.995f, 99.95f, 999.96f, 1.0e-45f,
                    std::numeric_limits<float>::max(), std::numeric_limits<float>::min()})
        v.push_back(x);
    std::vector<float> both;
    for (float x : v) {
        both.push_back(x);
        both.push_back(-x);
    }
    return both;
}

std::string edited(const layout::ParsedLayout& layout, float value) {
    layout_test::RecordingSink sink;
    layout::write(layout, sink, value);
    return sink.records.at(0);
}

// The reference itself, on values whose exact decimals are known: 0.1 is 13421773 * 2**-27.
TEST(NumericEditReference, TheReferenceKnowsTheExactValueOfAFloat) {
    const ExactDecimal tenth = exactValue(0.1f);
    EXPECT_EQ(tenth.digits, "100000001490116119384765625");
    EXPECT_EQ(tenth.decimals, 27);
    EXPECT_EQ(exactValue(1.0e10f).digits, "10000000000");
    EXPECT_EQ(exactValue(0.0f).digits, "0");
    EXPECT_EQ(referenceFixed(5, 2, 0.125f), " 0.12");  // an exact tie, to even
    EXPECT_EQ(referenceFixed(5, 2, 0.375f), " 0.38");
    EXPECT_EQ(referenceFixed(5, 1, 0.15f), "  0.2");  // 0.1500000059604644775390625: above the tie
    EXPECT_EQ(referenceFixed(5, 2, -0.004f), "-0.00");
    EXPECT_EQ(referenceFixed(3, 2, 0.5f), ".50");
    EXPECT_EQ(referenceExponent(10, 3, 99950.0f), " 0.100E+06");
    EXPECT_EQ(referenceExponent(8, 3, -12.3f), "********");
}

TEST(NumericEditReference, FixedEditsMatchTheReference) {
    const std::vector<float> values = testValues();
    std::vector<ExactDecimal> exact;
    for (float v : values) exact.push_back(exactValue(v));
    std::vector<std::pair<int32_t, int32_t>> edits;
    for (int32_t w = 1; w <= 14; ++w)
        for (int32_t d = 0; d < w && d <= 10; ++d) edits.emplace_back(w, d);
    for (int32_t d : {0, 2, 4, 9, 10, 12}) edits.emplace_back(52, d);  // room for the largest float
    for (const auto& [w, d] : edits) {
        const std::string text = "(F" + std::to_string(w) + "." + std::to_string(d) + ")";
        const layout::ParsedLayout layout(text);
        for (size_t i = 0; i < values.size(); ++i)
            ASSERT_EQ(edited(layout, values[i]), referenceFixed(w, d, values[i], exact[i]))
                << text << " of " << std::hexfloat << values[i];
    }
}

TEST(NumericEditReference, ExponentEditsMatchTheReference) {
    const std::vector<float> values = testValues();
    std::vector<ExactDecimal> exact;
    for (float v : values) exact.push_back(exactValue(v));
    for (int32_t w = 1; w <= 16; ++w) {
        for (int32_t d = 1; d <= 9 && d < w; ++d) {
            const std::string text = "(E" + std::to_string(w) + "." + std::to_string(d) + ")";
            const layout::ParsedLayout layout(text);
            for (size_t i = 0; i < values.size(); ++i)
                ASSERT_EQ(edited(layout, values[i]), referenceExponent(w, d, values[i], exact[i]))
                    << text << " of " << std::hexfloat << values[i];
        }
    }
}

}  // namespace
