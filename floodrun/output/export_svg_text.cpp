// The text of the plots: coordinates and labels with fixed decimals, XML-safe deck text, and the tick
// values of a linear axis at steps of 1, 2 or 5 times a power of ten.
#include "floodrun/output/export_svg_text.h"

#include <charconv>
#include <cmath>

namespace floodrun {

namespace {

// The largest finite float has 39 digits before the point, so with its sign and the point this
// leaves room for 23 decimals. A longer text makes to_chars fail, and appendFixed then writes "0".
constexpr int32_t NUMBER_CHARACTERS = 64;
constexpr int32_t MOST_TICKS = 50;

}  // namespace

void appendFixed(std::string& out, float value, int32_t decimals) {
    // to_chars would write "inf" or "nan" here, which is no SVG coordinate.
    if (!std::isfinite(value)) value = 0.0f;
    // A value that rounds to zero is shown without a sign.
    const float unit = powf(10.0f, static_cast<float>(-decimals));
    // With one decimal the unit is 0.1, so -0.04 becomes 0 and prints as "0.0", not "-0.0"; a
    // negative zero is caught too.
    if (std::fabs(value) < 0.5f * unit) value = 0.0f;
    char text[NUMBER_CHARACTERS];
    const auto result = std::to_chars(text, text + NUMBER_CHARACTERS, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) {
        out += '0';
        return;
    }
    out.append(text, result.ptr);
}

void appendCoordinate(std::string& out, float value) { appendFixed(out, value, 1); }

void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: {
                // The cast matters where char is signed: a byte of 0x80 or more would otherwise
                // compare as negative. A character of several UTF-8 bytes gives one '?' per byte,
                // and tabs and line breaks become '?' as well.
                const auto byte = static_cast<unsigned char>(c);
                out += (byte >= 0x20 && byte < 0x7f) ? c : '?';
            }
        }
    }
}

void appendPoint(std::string& out, float x, float y) {
    appendCoordinate(out, x);
    out += ',';
    appendCoordinate(out, y);
    out += ' ';
}

void appendAttribute(std::string& out, std::string_view name, float value) {
    out += ' ';
    out += name;
    out += "=\"";
    appendCoordinate(out, value);
    out += '"';
}

void appendLine(std::string& out, float x1, float y1, float x2, float y2, std::string_view style) {
    out += "<line";
    appendAttribute(out, "x1", x1);
    appendAttribute(out, "y1", y1);
    appendAttribute(out, "x2", x2);
    appendAttribute(out, "y2", y2);
    out += ' ';
    out += style;
    out += "/>\n";
}

void appendText(std::string& out, float x, float y, std::string_view anchor, std::string_view text,
                std::string_view extra) {
    out += "<text";
    appendAttribute(out, "x", x);
    appendAttribute(out, "y", y);
    out += " text-anchor=\"";
    out += anchor;
    out += '"';
    if (!extra.empty()) {
        out += ' ';
        out += extra;
    }
    out += '>';
    // Written as it stands: escaping here would escape prepared text a second time.
    out += text;
    out += "</text>\n";
}

Ticks linearTicks(float low, float high, int32_t wanted) {
    Ticks t;
    // The test is negated so that a NaN end comes here as well. One tick is returned, with the
    // default step of 1.
    if (!(high > low) || !std::isfinite(low) || !std::isfinite(high)) {
        t.first = std::isfinite(low) ? low : 0.0f;
        t.count = 1;
        return t;
    }
    const float rough = (high - low) / static_cast<float>(wanted);
    // Two finite ends can still lie so far apart that their difference overflows, and `wanted` of
    // zero or less also ends here. The logarithm below needs a positive, finite value.
    if (!std::isfinite(rough) || !(rough > 0.0f)) {
        t.first = low;
        t.count = 1;
        return t;
    }
    const float power = floorf(log10f(rough));
    const float magnitude = powf(10.0f, power);
    const float fraction = rough / magnitude;
    // Rounds the rough step up to 1, 2, 5 or 10 times its power of ten. For 0 to 0.9 with 6
    // wanted, rough is 0.15, magnitude 0.1 and fraction 1.5, so the step is 0.2 with one decimal
    // and the ticks run from 0 to 0.8.
    const float factor = fraction <= 1.0f ? 1.0f : fraction <= 2.0f ? 2.0f : fraction <= 5.0f ? 5.0f : 10.0f;
    t.step = factor * magnitude;
    // A factor of 10 moves the step into the next decade: 0.1 made from 0.01 needs one decimal,
    // not two.
    const int32_t exponent = static_cast<int32_t>(power) + (factor == 10.0f ? 1 : 0);
    t.decimals = exponent < 0 ? -exponent : 0;
    // The slack of a thousandth of a step, here and in the count, keeps a tick that falls on an
    // end of the range when the division comes out slightly off a whole number.
    t.first = ceilf(low / t.step - 0.001f) * t.step;
    // Counted in float and bounded before the conversion, so that no range makes an invalid count.
    float count = floorf((high - t.first) / t.step + 0.001f) + 1.0f;
    if (!(count >= 1.0f)) count = 1.0f;
    if (count > static_cast<float>(MOST_TICKS)) count = static_cast<float>(MOST_TICKS);
    t.count = static_cast<int32_t>(count);
    return t;
}

}  // namespace floodrun
