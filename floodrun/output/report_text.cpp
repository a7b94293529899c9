// The text of the HTML report: deck text escaped and carried from Latin-1 to UTF-8, numbers written by
// the one-field print layouts of the tables, and the names and keys of places.
#include "floodrun/output/report_text.h"

#include <climits>

#include "floodrun/base/capacities.h"

namespace floodrun {

namespace {

// Collects what a layout writes, one record only.
class TextSink final : public layout::RecordSink {
public:
    // Keeps a reference, so the string must outlive the sink; the text is appended to what it
    // already holds.
    explicit TextSink(std::string& out) : out_(out) {}
    void putRecord(std::string_view text, bool lineEnded) override {
        (void)lineEnded;
        // A blank record appends nothing; this check also keeps npos out of the length computed
        // below.
        const size_t first = text.find_first_not_of(' ');
        if (first == std::string_view::npos) return;
        out_.append(text.substr(first, text.find_last_not_of(' ') - first + 1));
    }

private:
    std::string& out_;
};

}  // namespace

void appendHtml(std::string& out, std::string_view text) {
    for (char c : text) {
        // Plain char may be signed, and a letter such as 0xe9 would then be negative and fail the
        // range tests below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default:
                if (byte >= 0x20 && byte < 0x7f) {
                    out += c;
                } else if (byte >= 0xa0) {
                    // Latin-1 codes equal the Unicode ones, so two bytes are enough: 0xe9 becomes
                    // 0xc3 0xa9.
                    out += static_cast<char>(0xc0 | (byte >> 6));
                    out += static_cast<char>(0x80 | (byte & 0x3f));
                } else {
                    out += '?';
                }
        }
    }
}

void appendPrinted(std::string& out, const layout::Layout& field, float value) {
    TextSink sink(out);
    layout::write(field, sink, value);
}

void appendPrinted(std::string& out, const layout::Layout& field, int32_t value) {
    TextSink sink(out);
    layout::write(field, sink, value);
}

int32_t wholeNumber(float x) {
    const float r = x + 0.5f;
    // Converting a float outside the int32_t range is undefined, so large values are clamped
    // first. The negated comparison is also true for NaN, which returns 0.
    if (!(r < 2147483520.0f)) return r != r ? 0 : INT32_MAX;
    if (r <= -2147483648.0f) return INT32_MIN;
    // The cast drops the fraction, so with the half added above 12.5 gives 13 and 12.4 gives 12.
    return static_cast<int32_t>(r);
}

std::string placeKey(int32_t crossSection, int32_t structure) {
    // A positive cross section takes precedence; otherwise the structure number is used.
    return crossSection > 0 ? "xs" + std::to_string(crossSection) : "st" + std::to_string(structure);
}

std::string placeName(int32_t crossSection, int32_t structure) {
    return crossSection > 0 ? "cross section " + std::to_string(crossSection)
                            : "structure " + std::to_string(structure);
}

std::string_view operationWord(int32_t operation) {
    // Numbers outside 1 to 6 get a general word and never reach operationName.
    if (operation < 1 || operation > 6) return "OPERATION";
    const std::string_view name = operationName(operation);
    return name.substr(0, name.find(' '));
}

}  // namespace floodrun
