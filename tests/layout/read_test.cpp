// Tests of reading card images by layouts: field positions, the field-reading rules on whole
// records (short lines, commas, blanks), text items, T and X, '/', and unreadable fields.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "layout/layout.h"
#include "tests/layout/layout_support.h"
#include "tests/support/columns.h"

namespace {

using floodrun::harness::Card;
using Layout = layout::ParsedLayout;
using layout::Targets;
using layout_test::at;
using layout_test::LineSource;
using layout_test::record;

// Checks how a layout turns card columns into numbers and text. A test parses a layout string,
// gives it one record or a source of several lines, and lists the variables to fill in a Targets
// object; the read stores into them, and the test compares the values or examines the error.
// Fields take the listed items in the order they were added, so a chain of add calls must follow
// the layout's fields as they are read. The variables must outlive the read, since the results are
// looked up in them afterwards.
std::string str(const char* p, size_t n) { return std::string(p, n); }

struct IntCase {
    const char* layout;
    std::string line;
    // Its size also sets how many items are asked for, so a case may leave input over: "1,2,3"
    // under (I3,I3) gives 1 and 2, and the 3 is not read.
    std::vector<int32_t> expected;
};

TEST(LayoutRead, IntegerFieldsByPosition) {
    // Blanks after a digit count as zeros while the line lasts, and the field is cut where the
    // line ends. So "12" at column 13 reads 120 if column 15 is there as a blank and 12 if it is
    // not. A comma moves the next field up: in "12,99" under (I5,I2) the second field starts in
    // column 4, not 6.
    const IntCase cases[] = {
        {"(T13,I3)", at(13, "12 ") + "xx", {120}},  // 12 in columns 13-14, column 15 blank
        {"(T13,I3)", at(14, "12") + " xx", {12}},   // 12 in columns 14-15
        {"(T13,I3)", at(13, "12"), {12}},           // the line ends at column 14: right-justified
        {"(T13,I3)", at(12, "1"), {0}},             // nothing in the field's columns
        {"(T13,I3)", "", {0}},                      // an empty line reads zero
        {"(I2)", "7", {7}},                         // a short line stops the field at its end
        {"(1X,I2)", "x-3", {-3}},
        {"(I5,I2)", "12,99", {12, 99}},  // a comma ends a field; the next starts after it
        {"(I3,I3)", "1,2,3", {1, 2}},
        {"(3X,I1,1X,I1)", "abc1x2", {1, 2}},
        {"(T60,I1,I1)", at(60, "1"), {1, 0}},  // 1 in column 60, column 61 blank: no value
        {"(T5,I1,T3,I1)", "  3 5", {5, 3}},    // T moves left as well
        {"(2(I1,1X))", "1 2", {1, 2}},
        {"(i2,t4,i1)", "12 3", {12, 3}},  // lower-case letters
    };
    for (const auto& c : cases) {
        const Layout layout(c.layout);
        // No case expects -99, so an item the read leaves untouched cannot pass for the 0 of a
        // blank field.
        std::vector<int32_t> got(c.expected.size(), -99);
        layout.read(record(c.line), Targets().addAll(std::span<int32_t>(got)));
        EXPECT_EQ(got, c.expected) << c.layout << " [" << c.line << "]";
    }
}

struct RealCase {
    const char* layout;
    std::string line;
    std::vector<float> expected;
};

TEST(LayoutRead, RealFieldsByPosition) {
    // Without a point the last d digits of Fw.d are decimals, blanks after the digits again
    // counting as zeros: 12345 at the left of F12.2 becomes 123450000000 / 100 = 1234500000. A
    // written point overrides d. Blanks after an exponent must not lengthen it: E+1 and two blanks
    // is still a factor of 10. In the last case the line ends at the 5 in column 69, so that field
    // reads 5 / 10000 = 0.0005; padded to column 72 it would be 5000 / 10000 = 0.5.
    const RealCase cases[] = {
        {"(T25,F12.0)", at(25, "        1000"), {1000.0f}},  // 1000 right-justified
        {"(T13,F12.4)", at(13, "        1000"), {0.1f}},     // ... in a body field: one tenth
        {"(T25,F12.2)", at(25, "12345") + std::string(8, ' ') + "x", {1234500000.0f}},  // left-justified
        {"(T25,F12.2)", at(30, "12345"), {123.45f}},
        {"(T25,F12.2)", at(25, "123"), {1.23f}},  // short line: as if right-justified
        {"(T25,F12.0)", at(25, "12.5") + std::string(40, ' ') + "x", {12.5f}},
        {"(T25,F12.0)", at(25, "  -0.75E+1") + "  9", {-7.5f}},
        {"(F6.2,F6.2)", "1.5,2.5", {1.5f, 2.5f}},
        {"(E12.3)", "       12345", {12.345f}},  // E and G read as F
        {"(G12.3)", "1.5D3", {1500.0f}},
        {"(T13,5F12.4)",
         Card({{13, "        0.05"}, {25, "1"}, {37, "        1000"}, {69, "5"}}).line(),
         {0.05f, 10000000.0f, 0.1f, 0.0f, 0.0005f}},
    };
    for (const auto& c : cases) {
        const Layout layout(c.layout);
        std::vector<float> got(c.expected.size(), -99.0f);
        layout.read(record(c.line), Targets().addAll(std::span<float>(got)));
        EXPECT_EQ(got, c.expected) << c.layout << " [" << c.line << "]";
    }
}

TEST(LayoutRead, TextItemsFollowTheFortranRule) {
    // Aw into an item of length n: the rightmost n of w characters when w >= n, otherwise the w
    // characters left-justified and blank-padded. A takes as many as the item holds.
    const std::string line = "ABCDEFGHIJ";
    struct Case {
        const char* layout;
        int32_t length;
        const char* expected;
    };
    const Case cases[] = {
        {"(A4)", 4, "ABCD"},     {"(A6)", 4, "CDEF"},   {"(A2)", 4, "AB  "},
        {"(A)", 4, "ABCD"},      {"(A)", 6, "ABCDEF"},  {"(T9,A4)", 4, "IJ  "},  // short line: blanks
        {"(T79,A4)", 4, "    "},                                                 // beyond column 80: blanks
        {"(2X,A1)", 1, "C"},     {"(A3,A3)", 3, "ABC"},
    };
    for (const auto& c : cases) {
        const Layout layout(c.layout);
        std::array<char, 8> text{};
        // The input has no '#', so one found just after the item shows that the read stopped at
        // its length. The longest item takes 6 of the 8 characters, which keeps the checked
        // position inside the array.
        text.fill('#');
        layout.read(record(line), Targets().addText(text.data(), c.length));
        EXPECT_EQ(str(text.data(), static_cast<size_t>(c.length)), c.expected) << c.layout;
        EXPECT_EQ(text[static_cast<size_t>(c.length)], '#') << "wrote past the item: " << c.layout;
    }
}

TEST(LayoutRead, JobRecordWordsAndWholeImage) {
    // T moves to an absolute column, so fields may overlap: the first A4 reads columns 1-4, T4
    // goes back and the second reads 4-7, and column 4 lands in both words. T1 at the end reads
    // the whole card once more.
    static const Layout job("(A4,T4,A4,T11,A4,T21,A4,T31,A4,T46,A3,T51,A4,T61,A4,T1,20A4)");
    const std::string line = Card({{1, "JOB KELPO"},
                                   {11, "HOLDOUT"},
                                   {21, "VALK"},
                                   {31, "FULLPRINT"},
                                   {41, "PASS=  2"},
                                   {51, "SUMMARY"},
                                   {61, "NOPLOTS"},
                                   {73, "RUN 7"}})
                                 .line();
    std::array<char, 4> word1{}, word2{}, hold{}, valk{}, full{}, summ{}, plot{};
    std::array<char, 3> pass{};
    std::array<char, 80> image{};
    // Makes a new list over the same arrays for each of the three reads, so each read overwrites
    // the results of the one before. pass stands between full and summ because T46 comes before
    // T51.
    const auto targets = [&] {
        Targets t;
        t.addText(word1).addText(word2).addText(hold).addText(valk).addText(full).addText(pass);
        t.addText(summ).addText(plot).addWords(image.data(), 20, 4);
        return t;
    };
    job.read(record(line), targets());
    EXPECT_EQ(str(word1.data(), 4), "JOB ");
    EXPECT_EQ(str(word2.data(), 4), " KEL");  // columns 4-7: what tells a PEAKS record
    EXPECT_EQ(str(hold.data(), 4), "HOLD");
    EXPECT_EQ(str(valk.data(), 4), "VALK");
    EXPECT_EQ(str(full.data(), 4), "FULL");
    EXPECT_EQ(str(pass.data(), 3), "  2");
    EXPECT_EQ(str(summ.data(), 4), "SUMM");
    EXPECT_EQ(str(plot.data(), 4), "NOPL");
    EXPECT_EQ(str(image.data(), 80), line + std::string(80 - line.size(), ' '));

    // JOB followed directly by a non-blank character in column 4 is not "JOB ".
    job.read(record("JOBS KELPO"), targets());
    EXPECT_EQ(str(word1.data(), 4), "JOBS");
    // A PEAKS record: columns 4-7.
    job.read(record("   PEAKS"), targets());
    EXPECT_EQ(str(word2.data(), 4), "PEAK");
}

TEST(LayoutRead, WholeImageFirstThenFieldsFromColumnOne) {
    // A READHD values record: the image first, then T1 goes back for the fields.
    static const Layout values("(20A4,T1,I2,1X,A4,A2,3X,5F12.4)");
    // The number texts are 12 wide to fill their fields: 13-24 has a written point and gives 1.5,
    // while 25-36 ends in 250 and becomes 250 / 10000 = 0.025.
    const std::string line = Card({{1, " 8"}, {13, "      1.5000"}, {25, "         250"}, {73, "A 1 S 2"}}).line();
    std::array<char, 80> image{};
    std::array<char, 4> k1{};
    std::array<char, 2> k2{};
    int32_t code = 0;
    std::array<float, 5> q{};
    q.fill(-1.0f);
    values.read(record(line),
                Targets().addWords(image.data(), 20, 4).add(code).addText(k1).addText(k2).addAll(std::span<float>(q)));
    EXPECT_EQ(str(image.data(), 80), line + std::string(80 - line.size(), ' '));
    EXPECT_EQ(code, 8);
    EXPECT_EQ(q, (std::array<float, 5>{1.5f, 0.025f, 0.0f, 0.0f, 0.0f}));

    // The check program's JOB layout: 80 one-character items, then words.
    static const Layout words("(80A1,T1,A3,T5,A4,T11,A4,T21,A4,T31,A4,T41,A4,T51,A4,T61,A4)");
    std::array<char, 80> card80{};
    std::array<char, 3> job{};
    std::array<char, 4> kelp{}, hold{};
    words.read(record("JOB KELPO HOLDOUT"),
               Targets().addWords(card80.data(), 80, 1).addText(job).addText(kelp).addText(hold));
    EXPECT_EQ(str(card80.data(), 17), "JOB KELPO HOLDOUT");
    EXPECT_EQ(str(job.data(), 3) + "|" + str(kelp.data(), 4) + "|" + str(hold.data(), 4), "JOB|KELP|HOLD");
}

TEST(LayoutRead, ExecutiveRecordWithOldStyleComputColumns) {
    // A COMPUT with rain table 2 in columns 64-65 and condition 2 in 68-69, blanks in 61-63.
    const std::string line = Card({{1, " 7 COMPUT 7"},
                                   {15, "1"},
                                   {21, "5"},
                                   {25, "        10.0         4.5        24.0"},
                                   {64, " 2   2 1"},
                                   {73, "RUN 1"}})
                                 .columns();
    static const Layout executive("(I2,1X,A4,A2,I2,1X,2(I3,I2,1X),3F12.0,I1,5I2,1X,2A4,T1,20A4)");
    int32_t code = 0, op = 0, fromX = 0, fromS = 0, thruX = 0, thruS = 0, rain = -1;
    std::array<int32_t, 5> options{};
    std::array<float, 3> fields{};
    std::array<char, 4> key1{}, id1{}, id2{};
    std::array<char, 2> key2{};
    std::array<char, 80> image{};
    Targets t;
    t.add(code).addText(key1).addText(key2).add(op).add(fromX).add(fromS).add(thruX).add(thruS);
    t.addAll(std::span<float>(fields)).add(rain).addAll(std::span<int32_t>(options));
    t.addText(id1).addText(id2).addWords(image.data(), 20, 4);
    executive.read(record(line), t);
    EXPECT_EQ(code, 7);
    EXPECT_EQ(str(key1.data(), 4) + str(key2.data(), 2), "COMPUT");
    EXPECT_EQ(op, 7);
    EXPECT_EQ((std::array<int32_t, 4>{fromX, fromS, thruX, thruS}), (std::array<int32_t, 4>{1, 0, 5, 0}));
    EXPECT_EQ(fields, (std::array<float, 3>{10.0f, 4.5f, 24.0f}));
    EXPECT_EQ(rain, 0);
    EXPECT_EQ(options, (std::array<int32_t, 5>{0, 2, 0, 2, 1}));  // 62-63, 64-65, 66-67, 68-69, 70-71
    EXPECT_EQ(str(id1.data(), 4) + str(id2.data(), 4), "RUN 1   ");
    EXPECT_EQ(str(image.data(), 80), line);
}

TEST(LayoutRead, GeneralRecordPeakOptionIsNotColumnSixty) {
    // 1 in column 60 (the last column of data field 3) and column 61 blank: no PEAK option.
    static const Layout general("(I2,1X,A4,A2,I2,1X,I3,4I2,1X,3F12.0,I1,5I2,1X,2A4,T1,20A4)");
    // The 1 in column 23 ends the last of the 4I2 fields, the one in 60 ends the third F12.0
    // (49-60), and the one in 63 ends the first I2 after column 61. A column count that is off by
    // one would show up in peak or hyd.
    const std::string line = Card({{1, " 6 RUNOFF 1"}, {15, "1"}, {23, "1"}, {60, "1"}, {63, "1"}}).columns();
    int32_t code = 0, op = 0, xs = 0, st = 0, l1 = 0, l2 = 0, l3 = 0, peak = -1, hyd = -1;
    std::array<float, 3> fields{};
    std::array<char, 4> k1{};
    std::array<char, 2> k2{};
    Targets t;
    t.add(code).addText(k1).addText(k2).add(op).add(xs).add(st).add(l1).add(l2).add(l3);
    t.addAll(std::span<float>(fields)).add(peak).add(hyd);
    general.read(record(line), t);
    EXPECT_EQ(xs, 1);
    EXPECT_EQ(l3, 1);
    EXPECT_EQ(fields, (std::array<float, 3>{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(peak, 0);
    EXPECT_EQ(hyd, 1);
}

TEST(LayoutRead, PeaksRecordWithBlanksBetweenDescriptors) {
    // The three blanks before the comma take up no card columns: after T13 the two groups cover
    // 13-24, so the first A3 starts in 25. Just the first of the four A3,A3,F6.2 sets is asked
    // for.
    static const Layout peaks("(T4,A4,T13,2(I3,I2,1X)   ,4(A3,A3,F6.2),T1,20A4)");
    const std::string line = Card({{4, "PEAKS"}, {13, "  1"}, {19, "  5"}, {25, "PT  A "}, {31, "  2.50"}}).line();
    std::array<char, 4> key{};
    std::array<int32_t, 4> ids{};
    std::array<char, 3> a{}, b{};
    float area = 0.0f;
    peaks.read(record(line), Targets().addText(key).addAll(std::span<int32_t>(ids)).addText(a).addText(b).add(area));
    EXPECT_EQ(str(key.data(), 4), "PEAK");
    EXPECT_EQ(ids, (std::array<int32_t, 4>{1, 0, 5, 0}));
    EXPECT_EQ(str(a.data(), 3) + str(b.data(), 3), "PT  A ");
    EXPECT_EQ(area, 2.5f);
}

TEST(LayoutRead, SlashTakesTheNextRecordAndReadingStopsWhenFilled) {
    LineSource source({"TITLE  12 first title", "TITLE     second title", "NEXT"});
    // 17A4,A2 covers 70 characters, columns 11-80, after 6X, I3 and 1X have used up the first ten.
    // The slash moves to the next record, and T1 then goes back to the start of that second
    // record, not of the first.
    static const Layout titles(" (6X,I3,1X,17A4,A2/T11,17A4,A2,T1,20A4)");
    int32_t file = 0;
    std::array<char, 70> first{}, second{};
    std::array<char, 80> image{};
    titles.read(source, Targets()
                            .add(file)
                            .addWords(first.data(), 17, 4)
                            .addText(first.data() + 68, 2)
                            .addWords(second.data(), 17, 4)
                            .addText(second.data() + 68, 2)
                            .addWords(image.data(), 20, 4));
    EXPECT_EQ(file, 12);
    EXPECT_EQ(str(first.data(), 70), "first title" + std::string(59, ' '));
    EXPECT_EQ(str(second.data(), 70), "second title" + std::string(58, ' '));
    EXPECT_EQ(str(image.data(), 80), "TITLE     second title" + std::string(58, ' '));
    EXPECT_EQ(source.taken(), 2u);

    // Filled targets end the read: the slash after the last field does not take a record.
    LineSource more({" 1", " 2"});
    static const Layout slashAfter("(I2/)");
    int32_t v = 0;
    slashAfter.read(more, Targets().add(v));
    EXPECT_EQ(more.taken(), 1u);

    // Several slashes pass over records.
    LineSource skipping({" 1", " 2", " 3"});
    static const Layout twoSlashes("(I2//I2)");
    int32_t x = 0, y = 0;
    twoSlashes.read(skipping, Targets().add(x).add(y));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 3);
}

TEST(LayoutRead, ItemsBeyondTheLayoutContinueOnNewRecords) {
    // More items than the layout holds: a new record, from the last top-level group (or the start).
    LineSource source({" 1 2 3", " 4 5 6"});
    static const Layout threes("(3I2)");
    std::array<int32_t, 5> v{};
    threes.read(source, Targets().addAll(std::span<int32_t>(v)));
    EXPECT_EQ(v, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));

    LineSource grouped({"H 1 2", " 3 4", " 5"});
    // The first pass reads H and then the 1 in columns 2-3. Each further integer takes a new
    // record and restarts at the inner group, so " 3" and " 5" are read from column 1. Starting
    // over at the A1 would bring an integer item to a text field.
    static const Layout withGroup("(A1,(I2))");
    std::array<char, 1> head{};
    std::array<int32_t, 3> w{};
    withGroup.read(grouped, Targets().addText(head).addAll(std::span<int32_t>(w)));
    EXPECT_EQ(w, (std::array<int32_t, 3>{1, 3, 5}));  // the A1 is not read again
}

TEST(LayoutRead, ZeroTargetsTakeOneRecord) {
    LineSource source({"a", "b"});
    static const Layout skip("(I2,T1,20A4)");
    // An empty list still moves the source on, as a Fortran READ without items does, so a caller
    // can skip a record this way.
    skip.read(source, Targets());
    EXPECT_EQ(source.taken(), 1u);
}

TEST(LayoutRead, UnreadableFieldNamesRecordColumnsAndText) {
    struct Case {
        const char* layout;
        std::string line;
        int32_t count;  // numeric items to read
        bool real;
        int32_t first;
        // Both columns are inclusive and describe the field, which can reach past the end of the
        // line: "1.2.3" ends in column 41 but its field is 37-48. A comma shortens the field, so
        // "1A,9" under I5 reports 1-2.
        int32_t last;
        const char* text;
    };
    const Case cases[] = {
        {"(T25,3F12.2)", at(25, "       12.0A"), 3, true, 25, 36, "       12.0A"},
        {"(T25,3F12.2)", at(37, "1.2.3"), 3, true, 37, 48, "1.2.3"},  // short line: text cut at its end
        {"(I2)", "X1", 1, false, 1, 2, "X1"},
        {"(T13,I3)", at(13, "1-2"), 1, false, 13, 15, "1-2"},
        {"(I5)", "1A,9", 1, false, 1, 2, "1A"},                  // ended by the comma
        {"(I10)", "9999999999", 1, false, 1, 10, "9999999999"},  // beyond the int32_t range
    };
    for (const auto& c : cases) {
        const Layout layout(c.layout);
        std::vector<float> f(static_cast<size_t>(c.count));
        std::vector<int32_t> i(static_cast<size_t>(c.count));
        Targets t;
        if (c.real) t.addAll(std::span<float>(f));
        else t.addAll(std::span<int32_t>(i));
        try {
            layout.read(record(c.line, 17), t);
            // Reached when the read returns normally; without it a case that raised no error would
            // pass unnoticed.
            ADD_FAILURE() << "no error for " << c.layout << " [" << c.line << "]";
        } catch (const layout::FieldError& e) {
            EXPECT_EQ(e.recordNumber(), 17);
            EXPECT_EQ(e.firstColumn(), c.first) << c.layout;
            EXPECT_EQ(e.lastColumn(), c.last) << c.layout;
            EXPECT_EQ(e.text(), c.text) << c.layout;
            EXPECT_NE(std::string(e.what()).find("record 17"), std::string::npos) << e.what();
        }
    }
}

TEST(LayoutRead, OneRecordInHandCannotServeASecond) {
    static const Layout two("(I2/I2)");
    int32_t a = 0, b = 0;
    EXPECT_THROW(two.read(record(" 1", 5), Targets().add(a).add(b)), layout::FieldError);
    // Items filled before the failure keep their values, so a caller that catches the error may
    // find its variables partly changed.
    EXPECT_EQ(a, 1);
}

TEST(LayoutRead, ItemOfTheWrongKindIsAProgrammingError) {
    int32_t i = 0;
    float f = 0.0f;
    std::array<char, 4> text{};
    // LayoutError marks a mismatch between the layout and the variables, in contrast to FieldError
    // for bad card contents. "12" is readable as a number, so the data is not the cause here.
    EXPECT_THROW(Layout("(I2)").read(record("12"), Targets().add(f)), layout::LayoutError);
    EXPECT_THROW(Layout("(F4.0)").read(record("12"), Targets().add(i)), layout::LayoutError);
    EXPECT_THROW(Layout("(I2)").read(record("12"), Targets().addText(text)), layout::LayoutError);
    EXPECT_THROW(Layout("(A4)").read(record("12"), Targets().add(i)), layout::LayoutError);
    EXPECT_THROW(Layout("('X')").read(record("12"), Targets().add(i)), layout::LayoutError);
}

TEST(LayoutRead, CarriageReturnAndLongLines) {
    const auto r = record("  5\r", 3);
    // The CR does not count towards the length. Were it kept as a blank column, I4 would read 50
    // instead of 5.
    EXPECT_EQ(r.length, 3);
    int32_t v = 0;
    Layout("(I4)").read(r, Targets().add(v));
    EXPECT_EQ(v, 5);  // the CR is not part of the field
    const auto longLine = record(std::string(79, ' ') + "123456");
    EXPECT_EQ(longLine.length, 80);
    Layout("(T80,I3)").read(longLine, Targets().add(v));
    EXPECT_EQ(v, 1);  // columns past 80 are not part of the record
}

}  // namespace
