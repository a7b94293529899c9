// Errors of the layout engine: an unreadable field of a deck record, and a malformed layout string.
// The first is the user's data; the second is a fault of the program, caught by its tests.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace layout {

// A character that cannot belong to a number was found in a numeric field (or a layout asked for more
// records than the source had). Carries the record number, the field's columns and the field's text.
class FieldError : public std::runtime_error {
public:
    FieldError(int64_t recordNumber, int32_t firstColumn, int32_t lastColumn, std::string text);
    int64_t recordNumber() const { return recordNumber_; }
    int32_t firstColumn() const { return firstColumn_; }
    int32_t lastColumn() const { return lastColumn_; }
    const std::string& text() const { return text_; }

private:
    int64_t recordNumber_;
    int32_t firstColumn_;
    int32_t lastColumn_;
    std::string text_;
};

// A layout string that does not parse, or that does not fit the values given to it (a text item where
// a number descriptor stands, and so on). Always a programming error.
class LayoutError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace layout
