// Every record of a deck with its fields: the name, the value as the card holds it and what it means,
// and a table's body as its rows; a card that is not read as fields is shown as it stands and why.
#include <cstdio>
#include <string>

#include "deckmodel/deck_diff.h"
#include "deckmodel/shown_text.h"

namespace deckmodel {

namespace {

std::string padded(std::string text, size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

}  // namespace

std::string showDeck(const Deck& deck) {
    std::string out;
    const std::vector<int32_t> jobs = deck.jobNumbers();
    for (size_t i = 0; i < deck.records.size(); ++i) {
        const Record& r = deck.records[i];
        out += "line " + std::to_string(r.number) + (jobs[i] > 0 ? ", job " + std::to_string(jobs[i]) : "") + ": " +
               r.label() + (r.def != nullptr ? " (" + std::string(r.def->meaning) + ")" : "") + "\n";
        if (!r.named()) {
            out += "    '" + shownText(r.card) + "'" +
                   (r.problem.empty() ? "" : ": not read as fields: " + shownText(r.problem)) + "\n";
            continue;
        }
        for (const Field& f : r.fields) {
            if (f.blank()) continue;
            out += "    " + padded(std::string(f.def->name), 24) + padded(shownText(valueText(f.value)), 12) + " " +
                   std::string(f.def->meaning) + "\n";
        }
        if (r.def->rows == nullptr) continue;
        // The row's fields with what each means; fields of one meaning (five ordinates) say it once.
        const std::span<const FieldDef> rowFields = r.def->rows->fields;
        out += "    " + std::string(r.def->rows->name) + ":";
        for (size_t k = 0; k < rowFields.size(); ++k) {
            out += (k > 0 ? ", " : " ") + std::string(rowFields[k].name);
            if (k + 1 == rowFields.size() || rowFields[k + 1].meaning != rowFields[k].meaning)
                out += " (" + std::string(rowFields[k].meaning) + ")";
        }
        out += "\n";
        for (size_t k = 0; k < r.rows.size(); ++k) {
            const Record& row = r.rows[k];
            out += "    " + padded(std::to_string(k + 1), 4);
            if (!row.named()) {
                out += "'" + shownText(row.card) + "': not read as values: " + shownText(row.problem) + "\n";
                continue;
            }
            for (const Field& f : row.fields) out += padded(valueText(f.value), 12);  // numbers only
            while (!out.empty() && out.back() == ' ') out.pop_back();
            out += "\n";
        }
    }
    return out;
}

}  // namespace deckmodel
