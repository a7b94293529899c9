// Finds a number printed as NaN or infinity in what floodrun wrote: the layout engine writes such a
// value as "NaN", "Inf" or "Infinity" in its field. Text the deck itself holds (a title) is no number.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace fuzz {

// True when `text` holds `word` standing alone (no letter or digit on either side).
inline bool holdsWord(std::string_view text, std::string_view word) {
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool before = at > 0 && std::isalnum(static_cast<unsigned char>(text[at - 1]));
        const size_t end = at + word.size();
        const bool after = end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]));
        if (!before && !after) return true;
    }
    return false;
}

// The first line of `output` that shows a non-finite number, or "" when there is none. A word the
// deck holds anywhere is not looked for: the deck's own text is printed too, cut at column 80.
inline std::string nonFiniteLine(std::string_view output, std::string_view deck) {
    for (const std::string_view word : {"NaN", "Inf", "Infinity"}) {
        if (deck.find(word) != std::string_view::npos) continue;
        size_t start = 0;
        while (start < output.size()) {
            size_t end = output.find('\n', start);
            if (end == std::string_view::npos) end = output.size();
            const std::string_view line = output.substr(start, end - start);
            if (holdsWord(line, word)) return std::string(line);
            start = end + 1;
        }
    }
    return "";
}

}  // namespace fuzz
