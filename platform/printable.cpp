// Text from outside the program made safe to show in a message line: bytes that do not print as
// themselves are written as \xNN.
#include "platform/printable.h"

namespace platform {

std::string printable(std::string_view text) {
    static const char* const HEX = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0f];
        }
    }
    return out;
}

}  // namespace platform
