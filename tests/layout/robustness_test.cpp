// Reads records of arbitrary characters and lengths with the deck's input layouts: every field must
// either read or raise FieldError naming columns inside the field, never anything else.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "layout/layout.h"
#include "tests/layout/layout_support.h"

namespace {

// Generates pseudo-random lines for each input layout and reads them without expected values: a
// read that returns is counted, and a FieldError is checked against the line that caused it. The
// item codes beside a layout tell the loop which targets to build, so they must match its fields
// in kind and order. The buffers and the generator state are shared by all trials, while the
// target list and the positions in the buffers start afresh for each.
struct InputLayout {
    const char* layout;
    const char* items;  // I integer, F real, 1-9 a text item of that length, W the 20-word image
};

const InputLayout INPUT_LAYOUTS[] = {
    {"(I2,1X,A4,A2,I2,1X,I3,4I2,1X,3F12.0,I1,5I2,1X,2A4,T1,20A4)", "I42IIIIIIFFFIIIIII44W"},
    {"(I2,1X,A4,A2,I2,1X,2(I3,I2,1X),3F12.0,I1,5I2,1X,2A4,T1,20A4)", "I42IIIIIFFFIIIIII44W"},
    {"(A4,T4,A4,T11,A4,T21,A4,T31,A4,T46,A3,T51,A4,T61,A4,T1,20A4)", "44444344W"},
    {" (45X, I3)", "I"},
    {"(I2,T25,3F12.2,T1,20A4)", "IFFFW"},
    {"(I2,T13,5F12.4,T1,20A4)", "IFFFFFW"},
    {"(I2,1X,A4,A2,I2,1X,4F12.4,T1,20A4)", "I42IFFFFW"},
    {"(20A4,T1,I2,1X,A4,A2,3X,5F12.4)", "WI42FFFFF"},
    {"(T4,A4,T13,2(I3,I2,1X)   ,4(A3,A3,F6.2),T1,20A4)", "4IIII33F33F33F33FW"},
    {" (I2,T4,2A3,T11,I1,T1,80A1)", "I33I"},
};

TEST(LayoutRobustness, ArbitraryRecordsReadOrRaiseFieldError) {
    static const char alphabet[] = "0123456789          +-.,EeDdAZ*/\t'";
    uint32_t state = 2026u;
    auto next = [&state] {
        // The fixed seed gives the same lines in each run, so a failure can be repeated. The
        // unsigned product wraps modulo 2^32, and the shift drops the low bits, which repeat after
        // short cycles.
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    std::vector<int32_t> ints(40);
    std::vector<float> reals(40);
    std::array<char, 200> text{};
    std::array<char, 80> image{};
    int32_t reads = 0, errors = 0;
    for (const auto& input : INPUT_LAYOUTS) {
        const layout::ParsedLayout layout(input.layout);
        for (int32_t trial = 0; trial < 400; ++trial) {
            // Lengths run from 0 to 80, so empty lines and whole cards are both possible.
            std::string line(next() % 81, ' ');
            // Less one, for the terminating null that sizeof counts.
            for (auto& c : line) c = alphabet[next() % (sizeof alphabet - 1)];
            layout::Targets t;
            size_t i = 0, r = 0, offset = 0;
            for (const char* p = input.items; *p != '\0'; ++p) {
                if (*p == 'I') t.add(ints[i++]);
                else if (*p == 'F') t.add(reals[r++]);
                else if (*p == 'W') t.addWords(image.data(), 20, 4);
                else {
                    const int32_t n = *p - '0';
                    t.addText(text.data() + offset, n);
                    offset += static_cast<size_t>(n);
                }
            }
            try {
                layout.read(layout_test::record(line, trial + 1), t);
                ++reads;
            } catch (const layout::FieldError& e) {
                ++errors;
                EXPECT_EQ(e.recordNumber(), trial + 1);
                EXPECT_GE(e.firstColumn(), 1);
                EXPECT_LE(e.firstColumn(), e.lastColumn());
                EXPECT_LE(e.lastColumn(), 80);
                // The text can be shorter than the field when the line ends inside it, so its own
                // size sets how much is compared.
                EXPECT_EQ(e.text(), line.substr(static_cast<size_t>(e.firstColumn() - 1), e.text().size()))
                    << input.layout << " [" << line << "]";
            }
        }
    }
    // Both outcomes occur, so the loop exercised both paths.
    EXPECT_GT(reads, 0);
    EXPECT_GT(errors, 0);
}

}  // namespace
