// The differences of two decks record by record: the records of both lined up by their kind and place
// (the longest common sequence), then field by field and table point by table point.
#include "deckmodel/deck_diff.h"

#include <algorithm>
#include <cstdint>

#include "deckmodel/shown_text.h"

namespace deckmodel {

namespace {

// An entry borrows its record: the pointer goes into the deck's own record list, so the deck must
// outlive the entry and that list must not change meanwhile. A key such as "2|XSECTN 20" starts
// with the job number, so the same section in another job is a different record.
struct Entry {
    const Record* record;
    int32_t job;
    std::string key;  // the kind and the place: records of one key are the same record changed
};

std::vector<Entry> entriesOf(const Deck& deck) {
    std::vector<Entry> out;
    const std::vector<int32_t> jobs = deck.jobNumbers();
    for (size_t i = 0; i < deck.records.size(); ++i)
        out.push_back({&deck.records[i], jobs[i], std::to_string(jobs[i]) + "|" + deck.records[i].label()});
    return out;
}

// Pairs (i, j) of the longest common sequence of two lists under `same`, in order. A common start and
// end are paired first; a middle too large for the table is paired position by position.
template <typename T, typename Same>
std::vector<std::pair<size_t, size_t>> commonSequence(const std::vector<T>& a, const std::vector<T>& b, Same same) {
    // Indexes rise on both sides from pair to pair; both callers walk the gaps between pairs and
    // depend on that order.
    std::vector<std::pair<size_t, size_t>> pairs;
    size_t start = 0;
    while (start < a.size() && start < b.size() && same(a[start], b[start])) {
        pairs.emplace_back(start, start);
        ++start;
    }
    size_t endA = a.size(), endB = b.size();
    // Stopping at `start` keeps a record already paired at the front from being paired again.
    // These pairs are found last to first, hence the reversed insert at the end.
    std::vector<std::pair<size_t, size_t>> tail;
    while (endA > start && endB > start && same(a[endA - 1], b[endB - 1])) tail.emplace_back(--endA, --endB);
    const size_t n = endA - start, m = endB - start;
    // The limit keeps the table near 64 MB (16 million cells of 4 bytes): 4000 by 4000 still fits,
    // 4001 by 4000 does not. Beyond it the middle adds no pairs here; rowDifferences then matches
    // the leftover rows by position, diffDecks the leftover records by key.
    if (n > 0 && m > 0 && n * m <= 16'000'000) {
        std::vector<uint32_t> length((n + 1) * (m + 1), 0);
        // at(i, j) is the length of the longest common sequence of what remains from i in a's
        // middle and j in b's. The extra last row and column stay 0 for an exhausted side, so
        // filling runs backwards from them.
        auto at = [&](size_t i, size_t j) -> uint32_t& { return length[i * (m + 1) + j]; };
        for (size_t i = n; i-- > 0;)
            for (size_t j = m; j-- > 0;)
                at(i, j) =
                    same(a[start + i], b[start + j]) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
        size_t i = 0, j = 0;
        while (i < n && j < m) {
            if (same(a[start + i], b[start + j])) {
                pairs.emplace_back(start + i, start + j);
                ++i;
                // On a tie the element of `a` is skipped first: for X, Y against Y, X both ways
                // give 1, so Y is paired and X is left over on both sides.
                ++j;
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                ++i;
            } else {
                ++j;
            }
        }
    }
    pairs.insert(pairs.end(), tail.rbegin(), tail.rend());
    return pairs;
}

std::string where(const Entry& e) {
    return (e.job == 0 ? std::string("before the first job") : "job " + std::to_string(e.job)) + ", " +
           shownText(e.record->label());
}

// The table must be of a kind with rows, since both pointers are followed unchecked;
// recordDifferences tests this before any row is compared.
std::string rowWord(const Record& table) { return table.def->rows->name == "points" ? "point" : "row"; }

std::string rowValues(const Record& row) {
    if (!row.named()) return "'" + shownText(row.card) + "'";
    std::string out;
    for (const Field& f : row.fields) out += (out.empty() ? "" : ", ") + shownText(valueText(f.value));
    return out;
}

// Rows that did not read have no fields, so their cards decide. Named rows compare by value alone
// and may still differ in spelling, which rowDifferences looks at afterwards.
bool sameFields(const Record& a, const Record& b) {
    if (a.named() != b.named() || a.fields.size() != b.fields.size()) return false;
    if (!a.named()) return a.card == b.card;
    for (size_t i = 0; i < a.fields.size(); ++i)
        if (!sameValue(a.fields[i].value, b.fields[i].value)) return false;
    return true;
}

// Fields are matched by index, so two named records must be of the same kind. If either one did
// not read, the whole cards are shown instead.
void fieldDifferences(const Record& a, const Record& b, const std::string& prefix, std::vector<std::string>& out) {
    if (!a.named() || !b.named()) {
        if (a.card != b.card)
            out.push_back(prefix + ": card '" + shownText(a.card) + "' → '" + shownText(b.card) + "'");
        return;
    }
    bool any = false;
    for (size_t i = 0; i < a.fields.size(); ++i)
        if (!sameValue(a.fields[i].value, b.fields[i].value)) {
            out.push_back(prefix + ": " + std::string(a.fields[i].def->name) + " " +
                          shownText(valueText(a.fields[i].value)) + " → " + shownText(valueText(b.fields[i].value)));
            any = true;
        }
    // Spelling is mentioned just when no value changed; otherwise the field lines already account
    // for the record.
    if (!any && a.card != b.card)
        out.push_back(prefix + ": the same values written otherwise: '" + shownText(a.card) + "' → '" +
                      shownText(b.card) + "'");
}

void rowDifferences(const Record& a, const Record& b, const std::string& prefix, std::vector<std::string>& out) {
    const auto pairs =
        commonSequence(a.rows, b.rows, [](const Record& x, const Record& y) { return sameFields(x, y); });
    const std::string word = rowWord(a);
    size_t i = 0, j = 0;
    // Handles the rows between two pairs. With two old rows against one new, the first is reported
    // as changed and the second as removed. Changed and added rows carry their number in the
    // second table, removed rows their number in the first.
    auto flush = [&](size_t untilA, size_t untilB) {
        // Rows removed and added at the same place are rows changed.
        while (i < untilA && j < untilB) {
            fieldDifferences(a.rows[i], b.rows[j], prefix + ", " + word + " " + std::to_string(j + 1), out);
            ++i;
            ++j;
        }
        for (; i < untilA; ++i)
            out.push_back(prefix + ": " + word + " " + std::to_string(i + 1) + " removed (" + rowValues(a.rows[i]) +
                          ")");
        for (; j < untilB; ++j)
            out.push_back(prefix + ": " + word + " " + std::to_string(j + 1) + " added (" + rowValues(b.rows[j]) + ")");
    };
    for (const auto& [pa, pb] : pairs) {
        flush(pa, pb);
        // These rows have equal values, so this can only report a different spelling.
        if (a.rows[pa].card != b.rows[pb].card)
            fieldDifferences(a.rows[pa], b.rows[pb], prefix + ", " + word + " " + std::to_string(pb + 1), out);
        i = pa + 1;
        j = pb + 1;
    }
    // Rows after the last pair, or all rows when there is none, are still to be reported.
    flush(a.rows.size(), b.rows.size());
}

void recordDifferences(const Entry& a, const Entry& b, std::vector<std::string>& out) {
    const std::string prefix = where(b);
    fieldDifferences(*a.record, *b.record, prefix, out);
    if (a.record->def != nullptr && a.record->def->rows != nullptr) rowDifferences(*a.record, *b.record, prefix, out);
}

}  // namespace

std::vector<std::string> diffDecks(const Deck& a, const Deck& b) {
    std::vector<std::string> out;
    // An empty result means the two decks are byte for byte the same.
    if (a.cards() == b.cards()) return out;
    const std::vector<Entry> ea = entriesOf(a), eb = entriesOf(b);
    // Pairing by key rather than content lets a record with changed fields meet its old self. A
    // record whose label changed finds no partner and shows as one removed and one added.
    const auto pairs = commonSequence(ea, eb, [](const Entry& x, const Entry& y) { return x.key == y.key; });
    std::vector<bool> pairedA(ea.size(), false), pairedB(eb.size(), false);
    for (const auto& [i, j] : pairs) pairedA[i] = pairedB[j] = true;
    // A record of one key that left one place and stands at another has moved.
    std::vector<std::pair<size_t, size_t>> moved;
    for (size_t i = 0; i < ea.size(); ++i) {
        if (pairedA[i]) continue;
        for (size_t j = 0; j < eb.size(); ++j)
            if (!pairedB[j] && ea[i].key == eb[j].key) {
                moved.emplace_back(i, j);
                // Marking both sides keeps duplicates of one key from sharing a partner, and keeps
                // the old place from being reported as removed.
                pairedA[i] = pairedB[j] = true;
                break;
            }
    }
    // In the order of the second deck: each record paired, moved or added; removed ones where they stood.
    size_t nextA = 0;
    // Works through the first deck once, since `nextA` never goes back. It runs when a paired
    // record is reached, so within a gap the added and moved records are listed before the removed
    // ones.
    auto removedUpTo = [&](size_t untilA) {
        for (; nextA < untilA; ++nextA)
            if (!pairedA[nextA])
                out.push_back(where(ea[nextA]) + ": removed (line " + std::to_string(ea[nextA].record->number) + ")");
    };
    size_t p = 0;
    for (size_t j = 0; j < eb.size(); ++j) {
        if (p < pairs.size() && pairs[p].second == j) {
            removedUpTo(pairs[p].first);
            recordDifferences(ea[pairs[p].first], eb[j], out);
            nextA = pairs[p].first + 1;
            ++p;
            continue;
        }
        const auto m = std::find_if(moved.begin(), moved.end(), [j](const auto& x) { return x.second == j; });
        if (m != moved.end()) {
            out.push_back(where(eb[j]) + ": moved from line " + std::to_string(ea[m->first].record->number) +
                          " to line " + std::to_string(eb[j].record->number));
            // A moved record may have changed as well, so its fields and rows are compared too.
            recordDifferences(ea[m->first], eb[j], out);
            continue;
        }
        out.push_back(where(eb[j]) + ": added (line " + std::to_string(eb[j].record->number) + ")");
    }
    removedUpTo(ea.size());
    // The bytes are known to differ here, so the result must not stay empty, which would read as
    // no difference.
    if (out.empty()) out.push_back("the decks differ in their line ends or byte-order mark only");
    return out;
}

}  // namespace deckmodel
