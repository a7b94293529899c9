// The record kinds of a job deck and their named fields: the columns of each field, how it is read
// (the descriptor of the layout that reads it) and what it means, in the deck reference's names.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "layout/layout.h"

namespace deckmodel {

enum class FieldType : uint8_t { Integer, Real, Text };

// One named field: columns first-last of the card, read as Iw, Fw.d (d = decimals) or text.
struct FieldDef {
    std::string_view name;
    FieldType type = FieldType::Integer;
    int32_t first = 0;
    int32_t last = 0;
    int32_t decimals = 0;
    std::string_view meaning;  // what the number means, with its unit
    int32_t width() const { return last - first + 1; }
};

// The body records of a table: each a row of values of the same fields, in TOML an array per row.
struct RowDef {
    std::string_view name;  // the TOML key of the rows: points, ordinates, fractions, discharges
    layout::Layout layout;
    std::string_view items;  // the items the layout reads, up to its last number (see readsAs)
    std::span<const FieldDef> fields;
};

// One kind of record: the fixed text that identifies it (the data code, the keyword and the operation
// number where it has them), the layout the programs read it with, its fields and its body rows.
struct KindDef {
    std::string_view kind;     // JOB, TITLE, RUNOFF, ..., READHD-9 (the parameters of a READHD group)
    std::string_view leading;  // the columns 1-n that a card of this kind starts with, when written anew
    layout::Layout layout;
    // The items the layout reads, up to its last number: 'I' an integer, 'F' a real, a digit n a text
    // item of n characters.
    std::string_view items;
    std::span<const FieldDef> fields;
    const RowDef* rows = nullptr;
    std::string_view meaning;
};

// The kind of the given name, or nullptr.
const KindDef* kindNamed(std::string_view kind);
// Every kind, in the order of the deck reference.
std::span<const KindDef* const> allKinds();
// The field of a kind, or nullptr.
const FieldDef* fieldNamed(const KindDef& kind, std::string_view name);

// The kind of a card that is none of the kinds above: kept as its text.
inline constexpr std::string_view TEXT_KIND = "TEXT";

}  // namespace deckmodel
