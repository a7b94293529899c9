// Text of a deck as a line shows it: bytes that do not print as themselves are written as \xNN.
#include "deckmodel/shown_text.h"

namespace deckmodel {

std::string shownText(std::string_view text) {
    static const char* const HEX = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace deckmodel
