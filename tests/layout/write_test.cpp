// Tests of writing values by layouts: descriptors and positions, literals, record ends, values that
// run out or remain (reversion), the prompt backslash, asterisks, and values of the wrong kind.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "layout/layout.h"
#include "tests/layout/layout_support.h"

namespace {

using Layout = layout::ParsedLayout;
using layout::Value;
using layout::Values;
using layout_test::RecordingSink;
using Records = std::vector<std::string>;

std::string blanks(size_t n) { return std::string(n, ' '); }

// Packs the values in order, writes them with the one layout and returns the lines the sink
// received. The sink is made anew for each call, so lines of one case never mix with those of the
// next. Only the text of the lines comes back; a test that needs to know whether a line was ended
// must keep its own sink.
Records writeAll(const Layout& layout, const std::vector<Value>& values) {
    Values v;
    for (const auto& x : values) v.add(x);
    RecordingSink sink;
    layout.write(sink, v);
    return sink.records;
}

// The C++ type of each value matters: 1 is an integer and 1.0f a real, and a descriptor refuses
// the wrong kind. In the expected records an empty string is an empty line that was written, not a
// missing one.
struct Case {
    const char* layout;
    std::vector<Value> values;
    Records expected;
};

// A number that does not fit fills its field with asterisks: -100 needs four places, so I3 gives
// ***. The real -2.25 lies exactly half way and comes out of F6.1 as -2.2. In the case with T117
// to T123 the tabs go back to put commas between numbers already written; the fourth number has no
// value, so its tab and comma leave no trace.
TEST(LayoutWrite, DescriptorsPositionsAndLiterals) {
    const Case cases[] = {
        {"(I5)", {42}, {"   42"}},
        {"(I3,I3)", {-99, -100}, {"-99***"}},
        {"(3I2)", {1, 22, 333}, {" 122**"}},
        {"(F5.2,F6.1)", {0.5f, -2.25f}, {" 0.50  -2.2"}},
        {"(A2,A6,A,A1)", {"ABCD", "ABCD", "ABCD", ""}, {"AB  ABCDABCD "}},  // cut, right-justified, whole
        {"(1H0,'X')", {}, {"0X"}},
        {"(1h+,t3,'x')", {}, {"+ x"}},
        {"(T10,'A',T5,'B')", {}, {"    B    A"}},
        {"(T3,'ABC',T4,'Z')", {}, {"  AZC"}},  // T moves left and overwrites
        {"('A',3X)", {}, {"A   "}},            // a trailing X extends the record
        {"('A',T20)", {}, {"A"}},              // a tab alone does not
        {"('AB',T1,1X)", {}, {"AB"}},
        {"(1H )", {}, {" "}},
        {"(/)", {}, {"", ""}},
        {"(/  )", {}, {"", ""}},
        {"(//    15H END OF LISTING)", {}, {"", "", " END OF LISTING"}},
        {"(I2/)", {5}, {" 5", ""}},
        {"(I2,1X,6HXSECTN 3X,I3,9X,F12.4/)", {2, 15, 1.5f}, {" 2 XSECTN    15" + blanks(9) + "      1.5000", ""}},
        {"(11X,19H INPUT HYDROGRAPHS= I2,1H,I1,5X,7HOUTPUT 11HHYDROGRAPH= I2)",
         {1, 2, 3},
         {blanks(11) + " INPUT HYDROGRAPHS= 1,2     OUTPUT HYDROGRAPH= 3"}},
        {"(1X,F7.2,6X, 4HELEV 2X,10F10.2)", {100.5f, 1.0f}, {"  100.50      ELEV        1.00"}},
        {"(' ***** Replace program disk with blank or data disk ' 'for work files! *****',/)",
         {},
         {" ***** Replace program disk with blank or data disk for work files! *****", ""}},
        {"(' AREA OR STORAGE DOESN''T INCREASE','''''')", {}, {" AREA OR STORAGE DOESN'T INCREASE''"}},
        {"(T2,8('1234567890'))",
         {},
         {" " + std::string("1234567890") + "1234567890123456789012345678901234567890" +
          "123456789012345678901234567890"}},
        {"(1H+,T2,27('_'))", {}, {"+" + std::string(27, '_')}},
        {"(1H1////' KELPO XEQ 'A10,A5,T33,17A4,A2)",
         {"12/23/26", "05:30"},
         {"1", "", "", "", " KELPO XEQ   12/23/2605:30"}},
        {"(T82,'>>>HYDROGRAPHS REMAIN IN LOCATIONS',T117,I1,T119,I1,T118,',',T121,I1,T120,',',T123,I1,T122,',')",
         {1, 3, 4},
         {blanks(81) + ">>>HYDROGRAPHS REMAIN IN LOCATIONS 1,3,4"}},
        {"(1H+,'COMPUTATIONS COMPLETED, ALT ',I2,', STORM ',I2,', XSEC ',I3,9X)",
         {1, 2, 3},
         {"+COMPUTATIONS COMPLETED, ALT  1, STORM  2, XSEC   3" + blanks(9)}},
        {" (1H0, (31 ('*')), 'END OF 80-80 LIST', (32 ('*')))",
         {},
         {"0" + std::string(31, '*') + "END OF 80-80 LIST" + std::string(32, '*')}},
        {"('+',T109,'(INCLUDED IN KELPO)')", {}, {"+" + blanks(107) + "(INCLUDED IN KELPO)"}},
        {"(T82,'***UPDATE OPERATION OBSOLETE, REPLACE WITH \" 7 LIST\"')",
         {},
         {blanks(81) + "***UPDATE OPERATION OBSOLETE, REPLACE WITH \" 7 LIST\""}},
    };
    for (const auto& c : cases) {
        // Each case parses its layout anew. EXPECT_EQ goes on after a failure, so the layout text
        // is added to show which case failed.
        EXPECT_EQ(writeAll(Layout(c.layout), c.values), c.expected) << c.layout;
    }
}

// When the values are used up, writing goes on through literals, positions and slashes and stops
// at the next field. With the single value 7, ('X',I2/'Y',I2/'Z') gives "X 7", ends that record,
// writes Y and stops at the second I2, so Z never appears. In the case of 2(I2,'-') both values
// are taken and no field follows, so END is still printed.
TEST(LayoutWrite, OutputStopsAtTheFirstDescriptorWithoutAValue) {
    const Case cases[] = {
        {"(' A=',I2,' B=',I2,' C')", {1}, {" A= 1 B="}},
        {"(T82,'***ILLEGAL VALUE IN COL',I3,' -',I3)", {}, {blanks(81) + "***ILLEGAL VALUE IN COL"}},
        {"('X',I2/'Y',I2/'Z')", {7}, {"X 7", "Y"}},  // the slash and literal before the next field
        {"(3I2,'END')", {1, 2}, {" 1 2"}},           // inside a repeated descriptor
        {"(2(I2,'-'),'END')", {1, 2}, {" 1- 2-END"}},
        {"(I2,3X)", {}, {""}},  // nothing before the first field: an empty record
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writeAll(Layout(c.layout), c.values), c.expected) << c.layout;
    }
}

// Values left at the end of the layout start a new record, and only the group gone back to is
// repeated. In ('H',2(I2)) the H is printed once, then the values go out in pairs because the
// count 2 belongs to the group. Values that end together with the layout, as in the T5 case, give
// no extra record.
TEST(LayoutWrite, RemainingValuesStartAgainAtTheLastTopLevelGroup) {
    const Case cases[] = {
        {"(3I2)", {1, 2, 3, 4, 5}, {" 1 2 3", " 4 5"}},                // no group: from the start
        {"('H',2(I2))", {1, 2, 3, 4, 5}, {"H 1 2", " 3 4", " 5"}},     // the group with its count
        {"('H',(I2),'M',(I3,'*'))", {1, 2, 3}, {"H 1M  2*", "  3*"}},  // the last group
        {"(T5,'ALT',I2,T20,2F5.1)", {1, 1.0f, 2.0f}, {"    ALT 1" + blanks(10) + "  1.0  2.0"}},
        {"(1H ,(5F6.1))", {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f}, {"    1.0   2.0   3.0   4.0   5.0", "   6.0"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writeAll(Layout(c.layout), c.values), c.expected) << c.layout;
    }
}

// All three writes go to one sink, so the order of the flags shows which write left its line open.
// In the second layout the slash ends ONE as usual and the backslash acts on TWO alone.
TEST(LayoutWrite, TrailingBackslashLeavesOnlyTheLastLineOpen) {
    RecordingSink sink;
    layout::write(Layout("(A\\)"), sink, " DO YOU WANT AN INPUT LIST WITH THE OUTPUT? (Y or N) ");
    layout::write(Layout("(' ONE'/' TWO'\\)"), sink);
    layout::write(Layout("(' THREE')"), sink);
    EXPECT_EQ(sink.records,
              (Records{" DO YOU WANT AN INPUT LIST WITH THE OUTPUT? (Y or N) ", " ONE", " TWO", " THREE"}));
    // One flag for each record, in the same order: the prompt and TWO are open, ONE and THREE are
    // ended.
    EXPECT_EQ(sink.ended, (std::vector<bool>{false, true, false, true}));
}

// No kind is converted to another: integer fields refuse reals, real fields refuse integers, and
// text fields refuse both. In the last case two A4 fields from position 505 fill the buffer up to
// 512, and the third would begin at 513.
TEST(LayoutWrite, ValuesOfTheWrongKindAreProgrammingErrors) {
    RecordingSink sink;
    EXPECT_THROW(layout::write(Layout("(I2)"), sink, "AB"), layout::LayoutError);
    EXPECT_THROW(layout::write(Layout("(I2)"), sink, 1.0f), layout::LayoutError);
    EXPECT_THROW(layout::write(Layout("(F5.1)"), sink, 1), layout::LayoutError);
    EXPECT_THROW(layout::write(Layout("(E10.3)"), sink, 1), layout::LayoutError);
    EXPECT_THROW(layout::write(Layout("(G10.3)"), sink, "A"), layout::LayoutError);
    EXPECT_THROW(layout::write(Layout("(A4)"), sink, 1), layout::LayoutError);
    EXPECT_THROW(layout::write(Layout("(A4)"), sink, 1.0f), layout::LayoutError);
    // Values for a layout, or a reverted group, that takes none would never be used up.
    EXPECT_THROW(layout::write(Layout("('TEXT')"), sink, 1), layout::LayoutError);
    EXPECT_THROW(layout::write(Layout("(I2,('X'))"), sink, 1, 2), layout::LayoutError);
    // A record cannot grow beyond the line buffer.
    EXPECT_THROW(layout::write(Layout("(T505,20A4)"), sink, "ABCD", "EFGH", "IJKL"), layout::LayoutError);
}

// The T5 stands outside the inner group, so it moves only the first record; the later ones begin
// at position 1. That is why the first record has four more blanks in front than the last.
TEST(LayoutWrite, LongRecordsAndManyValues) {
    // 300 ordinates written ten to a line with one layout.
    static const Layout ordinates("(T5,(10F10.2))");
    Values v;
    // The cast is needed because an F field refuses an integer value.
    for (int32_t i = 1; i <= 300; ++i) v.add(Value(static_cast<float>(i)));
    RecordingSink sink;
    ordinates.write(sink, v);
    // An assertion that stops the test, since the lines below index the records up to 29.
    ASSERT_EQ(sink.records.size(), 30u);
    EXPECT_EQ(sink.records[0].substr(0, 14), blanks(4) + "      1.00");
    EXPECT_EQ(sink.records[29],
              "    291.00    292.00    293.00    294.00    295.00    296.00    297.00    298.00    299.00    300.00");
    // The line buffer holds 512 positions.
    EXPECT_EQ(writeAll(Layout("(T509,A4)"), {"ABCD"}), (Records{blanks(508) + "ABCD"}));
}

// The arrays have no terminating null, so the length must come from the array type. A2 cuts the
// four-character word to its first two, EN.
TEST(LayoutWrite, TextItemsHeldInArrays) {
    const std::array<char, 4> word{'E', 'N', 'D', 'A'};
    const std::array<char, 2> tail{'T', 'A'};
    EXPECT_EQ(layout_test::written("(3X,A4,A2,A2)", word, tail, word), (Records{"   ENDATAEN"}));
}

// Only the new object is used after the move; it must be able to give its text and write a value
// by itself.
TEST(LayoutWrite, MovedLayoutKeepsItsProgram) {
    Layout a("(I3)");
    Layout b(std::move(a));
    EXPECT_EQ(b.text(), "(I3)");
    EXPECT_EQ(writeAll(b, {7}), (Records{"  7"}));
}

}  // namespace
