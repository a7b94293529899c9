// The pieces the plots are drawn with: coordinates and labels as text, deck text made safe for XML,
// and the tick values of a linear axis.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace floodrun {

// A coordinate with one decimal.
void appendCoordinate(std::string& out, float value);
// A value with `decimals` decimals, as a label.
void appendFixed(std::string& out, float value, int32_t decimals);
// Text for an SVG text node or attribute: markup characters escaped, and anything but printable
// ASCII shown as '?', so that no deck can make the file unreadable.
void appendEscaped(std::string& out, std::string_view text);

// A point of a polyline's points: "x,y ".
void appendPoint(std::string& out, float x, float y);
// An attribute with a coordinate value: ` name="12.5"`.
void appendAttribute(std::string& out, std::string_view name, float value);
// A line element; `style` holds its other attributes.
void appendLine(std::string& out, float x1, float y1, float x2, float y2, std::string_view style);
// A text element; `text` is fixed text or already escaped, `extra` more attributes.
void appendText(std::string& out, float x, float y, std::string_view anchor, std::string_view text,
                std::string_view extra = "");

// The ticks of a linear axis over [low, high]: a step of 1, 2 or 5 times a power of ten giving about
// `wanted` intervals, the first tick at or above low, and the decimals its labels need.
struct Ticks {
    float first = 0.0f;
    float step = 1.0f;
    int32_t count = 0;
    int32_t decimals = 0;
};
Ticks linearTicks(float low, float high, int32_t wanted);

}  // namespace floodrun
