// A deck read from its TOML text (toml++): every record built from its card, or from its kind's leading
// text when it has none, and each field given written into its columns where it differs from the card.
#include <toml++/toml.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "deckmodel/deck_toml.h"

namespace deckmodel {

namespace {

// toml++ counts source lines from 1, so 0 stays free to mean "no line" in TomlError and tomlPlace.
int64_t lineOf(const toml::node& node) { return static_cast<int64_t>(node.source().begin.line); }

// The Latin-1 bytes of a TOML string (UTF-8): a character above U+00FF cannot stand in a card.
std::string latin1(const toml::node& node, std::string_view what) {
    // as_string() gives null for a node of another type, so a bare number where text belongs is
    // refused here and not converted.
    const auto* text = node.as_string();
    if (text == nullptr) throw TomlError(lineOf(node), std::string(what) + ": text is needed");
    const std::string& utf8 = text->get();
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size()) {
            // A two-byte UTF-8 character led by C2 or C3 covers U+0080 to U+00FF: two bits come
            // from the lead byte and six from the next. For é, C3 A9 gives 3 << 6 = C0, or 29,
            // which makes the single byte E9. The ++i steps over the second byte.
            out += static_cast<char>(((byte & 0x03u) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu));
        } else {
            throw TomlError(lineOf(node), std::string(what) + ": a character outside Latin-1 cannot stand in a card");
        }
    }
    return out;
}

std::string lineEndOf(const toml::node& node) {
    std::string end = latin1(node, "line_end");
    // The empty end is allowed because a card may have none: linesOf gives "" for a last line left
    // open and for fixed 80-byte records.
    if (end != "\n" && end != "\r\n" && end != "\r" && !end.empty())
        throw TomlError(lineOf(node), "line_end: \"\\n\", \"\\r\\n\", \"\\r\" or \"\" is needed");
    return end;
}

// The value of a field as given: an integer, a real (an integer taken as a real), text, or "" for blank.
FieldValue valueOf(const toml::node& node, const FieldDef& field) {
    const std::string name(field.name);
    // Tested before the type, so "" blanks a number field as well as a text one. Blank is
    // monostate, the same value readFields leaves for blank columns, so setFields can compare the
    // two.
    if (const auto* text = node.as_string(); text != nullptr && text->get().empty()) return std::monostate{};
    switch (field.type) {
        case FieldType::Integer: {
            const auto* i = node.as_integer();
            if (i == nullptr) throw TomlError(lineOf(node), name + ": a whole number is needed");
            // TOML integers have 64 bits and a field holds 32, so the range is tested before the
            // cast: 2147483647 passes and 2147483648 is refused.
            const int64_t v = i->get();
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                throw TomlError(lineOf(node), name + ": " + std::to_string(v) + " does not fit in a field");
            return static_cast<int32_t>(v);
        }
        case FieldType::Real: {
            double v = 0.0;
            if (const auto* f = node.as_floating_point()) v = f->get();
            else if (const auto* i = node.as_integer()) v = static_cast<double>(i->get());
            else throw TomlError(lineOf(node), name + ": a number is needed");
            // The narrowing can turn a finite double into infinity: 1e39 is fine as a double but
            // beyond the float range of about 3.4e38. Comparing before and after catches just that
            // case.
            const float real = static_cast<float>(v);
            if (std::isfinite(v) && !std::isfinite(real))
                throw TomlError(lineOf(node), name + ": " + std::to_string(v) + " is too large for a real field");
            return real;
        }
        case FieldType::Text: return latin1(node, name);
    }
    // Reached only by a type outside the three cases above, since each of them returns or throws.
    return std::monostate{};
}

// Sets every field of `record` to what `given` says (blank where it says nothing), through the card.
void setFields(Record& record, std::span<const FieldDef> defs, const std::function<const toml::node*(size_t)>& given,
               int64_t line) {
    // The record must have had its fields read: readFields then leaves one field per def in the
    // same order, so index i serves both lists. A record that failed to read has no fields to
    // index.
    for (size_t i = 0; i < defs.size(); ++i) {
        const toml::node* node = given(i);
        // A missing key counts as blank and does not mean "keep what the card has". If the card
        // holds 5 in a field and the TOML leaves that field out, the field is set to blank.
        const FieldValue wanted = node != nullptr ? valueOf(*node, defs[i]) : FieldValue{};
        // A field that already has the wanted value is left alone, which keeps the card's own
        // spelling of it, such as where a number stands within its columns.
        if (!sameValue(record.fields[i].value, wanted)) {
            try {
                record.set(defs[i].name, wanted);
            } catch (const EditError& e) {
                // When blanking a field fails there is no node to point at, so the error falls
                // back to the line of the record or row.
                throw TomlError(node != nullptr ? lineOf(*node) : line, e.what());
            }
        }
        // Kept for unchanged fields too, so that tomlPlace can name the line of each field given.
        if (node != nullptr) record.fields[i].tomlLine = lineOf(*node);
    }
}

// Builds one record in layers: the card text first, then the named fields over it, then the table
// rows, each row built in the same two layers. Here `number` is the record's position in the TOML,
// counted from 1, not its line among the cards.
Record recordOf(const toml::table& table, const std::string& deckLineEnd, int64_t number) {
    const int64_t line = lineOf(table);
    const std::string where = "record " + std::to_string(number);
    const toml::node* kindNode = table.get("kind");
    if (kindNode == nullptr) throw TomlError(line, where + ": no kind");
    const std::string kind = latin1(*kindNode, "kind");
    const KindDef* def = kindNamed(kind);
    if (def == nullptr && kind != TEXT_KIND)
        throw TomlError(lineOf(*kindNode), where + ": no record kind '" + kind + "'");
    const std::string label = where + " (" + kind + ")";
    const RowDef* rows = def != nullptr ? def->rows : nullptr;
    // Unknown keys are refused before anything is built, so a misspelt field name gives an error
    // and does not quietly leave the field blank. For a TEXT record def and rows are null, which
    // leaves only kind, card and line_end.
    for (const auto& [key, node] : table) {
        const std::string_view k = key.str();
        const bool known = k == "kind" || k == "card" || k == "line_end" ||
                           (rows != nullptr && (k == rows->name || k == "row_cards" || k == "row_line_ends")) ||
                           (def != nullptr && fieldNamed(*def, k) != nullptr);
        if (!known) throw TomlError(lineOf(node), label + ": no field '" + std::string(k) + "'");
    }
    const toml::node* cardNode = table.get("card");
    // This test also guards the next statement, where leadingCard(*def) would dereference a null
    // def.
    if (def == nullptr && cardNode == nullptr) throw TomlError(line, label + ": a TEXT record needs its card");
    Record record = readRecord(def, cardNode != nullptr ? latin1(*cardNode, "card") : leadingCard(*def));
    record.number = number;
    record.tomlLine = line;
    // The record's own line_end wins over the deck's; its rows do not inherit it, but take
    // row_line_ends or the deck's.
    record.lineEnd = table.get("line_end") != nullptr ? lineEndOf(*table.get("line_end")) : deckLineEnd;
    if (def == nullptr) return record;
    if (record.named()) {
        try {
            setFields(
                record, def->fields, [&](size_t i) { return table.get(def->fields[i].name); }, line);
        } catch (const TomlError& e) {
            // Caught and thrown again only to put the record's label in front; the line stays that
            // of the faulty value.
            throw TomlError(e.line(), label + ": " + e.what());
        }
    } else {
        // A card that cannot be read as fields is kept as it stands. A field given beside it has
        // nothing to be compared with or written into, so it is an error.
        for (const FieldDef& f : def->fields)
            if (const toml::node* node = table.get(f.name))
                throw TomlError(lineOf(*node), label + ": its card does not read as " + kind + " (" + record.problem +
                                                   "), so its fields cannot be given");
    }
    if (rows == nullptr) return record;
    // A table kind without its rows key is accepted and gets no rows.
    const toml::node* rowsNode = table.get(rows->name);
    const toml::array* values = rowsNode != nullptr ? rowsNode->as_array() : nullptr;
    if (rowsNode != nullptr && values == nullptr)
        throw TomlError(lineOf(*rowsNode), label + ": " + std::string(rows->name) + " must be an array of rows");
    // as_table() gives null for a wrong type, and an absent key gives null as well; the two checks
    // below tell these apart.
    const toml::table* cards = table.get("row_cards") != nullptr ? table.get("row_cards")->as_table() : nullptr;
    const toml::table* ends = table.get("row_line_ends") != nullptr ? table.get("row_line_ends")->as_table() : nullptr;
    if (table.get("row_cards") != nullptr && cards == nullptr)
        throw TomlError(lineOf(*table.get("row_cards")), label + ": row_cards must be a table");
    if (table.get("row_line_ends") != nullptr && ends == nullptr)
        throw TomlError(lineOf(*table.get("row_line_ends")), label + ": row_line_ends must be a table");
    const size_t count = values != nullptr ? values->size() : 0;
    for (const toml::table* t : {cards, ends})
        if (t != nullptr)
            for (const auto& [key, node] : *t) {
                // Keys are row numbers counted from 1, so with 5 rows "5" is accepted while "0"
                // and "6" are refused. The limit of five digits keeps std::stoul from throwing on
                // a huge number.
                const std::string k(key.str());
                const bool isNumber =
                    !k.empty() && k.find_first_not_of("0123456789") == std::string::npos && k.size() < 6;
                if (!isNumber || std::stoul(k) < 1 || std::stoul(k) > count)
                    throw TomlError(lineOf(node), label + ": there is no row " + k);
            }
    for (size_t i = 0; i < count; ++i) {
        const toml::node& rowNode = *values->get(i);
        const toml::array* row = rowNode.as_array();
        if (row == nullptr)
            throw TomlError(lineOf(rowNode), label + ": row " + std::to_string(i + 1) + " must be an array of values");
        // Only too many values are an error. A shorter row is allowed, and the fields it does not
        // reach become blank.
        if (row->size() > rows->fields.size())
            throw TomlError(lineOf(rowNode), label + ": row " + std::to_string(i + 1) + " has more than " +
                                                 std::to_string(rows->fields.size()) + " values");
        const std::string key = std::to_string(i + 1);
        const toml::node* rowCard = cards != nullptr ? cards->get(key) : nullptr;
        // Without a card of its own a row starts from ROW_LEADING, as a record starts from its
        // kind's leading card, and its values are then written into that.
        Record body = readRow(*rows, rowCard != nullptr ? latin1(*rowCard, "row_cards") : std::string(ROW_LEADING));
        body.number = number;
        body.tomlLine = lineOf(rowNode);
        const toml::node* rowEnd = ends != nullptr ? ends->get(key) : nullptr;
        body.lineEnd = rowEnd != nullptr ? lineEndOf(*rowEnd) : deckLineEnd;
        const std::string rowLabel = label + ", row " + key;
        if (body.named()) {
            try {
                // The null returned past the end of the array is what setFields takes as blank:
                // with five fields and a row of three values, the last two are blanked.
                setFields(
                    body, rows->fields, [&](size_t j) { return j < row->size() ? row->get(j) : nullptr; },
                    lineOf(rowNode));
            } catch (const TomlError& e) {
                throw TomlError(e.line(), rowLabel + ": " + e.what());
            }
        } else if (!row->empty()) {
            // A row whose card is unreadable must be given as an empty array. The array still has
            // to be there, since it holds the row's place and row_cards finds its row by number.
            throw TomlError(lineOf(rowNode), rowLabel + ": its card does not read as values (" + body.problem +
                                                 "), so its values cannot be given");
        }
        record.rows.push_back(std::move(body));
    }
    return record;
}

// toml++ 3.3 runs into a branch it takes for unreachable when a character outside ASCII stands where
// whitespace, a key or a value may be (its table of whitespace misses most of U+00A1-U+FEFE). Such a
// character is never TOML there; it is refused here, at its line, before toml++ reads the text.
// Strings and comments may hold any character and are passed over.
void refuseNonAsciiOutsideStrings(std::string_view text) {
    int64_t line = 1;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Each newline must be counted on whichever path passes it, or the error would name the
        // wrong line. The comment loop therefore stops before its newline and leaves it to this
        // branch.
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '"' || c == '\'') {
            // Three quotes open a multi-line string, otherwise one quote does. For the empty
            // string "" the closing mark is a single quote, and the second quote ends the string
            // at once.
            const std::string close(text.substr(i, 3) == std::string(3, c) ? 3 : 1, c);
            i += close.size();
            while (i < text.size()) {
                if (text[i] == '\n') {
                    if (close.size() == 1) break;  // an unclosed string: toml++ says so
                    ++line;
                } else if (c == '"' && text[i] == '\\' && i + 1 < text.size()) {
                    // Only double-quoted strings have escapes. The character after the backslash
                    // is skipped so that \" does not end the string, but a newline skipped this
                    // way must still be counted.
                    if (text[i + 1] == '\n') ++line;
                    ++i;
                } else if (text.substr(i, close.size()) == close) {
                    i += close.size();
                    // A multi-line string may end in up to two more quotes of its own.
                    for (int extra = 0; close.size() == 3 && extra < 2 && i < text.size() && text[i] == c; ++extra) ++i;
                    break;
                }
                ++i;
            }
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            throw TomlError(line, "a character outside ASCII stands outside a string or a comment");
        } else {
            ++i;
        }
    }
}

}  // namespace

Deck fromToml(std::string_view text) {
    // Has to run before toml::parse, which must not meet the characters refused here.
    refuseNonAsciiOutsideStrings(text);
    toml::table document;
    try {
        document = toml::parse(text);
    } catch (const toml::parse_error& e) {
        // Turned into TomlError so that callers have one exception type to catch for bad syntax
        // and bad content alike.
        throw TomlError(static_cast<int64_t>(e.source().begin.line), std::string(e.description()));
    }
    Deck deck;
    for (const auto& [key, node] : document) {
        const std::string_view k = key.str();
        if (k != "line_end" && k != "byte_order_mark" && k != "record")
            throw TomlError(lineOf(node), "no deck setting '" + std::string(k) + "'");
    }
    // Read before the records, wherever it stands in the text, because recordOf uses it for each
    // card that names no end of its own.
    if (const toml::node* end = document.get("line_end")) deck.lineEnd = lineEndOf(*end);
    if (const toml::node* mark = document.get("byte_order_mark")) {
        const auto* flag = mark->as_boolean();
        if (flag == nullptr) throw TomlError(lineOf(*mark), "byte_order_mark: true or false is needed");
        deck.byteOrderMark = flag->get();
    }
    if (const toml::node* records = document.get("record")) {
        const toml::array* list = records->as_array();
        // With this test passed each element is a table, so as_table() in the loop below cannot
        // give null.
        if (list == nullptr || !list->is_array_of_tables())
            throw TomlError(lineOf(*records), "record must be [[record]] tables");
        int64_t number = 0;
        for (const toml::node& node : *list) deck.records.push_back(recordOf(*node.as_table(), deck.lineEnd, ++number));
    }
    return deck;
}

// Cards are counted afresh here because Record::number holds the record's position in a deck read
// from TOML, not a card line.
std::string tomlPlace(const Deck& deck, int64_t cardLine, int32_t column) {
    int64_t line = 0;
    auto place = [column](const Record& card) {
        if (card.tomlLine == 0) return std::string();
        // Column bounds are inclusive. A field with no line of its own was not given in the TOML,
        // so the search passes it and the answer falls back to the line of the whole record or
        // row.
        for (const Field& f : card.fields)
            if (f.tomlLine != 0 && column >= f.def->first && column <= f.def->last)
                return "TOML line " + std::to_string(f.tomlLine) + ", " + std::string(f.def->name);
        return "TOML line " + std::to_string(card.tomlLine);
    };
    for (const Record& record : deck.records) {
        if (++line == cardLine) return place(record);
        for (const Record& row : record.rows)
            if (++line == cardLine) return place(row);
    }
    // A card line below 1 or past the last card matches nothing and gives the empty text.
    return {};
}

}  // namespace deckmodel
