// Fields of a record by name: read, written into their own columns, refused with the field named when
// a value does not fit; the text of a value as a card holds it and as a person reads it.
#include <bit>
#include <charconv>
#include <cmath>
#include <string>

#include "deckmodel/deck.h"
#include "layout/field.h"

namespace deckmodel {

namespace {

std::string columnsOf(const FieldDef& field) {
    return field.first == field.last ? "column " + std::to_string(field.first)
                                     : "columns " + std::to_string(field.first) + "-" + std::to_string(field.last);
}

// The shortest text of a real that reads back as the same float, in the forms a card takes: fixed with
// a decimal point (one decimal at least), then shorter spellings of it, then an exponent.
std::vector<std::string> realSpellings(float value) {
    std::vector<std::string> out;
    char buffer[64];
    // 64 characters hold any finite float in fixed form: the largest has 39 digits before the
    // point, and the smallest need fewer than 50 characters with their leading zeros.
    auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, fixed.ptr);
    if (text.find('.') == std::string::npos) text += ".0";
    out.push_back(text);
    // 78 gives "78.0", then "78.", and last "7.8E+01"; 0.25 gives "0.25", ".25" and "2.5E-01". The
    // order matters, since fieldText takes the first spelling that fits and reads back.
    if (text.size() > 2 && text.ends_with(".0")) out.push_back(text.substr(0, text.size() - 1));  // "78."
    if (text.starts_with("0.")) out.push_back(text.substr(1));                                    // ".5"
    if (text.starts_with("-0.")) out.push_back("-" + text.substr(2));
    auto scientific = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string exponent(buffer, scientific.ptr);
    const size_t e = exponent.find('e');
    std::string mantissa = exponent.substr(0, e);
    // 1e+10 becomes 1.E+10. With this every spelling in the list carries its own decimal point and
    // none leaves it to the field's count of decimals.
    if (mantissa.find('.') == std::string::npos) mantissa += ".";
    out.push_back(mantissa + "E" + exponent.substr(e + 1));
    return out;
}

// The text must not be longer than width, or the unsigned subtraction wraps to a huge count;
// fieldText checks the length before each call.
std::string rightJustified(const std::string& text, int32_t width) {
    return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

}  // namespace

// Gives text exactly as wide as the field or throws EditError, so callers can lay it over the
// columns without moving what stands next to them. A blank value is all spaces whatever the
// field's type.
std::string fieldText(const FieldDef& field, const FieldValue& value) {
    const std::string name(field.name);
    const int32_t width = field.width();
    if (std::holds_alternative<std::monostate>(value)) return std::string(static_cast<size_t>(width), ' ');
    switch (field.type) {
        case FieldType::Integer: {
            if (!std::holds_alternative<int32_t>(value))
                throw EditError(name + ": a whole number is needed in " + columnsOf(field));
            const std::string text = std::to_string(std::get<int32_t>(value));
            // The minus sign takes a column too: -12 fits in three columns, -123 does not.
            if (static_cast<int32_t>(text.size()) > width)
                throw EditError(name + ": " + text + " does not fit in " + columnsOf(field));
            return rightJustified(text, width);
        }
        case FieldType::Real: {
            float real = 0.0f;
            if (const auto* i = std::get_if<int32_t>(&value)) {
                real = static_cast<float>(*i);
                // A float holds whole numbers exactly only up to 2^24 without gaps: 16777217 would
                // become 16777216 and is refused. The comparison is made in double, which holds
                // both sides exactly.
                if (static_cast<double>(real) != static_cast<double>(*i))
                    throw EditError(name + ": " + std::to_string(*i) + " cannot be held as a real");
            } else if (const auto* f = std::get_if<float>(&value)) {
                real = *f;
            } else {
                throw EditError(name + ": a number is needed in " + columnsOf(field));
            }
            if (!std::isfinite(real)) throw EditError(name + ": " + valueText(value) + " cannot be written in a field");
            // In a field three columns wide 0.25 is too long as "0.25", but ".25" fits and is
            // taken; 1.25 has no spelling that short and is refused instead of rounded. Each
            // candidate goes through the card reader with the field's decimals, and the bits are
            // compared so that -0.0 does not pass for 0.0.
            for (const std::string& text : realSpellings(real)) {
                if (static_cast<int32_t>(text.size()) > width) continue;
                const auto back = layout::readRealField(text, field.decimals);
                if (back && std::bit_cast<uint32_t>(*back) == std::bit_cast<uint32_t>(real))
                    return rightJustified(text, width);
            }
            throw EditError(name + ": " + valueText(value) + " does not fit in " + columnsOf(field));
        }
        case FieldType::Text: {
            if (!std::holds_alternative<std::string>(value))
                throw EditError(name + ": text is needed in " + columnsOf(field));
            const std::string& text = std::get<std::string>(value);
            // Bytes from 0x80 up are let through; only the control range and 0x7F are refused,
            // which keeps line ends out of a card.
            for (char c : text) {
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 0x20 || byte == 0x7F) throw EditError(name + ": a control character cannot stand in a card");
            }
            if (static_cast<int32_t>(text.size()) > width)
                throw EditError(name + ": '" + text + "' does not fit in " + columnsOf(field));
            // Text starts at the field's first column and is padded behind, whereas numbers are
            // padded in front.
            return text + std::string(static_cast<size_t>(width) - text.size(), ' ');
        }
    }
    return {};
}

// For messages and people, with no regard to a field's width: a float of 78 shows as 78.0 to tell
// it from the integer 78, and NaN shows without its sign.
std::string valueText(const FieldValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return "blank";
    if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        if (std::isnan(*f)) return "nan";
        if (std::isinf(*f)) return *f < 0 ? "-inf" : "inf";
        char buffer[64];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, *f);
        std::string text(buffer, end.ptr);
        if (text.find_first_of(".e") == std::string::npos) text += ".0";
        return text;
    }
    return std::get<std::string>(value);
}

// The types must agree, so integer 1 and real 1.0 differ. Reals are compared by bits, which
// separates 0.0 from -0.0, but any two NaNs count as the same, where == would make an unread NaN
// field look changed.
bool sameValue(const FieldValue& a, const FieldValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        if (std::isnan(*f) && std::isnan(g)) return true;
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(g);
    }
    return a == b;
}

// A record with a kind uses the kind's fields, a body row those of its row definition; with
// neither the span is empty and every name is unknown.
std::span<const FieldDef> Record::fieldDefs() const {
    if (def != nullptr) return def->fields;
    if (row != nullptr) return row->fields;
    return {};
}

// The pointer leads into this record's own fields, so do not keep it across a set, which replaces
// them when it succeeds.
const Field* Record::field(std::string_view name) const {
    for (const Field& f : fields)
        if (f.def->name == name) return &f;
    return nullptr;
}

// Two failures are told apart: a name the kind defines but whose card was not read into fields
// reports the record's problem, while a name foreign to the kind is reported as no field. A blank
// field is no failure and returns its blank value.
const FieldValue& Record::get(std::string_view name) const {
    const Field* f = field(name);
    if (f != nullptr) return f->value;
    for (const FieldDef& s : fieldDefs())
        if (s.name == name) throw EditError(std::string(kind()) + " record " + std::to_string(number) + ": " + problem);
    throw EditError(std::string(kind()) + " has no field '" + std::string(name) + "'");
}

// The new text is built in a copy of the card, read again and checked field by field; card and
// fields are assigned only at the very end, so any EditError leaves the record as it was.
void Record::set(std::string_view name, const FieldValue& value) {
    const FieldDef* target = nullptr;
    for (const FieldDef& s : fieldDefs())
        if (s.name == name) target = &s;
    if (target == nullptr) throw EditError(std::string(kind()) + " has no field '" + std::string(name) + "'");
    if (!named())
        throw EditError(std::string(name) + ": the card cannot be changed field by field (" +
                        (problem.empty() ? std::string("no fields") : problem) + ")");
    // What the reread should find: an integer given to a real field comes back as a float, so 4
    // must be compared as 4.0.
    FieldValue wanted = value;
    if (const auto* i = std::get_if<int32_t>(&value); i != nullptr && target->type == FieldType::Real)
        wanted = static_cast<float>(*i);
    // Takes the caller's value, not the converted one, so that an integer a float cannot hold is
    // still seen and refused.
    const std::string text = fieldText(*target, value);
    std::string changed = card;
    const size_t first = static_cast<size_t>(target->first - 1);
    const bool blank = std::holds_alternative<std::monostate>(value);
    // For columns 25-36 first is 24 and the text 12 long, so a card shorter than 36 is filled out
    // with spaces before the replacement.
    if (changed.size() < first + text.size()) {
        if (blank && changed.size() <= first) return;  // the columns are beyond the line's end: blank already
        changed.resize(first + text.size(), ' ');
    }
    changed.replace(first, text.size(), text);
    // Blanks written past the line's old end are not kept: the line stays as short as it was.
    if (changed.size() > card.size()) {
        // With a card of 40 characters, "AB" written into columns 73-80 pads it to 80, and this
        // cuts it back to 74. The old length is the lower bound, so trailing blanks the card
        // already had stay.
        const size_t end = changed.find_last_not_of(' ');
        changed.resize(std::max(card.size(), end == std::string::npos ? 0 : end + 1));
    }
    // Read with the same definition as before, so the new fields pair with the old ones by index
    // and the target can be known by its address.
    Record reread = def != nullptr ? readRecord(def, changed) : readRow(*row, changed);
    // The other fields must read as before: a field cut short by the line's end reads otherwise once
    // the line is longer (its blanks become zeros).
    if (!reread.named()) throw EditError(std::string(name) + ": the card would not read: " + reread.problem);
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field& now = reread.fields[i];
        if (now.def == target) {
            if (!sameValue(now.value, wanted))
                throw EditError(std::string(name) + ": " + valueText(value) + " would read back as " +
                                valueText(now.value));
        } else if (!sameValue(now.value, fields[i].value)) {
            throw EditError(std::string(name) + ": writing it would change " + std::string(now.def->name) +
                            ", which the end of the line cuts short");
        }
    }
    // Both change together, which keeps the fields equal to what the card reads as.
    card = std::move(changed);
    fields = std::move(reread.fields);
}

std::string leadingCard(const KindDef& kind) { return std::string(kind.leading); }

// Lays the fields over the kind's leading text, in order, on an otherwise blank card. Columns that
// no field covers stay blank, so a card with text there differs from this result, and writeRecord
// then gives the card itself.
std::optional<std::string> cardFromFields(const Record& record) {
    std::string card = record.def != nullptr   ? leadingCard(*record.def)
                       : record.row != nullptr ? std::string(ROW_LEADING)
                                               : "";
    for (const Field& f : record.fields) {
        if (f.blank()) continue;
        std::string text;
        // A value with no card form, such as a real too long for its columns, makes the whole
        // result empty, so callers compare instead of catching.
        try {
            text = fieldText(*f.def, f.value);
        } catch (const EditError&) {
            return std::nullopt;
        }
        const size_t first = static_cast<size_t>(f.def->first - 1);
        if (card.size() < first + text.size()) card.resize(first + text.size(), ' ');
        card.replace(first, text.size(), text);
    }
    // Trailing blanks go, so a card that ends in spaces does not match its own fields and counts
    // as spelled otherwise.
    const size_t end = card.find_last_not_of(' ');
    card.resize(end == std::string::npos ? 0 : end + 1);
    return card;
}

// A short name for a record, from its kind and the numbers that tell it from others of that kind.
// A body row, or a record without named fields, gets the bare kind.
std::string Record::label() const {
    // A missing, blank or non-integer field counts as 0, and the label leaves out the places,
    // storm and alternate that are 0.
    auto integer = [this](std::string_view name) -> int32_t {
        const Field* f = field(name);
        return f != nullptr && std::holds_alternative<int32_t>(f->value) ? std::get<int32_t>(f->value) : 0;
    };
    const std::string k(kind());
    // The cross section wins when both numbers are given; both 0 give an empty string, which
    // callers take as no place to name.
    auto at = [&](std::string_view sectionName, std::string_view structureName) -> std::string {
        if (integer(sectionName) != 0) return "XSECTION " + std::to_string(integer(sectionName));
        if (integer(structureName) != 0) return "STRUCTURE " + std::to_string(integer(structureName));
        return {};
    };
    if (def == nullptr || !named()) return k;
    const std::string_view leading = def->leading;
    // The leading " 6" takes in kinds such as RUNOFF and REACH without listing them: cross section
    // 12 gives "RUNOFF at XSECTION 12".
    if (leading.starts_with(" 6") || k == "INSERT") {
        const std::string where = at("cross_section", "structure");
        return where.empty() ? k : k + " at " + where;
    }
    if (k == "XSECTN") return k + " " + std::to_string(integer("cross_section"));
    if (k == "STRUCT") return k + " " + std::to_string(integer("structure"));
    if (k == "RAINFL") return k + " " + std::to_string(integer("rain_table"));
    if (k == "READHD") return k + " into location " + std::to_string(integer("location"));
    // From cross section 1 to structure 3 with storm 2 reads "COMPUT FROM XSECTION 1 THRU
    // STRUCTURE 3 storm 2". PEAKS has no storm or alternate field, so those parts are for COMPUT
    // alone.
    if (k == "COMPUT" || k == "PEAKS") {
        std::string from = at("from_cross_section", "from_structure");
        std::string thru = at("thru_cross_section", "thru_structure");
        std::string out = k;
        if (!from.empty()) out += " FROM " + from;
        if (!thru.empty()) out += " THRU " + thru;
        if (k == "COMPUT" && integer("storm") != 0) out += " storm " + std::to_string(integer("storm"));
        if (k == "COMPUT" && integer("alternate") != 0) out += " alternate " + std::to_string(integer("alternate"));
        return out;
    }
    return k;
}

}  // namespace deckmodel
