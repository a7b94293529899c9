// The standard control list followed as the computation program follows it: what an INSERT, ALTER or
// DELETE must find further on, and the FROM and THRU a COMPUT must find after the last COMPUT's stretch.
#include <string_view>

#include "deckcheck/checkers.h"
#include "layout/layout.h"

namespace deckcheck {

namespace {

enum class Kind { None, Section, Structure };

// A cross-section number wins when both are given.
Kind kindOf(int32_t section, int32_t structure) {
    if (section > 0) return Kind::Section;
    if (structure > 0) return Kind::Structure;
    return Kind::None;
}

int32_t numberOf(const ListEntry& e, Kind kind) { return kind == Kind::Section ? e.section : e.structure; }

// An edit starts a new working list from the saved one, unless an edit of the same pass has begun it.
void beginEdit(ListWalk& walk) {
    walk.walkKnown = 0;
    if (walk.editPending != 0) return;
    walk.editPending = 1;
    walk.editCursor = 1;
}

void writeEndOfList(CheckRun& run) {
    static constexpr const auto& notFurther =
        layout::compiled<" (T82,'***NOT FOUND FURTHER ON IN STANDARD CONTROL LIST')">;
    notFurther.write(run.listing);
}

}  // namespace

void walkSave(CheckRun& run, const ListEntry& entry) {
    ListWalk& walk = run.state.walk;
    if (walk.count >= MAX_STANDARD_CONTROLS) return;
    walk.entries[++walk.count] = entry;
}

void walkPassEnds(CheckRun& run) { run.state.walk.searchStart = 1; }

void walkInsert(CheckRun& run, int32_t section, int32_t structure) {
    ListWalk& walk = run.state.walk;
    beginEdit(walk);
    if (walk.editsKnown == 0) return;
    if (section < 0) section = 0;
    if (structure < 0) structure = 0;
    // The records of the place named, then the first record after them, which the new records
    // precede: the saved ENDATA is no such record.
    int32_t i = walk.editCursor;
    while (i <= walk.count && !(walk.entries[i].section == section && walk.entries[i].structure == structure)) ++i;
    while (i <= walk.count && walk.entries[i].section == section && walk.entries[i].structure == structure) ++i;
    if (i > walk.count) {
        writeEndOfList(run);
        walk.editsKnown = 0;
        return;
    }
    walk.editCursor = i;
}

void walkNamed(CheckRun& run, const ListEntry& named) {
    ListWalk& walk = run.state.walk;
    beginEdit(walk);
    if (walk.editsKnown == 0) return;
    for (int32_t i = walk.editCursor; i <= walk.count; ++i) {
        const ListEntry& e = walk.entries[i];
        if (e.keyword == named.keyword && e.operation == named.operation && e.section == named.section &&
            e.structure == named.structure) {
            walk.editCursor = i + 1;
            return;
        }
    }
    writeEndOfList(run);
    walk.editsKnown = 0;
}

void walkEditsEnd(CheckRun& run, bool listed) {
    // The saved list as a listing writes it again: each operation under its own keyword, with the
    // cross section alone where one is given (a RESVOR with its structure alone).
    static constexpr std::string_view KEYWORDS = "RUNOFFRESVORREACH ADDHYDSAVMOVDIVERT";
    constexpr int32_t RESVOR = 2;
    ListWalk& walk = run.state.walk;
    if (listed && walk.editPending == 0) {
        for (int32_t i = 1; i <= walk.count; ++i) {
            ListEntry& e = walk.entries[i];
            if (e.operation < 1 || e.operation > 6) continue;
            KEYWORDS.copy(e.keyword.data(), 6, static_cast<size_t>(6 * (e.operation - 1)));
            if (e.operation == RESVOR) e.section = 0;
            else if (e.section > 0) e.structure = 0;
        }
    }
    if (walk.editPending == 0) return;
    walk.editPending = 0;
    // A listing makes the edited list the saved one, which is no longer the list read here.
    if (listed) walk.editsKnown = 0;
}

void walkComput(CheckRun& run, int32_t fromSection, int32_t fromStructure, int32_t thruSection,
                int32_t thruStructure) {
    static constexpr const auto& fromPassed =
        layout::compiled<"(T82,'***FROM NOT IN LIST AFTER LAST COMPUT OF THE PASS')">;
    static constexpr const auto& thruBeforeFrom =
        layout::compiled<"(T82,'***THRU NOT IN LIST AFTER FROM')">;
    ListWalk& walk = run.state.walk;
    walkEditsEnd(run, false);
    if (walk.walkKnown == 0) return;
    const Kind fromKind = kindOf(fromSection, fromStructure);
    const Kind thruKind = kindOf(thruSection, thruStructure);
    if (fromKind == Kind::None || thruKind == Kind::None) return;  // reported by the FROM/THRU checks
    const int32_t fromNumber = fromKind == Kind::Section ? fromSection : fromStructure;
    const int32_t thruNumber = thruKind == Kind::Section ? thruSection : thruStructure;

    // A place the list never names is reported as not referenced; only one named before the
    // search start is new here.
    bool fromNamed = false;
    int32_t first = 0;
    for (int32_t i = 1; i <= walk.count; ++i) {
        if (numberOf(walk.entries[i], fromKind) != fromNumber) continue;
        fromNamed = true;
        if (i >= walk.searchStart) {
            first = i;
            break;
        }
    }
    if (first == 0) {
        if (fromNamed) fromPassed.write(run.listing);
        walk.walkKnown = 0;
        return;
    }
    bool thruNamed = false;
    bool thruFound = false;
    for (int32_t i = 1; i <= walk.count && !thruFound; ++i) {
        if (numberOf(walk.entries[i], thruKind) != thruNumber) continue;
        thruNamed = true;
        thruFound = i >= first;
    }
    if (!thruFound) {
        if (thruNamed) thruBeforeFrom.write(run.listing);
        walk.walkKnown = 0;
        return;
    }
    // The stretch: a place goes on while the next record carries its number; after the last of them
    // the COMPUT ends when that was the THRU place.
    for (int32_t i = first; i <= walk.count; ++i) {
        const ListEntry& e = walk.entries[i];
        const Kind kind = kindOf(e.section, e.structure);
        if (kind == Kind::None) {
            walk.walkKnown = 0;  // reported with the record itself
            return;
        }
        walk.searchStart = i + 1;
        const int32_t number = numberOf(e, kind);
        const bool sameRunGoesOn = i < walk.count && numberOf(walk.entries[i + 1], kind) == number;
        if (!sameRunGoesOn && numberOf(e, thruKind) == thruNumber) return;
    }
}

}  // namespace deckcheck
