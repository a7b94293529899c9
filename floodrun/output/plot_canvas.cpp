// The drawing the plots share: the frame of the plot area, hydrograph lines broken at values that are
// not numbers, the data under a box, marked peaks, the axes with grid, ticks, frame and units.
#include "floodrun/output/plot_canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "floodrun/output/export_svg_text.h"

namespace floodrun {

// Maps times and values linearly onto a plot area and appends the resulting SVG elements to a
// string. A Frame carries the time limits, the value limits and the area. timeRange sets only the
// time limits, so the value limits must also be in place before a coordinate is taken. The
// geometric tests work in the same drawing coordinates as the output, so a label box can be
// checked against a series before either is written. Elements are appended in call order, and SVG
// paints later ones over earlier ones.
float Frame::x(float t) const {
    return std::clamp(area.left + (t - t0) / (t1 - t0) * (area.right - area.left), -FAR, FAR);
}

// SVG y grows downward, so v0 lands on the bottom edge and v1 on the top. With top 50, bottom 450
// and limits 0 to 100, a value of 25 gives 450 - 0.25 * 400 = 350. The limits must differ, because
// the clamp bounds large results but lets a NaN through.
float Frame::y(float v) const {
    return std::clamp(area.bottom - (v - v0) / (v1 - v0) * (area.bottom - area.top), -FAR, FAR);
}

// Clips the segment against the four edges, narrowing the fraction from..to of it that lies
// inside; touching an edge counts as crossing. For a box 0..10 both ways and a line from (-5,5) to
// (15,5), the left edge gives from = 0.25, the right edge to = 0.75, and the result is true.
bool crosses(const Box& box, float ax, float ay, float bx, float by) {
    float from = 0.0f, to = 1.0f;
    const float dx = bx - ax, dy = by - ay;
    const float p[] = {-dx, dx, -dy, dy};
    const float q[] = {ax - box.x0, box.x1 - ax, ay - box.y0, box.y1 - ay};
    for (int32_t k = 0; k < 4; ++k) {
        // Parallel to this edge there is no crossing to divide for: the segment is wholly outside
        // it, or the edge sets no limit. A segment of no length thus becomes a test of one point.
        if (p[k] == 0.0f) {
            if (q[k] < 0.0f) return false;
            continue;
        }
        const float r = q[k] / p[k];
        if (p[k] < 0.0f) from = std::max(from, r);
        else to = std::min(to, r);
        if (from > to) return false;
    }
    return true;
}

bool finitePoint(const Series& s, int32_t i) { return std::isfinite(s.at(i)) && std::isfinite(s.timeOf(i)); }

void widenRange(float& low, float& high, float v) {
    if (!std::isfinite(v)) return;
    low = std::min(low, v);
    high = std::max(high, v);
}

// An empty first series is treated as having one ordinate, while an empty second one is ignored.
void timeRange(Frame& f, const Series& a, const Series& b) {
    float tLow = a.startTime, tHigh = a.timeOf(std::max(a.count, 1));
    if (b.count > 0) {
        widenRange(tLow, tHigh, b.startTime);
        widenRange(tLow, tHigh, b.timeOf(b.count));
    }
    // widenRange skips bad times of the second series, but those of the first enter unchecked and
    // are caught here; the range then becomes 0 to 1.
    if (!std::isfinite(tLow) || !std::isfinite(tHigh)) tLow = tHigh = 0.0f;
    f.t0 = tLow;
    // Frame::x divides by the width, so a single ordinate at 12 hours gets the range 12 to 13.
    f.t1 = tHigh > tLow ? tHigh : tLow + 1.0f;
}

// Each unbroken run of finite points becomes its own element. Of six ordinates with the 3rd and
// 5th not finite, 1-2 give a line and 4 and 6 a dot each.
void appendSeries(std::string& out, const Frame& f, const Series& s, std::string_view colour, std::string_view style) {
    int32_t i = 1;
    while (i <= s.count) {
        if (!finitePoint(s, i)) {
            ++i;
            continue;
        }
        int32_t last = i;
        while (last < s.count && finitePoint(s, last + 1)) ++last;
        if (last == i) {
            out += "<circle";
            appendAttribute(out, "cx", f.x(s.timeOf(i)));
            appendAttribute(out, "cy", f.y(s.at(i)));
            out += " r=\"3\" fill=\"";
            out += colour;
            out += "\"/>\n";
        } else {
            out += "<polyline fill=\"none\" stroke=\"";
            out += colour;
            out += "\" ";
            out += style;
            out += " points=\"";
            for (int32_t k = i; k <= last; ++k) appendPoint(out, f.x(s.timeOf(k)), f.y(s.at(k)));
            out += "\"/>\n";
        }
        i = last + 1;
    }
}

namespace {

struct Point {
    float x = 0.0f, y = 0.0f;
};

// The distance of p from the line through a and b.
float offLine(const Point& p, const Point& a, const Point& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = sqrtf(dx * dx + dy * dy);
    // Coinciding ends give no direction and a zero divisor, so the distance to that point is used.
    if (length == 0.0f) return sqrtf((p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y));
    return std::fabs(dy * (p.x - a.x) - dx * (p.y - a.y)) / length;
}

// Marks the points of [first, last] that the thinned line keeps (the ends always), splitting at the
// point furthest from the chord while it is further than the tolerance. Iterative, on a fixed stack:
// a hydrograph has at most a few hundred points.
void keepPoints(const std::vector<Point>& p, size_t first, size_t last, float tolerance, std::vector<bool>& keep) {
    std::vector<std::pair<size_t, size_t>> pending{{first, last}};
    keep[first] = keep[last] = true;
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        float furthest = 0.0f;
        size_t at = a;
        for (size_t k = a + 1; k < b; ++k) {
            const float d = offLine(p[k], p[a], p[b]);
            if (d > furthest) {
                furthest = d;
                at = k;
            }
        }
        // Neighbouring points have nothing between them and leave furthest at 0, which ends the
        // splitting. The tolerance must therefore not be negative, or the same range would be
        // pushed again without end.
        if (furthest <= tolerance) continue;
        keep[at] = true;
        pending.push_back({a, at});
        pending.push_back({at, b});
    }
}

}  // namespace

// The whole series is one path element, so the attributes apply to all its runs; gaps come from a
// new M command.
void appendThinnedSeries(std::string& out, const Frame& f, const Series& s, std::string_view attributes,
                         float tolerance) {
    out += "<path ";
    out += attributes;
    out += " d=\"";
    std::vector<Point> piece;
    std::vector<bool> keep;
    int32_t i = 1;
    while (i <= s.count) {
        if (!finitePoint(s, i)) {
            ++i;
            continue;
        }
        piece.clear();
        while (i <= s.count && finitePoint(s, i)) {
            piece.push_back({f.x(s.timeOf(i)), f.y(s.at(i))});
            ++i;
        }
        keep.assign(piece.size(), false);
        // The piece holds at least the finite point found above, so size() - 1 cannot wrap.
        keepPoints(piece, 0, piece.size() - 1, tolerance, keep);
        // A lone value: a dot, as a line of no length with round caps would not show.
        if (piece.size() == 1) {
            piece.push_back({piece[0].x + 0.5f, piece[0].y});
            keep.push_back(true);
        }
        // The first point of a piece is always kept, so M falls on it and no line joins it to the
        // previous piece.
        char command = 'M';
        for (size_t k = 0; k < piece.size(); ++k) {
            if (!keep[k]) continue;
            out += command;
            appendFixed(out, piece[k].x, 0);
            out += ' ';
            appendFixed(out, piece[k].y, 0);
            command = 'L';
        }
    }
    out += "\"/>\n";
}

// Counts the pieces of line that meet the box, each taken from its earlier point. A run's last
// point adds one more if it lies inside, so a box around only that end scores 2.
float dataUnder(const Box& box, const Frame& f, const Series& s) {
    float pieces = 0.0f;
    for (int32_t i = 1; i <= s.count; ++i) {
        if (!finitePoint(s, i)) continue;
        const float x = f.x(s.timeOf(i)), y = f.y(s.at(i));
        if (i < s.count && finitePoint(s, i + 1)) {
            if (crosses(box, x, y, f.x(s.timeOf(i + 1)), f.y(s.at(i + 1)))) pieces += 1.0f;
        } else if (box.holds(x, y)) {
            pieces += 1.0f;  // a point that ends a piece of line, or stands alone
        }
    }
    return pieces;
}

// The width is estimated from the label's length, and the box extends to the side on which
// appendPeakMark anchors the text.
Box PeakMark::labelBox() const {
    const float w = CHARACTER_WIDTH * static_cast<float>(label.size());
    return {labelLeft ? labelX - w : labelX, labelY - ASCENT, labelLeft ? labelX : labelX + w, labelY + DESCENT};
}

PeakMark peakAt(const Frame& f, float time, float value, std::string label) {
    PeakMark p;
    p.shown = true;
    p.x = f.x(time);
    p.y = f.y(value);
    p.label = std::move(label);
    // A peak in the right half gets its label on the left, where there is more room.
    p.labelLeft = p.x > (f.area.left + f.area.right) / 2.0f;
    p.labelX = p.labelLeft ? p.x - 10.0f : p.x + 10.0f;
    // Keeps the label below the top edge: with the top at 50 and the peak at 55, 47 is raised to
    // 64.
    p.labelY = std::max(p.y - 8.0f, f.area.top + 14.0f);
    return p;
}

// The shown flag is not consulted here, so the caller has to test it.
void appendPeakMark(std::string& out, const PeakMark& p, std::string_view colour) {
    out += "<circle";
    appendAttribute(out, "cx", p.x);
    appendAttribute(out, "cy", p.y);
    out += " r=\"5\" fill=\"";
    out += colour;
    out += "\"/>\n";
    if (p.label.empty()) return;
    std::string style = "fill=\"";
    style += colour;
    style += "\" font-weight=\"bold\"";
    appendText(out, p.labelX, p.labelY, p.labelLeft ? "end" : "start", p.label, style);
}

void appendAxes(std::string& out, const Frame& f, std::string_view valueLabel, int32_t timeTicks, int32_t valueTicks) {
    const PlotArea& a = f.area;
    const Ticks tt = linearTicks(f.t0, f.t1, timeTicks);
    std::string label;
    for (int32_t k = 0; k < tt.count; ++k) {
        // Multiplying from the first tick avoids the rounding that repeated addition would build
        // up.
        const float t = tt.first + static_cast<float>(k) * tt.step;
        const float x = f.x(t);
        appendLine(out, x, a.top, x, a.bottom, "stroke=\"#e3e3e3\"");
        appendLine(out, x, a.bottom, x, a.bottom + 6.0f, "stroke=\"black\"");
        // appendFixed adds to the string, so the previous tick's label must go first.
        label.clear();
        appendFixed(label, t, tt.decimals);
        appendText(out, x, a.bottom + 22.0f, "middle", label);
    }
    const Ticks vt = linearTicks(f.v0, f.v1, valueTicks);
    for (int32_t k = 0; k < vt.count; ++k) {
        const float v = vt.first + static_cast<float>(k) * vt.step;
        const float y = f.y(v);
        appendLine(out, a.left, y, a.right, y, "stroke=\"#e3e3e3\"");
        appendLine(out, a.left - 6.0f, y, a.left, y, "stroke=\"black\"");
        label.clear();
        appendFixed(label, v, vt.decimals);
        appendText(out, a.left - 10.0f, y + 4.0f, "end", label);
    }
    // The frame and the rotation centre in whole units, as the plot areas are laid out.
    out += "<rect x=\"";
    appendFixed(out, a.left, 0);
    out += "\" y=\"";
    appendFixed(out, a.top, 0);
    out += "\" width=\"";
    appendFixed(out, a.right - a.left, 0);
    out += "\" height=\"";
    appendFixed(out, a.bottom - a.top, 0);
    out += "\" fill=\"none\" stroke=\"black\"/>\n";
    appendText(out, (a.left + a.right) / 2.0f, a.bottom + 48.0f, "middle", "Time (hours)");
    const float middle = (a.top + a.bottom) / 2.0f;
    const float titleX = a.left - 66.0f;
    // Turning about the text's own anchor keeps the title centred on the axis while it reads
    // upward.
    std::string rotate = "transform=\"rotate(-90 ";
    appendFixed(rotate, titleX, 0);
    rotate += ' ';
    appendFixed(rotate, middle, 0);
    rotate += ")\"";
    appendText(out, titleX, middle, "middle", valueLabel, rotate);
}

}  // namespace floodrun
