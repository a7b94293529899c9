// The drawing every plot of the system shares: the frame of a plot area that maps hours and values to
// the picture, lines of a hydrograph, a marked peak with its label, the axes with their grid and units.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "floodrun/results/records.h"

namespace floodrun {

// The plot area of a picture, in its coordinates.
struct PlotArea {
    float left = 90.0f;
    float right = 870.0f;
    float top = 80.0f;
    float bottom = 480.0f;
};

// Maps time t0..t1 and value v0..v1 onto the plot area; coordinates are kept within FAR whatever the
// values, so that no value makes an unreadable file.
struct Frame {
    static constexpr float FAR = 1.0e6f;
    PlotArea area;
    float t0 = 0.0f, t1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
    float x(float t) const;
    float y(float v) const;
};

// A rectangle of the picture, in its coordinates.
struct Box {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    bool holds(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    bool meets(const Box& b) const { return x0 <= b.x1 && b.x0 <= x1 && y0 <= b.y1 && b.y0 <= y1; }
};

// Whether the segment from (ax, ay) to (bx, by) passes through the box (clipped against each side).
bool crosses(const Box& box, float ax, float ay, float bx, float by);

// Whether value i of the series and its time are numbers.
bool finitePoint(const Series& s, int32_t i);
// Widens [low, high] to hold v, when v is a number.
void widenRange(float& low, float& high, float v);
// The time axis of the series shown: from the first start to the last time of either (b may be empty).
void timeRange(Frame& f, const Series& a, const Series& b);

// A series as a line in `colour`, broken where a value is not a number; a lone value as a dot.
// `style` holds the line's other attributes (width, dashes).
void appendSeries(std::string& out, const Frame& f, const Series& s, std::string_view colour, std::string_view style);
// A series as one path of `attributes` (class, stroke, dashes), its points thinned to those that
// move the line by more than `tolerance` picture units and written in whole units, so that a page of
// many overlaid hydrographs stays small; broken where a value is not a number. An empty series gives
// an empty path.
void appendThinnedSeries(std::string& out, const Frame& f, const Series& s, std::string_view attributes,
                         float tolerance);
// How much of the series lies in the box: the pieces of its line that pass through it.
float dataUnder(const Box& box, const Frame& f, const Series& s);

// A marked peak and its label beside it, towards the middle of the plot.
struct PeakMark {
    static constexpr float RADIUS = 5.0f;
    // Label text of 12 px in bold, for the room the label takes.
    static constexpr float CHARACTER_WIDTH = 7.5f;
    static constexpr float ASCENT = 12.0f;
    static constexpr float DESCENT = 4.0f;
    bool shown = false;
    float x = 0.0f, y = 0.0f;
    std::string label;
    bool labelLeft = false;
    float labelX = 0.0f, labelY = 0.0f;
    Box marker() const { return {x - RADIUS, y - RADIUS, x + RADIUS, y + RADIUS}; }
    Box labelBox() const;
};
PeakMark peakAt(const Frame& f, float time, float value, std::string label);
// The marker, a circle in `colour`, and its label in the same colour.
void appendPeakMark(std::string& out, const PeakMark& p, std::string_view colour);

// The grid, the ticks and their values, the frame and the two axis titles (time in hours below).
void appendAxes(std::string& out, const Frame& f, std::string_view valueLabel, int32_t timeTicks, int32_t valueTicks);

}  // namespace floodrun
