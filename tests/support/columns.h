// Card images and print lines built column by column for the floodrun tests: a card of 80 columns,
// texts at 1-based columns, a rendered print line from layout positions, right-justified fields and
// punch records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace floodrun::harness {

// A text and the column (or layout position) where it starts.
using Field = std::pair<int32_t, std::string_view>;

// A field whose text ends at column `last`, as a number right-justified in its field.
inline Field right(int32_t last, std::string_view text) { return {last - static_cast<int32_t>(text.size()) + 1, text}; }

// Texts placed at 1-based columns, blanks between them; the line ends with the last text, nothing
// added or dropped. Column 1 is whatever the line's first character is: the carriage control of a
// print record as handed to the print file, or the first printed column of a rendered line.
inline std::string textAtColumns(std::initializer_list<Field> fields) {
    std::string s;
    for (const auto& [column, text] : fields) {
        const size_t at = static_cast<size_t>(column - 1);
        if (s.size() < at + text.size()) s.resize(at + text.size(), ' ');
        s.replace(at, text.size(), text);
    }
    return s;
}

// A print line as the print file renders it, from the positions of its layout: position 1 is the
// carriage control, which rendering takes off, so position p lands in rendered column p - 1.
inline std::string renderedLine(std::initializer_list<Field> fields) {
    std::string s;
    for (const auto& [position, text] : fields) {
        const size_t at = static_cast<size_t>(position - 2);
        if (s.size() < at + text.size()) s.resize(at + text.size(), ' ');
        s.replace(at, text.size(), text);
    }
    return s;
}

// One card image built by columns: at(col, text) puts text from column col, right(last, text) puts it
// so that it ends in column last. As a line of a deck it loses its trailing blanks: line() without a
// line end, text() with one; columns() is the whole 80-column record, as a punch file holds it.
// The one builder of card images for the tests of every folder.
class Card {
public:
    Card() = default;
    Card(std::initializer_list<Field> fields) {
        for (const auto& [column, text] : fields) at(column, text);
    }
    Card& at(int32_t column, std::string_view text) {
        line_.replace(static_cast<size_t>(column - 1), text.size(), text);
        return *this;
    }
    Card& right(int32_t last, std::string_view text) { return at(last - static_cast<int32_t>(text.size()) + 1, text); }
    std::string line() const {
        std::string t = line_;
        t.erase(t.find_last_not_of(' ') + 1);
        return t;
    }
    std::string text() const { return line() + "\n"; }
    const std::string& columns() const { return line_; }
    operator std::string() const { return text(); }

private:
    std::string line_ = std::string(80, ' ');
};

// An 80-column record with texts at their columns and every blank kept, as a punch file holds it.
inline std::string punchRecord(std::initializer_list<Field> fields) { return Card(fields).columns(); }

// A card as a line of a deck, texts at their columns, trailing blanks dropped, no line end.
inline std::string deckLine(std::initializer_list<Field> fields) { return Card(fields).line(); }

}  // namespace floodrun::harness
