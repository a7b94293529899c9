// The standard control list followed as the computation program follows it: what an INSERT, ALTER or
// DELETE must find further on, and the FROM and THRU a COMPUT must find after the last COMPUT's stretch.
#include <string_view>

#include "deckcheck/checkers.h"
#include "floodrun/base/operation.h"
#include "layout/errors.h"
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

// The one record a layout writes, kept as a card image to be read back.
class OneRecord final : public layout::RecordSink {
public:
    void putRecord(std::string_view text, bool) override { record_.assign(text, 0); }
    const layout::Record& record() const { return record_; }

private:
    layout::Record record_;
};

// A data field as the computation program reads it back from its saved list, where it is written
// with four decimals. A value too wide for the field cannot be read back, and the computation program
// stops there; it is kept as it is.
float asSaved(float value) {
    static constexpr const auto& written = layout::compiled<"(F12.4)">;
    static constexpr const auto& readBack = layout::compiled<"(F12.0)">;
    OneRecord text;
    layout::write(written, text, value);
    float saved = value;
    layout::Targets targets;
    targets.add(saved);
    try {
        readBack.read(text.record(), targets);
    } catch (const layout::FieldError&) {
        return value;
    }
    return saved;
}

// The entry as the saved list holds it.
ListEntry savedEntry(ListEntry e) {
    if (e.concentrationTime != 0.0f) e.concentrationTime = asSaved(e.concentrationTime);
    return e;
}

void append(platform::Table<ListEntry, MAX_STANDARD_CONTROLS>& list, int32_t& count, const ListEntry& e) {
    if (count < MAX_STANDARD_CONTROLS) list[++count] = e;
}

// An edit starts a new working list, copied from the saved one as the edit reads on in it, unless an
// edit of the same pass has begun it. Returns whether the edits are still followed.
bool beginEdit(ListWalk& walk) {
    if (walk.editPending == 0) {
        walk.editPending = 1;
        walk.editCursor = 1;
        walk.workingCount = 0;
    }
    if (walk.editsKnown == 0) walk.walkKnown = 0;
    return walk.editsKnown != 0;
}

// The saved record at the edit's place goes on to the working list.
void copySaved(ListWalk& walk) {
    append(walk.working, walk.workingCount, walk.saved[walk.editCursor]);
    ++walk.editCursor;
}

// The edit ran past the end of the saved list, where the computation program meets ENDATA.
void writeEndOfList(CheckRun& run) {
    static constexpr const auto& notFurther =
        layout::compiled<" (T82,'***NOT FOUND FURTHER ON IN STANDARD CONTROL LIST')">;
    notFurther.write(run.listing);
    run.state.walk.editsKnown = 0;
    run.state.walk.walkKnown = 0;
}

}  // namespace

void walkSave(CheckRun& run, const ListEntry& entry) {
    ListWalk& walk = run.state.walk;
    append(walk.saved, walk.savedCount, savedEntry(entry));
    append(walk.working, walk.workingCount, entry);
}

void walkPassEnds(CheckRun& run) { run.state.walk.searchStart = 1; }

void walkInsert(CheckRun& run, int32_t section, int32_t structure) {
    ListWalk& walk = run.state.walk;
    if (!beginEdit(walk)) return;
    if (section < 0) section = 0;
    if (structure < 0) structure = 0;
    auto named = [&](const ListEntry& e) { return e.section == section && e.structure == structure; };
    // The records of the place named are copied; the new records go before the first record after
    // them (the saved ENDATA is no such record).
    while (walk.editCursor <= walk.savedCount && !named(walk.saved[walk.editCursor])) copySaved(walk);
    while (walk.editCursor <= walk.savedCount && named(walk.saved[walk.editCursor])) copySaved(walk);
    if (walk.editCursor > walk.savedCount) writeEndOfList(run);
}

void walkAdded(CheckRun& run, const ListEntry& entry) {
    ListWalk& walk = run.state.walk;
    if (walk.editPending != 0 && walk.editsKnown != 0) append(walk.working, walk.workingCount, entry);
}

void walkNamed(CheckRun& run, const ListEntry& named, bool deleting) {
    ListWalk& walk = run.state.walk;
    if (!beginEdit(walk)) return;
    // The saved records up to the one named are copied; the one named is replaced by the record
    // given (ALTER) or dropped (DELETE).
    while (walk.editCursor <= walk.savedCount) {
        const ListEntry& e = walk.saved[walk.editCursor];
        bool same = e.keyword == named.keyword && e.operation == named.operation && e.section == named.section &&
                    e.structure == named.structure;
        ++walk.editCursor;
        if (!same) {
            append(walk.working, walk.workingCount, e);
            continue;
        }
        if (!deleting) append(walk.working, walk.workingCount, named);
        return;
    }
    writeEndOfList(run);
}

void walkEditsEnd(CheckRun& run, bool listed) {
    // A listing writes the list as the saved one: each operation under its own keyword, with the cross
    // section alone where one is given (a RESVOR with its structure alone).
    static constexpr std::string_view KEYWORDS = "RUNOFFRESVORREACH ADDHYDSAVMOVDIVERT";
    ListWalk& walk = run.state.walk;
    if (walk.editPending != 0) {
        walk.editPending = 0;
        if (walk.editsKnown != 0)
            while (walk.editCursor <= walk.savedCount) copySaved(walk);
    }
    if (!listed) return;
    if (walk.editsKnown == 0) return;
    walk.savedCount = 0;
    for (int32_t i = 1; i <= walk.workingCount; ++i) {
        ListEntry e = walk.working[i];
        if (floodrun::isOperationNumber(e.operation)) {
            KEYWORDS.copy(e.keyword.data(), 6, static_cast<size_t>(6 * (e.operation - 1)));
            if (floodrun::operationOf(e.operation) == floodrun::Operation::Resvor) e.section = 0;
            else if (e.section > 0) e.structure = 0;
        }
        append(walk.saved, walk.savedCount, savedEntry(e));
    }
}

Stretch walkComput(CheckRun& run, int32_t fromSection, int32_t fromStructure, int32_t thruSection,
                   int32_t thruStructure) {
    static constexpr const auto& fromPassed =
        layout::compiled<"(T82,'***FROM NOT IN LIST AFTER LAST COMPUT OF THE PASS')">;
    static constexpr const auto& thruBeforeFrom = layout::compiled<"(T82,'***THRU NOT IN LIST AFTER FROM')">;
    ListWalk& walk = run.state.walk;
    walkEditsEnd(run, false);
    if (walk.walkKnown == 0) return {};
    const Kind fromKind = kindOf(fromSection, fromStructure);
    const Kind thruKind = kindOf(thruSection, thruStructure);
    if (fromKind == Kind::None || thruKind == Kind::None) return {};  // reported by the FROM/THRU checks
    const int32_t fromNumber = fromKind == Kind::Section ? fromSection : fromStructure;
    const int32_t thruNumber = thruKind == Kind::Section ? thruSection : thruStructure;
    const auto& list = walk.working;
    const int32_t count = walk.workingCount;

    // A place the list never names is reported as not referenced; only one named before the
    // search start is new here.
    bool fromNamed = false;
    int32_t first = 0;
    for (int32_t i = 1; i <= count; ++i) {
        if (numberOf(list[i], fromKind) != fromNumber) continue;
        fromNamed = true;
        if (i >= walk.searchStart) {
            first = i;
            break;
        }
    }
    if (first == 0) {
        if (fromNamed) fromPassed.write(run.listing);
        walk.walkKnown = 0;
        return {};
    }
    bool thruNamed = false;
    bool thruFound = false;
    for (int32_t i = 1; i <= count && !thruFound; ++i) {
        if (numberOf(list[i], thruKind) != thruNumber) continue;
        thruNamed = true;
        thruFound = i >= first;
    }
    if (!thruFound) {
        if (thruNamed) thruBeforeFrom.write(run.listing);
        walk.walkKnown = 0;
        return {};
    }
    // The stretch: a place goes on while the next record carries its number; after the last of them
    // the COMPUT ends when that was the THRU place.
    Stretch stretch{first, 0, false};
    for (int32_t i = first; i <= count; ++i) {
        const ListEntry& e = list[i];
        stretch.last = i;
        if (floodrun::operationOf(e.operation) == floodrun::Operation::Runoff) stretch.runoff = true;
        const Kind kind = kindOf(e.section, e.structure);
        if (kind == Kind::None) {
            walk.walkKnown = 0;  // reported with the record itself
            return stretch;
        }
        walk.searchStart = i + 1;
        const int32_t number = numberOf(e, kind);
        const bool sameRunGoesOn = i < count && numberOf(list[i + 1], kind) == number;
        if (!sameRunGoesOn && numberOf(e, thruKind) == thruNumber) return stretch;
    }
    return stretch;
}

}  // namespace deckcheck
