// The cross-section plot: end area against discharge on log-log scales in a 48 by 88 printer plot,
// each rating point marked and numbered, with the table of points, exponents, legend and bankfull.
#include "floodrun/output/plotli.h"

#include <charconv>
#include <cmath>

#include "floodrun/deck/blkd.h"
#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

constexpr int32_t PLOT_ROWS = 48;     // bottom to top
constexpr int32_t PLOT_COLUMNS = 88;  // left to right
constexpr int32_t AREA_AXIS_ROW = 2;  // the end-area axis; row 1 holds its decade labels
constexpr int32_t DISCHARGE_AXIS_COLUMN = 10;
constexpr int32_t AREA_AXIS_SPAN = 75;       // columns shared out among the end-area decades
constexpr int32_t DISCHARGE_AXIS_SPAN = 46;  // rows shared out among the discharge decades
constexpr int32_t TITLE_COLUMN = 1;          // the vertical discharge title
constexpr int32_t LABEL_LAST_COLUMN = 7;     // discharge labels end here, clear of point numbers
constexpr float EXPONENT_TOLERANCE = 0.005f;

// Lines of the text block beside the plot, counted from the top row.
constexpr int32_t TITLE_LINE = 6;
constexpr int32_t FIRST_POINT_LINE = 11;
constexpr int32_t LEGEND_LINES = 7;
constexpr int32_t LEGEND_FIRST_LINE = PLOT_ROWS - 2 - LEGEND_LINES + 1;  // ends above the two bottom rows

class Plot {
public:
    Plot() { cells_.fill(' '); }
    bool inside(int32_t row, int32_t column) const {
        return row >= 1 && row <= PLOT_ROWS && column >= 1 && column <= PLOT_COLUMNS;
    }
    char at(int32_t row, int32_t column) const { return inside(row, column) ? cells_(row, column) : ' '; }
    void put(int32_t row, int32_t column, char c) {
        if (inside(row, column)) cells_(row, column) = c;
    }
    // Axis and grid marks never hide a plotted point.
    void putIfBlank(int32_t row, int32_t column, char c) {
        if (at(row, column) == ' ') put(row, column, c);
    }
    void copyRow(int32_t row, char* out) const {
        for (int32_t c = 1; c <= PLOT_COLUMNS; ++c) out[c - 1] = cells_(row, c);
    }

private:
    platform::Table2<char, PLOT_ROWS, PLOT_COLUMNS> cells_;
};

// One logarithmic axis: whole decades from `lower`, `perDecade` characters to a decade.
struct Scale {
    int32_t lower = 0;
    int32_t decades = 1;
    int32_t perDecade = 0;

    int32_t length() const { return decades * perDecade; }
    int32_t position(float logValue) const {
        return static_cast<int32_t>((logValue - static_cast<float>(lower)) * static_cast<float>(perDecade) + 0.5f);
    }
    bool onAxis(int32_t p) const { return p >= 0 && p <= length(); }
};

Scale scaleFor(float smallest, float largest, int32_t span) {
    Scale s;
    s.lower = static_cast<int32_t>(smallest);
    if (smallest < 0.0f && static_cast<float>(s.lower) != smallest) s.lower = s.lower - 1;
    const int32_t upper = static_cast<int32_t>(largest + 0.99999f);
    // A range narrower than a decade that starts on a decade would give no decade at all; one decade
    // keeps the division sound.
    s.decades = upper - s.lower < 1 ? 1 : upper - s.lower;
    s.perDecade = span / s.decades;
    return s;
}

// The label of the decade 10**power, such as "1E2" or "1E-1"; returns its length.
int32_t decadeLabel(int32_t power, char (&text)[16]) {
    text[0] = '1';
    text[1] = 'E';
    const auto end = std::to_chars(text + 2, text + sizeof text, power).ptr;
    return static_cast<int32_t>(end - text);
}

// A plotted point with reference number r at (row, column): its dot and digits when there is room,
// otherwise every mark around it (two cells each side) that is not a dot becomes X.
void markPoint(Plot& plot, int32_t row, int32_t column, int32_t r) {
    const bool room =
        plot.at(row, column) == ' ' && plot.at(row, column - 1) == ' ' && (r < 10 || plot.at(row, column - 2) == ' ');
    if (room) {
        plot.put(row, column, '.');
        plot.put(row, column - 1, static_cast<char>('0' + r % 10));
        if (r >= 10) plot.put(row, column - 2, static_cast<char>('0' + (r / 10) % 10));
        return;
    }
    for (int32_t c = column - 2; c <= column + 2; ++c) {
        const char mark = plot.at(row, c);
        if (mark != '.' && mark != ' ') plot.put(row, c, 'X');
    }
}

// The two axes with "+" at every decade, the grid references inside the plot, the decade labels
// (under the end-area axis, left of the discharge axis) and the vertical discharge title.
void drawAxes(Plot& plot, const Scale& area, const Scale& discharge) {
    const int32_t top = AREA_AXIS_ROW + discharge.length();
    const int32_t right = DISCHARGE_AXIS_COLUMN + area.length();
    for (int32_t c = DISCHARGE_AXIS_COLUMN; c <= right; ++c) plot.putIfBlank(AREA_AXIS_ROW, c, '-');
    for (int32_t r = AREA_AXIS_ROW; r <= top; ++r) plot.putIfBlank(r, DISCHARGE_AXIS_COLUMN, ':');

    for (int32_t i = 0; i <= area.decades; ++i) {
        const int32_t c = DISCHARGE_AXIS_COLUMN + i * area.perDecade;
        for (int32_t j = 0; j <= discharge.decades; ++j)
            plot.putIfBlank(AREA_AXIS_ROW + j * discharge.perDecade, c, '+');
        if (plot.at(AREA_AXIS_ROW, c) == '-') plot.put(AREA_AXIS_ROW, c, '+');
    }
    for (int32_t j = 0; j <= discharge.decades; ++j) {
        const int32_t r = AREA_AXIS_ROW + j * discharge.perDecade;
        if (plot.at(r, DISCHARGE_AXIS_COLUMN) == ':') plot.put(r, DISCHARGE_AXIS_COLUMN, '+');
    }

    // End-area labels centred under their decade marks; one that would touch the label before it
    // (many decades on a narrow axis) is left out.
    char text[16];
    int32_t lastEnd = 0;
    for (int32_t i = 0; i <= area.decades; ++i) {
        const int32_t length = decadeLabel(area.lower + i, text);
        int32_t first = DISCHARGE_AXIS_COLUMN + i * area.perDecade - (length - 1) / 2;
        if (first + length - 1 > PLOT_COLUMNS) first = PLOT_COLUMNS - length + 1;
        if (first <= lastEnd + 1) continue;
        for (int32_t k = 0; k < length; ++k) plot.put(1, first + k, text[k]);
        lastEnd = first + length - 1;
    }
    // Discharge labels right-justified left of the axis, leaving room for a point's two digits.
    for (int32_t j = 0; j <= discharge.decades; ++j) {
        const int32_t length = decadeLabel(discharge.lower + j, text);
        const int32_t r = AREA_AXIS_ROW + j * discharge.perDecade;
        for (int32_t k = 0; k < length; ++k) {
            const int32_t c = LABEL_LAST_COLUMN - length + 1 + k;
            if (c > TITLE_COLUMN) plot.put(r, c, text[k]);
        }
    }

    static constexpr std::string_view title = "LOG DISCHARGE IN CFS";
    const int32_t middle = (AREA_AXIS_ROW + top) / 2;
    int32_t first = middle + static_cast<int32_t>(title.size()) / 2;
    if (first > PLOT_ROWS) first = PLOT_ROWS;
    if (first < static_cast<int32_t>(title.size())) first = static_cast<int32_t>(title.size());
    for (size_t k = 0; k < title.size(); ++k) plot.put(first - static_cast<int32_t>(k), TITLE_COLUMN, title[k]);
}

// The lines of the plot: a row of the plot with the text block beside it, the bankfull relation
// written over the last row but one, and the end-area title under the plot.
constexpr const auto& row = layout::compiled<"(1H ,88A1)">;
constexpr const auto& titleLine = layout::compiled<"(1H ,88A1,'CROSS SECTION ',I3,' END AREA VS DISCHARGE')">;
constexpr const auto& heading1 = layout::compiled<"(1H ,88A1,' REFERENCE DISCHARGE  END AREA   ')">;
constexpr const auto& heading2 = layout::compiled<"(1H ,88A1,3X,'NO''S',6X,'(CFS)',4X,'(SQ.FT.)',5X,'M')">;
constexpr const auto& pointLine = layout::compiled<"(1H ,88A1,3X,I3,3X,F10.2,F10.2,2X,F7.2,1X,A1)">;
constexpr const auto& star1 = layout::compiled<"(1H ,88A1,'A STAR (*) INDICATES A COMPUTED')">;
constexpr const auto& star2 = layout::compiled<"(1H ,88A1,'M VALUE IS OUTSIDE THE ',F4.2,' - ',F4.2)">;
constexpr const auto& star3 = layout::compiled<"(1H ,88A1,'RANGE. IN ROUTING THIS REACH THE M VALUE')">;
constexpr const auto& star4 = layout::compiled<"(1H ,88A1,'WILL BE SET TO THE CLOSEST LIMIT VALUE.')">;
constexpr const auto& legend1 = layout::compiled<"(1H ,88A1,3X,'LEGEND')">;
constexpr const auto& legend3 = layout::compiled<"(1H ,88A1,'+ = GRID REFERENCE')">;
constexpr const auto& legend4 = layout::compiled<"(1H ,88A1,'. = LOCATION OF PLOTTED VALUE')">;
constexpr const auto& legend5 = layout::compiled<"(1H ,88A1,'3 = REFERENCE NO. OF PLOTTED VALUE')">;
constexpr const auto& legend6 = layout::compiled<"(1H ,88A1,'X = MULTIPLE REFERENCE NUMBERS')">;
constexpr const auto& legend7 = layout::compiled<"(1H ,88A1,'B = BANKFULL RELATION SHOWN ON AXIS')">;
constexpr const auto& bankfullLine = layout::compiled<"(1H+,T93,'AREA=',F6.1,' SQ FT  DISCHARGE=',F7.1,' CFS')">;
constexpr const auto& areaTitle = layout::compiled<"(1H0,29X,'LOG CROSS SECTION END AREA IN SQ. FT.')">;

// Exponents outside the routing limits are starred in the table. True when any is.
bool starExponents(const CrossSection& s, int32_t n, Table<char, MAX_RATING_POINTS>& marks) {
    marks.fill(' ');
    bool anyStar = false;
    for (int32_t k = 1; k <= n; ++k) {
        const float m = s.exponent[k];
        if (m < EXPONENT_LOWER_LIMIT - EXPONENT_TOLERANCE || m > EXPONENT_UPPER_LIMIT + EXPONENT_TOLERANCE) {
            marks[k] = '*';
            anyStar = true;
        }
    }
    return anyStar;
}

// The points with flow and area, which have logarithms; the others are listed but not plotted.
struct PlottedPoints {
    Table<float, MAX_RATING_POINTS> logArea;
    Table<float, MAX_RATING_POINTS> logDischarge;
    Table<int32_t, MAX_RATING_POINTS> number;  // the point's number in the table
    int32_t count = 0;
};

void plottedPoints(const CrossSection& s, int32_t n, PlottedPoints& p) {
    for (int32_t k = 1; k <= n; ++k) {
        if (!(s.endArea[k] > 0.0f && s.discharge[k] > 0.0f)) continue;
        const float la = log10f(s.endArea[k]);
        const float lq = log10f(s.discharge[k]);
        if (!std::isfinite(la) || !std::isfinite(lq)) continue;
        ++p.count;
        p.logArea[p.count] = la;
        p.logDischarge[p.count] = lq;
        p.number[p.count] = k;
    }
}

// Both axes widened to whole decades around the plotted points.
void axesFor(const PlottedPoints& p, Scale& area, Scale& discharge) {
    float minArea = 0.0f, maxArea = 1.0f, minDischarge = 0.0f, maxDischarge = 1.0f;
    for (int32_t i = 1; i <= p.count; ++i) {
        if (i == 1 || p.logArea[i] < minArea) minArea = p.logArea[i];
        if (i == 1 || p.logArea[i] > maxArea) maxArea = p.logArea[i];
        if (i == 1 || p.logDischarge[i] < minDischarge) minDischarge = p.logDischarge[i];
        if (i == 1 || p.logDischarge[i] > maxDischarge) maxDischarge = p.logDischarge[i];
    }
    area = scaleFor(minArea, maxArea, AREA_AXIS_SPAN);
    discharge = scaleFor(minDischarge, maxDischarge, DISCHARGE_AXIS_SPAN);
}

// The bankfull relation on both axes. A bankfull value outside the axes (or zero or negative, as
// from a bankfull elevation below the table) has no place on them and is not marked.
void markBankfull(Plot& plot, const Scale& area, const Scale& discharge, float bankfullArea, float bankfullDischarge) {
    if (bankfullArea > 0.0f && std::isfinite(bankfullArea)) {
        const int32_t p = area.position(log10f(bankfullArea));
        if (area.onAxis(p)) plot.put(AREA_AXIS_ROW, DISCHARGE_AXIS_COLUMN + p, 'B');
    }
    if (bankfullDischarge > 0.0f && std::isfinite(bankfullDischarge)) {
        const int32_t p = discharge.position(log10f(bankfullDischarge));
        if (discharge.onAxis(p)) plot.put(AREA_AXIS_ROW + p, DISCHARGE_AXIS_COLUMN, 'B');
    }
}

// The text block beside the plot, laid out from the top: the title, the headings, the points with a
// blank line after every fourth, the note on starred exponents and, at the bottom, the legend.
struct TextBlock {
    int32_t section;
    const CrossSection& s;
    int32_t points;
    const Table<char, MAX_RATING_POINTS>& marks;
    bool anyStar;
};

// The layout of plot line `line` (1 at the top), its text values added after the row's cells.
layout::Layout textLine(const TextBlock& t, int32_t line, layout::Values& v) {
    // At most 20 points always leave the lines above the legend free (the last note line is line 39).
    const int32_t noteFirst = FIRST_POINT_LINE + t.points + t.points / 4;
    const int32_t legend = line - LEGEND_FIRST_LINE + 1;
    if (line == TITLE_LINE) {
        v.add(t.section);
        return titleLine;
    }
    if (line == TITLE_LINE + 2) return heading1;
    if (line == TITLE_LINE + 3) return heading2;
    if (line >= FIRST_POINT_LINE && line < noteFirst) {
        const int32_t offset = line - FIRST_POINT_LINE;  // five lines to each group of four points
        if (offset % 5 == 4) return row;
        const int32_t k = offset / 5 * 4 + offset % 5 + 1;
        v.add(k).add(t.s.discharge[k]).add(t.s.endArea[k]).add(t.s.exponent[k]);
        v.add(layout::Value(std::string_view(&t.marks[k], 1)));
        return pointLine;
    }
    if (t.anyStar && line >= noteFirst && line < noteFirst + 4) {
        switch (line - noteFirst) {
            case 0: return star1;
            case 1: v.add(EXPONENT_LOWER_LIMIT).add(EXPONENT_UPPER_LIMIT); return star2;
            case 2: return star3;
            default: return star4;
        }
    }
    if (legend >= 1 && legend <= LEGEND_LINES) {
        const layout::Layout legendLines[LEGEND_LINES] = {legend1, row, legend3, legend4, legend5, legend6, legend7};
        return legendLines[legend - 1];
    }
    return row;
}

}  // namespace

void plotli(Printer& printer, Job& job, int32_t number, float bankfullDischarge, float bankfullArea) {
    const CrossSection& s = job.sections[number];
    const int32_t n = s.pointCount < MAX_RATING_POINTS ? s.pointCount : MAX_RATING_POINTS;

    Table<char, MAX_RATING_POINTS> marks;
    const bool anyStar = starExponents(s, n, marks);
    PlottedPoints points;
    plottedPoints(s, n, points);
    Scale area;
    Scale discharge;
    axesFor(points, area, discharge);

    // The points in table order, the bankfull relation, then the axes around them.
    Plot plot;
    for (int32_t i = 1; i <= points.count; ++i) {
        const int32_t pa = area.position(points.logArea[i]);
        const int32_t pq = discharge.position(points.logDischarge[i]);
        markPoint(plot, AREA_AXIS_ROW + pq, DISCHARGE_AXIS_COLUMN + pa, points.number[i]);
    }
    markBankfull(plot, area, discharge, bankfullArea, bankfullDischarge);
    drawAxes(plot, area, discharge);

    // The rows, top first, with the text block beside them.
    printer.newPage(2);
    const TextBlock text{number, s, n, marks, anyStar};
    char cells[PLOT_COLUMNS];
    for (int32_t line = 1; line <= PLOT_ROWS; ++line) {
        plot.copyRow(PLOT_ROWS + 1 - line, cells);
        layout::Values v;
        v.addWords(cells, PLOT_COLUMNS, 1);
        printer.print(textLine(text, line, v), v);
        if (line == PLOT_ROWS - 1 && bankfullDischarge > 0.0f)
            printer.print(bankfullLine, bankfullArea, bankfullDischarge);
    }
    printer.print(areaTitle);
}

}  // namespace floodrun
