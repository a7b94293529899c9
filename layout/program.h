// The parsed form of a layout string: a flat list of descriptors with group brackets, built once.
// Read and write walk it with a small fixed stack of open groups.
#pragma once

#include <cstdint>
#include <string_view>

namespace layout {

// Limits of the notation as the engine accepts it. A print line is built in a buffer of
// MAX_LINE positions; no field, skip or tab may reach beyond it.
inline constexpr int32_t MAX_LINE = 512;
inline constexpr int32_t MAX_DEPTH = 8;       // nested groups, the outer parentheses not counted
inline constexpr int32_t MAX_REPEAT = 1000;   // repeat count of a group or descriptor
inline constexpr int32_t MAX_LAYOUT = 30000;  // characters of a layout string

enum class OpKind : uint8_t {
    Integer,    // Iw
    Fixed,      // Fw.d
    Exponent,   // Ew.d
    General,    // Gw.d
    Text,       // Aw, or A (width 0: the item's own length)
    Skip,       // nX (width = n)
    Tab,        // Tn (width = n)
    Literal,    // 'text' or nHtext (offset/length into Program::literals)
    NewRecord,  // / (repeat = number of slashes)
    Open,       // r( : repeat = r
    Close,      // )  : closes the group opened last
};

// Every number of a descriptor is below MAX_LAYOUT, so the list is held in 16-bit fields: a run
// parses some two hundred layouts and keeps them all.
struct Op {
    OpKind kind = OpKind::Literal;
    int16_t repeat = 1;
    int16_t width = 0;
    int16_t decimals = 0;
    int16_t offset = 0;
    int16_t length = 0;

    bool takesValue() const {
        return kind == OpKind::Integer || kind == OpKind::Fixed || kind == OpKind::Exponent ||
               kind == OpKind::General || kind == OpKind::Text;
    }
};

// The parsed form as the engine walks it: views of a layout's descriptors, literal characters and
// text, which live in the program's read-only data for a layout parsed when the program is compiled
// (compiled.h) and on the heap for one parsed while it runs (ParsedLayout).
struct Program {
    const Op* ops = nullptr;
    int32_t opCount = 0;
    const char* literals = nullptr;  // the characters of every literal, one after the other
    std::string_view text;           // the layout string as given
    int32_t reversion = 0;           // where the layout starts again when values remain at its end
    bool prompt = false;             // trailing backslash: the last record is not ended

    constexpr std::string_view literal(const Op& op) const {
        return {literals + op.offset, static_cast<size_t>(op.length)};
    }
};

}  // namespace layout
