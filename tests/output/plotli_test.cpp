// Tests of the cross-section plot: the decade scales, the marked and numbered points, collisions, the
// bankfull marks, the exponent stars and the text block beside the plot.
#include "floodrun/output/plotli.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/input/read_fixture.h"

namespace floodrun::readtest {
namespace {

class CrossSectionPlot : public ReaderTest {
protected:
    // The printer of the job in hand (made again for it, as a test may start a fresh job).
    Printer& printer() { return printer_.emplace(run, job->status); }
    std::optional<Printer> printer_;

protected:
    struct Point {
        float discharge, area, exponent;
    };
    void load(int32_t number, std::initializer_list<Point> points) {
        CrossSection& s = job->sections[number];
        int32_t i = 0;
        for (const Point& p : points) {
            ++i;
            s.elevation[i] = 100.0f + static_cast<float>(i);
            s.discharge[i] = p.discharge;
            s.endArea[i] = p.area;
            s.exponent[i] = p.exponent;
        }
        s.pointCount = i;
    }
    // The plot's print lines (the page header left out): 48 rows, perhaps the bankfull overprint,
    // and the end-area title.
    Lines plot(int32_t number, float bankfullDischarge, float bankfullArea) {
        print->lines.clear();
        plotli(printer(), *job, number, bankfullDischarge, bankfullArea);
        return body();
    }
    // The cell of row r (1 at the bottom) and column c of the plot.
    static char cell(const Lines& lines, int32_t r, int32_t c) {
        const std::string& line = lines.at(static_cast<size_t>(48 - r));
        const size_t at = static_cast<size_t>(c);  // the carriage control is position 0
        return at < line.size() ? line[at] : ' ';
    }
    static std::string cells(const Lines& lines, int32_t r, int32_t first, int32_t last) {
        std::string s;
        for (int32_t c = first; c <= last; ++c) s += cell(lines, r, c);
        return s;
    }
};

// The text printed beside the plot on line t (1 at the top), after the 88 plot columns.
std::string textOf(const Lines& lines, int32_t t) {
    const std::string& line = lines.at(static_cast<size_t>(t - 1));
    return line.size() > 89 ? line.substr(89) : std::string();
}

TEST_F(CrossSectionPlot, TwoDecadesOfEndAreaAndDischarge) {
    // 37 columns and 23 rows to a decade; point 1 has no flow and is listed but not plotted.
    load(5, {{0.0f, 0.0f, 1.0f}, {10.0f, 10.0f, 1.0f}, {100.0f, 100.0f, 1.0f}, {1000.0f, 1000.0f, 1.0f}});
    const Lines lines = plot(5, 0.0f, 0.0f);
    EXPECT_EQ(pagesStarted(), 1);
    EXPECT_EQ(job->status.linesOnPage, 2);
    ASSERT_EQ(lines.size(), 49u);  // 48 rows and the end-area title; no bankfull line
    EXPECT_EQ(cells(lines, 2, 9, 10), "2.");
    EXPECT_EQ(cells(lines, 25, 46, 47), "3.");
    EXPECT_EQ(cells(lines, 48, 83, 84), "4.");
    for (int32_t r = 1; r <= 48; ++r)
        for (int32_t c = 1; c <= 88; ++c) {
            if (r >= 2 && c >= 8) {
                EXPECT_NE(cell(lines, r, c), '1') << r << "," << c;  // point 1
            }
            EXPECT_NE(cell(lines, r, c), 'B') << r << "," << c;
        }
    // Decade marks on both axes and the labels naming the powers of ten.
    EXPECT_EQ(cell(lines, 2, 47), '+');
    EXPECT_EQ(cell(lines, 2, 84), '+');
    EXPECT_EQ(cell(lines, 25, 10), '+');
    EXPECT_EQ(cell(lines, 48, 10), '+');
    EXPECT_EQ(cell(lines, 2, 30), '-');
    EXPECT_EQ(cell(lines, 30, 10), ':');
    EXPECT_EQ(cells(lines, 1, 9, 11), "1E1");
    EXPECT_EQ(cells(lines, 1, 46, 48), "1E2");
    EXPECT_EQ(cells(lines, 1, 83, 85), "1E3");
    EXPECT_EQ(cells(lines, 2, 5, 7), "1E1");
    EXPECT_EQ(cells(lines, 25, 5, 7), "1E2");
    EXPECT_EQ(cells(lines, 48, 5, 7), "1E3");
    // The vertical title, centred on the discharge axis.
    std::string title;
    for (int32_t r = 35; r >= 16; --r) title += cell(lines, r, 1);
    EXPECT_EQ(title, "LOG DISCHARGE IN CFS");
    EXPECT_EQ(lines.back(), "0                             LOG CROSS SECTION END AREA IN SQ. FT.");
}

TEST_F(CrossSectionPlot, DischargesFrom5To500SpanThreeWholeDecades) {
    // log 5 = 0.699 rounds down to 0 and log 500 + 0.99999 truncates to 3: 15 rows to a decade.
    load(8, {{5.0f, 10.0f, 1.0f}, {50.0f, 100.0f, 1.0f}, {500.0f, 1000.0f, 1.0f}});
    const Lines lines = plot(8, 0.0f, 0.0f);
    EXPECT_EQ(cells(lines, 12, 9, 10), "1.");
    EXPECT_EQ(cells(lines, 27, 46, 47), "2.");
    EXPECT_EQ(cells(lines, 42, 83, 84), "3.");
    EXPECT_EQ(cells(lines, 2, 5, 7), "1E0");
    EXPECT_EQ(cells(lines, 17, 5, 7), "1E1");
    EXPECT_EQ(cells(lines, 32, 5, 7), "1E2");
    EXPECT_EQ(cells(lines, 47, 5, 7), "1E3");
    EXPECT_EQ(cell(lines, 47, 10), '+');
    EXPECT_EQ(cell(lines, 48, 10), ' ');  // the axis ends at its last decade
}

TEST_F(CrossSectionPlot, TextBlockBesideThePlot) {
    load(12,
         {{0.0f, 0.0f, 1.5f}, {10.0f, 10.0f, 1.5f}, {20.0f, 15.0f, 1.5f}, {40.0f, 25.0f, 1.5f}, {80.0f, 40.0f, 1.5f}});
    const Lines lines = plot(12, 0.0f, 0.0f);
    for (int32_t t = 1; t <= 5; ++t) EXPECT_EQ(textOf(lines, t), "") << t;
    EXPECT_EQ(textOf(lines, 6), "CROSS SECTION  12 END AREA VS DISCHARGE");
    EXPECT_EQ(textOf(lines, 7), "");
    EXPECT_EQ(textOf(lines, 8), " REFERENCE DISCHARGE  END AREA");
    EXPECT_EQ(textOf(lines, 9), "   NO'S      (CFS)    (SQ.FT.)     M");
    EXPECT_EQ(textOf(lines, 10), "");
    EXPECT_EQ(textOf(lines, 11), "     1         0.00      0.00     1.50");
    EXPECT_EQ(textOf(lines, 14), "     4        40.00     25.00     1.50");
    EXPECT_EQ(textOf(lines, 15), "");  // after every fourth point
    EXPECT_EQ(textOf(lines, 16), "     5        80.00     40.00     1.50");
    for (int32_t t = 17; t <= 39; ++t) EXPECT_EQ(textOf(lines, t), "") << t;  // no star, no note
    const Lines legend = {"   LEGEND",
                          "",
                          "+ = GRID REFERENCE",
                          ". = LOCATION OF PLOTTED VALUE",
                          "3 = REFERENCE NO. OF PLOTTED VALUE",
                          "X = MULTIPLE REFERENCE NUMBERS",
                          "B = BANKFULL RELATION SHOWN ON AXIS"};
    for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(textOf(lines, 40 + i), legend[static_cast<size_t>(i)]);
    EXPECT_EQ(textOf(lines, 47), "");
    EXPECT_EQ(textOf(lines, 48), "");
}

TEST_F(CrossSectionPlot, ExponentsOutsideTheRoutingLimitsAreStarred) {
    const struct {
        float exponent;
        bool star;
    } cases[] = {{2.01f, true}, {2.004f, false}, {0.99f, true}, {0.996f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exponent);
        load(3, {{10.0f, 10.0f, 1.5f}, {100.0f, 50.0f, c.exponent}, {1000.0f, 200.0f, 1.5f}});
        const Lines lines = plot(3, 0.0f, 0.0f);
        const std::string point2 = textOf(lines, 12);
        EXPECT_EQ(point2.back(), c.star ? '*' : '0');
        // The note follows the third and last point directly.
        if (c.star) {
            EXPECT_EQ(textOf(lines, 14), "A STAR (*) INDICATES A COMPUTED");
            EXPECT_EQ(textOf(lines, 15), "M VALUE IS OUTSIDE THE 1.00 - 2.00");
            EXPECT_EQ(textOf(lines, 16), "RANGE. IN ROUTING THIS REACH THE M VALUE");
            EXPECT_EQ(textOf(lines, 17), "WILL BE SET TO THE CLOSEST LIMIT VALUE.");
        } else {
            EXPECT_EQ(textOf(lines, 14), "");
        }
    }
}

TEST_F(CrossSectionPlot, TwentyPointsWithTheNoteLeaveTheLegendInPlace) {
    std::vector<Point> points;
    CrossSection& s = job->sections[20];
    for (int32_t i = 1; i <= 20; ++i) {
        s.discharge[i] = 10.0f * static_cast<float>(i);
        s.endArea[i] = 5.0f * static_cast<float>(i);
        s.exponent[i] = i == 20 ? 2.5f : 1.0f;
    }
    s.pointCount = 20;
    const Lines lines = plot(20, 0.0f, 0.0f);
    EXPECT_EQ(textOf(lines, 34), "    20       200.00    100.00     2.50 *");
    EXPECT_EQ(textOf(lines, 35), "");
    EXPECT_EQ(textOf(lines, 36), "A STAR (*) INDICATES A COMPUTED");
    EXPECT_EQ(textOf(lines, 39), "WILL BE SET TO THE CLOSEST LIMIT VALUE.");
    EXPECT_EQ(textOf(lines, 40), "   LEGEND");
    EXPECT_EQ(textOf(lines, 46), "B = BANKFULL RELATION SHOWN ON AXIS");
}

TEST_F(CrossSectionPlot, CollidingPointsTurnTheirNumbersIntoX) {
    // Point 3 falls in the cell right of point 2's dot: point 2's digit becomes X, point 3 gets no
    // mark. Point 4 falls on point 2's cell itself. Point 5 has room again.
    load(7, {{0.0f, 0.0f, 1.0f},
             {100.0f, 100.0f, 1.0f},
             {100.0f, 106.0f, 1.0f},
             {100.0f, 100.0f, 1.0f},
             {1000.0f, 1000.0f, 1.0f},
             {10.0f, 10.0f, 1.0f}});
    const Lines lines = plot(7, 0.0f, 0.0f);
    EXPECT_EQ(cells(lines, 25, 44, 50), "  X.   ");
    EXPECT_EQ(cells(lines, 48, 83, 84), "5.");
    EXPECT_EQ(cells(lines, 2, 9, 10), "6.");

    CrossSection& s = job->sections[7];
    for (int32_t i = 1; i <= 11; ++i) {
        s.discharge[i] = 10.0f * static_cast<float>(i);
        s.endArea[i] = 10.0f * static_cast<float>(i);
        s.exponent[i] = 1.0f;
    }
    s.discharge[10] = 1000.0f;
    s.endArea[10] = 1000.0f;
    s.discharge[11] = 1000.0f;
    s.endArea[11] = 1000.0f;
    s.pointCount = 11;
    // Point 11 in the same cell as point 10: both digits of 10 become X, the dot stays (the top row
    // holds only these two points).
    const Lines crowded = plot(7, 0.0f, 0.0f);
    EXPECT_EQ(cells(crowded, 48, 80, 86), "  XX.  ");

    // Point 10 two cells right of point 9: its tens digit would fall on point 9's dot, so it gets no
    // mark and nothing around it is a digit to turn into X.
    for (int32_t i = 1; i <= 8; ++i) {
        s.discharge[i] = 10.0f * static_cast<float>(i);
        s.endArea[i] = 10.0f * static_cast<float>(i);
    }
    s.discharge[9] = 1000.0f;
    s.endArea[9] = 500.0f;  // column 73
    s.discharge[10] = 1000.0f;
    s.endArea[10] = 567.0f;  // column 75
    s.pointCount = 10;
    const Lines close = plot(7, 0.0f, 0.0f);
    EXPECT_EQ(cells(close, 48, 71, 77), " 9.    ");
}

TEST_F(CrossSectionPlot, ExtremeRangesStayInsideThePlot) {
    const struct {
        const char* name;
        std::initializer_list<Point> points;
        int32_t dots;
    } cases[] = {
        // Less than a decade starting on a decade: one decade, not a division by zero.
        {"within one cell", {{10.0f, 10.0f, 1.0f}, {10.000001f, 10.000001f, 1.0f}, {10.000002f, 10.000002f, 1.0f}}, 1},
        // Sixty decades: one column and no row to a decade, every point on the end-area axis.
        {"sixty decades", {{1e-30f, 1e-30f, 1.0f}, {1.0f, 1.0f, 1.0f}, {1e30f, 1e30f, 1.0f}}, 3},
        {"infinite values", {{1.0f, 1.0f, 1.0f}, {10.0f, 10.0f, 1.0f}, {INFINITY, INFINITY, 1.0f}}, 2},
        {"nothing to plot", {{0.0f, 0.0f, 1.0f}, {-1.0f, 5.0f, 1.0f}, {5.0f, -1.0f, 1.0f}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(9, c.points);
        const Lines lines = plot(9, INFINITY, INFINITY);  // a bankfull relation without a logarithm
        ASSERT_EQ(lines.size(), 50u);
        int32_t dots = 0;
        for (int32_t r = 1; r <= 48; ++r)
            for (int32_t col = 1; col <= 88; ++col) dots += cell(lines, r, col) == '.' ? 1 : 0;
        EXPECT_EQ(dots, c.dots);
    }
}

TEST_F(CrossSectionPlot, BankfullRelationIsMarkedOnBothAxes) {
    load(5, {{0.0f, 0.0f, 1.0f}, {10.0f, 10.0f, 1.0f}, {100.0f, 100.0f, 1.0f}, {1000.0f, 1000.0f, 1.0f}});
    Lines lines = plot(5, 100.0f, 100.0f);
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(cell(lines, 2, 47), 'B');
    EXPECT_EQ(cell(lines, 25, 10), 'B');
    // Printed over the last row but one.
    EXPECT_EQ(lines[47], printLine({{1, "+"}, {93, "AREA= 100.0 SQ FT  DISCHARGE=  100.0 CFS"}}));

    // A bankfull relation below the plotted range, or a negative one, is not marked.
    for (const auto& [q, a] : {std::pair{-10.0f, -25.0f}, std::pair{1.0f, 2.0f}}) {
        SCOPED_TRACE(q);
        lines = plot(5, q, a);
        for (int32_t r = 1; r <= 48; ++r)
            for (int32_t c = 1; c <= 88; ++c) EXPECT_NE(cell(lines, r, c), 'B') << r << "," << c;
        EXPECT_EQ(lines.size(), q > 0.0f ? 50u : 49u);
    }
}

}  // namespace
}  // namespace floodrun::readtest
