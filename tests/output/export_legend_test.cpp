// The legend of a hydrograph or elevation plot covers no data: for hydrographs whose peak stands in each
// corner, with and without an inflow, no point or piece of a line and no peak marker lies under it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "export_xml_check.h"
#include "floodrun/deck/job.h"
#include "floodrun/output/export_svg.h"

namespace floodrun {
namespace {

// Draws hydrograph and elevation plots as SVG text and checks by their coordinates that the legend
// box hides no data. triangle() makes the ordinates, hydrographSvg or elevationSvg draws them,
// read() picks the legend rectangle, lines, peak markers and red labels back out of the text, and
// expectNothingUnder() holds them against that rectangle. Coordinates are those of the SVG, where
// y grows downward, so y0 is the top edge.
struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Edges count as inside, so a point that just touches the legend fails the test.
    bool holds(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The blank before the name keeps "x" from matching the end of "cx" or "rx". The 3 added to the
// name's length skips that blank, the equals sign and the opening quote.
float attribute(const std::string& svg, size_t from, const std::string& name) {
    const size_t at = svg.find(" " + name + "=\"", from);
    EXPECT_NE(at, std::string::npos) << name;
    return std::strtof(svg.c_str() + at + name.size() + 3, nullptr);
}

struct Picture {
    Rect legend;
    std::vector<std::vector<std::pair<float, float>>> lines;  // the polylines drawn outside the legend
    std::vector<std::pair<float, float>> peakMarkers;         // circles of radius 5 outside the legend
    std::vector<std::pair<float, float>> peakLabels;          // anchors of the red labels
};

// A plain text search, not a parser: the caller checks the XML first, and the legend group must
// hold no nested group, since the first closing tag after its start is taken as its end.
Picture read(const std::string& svg) {
    Picture p;
    const size_t legend = svg.find("<g class=\"legend\">");
    EXPECT_NE(legend, std::string::npos);
    const size_t legendEnd = svg.find("</g>", legend);
    const size_t rect = svg.find("<rect", legend);
    p.legend.x0 = attribute(svg, rect, "x");
    p.legend.y0 = attribute(svg, rect, "y");
    p.legend.x1 = p.legend.x0 + attribute(svg, rect, "width");
    p.legend.y1 = p.legend.y0 + attribute(svg, rect, "height");
    // What is drawn inside the legend group belongs to the legend and would always lie under it.
    auto outside = [&](size_t at) { return at < legend || at > legendEnd; };
    for (size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) {
        if (!outside(at)) continue;
        std::vector<std::pair<float, float>> points;
        const char* c = svg.c_str() + svg.find("points=\"", at) + 8;
        while (*c != '"') {
            char* end = nullptr;
            const float x = std::strtof(c, &end);
            // strtof stops at the separator after x, and end + 1 steps over it: "60,20 75,18"
            // gives (60, 20) and (75, 18).
            const float y = std::strtof(end + 1, &end);
            points.push_back({x, y});
            c = end;
            while (*c == ' ') ++c;
        }
        p.lines.push_back(points);
    }
    // The radius alone tells a peak marker from other circles. The seven characters compared
    // include the closing quote and a blank, so r="50" does not match, and another attribute must
    // follow r.
    for (size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1))
        if (outside(at) && svg.compare(svg.find(" r=\"", at), 7, " r=\"5\" ") == 0)
            p.peakMarkers.push_back({attribute(svg, at, "cx"), attribute(svg, at, "cy")});
    // The red fill must come before the end of this start tag; otherwise the fill of a later
    // element would count.
    for (size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1))
        if (outside(at) && svg.find("fill=\"#c0392b\"", at) < svg.find('>', at))
            p.peakLabels.push_back({attribute(svg, at, "x"), attribute(svg, at, "y")});
    return p;
}

// Whether the segment passes through the rectangle: sampled finely enough for a picture of 900 px.
bool crosses(const Rect& r, std::pair<float, float> a, std::pair<float, float> b) {
    // k runs to 400 inclusive so that both ends are tested; a segment of 900 px is sampled every
    // 2.25 px.
    for (int k = 0; k <= 400; ++k) {
        const float s = static_cast<float>(k) / 400.0f;
        if (r.holds(a.first + s * (b.first - a.first), a.second + s * (b.second - a.second))) return true;
    }
    return false;
}

// An ASSERT that fails here leaves only this function, so the caller goes on with its next case;
// `what` tells the cases apart in the messages.
void expectNothingUnder(const std::string& svg, const std::string& what) {
    ASSERT_EQ(testing_xml::xmlProblem(svg), "") << what;
    const Picture p = read(svg);
    ASSERT_FALSE(p.lines.empty()) << what;
    // Without a marker the loop over peakMarkers would pass with nothing checked.
    ASSERT_EQ(p.peakMarkers.size(), 1u) << what;
    const Rect& r = p.legend;
    for (const auto& line : p.lines)
        for (size_t i = 0; i < line.size(); ++i) {
            EXPECT_FALSE(r.holds(line[i].first, line[i].second)) << what << ": point " << i;
            if (i + 1 < line.size()) {
                EXPECT_FALSE(crosses(r, line[i], line[i + 1])) << what << ": segment " << i;
            }
        }
    for (const auto& [x, y] : p.peakMarkers) {
        // The marker is a disc of radius 5, so its centre must stay more than 5 px off the box:
        // with a left edge at 700, x = 696 at the legend's height fails.
        const Rect grown{r.x0 - 5, r.y0 - 5, r.x1 + 5, r.y1 + 5};
        EXPECT_FALSE(grown.holds(x, y)) << what << ": the peak marker";
    }
    // Only the anchor of the label is tested, not the width of its text.
    for (const auto& [x, y] : p.peakLabels) EXPECT_FALSE(r.holds(x, y)) << what << ": the peak label";
}

// A triangular hydrograph of 48 ordinates with its peak at ordinate `peakAt`, rising from `low`.
std::vector<float> triangle(int32_t peakAt, float low, float high) {
    // peakAt counts from 0, and the flow reaches `low` 8 ordinates to either side: triangle(24, 0,
    // 900) gives 900 at 24, 450 at 20 and 28, and 0 up to 16 and from 32 on.
    std::vector<float> q(48);
    for (int32_t i = 0; i < 48; ++i) {
        const float d = std::fabs(static_cast<float>(i - peakAt)) / 8.0f;
        q[static_cast<size_t>(i)] = std::max(low, high - (high - low) * d);
    }
    return q;
}

TEST(ExportLegend, CoversNoDataWhereverThePeakStands) {
    struct Case {
        const char* what;
        std::vector<float> q;
        std::vector<float> inflow;
    };
    const Case cases[] = {
        {"peak at the right end, where the legend stood", triangle(46, 0.0f, 900.0f), {}},
        {"peak at the left end", triangle(1, 0.0f, 900.0f), {}},
        {"peak in the middle", triangle(24, 0.0f, 900.0f), {}},
        {"high all along, peak at the right", triangle(47, 800.0f, 900.0f), {}},
        {"inflow peaking left, outflow right", triangle(40, 0.0f, 500.0f), triangle(6, 0.0f, 900.0f)},
        {"inflow and outflow peaking right", triangle(44, 0.0f, 850.0f), triangle(42, 0.0f, 900.0f)},
        {"a hydrograph that starts high and falls", triangle(0, 0.0f, 900.0f), triangle(0, 100.0f, 900.0f)},
    };
    for (const Case& c : cases) {
        HydrographExport h;
        h.outflow = {c.q.data(), static_cast<int32_t>(c.q.size()), 0.0f, 0.5f};
        if (!c.inflow.empty()) h.inflow = {c.inflow.data(), static_cast<int32_t>(c.inflow.size()), 0.0f, 0.5f};
        // at() and timeOf() count from 1. The peak is that of the outflow alone: where the inflow
        // reaches 900 and the outflow 500, the marker belongs at 500. Of equal ordinates the first
        // is kept.
        for (int32_t i = 1; i <= h.outflow.count; ++i)
            if (h.outflow.at(i) > h.peakRate) {
                h.peakRate = h.outflow.at(i);
                h.peakTime = h.outflow.timeOf(i);
            }
        std::string svg;
        hydrographSvg(h, svg);
        expectNothingUnder(svg, c.what);
    }
}

TEST(ExportLegend, ElevationPlotCoversNoDataEither) {
    platform::Table<float, RATING_WORK> work;
    const float e[] = {100.0f, 104.0f, 106.0f};
    const float d[] = {0.0f, 400.0f, 900.0f};
    // Elevations and discharges share one table at two offsets, each numbered from 1.
    for (int32_t k = 1; k <= 3; ++k) {
        work[WORK_ELEVATION + k] = e[k - 1];
        work[WORK_DISCHARGE + k] = d[k - 1];
    }
    for (int32_t peakAt : {0, 20, 47}) {
        const std::vector<float> q = triangle(peakAt, 10.0f, 900.0f);
        HydrographExport h;
        h.outflow = {q.data(), 48, 1.0f, 0.25f};
        h.rating = &work;
        h.ratingPoints = 3;
        h.elevationsReported = true;
        // 900 is the last discharge of the rating, which makes the peak elevation 106 ft; the low
        // flow of 10 lies within the rating too.
        h.peakRate = 900.0f;
        // peakAt counts from 0, so 47 stands at 1 + 0.25 * 47 = 12.75 hours.
        h.peakTime = 1.0f + 0.25f * static_cast<float>(peakAt);
        h.peakElevation = 106.0f;
        h.stormId = "  100-YR ";
        std::string svg;
        elevationSvg(h, svg);
        // The blanks around the storm id must be gone in the title.
        EXPECT_NE(svg.find("storm 0 (100-YR): OPERATION, water-surface elevation"), std::string::npos);
        EXPECT_NE(svg.find("Peak 106.00 ft at "), std::string::npos);
        expectNothingUnder(svg, "elevation, peak at " + std::to_string(peakAt));
    }
}

}  // namespace
}  // namespace floodrun
