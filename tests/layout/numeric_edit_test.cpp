// Tests of the numeric output edits I, F, E and G against outputs checked by hand: leading zeros,
// signs of values that round to zero, ties, asterisks, and the F or E form of G.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "layout/layout.h"
#include "tests/layout/layout_support.h"

namespace {

struct RealCase {
    const char* layout;
    float value;
    const char* expected;
};

TEST(NumericEdit, RealsByDescriptor) {
    const float inf = std::numeric_limits<float>::infinity();
    const RealCase cases[] = {
        // F: leading zero where the field has room, dropped where only that makes it fit.
        {"(F5.2)", 0.5f, " 0.50"},
        {"(F4.2)", 0.5f, "0.50"},
        {"(F3.2)", 0.5f, ".50"},
        {"(F4.2)", -0.5f, "-.50"},
        {"(F2.0)", 0.0f, "0."},
        {"(F1.0)", 0.0f, "*"},
        {"(F5.2)", -0.004f, "-0.00"},  // the sign of a negative value that rounds to zero is kept
        {"(F3.1)", -0.04f, "-.0"},
        {"(F4.0)", -0.4f, " -0."},
        {"(F5.2)", 0.125f, " 0.12"},  // exact ties go to the even digit
        {"(F5.2)", 0.375f, " 0.38"},
        {"(F4.0)", 2.5f, "  2."},
        {"(F4.0)", 3.5f, "  4."},
        {"(F4.1)", 0.25f, " 0.2"},
        {"(F6.1)", 999.96f, "1000.0"},
        {"(F5.1)", 999.96f, "*****"},
        {"(F10.2)", 1.0e25f, "**********"},  // the summary markers show as asterisks
        {"(F10.2)", -1.0e25f, "**********"},
        {"(F12.4)", 1234567.0f, "1234567.0000"},
        {"(F10.2)", 12345.678f, "  12345.68"},
        {"(F10.2)", inf, "  Infinity"},
        {"(F10.2)", -inf, " -Infinity"},
        {"(F3.2)", inf, "Inf"},
        {"(F4.2)", -inf, "-Inf"},
        {"(F10.2)", std::nanf(""), "       NaN"},
        // E: 0.ddd form, exponent E+dd.
        {"(E10.3)", 12.3f, " 0.123E+02"},
        {"(E9.3)", 12.3f, "0.123E+02"},
        {"(E8.3)", 12.3f, ".123E+02"},
        {"(E9.3)", -12.3f, "-.123E+02"},
        {"(E7.3)", 12.3f, "*******"},
        {"(E10.3)", 0.0f, " 0.000E+00"},
        {"(E10.3)", 1.0e-40f, " 0.100E-39"},
        {"(E10.1)", 0.25f, "   0.2E+00"},
        {"(E12.4)", 99995.0f, "  0.1000E+06"},
        // G: F form in w-4 positions and 4 blanks from 0.1 to below 10**d, E form outside.
        {"(G10.3)", 0.0f, "  0.00    "},
        {"(G10.3)", -0.0f, " -0.00    "},
        {"(G10.3)", 0.05f, " 0.500E-01"},
        {"(G10.3)", -0.05f, "-0.500E-01"},
        {"(G10.3)", 0.1f, " 0.100    "},
        {"(G10.3)", 5.0f, "  5.00    "},
        {"(G10.3)", 999.4f, "  999.    "},
        {"(G10.3)", 999.6f, " 0.100E+04"},  // rounds up to 1000: E form
        {"(G10.3)", 1234.5f, " 0.123E+04"},
        {"(G10.3)", 1.0e25f, " 0.100E+26"},
        {"(G10.3)", 0.09996f, " 0.100    "},  // rounds up to 0.1: F form
        {"(G10.3)", 0.099949f, " 0.999E-01"},
        {"(G5.1)", 0.0f, "*****"},
        {"(G6.3)", 5.0f, "******"},
        {"(T3,G10.3)", 2.5f, "    2.50    "},
    };
    for (const auto& c : cases) {
        const auto records = layout_test::written(c.layout, c.value);
        ASSERT_EQ(records.size(), 1u) << c.layout;
        EXPECT_EQ(records[0], c.expected) << c.layout << " of " << c.value;
    }
}

TEST(NumericEdit, Integers) {
    struct Case {
        const char* layout;
        int32_t value;
        const char* expected;
    };
    const Case cases[] = {
        {"(I1)", 0, "0"},
        {"(I3)", -99, "-99"},
        {"(I3)", -100, "***"},
        {"(I4)", 1000, "1000"},
        {"(I4)", 10000, "****"},
        {"(I11)", INT32_MIN, "-2147483648"},
        {"(I10)", INT32_MIN, "**********"},
        {"(I5)", 7, "    7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(layout_test::written(c.layout, c.value), std::vector<std::string>{c.expected}) << c.layout;
    }
}

// F and E must print the exact binary value of the float correctly rounded, exact ties to even, over
// the whole range of magnitudes and every decimal count the layouts use; the C library's conversion
// of the same value serves as the reference.
TEST(NumericEdit, FixedAndExponentDigitsAreCorrectlyRounded) {
    std::vector<float> values;
    for (uint32_t bits = 0x00000001u; bits < 0x7f800000u; bits += 0x0000f1a3u)
        values.push_back(std::bit_cast<float>(bits));
    for (int32_t k = 0; k < 4000; ++k) values.push_back(static_cast<float>(k) / 8.0f);  // exact ties
    for (int32_t k = 0; k < 2000; ++k) values.push_back(static_cast<float>(k) * 0.005f);
    for (float v : {0.5f, 1.5f, 2.5f, 0.125f, 0.625f, 1.0e15f, 9.0e15f, 1.0e16f, 3.4e38f}) values.push_back(v);
    for (int32_t d = 0; d <= 12; ++d) {
        const std::string fixed = "(F60." + std::to_string(d) + ")";
        const layout::ParsedLayout layout(fixed);
        for (float v : values) {
            for (float signed_value : {v, -v}) {
                char reference[128];
                std::snprintf(reference, sizeof reference, "%60.*f", static_cast<int>(d),
                              static_cast<double>(signed_value));
                std::string expected = reference;
                if (d == 0) expected = expected.substr(1) + ".";
                layout_test::RecordingSink sink;
                layout::write(layout, sink, signed_value);
                const std::string& got = sink.records.at(0);
                if (expected.size() > 60) expected = std::string(60, '*');
                ASSERT_EQ(got, expected) << fixed << " of " << std::hexfloat << signed_value;
            }
        }
    }
    for (int32_t d = 1; d <= 9; ++d) {
        const std::string exponent = "(E30." + std::to_string(d) + ")";
        const layout::ParsedLayout layout(exponent);
        for (float v : values) {
            char reference[128];
            std::snprintf(reference, sizeof reference, "%.*e", static_cast<int>(d - 1), static_cast<double>(v));
            const std::string text = reference;
            std::string digits = text.substr(0, text.find('e'));
            digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
            const int32_t shown = v == 0.0f ? 0 : std::stoi(text.substr(text.find('e') + 1)) + 1;
            layout_test::RecordingSink sink;
            layout::write(layout, sink, v);
            const std::string& got = sink.records.at(0);
            const size_t point = got.find("0.");
            ASSERT_NE(point, std::string::npos) << got;
            EXPECT_EQ(got.substr(point + 2, static_cast<size_t>(d)), digits) << exponent << " of " << v;
            const std::string tail = got.substr(point + 2 + static_cast<size_t>(d));
            EXPECT_EQ(std::stoi(tail.substr(tail[0] == 'E' ? 1 : 0)), shown) << exponent << " of " << v << ": " << got;
        }
    }
}

}  // namespace
