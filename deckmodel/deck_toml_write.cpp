// The TOML text of a deck: every record a [[record]] table, fields by name, body rows as arrays, and
// the card, its line end and the deck's byte-order mark wherever the fields do not say them.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "deckmodel/deck_toml.h"
#include "deckmodel/shown_text.h"

namespace deckmodel {

namespace {

// A TOML basic string of card bytes: each byte is the Latin-1 character of its value.
std::string quoted(std::string_view bytes) {
    std::string out = "\"";
    for (char c : bytes) {
        // Through unsigned char because char may be signed: byte 0xE9 would otherwise come out
        // negative and miss the test for 0x7F and above.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (byte < 0x20 || byte >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(byte));
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A float as a TOML float that reads back (as a double, then a float) as the same float.
std::string tomlReal(float value) {
    // NaN and the infinities leave here, since their text has neither a point nor an e and the
    // last step would turn it into nan.0 or inf.0.
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, end.ptr);
    // The shortest digits name the float when they are rounded straight to a float; a reader that
    // goes through a double rounds twice and may land on a neighbour. Seventeen digits restore the
    // double exactly, and narrowing that gives the float back. The sign is tested apart because
    // -0.0 == 0.0.
    if (static_cast<float>(std::strtod(text.c_str(), nullptr)) != value || std::signbit(value) != (text[0] == '-')) {
        end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::general, 17);
        text.assign(buffer, end.ptr);
    }
    // 78 becomes 78.0, as TOML would take bare digits for an integer; 1e+10 is already a float
    // there.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// A blank comes out as an empty string so that it keeps its place in a row array; writeRecord
// leaves blank record fields out before they get here.
std::string tomlValue(const FieldValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return tomlReal(*f);
    if (const auto* s = std::get_if<std::string>(&value)) return quoted(*s);
    return "\"\"";
}

// The values of a body row up to its last one that is not blank; a blank before it is "".
std::string rowValues(const Record& row) {
    // Values 1.0, blank, 3.0, blank give [1.0, "", 3.0]; a row with nothing but blanks gives [].
    size_t count = row.fields.size();
    while (count > 0 && row.fields[count - 1].blank()) --count;
    std::string out = "[";
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) out += ", ";
        out += tomlValue(row.fields[i].value);
    }
    return out + "]";
}

// lineEnd is the deck's own line end: a record or row states its line end only where it differs
// from that.
void writeRecord(std::string& out, const Record& record, const std::string& lineEnd) {
    out += "[[record]]  # line " + std::to_string(record.number) + "\n";
    out += "kind = " + quoted(record.kind()) + "\n";
    for (const Field& f : record.fields)
        if (!f.blank()) out += std::string(f.def->name) + " = " + tomlValue(f.value) + "\n";
    if (const RowDef* rows = record.def != nullptr ? record.def->rows : nullptr; rows != nullptr) {
        std::string names;
        for (const FieldDef& f : rows->fields) names += (names.empty() ? "" : ", ") + std::string(f.name);
        out += "# " + names + "\n";
        out += std::string(rows->name) + " = [";
        std::string cards, ends;
        for (size_t i = 0; i < record.rows.size(); ++i) {
            const Record& row = record.rows[i];
            out += "\n  " + rowValues(row) + ",";
            // Rows are keyed from 1, so row_cards = { 2 = "..." } speaks of the second row of the
            // array.
            const std::string key = std::to_string(i + 1);
            // cardFromFields gives an optional, and an empty one is unequal to any card, so a row
            // whose values cannot be written back also keeps its card text.
            if (!row.named() || row.card != cardFromFields(row))
                cards += (cards.empty() ? "" : ", ") + key + " = " + quoted(row.card);
            if (row.lineEnd != lineEnd) ends += (ends.empty() ? "" : ", ") + key + " = " + quoted(row.lineEnd);
            if (!row.problem.empty()) out += "  # not read as values: " + shownText(row.problem);
        }
        // No rows give points = [] on one line; otherwise the bracket closes on a line of its own,
        // which also ends a comment left behind the last row.
        out += record.rows.empty() ? "]\n" : "\n]\n";
        if (!cards.empty()) out += "row_cards = { " + cards + " }\n";
        if (!ends.empty()) out += "row_line_ends = { " + ends + " }\n";
    }
    if (!record.named() || record.card != cardFromFields(record)) out += "card = " + quoted(record.card) + "\n";
    if (record.lineEnd != lineEnd) out += "line_end = " + quoted(record.lineEnd) + "\n";
    if (!record.problem.empty()) out += "# not read as fields: " + shownText(record.problem) + "\n";
}

}  // namespace

std::string toToml(const Deck& deck, std::string_view name) {
    std::string out = "# The job deck " + shownText(name) +
                      " in named fields (floodrun-deck cards turns it back into cards).\n"
                      "# A record's card is given where its text is spelled otherwise than its fields write it;\n"
                      "# a field changed here is written into its own columns of that card.\n";
    out += "line_end = " + quoted(deck.lineEnd) + "\n";
    if (deck.byteOrderMark) out += "byte_order_mark = true\n";
    int32_t job = 0;
    for (const Record& record : deck.records) {
        out += "\n";
        if (record.kind() == "JOB") out += "# job " + std::to_string(++job) + "\n";
        writeRecord(out, record, deck.lineEnd);
    }
    return out;
}

// The ending is compared without regard to case, so DECK.TOML passes; shorter names are turned
// away first because the length subtraction would wrap.
bool isTomlName(std::string_view name) {
    if (name.size() < 5) return false;
    std::string end(name.substr(name.size() - 5));
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".toml";
}

std::string cardsOfFile(std::string_view bytes, std::string_view name) {
    if (!isTomlName(name)) return std::string(bytes);
    return fromToml(bytes).cards();
}

}  // namespace deckmodel
