// The layout-string engine: a layout such as "(I2,1X,A4,A2,I2,T25,3F12.2)" parsed once, then applied to
// read card images into values or to write values as print lines, punch records and console lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "layout/items.h"
#include "layout/program.h"
#include "layout/record.h"

namespace layout {

// A parsed layout. A layout written in the program is parsed when the program is compiled and kept
// as read-only data (compiled.h):
//     static constexpr const auto& heading = layout::compiled<"(//T2,'OPERATION ',A4,A2,T21,I4)">;
// one given while the program runs is a ParsedLayout. A Layout is a view of a parsed form, made where
// it is used: it is copied freely and lasts as long as that form (for ever for a compiled one).
// Descriptors: Iw Fw.d Ew.d Gw.d Aw A nX Tn 'text' (doubled apostrophe inside) nHtext / r(...) rD,
// blanks between descriptors ignored, adjacent literals without a comma, and a trailing backslash
// (a prompt: the last line is not ended). Letters are accepted in either case ("1h0").
// When the items outlast the layout, the layout is used again from its last top-level group (or from
// its start when it has none), beginning a new record, as card-image layouts have always done.
class Layout {
public:
    using Program = layout::Program;

    constexpr explicit Layout(const Program& program) : program_(program) {}

    // The layout string as given.
    std::string_view text() const;

    // Reads values from records of `source`: takes the first record at once and one more at each '/'.
    // Numeric fields follow the field-reading rules (blank is zero, implied decimals, short lines,
    // comma ends a field, signs and exponents). A character that cannot belong to a number throws
    // FieldError naming the record and the field's columns. Reading stops when the targets are filled
    // (a layout's remaining descriptors, and records, are not consumed).
    void read(RecordSource& source, const Targets& targets) const;
    // Reads from one record in hand (the layout must not need a second record).
    void read(const Record& record, const Targets& targets) const;

    // Writes the values as one or more records to `sink` (a new record at each '/'). Output stops at the
    // first descriptor that needs a value when none is left; positioning and literal text before it are
    // still written. A value too wide for its field prints as asterisks. A record extends to the
    // furthest position any descriptor reached (a trailing nX included, so that an overprinted console
    // line can blank out what it covers; a Tn only moves the position); the print rendering drops
    // trailing blanks. A value of the wrong kind for its descriptor (text for I, F, E or G, a number
    // for A, an integer for F, E or G, a real for I) throws LayoutError.
    void write(RecordSink& sink, const Values& values) const;
    void write(RecordSink& sink) const;  // a layout of literals only

private:
    Program program_;
};

// A layout string given while the program runs, parsed once when constructed and held on the heap.
// A malformed layout throws LayoutError.
class ParsedLayout : public Layout {
public:
    explicit ParsedLayout(std::string_view text);
    ~ParsedLayout();
    ParsedLayout(ParsedLayout&&) noexcept;
    ParsedLayout& operator=(ParsedLayout&&) = delete;
    ParsedLayout(const ParsedLayout&) = delete;
    ParsedLayout& operator=(const ParsedLayout&) = delete;

    struct Storage;  // the parsed parts and the text, private to the engine

private:
    explicit ParsedLayout(std::unique_ptr<Storage> storage);
    std::unique_ptr<Storage> storage_;
};

// Convenience: write values given inline.
template <typename... Args>
void write(const Layout& layout, RecordSink& sink, const Args&... args) {
    Values values;
    (values.add(Value(args)), ...);
    layout.write(sink, values);
}

}  // namespace layout

// Layouts parsed when the program is compiled: layout::compiled<"...">.
#include "layout/compiled.h"
