// Tests of parsing layout strings: the forms of the notation that need care (nH counts, blanks,
// literals without commas, several slashes) and the malformed layouts that must be refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/layout.h"
#include "tests/layout/layout_support.h"

namespace {

using Layout = layout::ParsedLayout;
using layout_test::written;
using Records = std::vector<std::string>;

TEST(LayoutParse, MalformedLayoutsAreRefused) {
    const char* const cases[] = {
        "",         "I2",
        "(I2",      "(I2))",
        "(I2,(A4)", "((I2)",
        "(I2) X",   "(Q5)",
        "(P2)",     "(I0)",
        "(I)",      "(F5)",
        "(F5.)",    "(F.2)",
        "(A0)",     "(0X)",
        "(T0)",     "(T)",
        "(5H abc)", "('abc)",
        "(3)",      "(3,I2)",
        "(2'ab')",  "(0(I2))",
        "(E10.0)",  "(G8.0)",
        "(I 2)",    "(F10.2.1)",
        "(T513)",   "(513X)",
        "(A513)",   "(1001I2)",
        "(\"AB\")", "(((((((((((I2)))))))))))",
    };
    for (const char* text : cases) {
        EXPECT_THROW(Layout{text}, layout::LayoutError) << '"' << text << '"';
    }
    // Far longer than any layout of the system: refused as a whole rather than held in part.
    EXPECT_THROW(Layout{"(" + std::string(30000, 'X') + ")"}, layout::LayoutError);
}

TEST(LayoutParse, TheLargestCountsAndPositionsAreKept) {
    // The limits of repeat, width, decimals and tab, and literal text far into a long layout.
    EXPECT_EQ(written("(T512,'Z')"), Records{std::string(511, ' ') + "Z"});
    EXPECT_EQ(written("(1000/)"), Records(1001, ""));
    EXPECT_EQ(written("(2(1000/))"), Records(2001, ""));
    const std::string longLiterals = "(" + std::string(20000, ' ') + "'x'," + std::string(9000, ' ') + "'yz')";
    EXPECT_EQ(written(longLiterals), Records{"xyz"});
    EXPECT_EQ(written("(F512.500)", 1.5f), Records{std::string(10, ' ') + "1." + "5" + std::string(499, '0')});
}

TEST(LayoutParse, FormsThatNeedCare) {
    struct Case {
        const char* layout;
        Records expected;
    };
    const Case cases[] = {
        // nH takes exactly n characters, blanks and commas included; a descriptor may follow directly.
        {"(3X,6HENDATA)", {"   ENDATA"}},
        {"(I2,7H ENDTBL,71X)", {""}},  // stops at I2 with no value
        {"(1H,,1H')", {",'"}},
        {"(4HA,B )", {"A,B "}},
        {"(36H0UNRECOVERABLE ERROR.  CALLING EXIT.)", {"0UNRECOVERABLE ERROR.  CALLING EXIT."}},
        // Blanks between descriptors, before the layout, between a count and its group.
        {"  (  1H0 ,  2 ( 'ab' ) , 'c' )  ", {"0ababc"}},
        // Literals one after the other, with or without a blank between.
        {"('ab''cd' 'ef''')", {"ab'cdef'"}},
        {"('x''''y')", {"x''y"}},
        {"('')", {""}},
        // Several slashes, a slash with a count, a slash before the closing parenthesis.
        {"('a'///'b')", {"a", "", "", "b"}},
        {"('a',3/'b')", {"a", "", "", "b"}},
        {"('a'/,/)", {"a", "", ""}},
        // Parentheses inside literals are text.
        {"(' (A)(',')')", {" (A)()"}},
        // Nested groups with counts.
        {"(2(2('x'),'-'))", {"xx-xx-"}},
        // X without a count.
        {"('a',X,'b')", {"a b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written(c.layout), c.expected) << c.layout;
    }
}

TEST(LayoutParse, DescriptorsDirectlyAfterLiterals) {
    EXPECT_EQ(written("(///3X,25HCUMULATIVE RAINFALL TABLE  I3,10X, 15HTIME INCREMENT= F6.2/)", 5, 0.25f),
              (Records{"", "", "", "   CUMULATIVE RAINFALL TABLE  5          TIME INCREMENT=  0.25", ""}));
    EXPECT_EQ(written("(' KELPO XEQ 'A10,A5)", "DATE", "TIME"), (Records{" KELPO XEQ       DATE TIME"}));
    EXPECT_EQ(written("(I2,1X,6HADDHYD  I2,1X,I3,2X,3I2,37X,6(I1,1X))", 6, 4, 12, 1, 2, 3, 1, 0, 1, 0, 0, 1),
              (Records{" 6 ADDHYD 4  12   1 2 3" + std::string(37, ' ') + "1 0 1 0 0 1 "}));
}

}  // namespace
