// A card deck read into records: the file split into its lines (every byte kept), each line given
// its kind by the data code, keyword and operation number and the records before it, and its fields
// read in their columns by the field-reading rules, the whole card checked by the kind's layout.
#include <array>
#include <map>
#include <string>

#include "deckmodel/deck.h"
#include "deckmodel/record_layouts.h"
#include "layout/errors.h"
#include "layout/field.h"
#include "layout/items.h"

namespace deckmodel {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// The characters of columns first-last as a field reads them: cut at the end of a short line.
std::string_view columns(std::string_view image, int32_t first, int32_t last) {
    const size_t from = static_cast<size_t>(first - 1);
    if (from >= image.size()) return {};
    return image.substr(from, std::min(static_cast<size_t>(last - first + 1), image.size() - from));
}

std::string_view imageOf(std::string_view card) { return card.substr(0, std::min<size_t>(card.size(), 80)); }

bool allBlank(std::string_view chars) { return chars.find_first_not_of(' ') == std::string_view::npos; }

// Reads the card with the layout the programs read it with, into items of the kinds `items` names. A
// character that cannot belong to a number gives the layout engine's FieldError.
void readWithLayout(const layout::Layout& format, std::string_view items, std::string_view card) {
    layout::Record record;
    record.assign(imageOf(card), 1);
    std::array<int32_t, 32> integers{};
    std::array<float, 32> reals{};
    std::array<char, 128> text{};
    layout::Targets targets;
    size_t i = 0, r = 0, t = 0;
    for (char item : items) {
        if (item == 'I') targets.add(integers.at(i++));
        else if (item == 'F') targets.add(reals.at(r++));
        else {
            const int32_t length = item - '0';
            targets.addText(&text.at(t), length);
            t += static_cast<size_t>(length);
        }
    }
    format.read(record, targets);
}

// The fields of a card, or why they cannot be named.
void readFields(std::span<const FieldDef> defs, const layout::Layout& format, std::string_view items, Record& record) {
    const std::string_view image = imageOf(record.card);
    try {
        readWithLayout(format, items, record.card);
    } catch (const layout::FieldError& e) {
        record.problem = "columns " + std::to_string(e.firstColumn()) + "-" + std::to_string(e.lastColumn()) +
                         ": unreadable number '" + e.text() + "'";
        return;
    }
    std::vector<Field> fields;
    fields.reserve(defs.size());
    for (const FieldDef& def : defs) {
        Field field{&def, {}};
        const std::string_view chars = columns(image, def.first, def.last);
        if (def.type == FieldType::Text) {
            const size_t end = chars.find_last_not_of(' ');
            if (end != std::string_view::npos) field.value = std::string(chars.substr(0, end + 1));
        } else if (!allBlank(chars)) {
            // A comma ends a field early and the next field is read from where it stopped: the fields
            // then stand in other columns than their names say.
            if (const size_t comma = chars.find(','); comma != std::string_view::npos) {
                record.problem = "a comma in column " + std::to_string(def.first + static_cast<int32_t>(comma)) +
                                 " moves the fields after it";
                return;
            }
            if (def.type == FieldType::Integer) {
                const auto value = layout::readIntegerField(chars);
                if (!value) {
                    record.problem = "columns " + std::to_string(def.first) + "-" + std::to_string(def.last) +
                                     ": unreadable number '" + std::string(chars) + "'";
                    return;
                }
                field.value = *value;
            } else {
                const auto value = layout::readRealField(chars, def.decimals);
                if (!value) {
                    record.problem = "columns " + std::to_string(def.first) + "-" + std::to_string(def.last) +
                                     ": unreadable number '" + std::string(chars) + "'";
                    return;
                }
                field.value = *value;
            }
        }
        fields.push_back(std::move(field));
    }
    record.fields = std::move(fields);
}

// The integer in columns first-last, or nothing when it is not one.
std::optional<int32_t> integerAt(std::string_view image, int32_t first, int32_t last) {
    return layout::readIntegerField(columns(image, first, last));
}

// Whether columns from `first` on hold `text`, the line read blank-padded as a text item reads it.
bool textAt(std::string_view image, int32_t first, std::string_view text) {
    std::string chars(columns(image, first, first + static_cast<int32_t>(text.size()) - 1));
    chars.resize(text.size(), ' ');
    return chars == text;
}

// The kind of a card that stands outside a table, by its data code, keyword and operation number.
const KindDef* kindOfCard(std::string_view image) {
    if (textAt(image, 1, "JOB ")) return kindNamed("JOB");
    if (textAt(image, 4, "PEAK")) return kindNamed("PEAKS");
    const auto code = integerAt(image, 1, 2);
    if (!code) return nullptr;
    const auto operation = integerAt(image, 10, 11);
    static constexpr std::array<std::string_view, 7> standard{"",       "RUNOFF", "RESVOR", "REACH",
                                                              "ADDHYD", "SAVMOV", "DIVERT"};
    static constexpr std::array<std::string_view, 10> executive{"LIST",   "UPDATE", "INSERT", "ALTER",  "DELETE",
                                                                "BASFLO", "INCREM", "COMPUT", "READHD", "READHD-9"};
    switch (*code) {
        case 0:
            if (textAt(image, 4, "ENDATA")) return kindNamed("ENDATA");
            if (operation == 1) return kindNamed("ENDCMP");
            if (operation == 2) return kindNamed("ENDJOB");
            return nullptr;
        case 2: return kindNamed("XSECTN");
        case 3: return kindNamed("STRUCT");
        case 4: return kindNamed("DIMHYD");
        case 5: return kindNamed("RAINFL");
        case 6:
            if (operation && *operation >= 1 && *operation <= 6)
                return kindNamed(standard[static_cast<size_t>(*operation)]);
            return nullptr;
        case 7:
            if (operation && *operation >= 0 && *operation <= 9)
                return kindNamed(executive[static_cast<size_t>(*operation)]);
            return nullptr;
        case 9: return kindNamed("ENDTBL");
        default: return nullptr;
    }
}

// The lines of the file with their line ends, as the deck reader splits them: LF, CR LF and a lone CR
// end a line; a file without any line end whose length is a multiple of 80 is fixed 80-byte records.
std::vector<std::pair<std::string, std::string>> linesOf(std::string_view bytes) {
    std::vector<std::pair<std::string, std::string>> lines;
    if (!bytes.empty() && bytes.find_first_of("\r\n") == std::string_view::npos && bytes.size() % 80 == 0) {
        for (size_t at = 0; at < bytes.size(); at += 80) lines.emplace_back(std::string(bytes.substr(at, 80)), "");
        return lines;
    }
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            lines.emplace_back(std::string(bytes.substr(at)), "");
            break;
        }
        const size_t endLength = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
        lines.emplace_back(std::string(bytes.substr(at, end - at)), std::string(bytes.substr(end, endLength)));
        at = end + endLength;
    }
    return lines;
}

}  // namespace

Record readRecord(const KindDef* def, std::string card) {
    Record record;
    record.def = def;
    record.card = std::move(card);
    if (def == nullptr) return record;
    readFields(def->fields, def->layout, def->items, record);
    // The pass number of a JOB record is read again as a number when its columns are not blank.
    if (record.named() && def->kind == "JOB" && !allBlank(columns(imageOf(record.card), 46, 48))) {
        try {
            readWithLayout(layouts::passNumber, "I", record.card);
        } catch (const layout::FieldError& e) {
            record.problem = "columns 46-48: unreadable number '" + e.text() + "'";
            record.fields.clear();
        }
    }
    return record;
}

Record readRow(const RowDef& rows, std::string card) {
    Record record;
    record.row = &rows;
    record.card = std::move(card);
    readFields(rows.fields, rows.layout, rows.items, record);
    return record;
}

Deck Deck::fromCards(std::string_view bytes) {
    Deck deck;
    if (bytes.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) {
        deck.byteOrderMark = true;
        bytes.remove_prefix(BYTE_ORDER_MARK.size());
    }
    auto lines = linesOf(bytes);
    std::map<std::string, int32_t> lineEnds;
    for (const auto& line : lines) ++lineEnds[line.second];
    int32_t most = 0;
    for (const auto& [end, count] : lineEnds)
        if (count > most || (count == most && end == "\n")) {
            most = count;
            deck.lineEnd = end;
        }
    if (lines.size() == 1 && lines[0].second.empty()) deck.lineEnd = "\n";  // one line, left open

    // Where the cards stand: right after a JOB record (a title line whatever it holds), after the
    // first title (a second one when it starts TITL), or inside a table (its body records).
    enum class Place { Free, AfterJob, AfterTitle };
    Place place = Place::Free;
    Record* table = nullptr;
    int64_t number = 0;
    for (auto& [text, end] : lines) {
        ++number;
        const std::string_view image = imageOf(text);
        if (table != nullptr) {
            const auto code = integerAt(image, 1, 2);
            if (code && *code == 8) {
                Record row = readRow(*table->def->rows, std::move(text));
                row.lineEnd = end;
                row.number = number;
                table->rows.push_back(std::move(row));
                continue;
            }
            table = nullptr;
        }
        const KindDef* def = nullptr;
        if (place == Place::AfterJob) {
            def = kindNamed("TITLE");
            place = Place::AfterTitle;
        } else if (place == Place::AfterTitle && textAt(image, 1, "TITL")) {
            def = kindNamed("TITLE");
            place = Place::Free;
        } else {
            place = Place::Free;
            def = kindOfCard(image);
            if (def != nullptr && def->kind == "JOB") place = Place::AfterJob;
        }
        Record record = readRecord(def, std::move(text));
        record.lineEnd = end;
        record.number = number;
        deck.records.push_back(std::move(record));
        if (def != nullptr && def->rows != nullptr) table = &deck.records.back();
    }
    return deck;
}

std::string Deck::cards() const {
    std::string out;
    if (byteOrderMark) out += BYTE_ORDER_MARK;
    for (const Record& record : records) {
        out += record.card;
        out += record.lineEnd;
        for (const Record& row : record.rows) {
            out += row.card;
            out += row.lineEnd;
        }
    }
    return out;
}

std::vector<int32_t> Deck::jobNumbers() const {
    std::vector<int32_t> jobs;
    int32_t job = 0;
    for (const Record& record : records) {
        if (record.kind() == "JOB") ++job;
        jobs.push_back(job);
    }
    return jobs;
}

}  // namespace deckmodel
