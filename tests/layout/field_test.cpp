// Tests of the field-reading rules applied to one numeric field's characters: blanks as zeros,
// implied decimals, signs, exponents, and the characters that make a field unreadable.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "layout/field.h"

namespace {

struct IntegerCase {
    const char* chars;
    std::optional<int32_t> expected;
};

TEST(ReadIntegerField, BlanksSignsAndLimits) {
    const IntegerCase cases[] = {
        {"", 0},
        {"   ", 0},
        {" 12", 12},
        {"12 ", 120},  // a blank inside the field is a zero
        {"1 2", 102},
        {"  -5", -5},
        {"- 5", -5},  // blank between sign and digit is a zero
        {"+7", 7},
        {"-", 0},  // a sign alone reads zero
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"1          ", std::nullopt},  // 1 followed by ten zeros
        {"12A", std::nullopt},
        {"1.0", std::nullopt},
        {"1-", std::nullopt},
        {"--1", std::nullopt},
        {"1,", std::nullopt},  // the engine cuts a field at its comma; a comma here is foreign
        {"\t1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(layout::readIntegerField(c.chars), c.expected) << '"' << c.chars << '"';
    }
}

struct RealCase {
    const char* chars;
    int32_t decimals;
    std::optional<float> expected;
};

TEST(ReadRealField, ImpliedDecimalsBlanksSignsAndExponents) {
    const RealCase cases[] = {
        {"", 2, 0.0f},
        {"            ", 4, 0.0f},
        {"        1000", 0, 1000.0f},
        {"        1000", 4, 0.1f},
        {"       12345", 2, 123.45f},
        {"12345       ", 2, 1234500000.0f},  // left-justified: seven zeros follow, the last two decimals
        {"      12.345", 2, 12.345f},        // a written point wins over the implied decimals
        {"12.5        ", 4, 12.5f},          // trailing blanks after the point are zero decimals
        {"  .5", 3, 0.5f},
        {"0.05", 0, 0.05f},
        {"   -1.5", 0, -1.5f},
        {"  - 1.5", 0, -1.5f},
        {"+2", 1, 0.2f},
        {"-", 2, 0.0f},
        {".", 2, 0.0f},
        {"1.5E2", 0, 150.0f},
        {"1.5e2", 0, 150.0f},
        {"1.5D+2", 0, 150.0f},
        {"1.5E-2", 0, 0.015f},
        {"15E1", 1, 15.0f},    // implied decimals apply before the exponent
        {"1.5+2", 0, 150.0f},  // a sign after the digits starts an exponent
        {"1.5-2", 0, 0.015f},
        {"1.5E", 0, 1.5f},
        {"1.5E2   ", 0, 150.0f},  // blanks after the exponent end it
        {"1.5E 2", 0, 150.0f},
        {"1.5E-2  ", 0, 0.015f},
        {"3.4E38", 0, 3.4e38f},
        {"1.0E39", 0, std::nullopt},  // beyond the range of a float
        {"1.0E-50", 0, 0.0f},
        {"0.1", 0, 0.1f},
        {"0.30000001", 0, 0.3f},
        {"1.2.3", 0, std::nullopt},
        {"12A4", 0, std::nullopt},
        {"E5", 0, std::nullopt},
        {"1.5E2X", 0, std::nullopt},
        {"1.5E+", 0, 1.5f},
        {"1.5E2.0", 0, std::nullopt},
        {"1,5", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = layout::readRealField(c.chars, c.decimals);
        EXPECT_EQ(got.has_value(), c.expected.has_value()) << '"' << c.chars << '"';
        if (got && c.expected) {
            EXPECT_EQ(*got, *c.expected) << '"' << c.chars << "\" d=" << c.decimals;
        }
    }
}

TEST(ReadRealField, ZeroIsNeverNegative) {
    // "-0" and "-." read as zero; a negative zero would print as -0.00 in listings of the value.
    for (const char* chars : {"-0", "-.", "-0.000", "-", "-1.0E-60"}) {
        const auto got = layout::readRealField(chars, 2);
        ASSERT_TRUE(got.has_value()) << chars;
        EXPECT_FALSE(std::signbit(*got)) << chars;
    }
}

TEST(ReadRealField, ManyDigitsRoundCorrectly) {
    // The digits are converted once, as a whole, to the nearest float.
    EXPECT_EQ(layout::readRealField("0.100000000000000000000000000001", 0), 0.1f);
    EXPECT_EQ(layout::readRealField("16777217", 0), 16777216.0f);
    EXPECT_EQ(layout::readRealField("16777219", 0), 16777220.0f);
    EXPECT_EQ(layout::readRealField("000000000000000000000000000000000000000000000000000000000000000001", 0), 1.0f);
}

// Every field is read as the nearest float to the decimal value it writes, whatever its digit count,
// point, implied decimals and exponent; the C library's conversion of the same value in plain
// notation is the reference.
TEST(ReadRealField, ReadsTheNearestFloatOfEveryShape) {
    std::mt19937 random(20261223);
    for (int32_t trial = 0; trial < 200000; ++trial) {
        const int32_t digitCount = 1 + static_cast<int32_t>(random() % 9);
        std::string mantissa;
        for (int32_t k = 0; k < digitCount; ++k) mantissa.push_back(static_cast<char>('0' + random() % 10));
        const int32_t pointAt =
            static_cast<int32_t>(random() % static_cast<uint32_t>(digitCount + 2)) - 1;  // -1: no point
        if (pointAt >= 0) mantissa.insert(static_cast<size_t>(pointAt), ".");
        const int32_t implied = static_cast<int32_t>(random() % 4);
        const bool withExponent = random() % 2 == 0;
        const int32_t exponent = withExponent ? static_cast<int32_t>(random() % 31) - 15 : 0;
        std::string field = mantissa;
        if (withExponent) field += "E" + std::to_string(exponent);
        const int32_t shift = exponent - (pointAt >= 0 ? 0 : implied);
        const std::string plain = mantissa + "e" + std::to_string(shift);
        const float expected = std::strtof(plain.c_str(), nullptr);
        const auto got = layout::readRealField(field, implied);
        ASSERT_TRUE(got.has_value()) << field;
        ASSERT_EQ(*got, expected) << field << " with " << implied << " implied decimals";
        ASSERT_EQ(layout::readRealField("-" + field, implied).value(), -expected) << field;
    }
}

}  // namespace
