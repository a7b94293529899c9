// The job deck as data: a list of records, each of its kind with its fields by name, read by the layouts
// the programs read them with. Every card keeps its bytes, so that an unchanged deck is written back as
// it was; a changed field is written into its own columns alone.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "deckmodel/record_kinds.h"

namespace deckmodel {

// A change that cannot be made: a field the record has not, a value of the wrong type, a value that does
// not fit its columns. The message names the field.
class EditError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The value of one field: blank (the columns hold only blanks), an integer, a real or text.
using FieldValue = std::variant<std::monostate, int32_t, float, std::string>;

// One field of a record as read from its card.
struct Field {
    const FieldDef* def = nullptr;
    FieldValue value;
    int64_t tomlLine = 0;  // the line of the TOML text that gave the field (0: none)
    bool blank() const { return std::holds_alternative<std::monostate>(value); }
};

// One card of the deck and what it holds. A card that does not read as its kind (an unreadable
// number, a comma that moves the fields, a card of no known kind) has no fields and says why in
// `problem`; its text is kept as it stands.
class Record {
public:
    const KindDef* def = nullptr;  // nullptr: a card of no known kind (TEXT), or a body record
    const RowDef* row = nullptr;   // a body record of a table: the fields of its rows
    std::string card;              // the line's bytes without its line end (may be longer than 80)
    std::string lineEnd = "\n";    // "\n", "\r\n", "\r" or "" (the last line of a file without one)
    int64_t number = 0;            // the line's number in the deck it was read from (0: made anew)
    int64_t tomlLine = 0;          // the line of its [[record]] table or its row in a TOML text (0: none)
    std::vector<Field> fields;     // the kind's fields, in the kind's order; empty when not named
    std::vector<Record> rows;      // the body records of a table, each with the row's fields
    std::string problem;

    std::string_view kind() const { return def != nullptr ? def->kind : row != nullptr ? row->name : TEXT_KIND; }
    bool named() const { return problem.empty() && (def != nullptr || row != nullptr); }
    // The fields the record's kind has (none for TEXT).
    std::span<const FieldDef> fieldDefs() const;
    const Field* field(std::string_view name) const;
    // The value of a field; throws EditError for a field the kind has not.
    const FieldValue& get(std::string_view name) const;
    // Sets a field: the value is written into the field's columns (integers right-justified, reals
    // with a decimal point, text from the first column) and nothing else of the card changes. A value
    // that does not fit, a type the field cannot take or a field the kind has not throws EditError.
    void set(std::string_view name, const FieldValue& value);
    // Where the record stands in words: "RUNOFF at XSECTION 10", "XSECTN 20", "COMPUT 10 THRU 40".
    std::string label() const;
};

// A whole deck: every line of the file in order (a table's body lines inside its header's rows).
class Deck {
public:
    std::vector<Record> records;
    bool byteOrderMark = false;  // the file started with a UTF-8 byte-order mark
    std::string lineEnd = "\n";  // the line end most lines have

    // Reads the bytes of a card deck. Never fails: what does not read as a record is kept as text.
    static Deck fromCards(std::string_view bytes);
    // The card deck: the bytes read, but for the fields changed since.
    std::string cards() const;
    // The number of the job each record belongs to (0 before the first JOB record), one per record.
    std::vector<int32_t> jobNumbers() const;
};

// Reads one card as a record of the given kind (TEXT when `def` is nullptr): its fields, or why not.
Record readRecord(const KindDef* def, std::string card);
// Reads one body card of a table.
Record readRow(const RowDef& rows, std::string card);
// The card written anew from the record's fields alone: the kind's leading text and every field that
// is not blank, trailing blanks dropped; nothing when a value read cannot be written anew in its
// columns (twelve digits without a point). A card that equals it needs no other spelling.
std::optional<std::string> cardFromFields(const Record& record);
// A card of the kind written anew: its leading text (data code, keyword, operation number) alone.
std::string leadingCard(const KindDef& def);

// A body card of a table written anew (its data code alone).
inline constexpr std::string_view ROW_LEADING = " 8";

// The text of a value in a field, as `set` writes it: right-justified for numbers, a real with its
// decimal point in the fewest digits that read back as the same value. Throws EditError naming the
// field when the value does not fit or is of the wrong type.
std::string fieldText(const FieldDef& field, const FieldValue& value);
// The value as a person reads it ("78.0", "10", "UPPER", "blank").
std::string valueText(const FieldValue& value);
// Two values are the same: reals bit for bit (0.0 is not -0.0), any NaN the same as any other.
bool sameValue(const FieldValue& a, const FieldValue& b);

}  // namespace deckmodel
