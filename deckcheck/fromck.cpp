// The FROM and THRU checks of a COMPUT record (mode 1) or a PEAKS record (mode 2): range, reference
// by the standard control list, and the drainage areas at the two end points.
#include "deckcheck/checkers.h"
#include "layout/layout.h"

namespace deckcheck {

namespace {

// The five report lines for one end of the range, so that checkEndPoint serves FROM and THRU alike
// and only the wording differs.
struct EndPointLines {
    layout::Layout sectionRange;
    layout::Layout sectionNotReferenced;
    layout::Layout structureRange;
    layout::Layout structureNotReferenced;
    layout::Layout neither;
};

// One end point in columns first..first+4 (section, then structure). Returns false when it is missing;
// a valid end point sets `area` to the drainage area recorded there.
bool checkEndPoint(CheckRun& run, int32_t first, int32_t mode, const EndPointLines& lines, float& area) {
    CheckState& state = run.state;
    // Filled only to satisfy datcck's parameter list; both fields are read as integers and this
    // value is not used.
    float real = 0.0f;
    int32_t section = 0;
    int32_t structure = 0;
    // With first = 13 the section is read from columns 13-15 and the structure from 16-17; with
    // first = 19, from 19-21 and 22-23.
    datcck(run.record, run.listing, first, first + 2, FieldKind::IntegerField, real, section);
    datcck(run.record, run.listing, first + 3, first + 4, FieldKind::IntegerField, real, structure);
    // A nonzero section decides the end point, and a structure entered beside it is not looked at.
    if (section != 0) {
        // This test must precede the array accesses below. A number out of range leaves the area
        // as it was, yet still counts as given, so PEAKS does not also report it missing.
        if (section < 0 || section > MAX_SECTIONS) {
            lines.sectionRange.write(run.listing);
        } else {
            // Copied before the reference test, so an unreferenced section still supplies whatever
            // area is recorded for it.
            area = state.sectionArea[section];
            // Marked, so that each section is reported once a job.
            if (state.sectionReferenced[section] == 0) {
                lines.sectionNotReferenced.write(run.listing);
                // FROM and THRU share this mark: if both name unreferenced section 5, only the
                // FROM line is written. checkInsertTarget tests the same mark.
                state.sectionReferenced[section] = 1;
            }
        }
        return true;
    }
    // A negative structure fails this test and is treated as no entry, unlike a negative section,
    // which is a range error.
    if (structure > 0) {
        if (structure > MAX_STRUCTURES) {
            lines.structureRange.write(run.listing);
        } else {
            area = state.structureArea[structure];
            if (state.structureReferenced[structure] == 0) {
                lines.structureNotReferenced.write(run.listing);
                state.structureReferenced[structure] = 1;
            }
        }
        return true;
    }
    // COMPUT needs both ends, so each missing one is reported here; for PEAKS fromck decides once
    // it knows about both.
    if (mode == 1) lines.neither.write(run.listing);
    return false;
}

}  // namespace

void fromck(CheckRun& run, int32_t mode) {
    static constexpr const auto& fromSectionRange =
        layout::compiled<"(T82,'***FROM XSECTION NO. OUTSIDE RANGE 1-200')">;
    static constexpr const auto& fromSectionNotReferenced =
        layout::compiled<"(T82,'***FROM XSECTION NOT REFERENCED ON STANDARD CONTROL')">;
    static constexpr const auto& fromStructureRange =
        layout::compiled<"(T82,'***FROM STRUCTURE NO. OUTSIDE RANGE 1-99')">;
    static constexpr const auto& fromStructureNotReferenced =
        layout::compiled<"(T82,'***FROM STRUCTURE NOT REFERENCED ON STANDARD CONTROL')">;
    static constexpr const auto& fromNeither = layout::compiled<"(T82,'***NEITHER FROM XSECTION/STRUCTURE ENTERED')">;
    static constexpr const auto& thruSectionRange =
        layout::compiled<"(T82,'***THRU XSECTION NO. OUTSIDE RANGE 1-200')">;
    static constexpr const auto& thruSectionNotReferenced =
        layout::compiled<"(T82,'***THRU XSECTION NOT REFERENCED ON STANDARD CONTROL')">;
    static constexpr const auto& thruStructureRange =
        layout::compiled<"(T82,'***THRU STRUCTURE NO. OUTSIDE RANGE 1-99')">;
    static constexpr const auto& thruStructureNotReferenced =
        layout::compiled<"(T82,'***THRU STRUCTURE NOT REFERENCED ON STANDARD CONTROL')">;
    static constexpr const auto& thruNeither = layout::compiled<"(T82,'***NEITHER THRU XSECTION/STRUCTURE ENTERED')">;
    static constexpr const auto& previousAssumed =
        layout::compiled<"(T82,'???PREVIOUS FROM & THRU ID ASSUMED-NONE ENTERED')">;
    static constexpr const auto& oneMissing = layout::compiled<"(T82,'***EITHER FROM OR THRU ID MISSING')">;

    static const EndPointLines fromLines{fromSectionRange, fromSectionNotReferenced, fromStructureRange,
                                         fromStructureNotReferenced, fromNeither};
    static const EndPointLines thruLines{thruSectionRange, thruSectionNotReferenced, thruStructureRange,
                                         thruStructureNotReferenced, thruNeither};

    // A missing end leaves its area untouched, so a PEAKS record with both ends blank keeps the
    // areas set by an earlier COMPUT or PEAKS.
    bool fromGiven = checkEndPoint(run, 13, mode, fromLines, run.state.peaksLowArea);
    // Called whatever the FROM result, so that errors at both ends appear in one pass.
    bool thruGiven = checkEndPoint(run, 19, mode, thruLines, run.state.peaksHighArea);
    if (mode == 2) {
        if (!fromGiven && !thruGiven) previousAssumed.write(run.listing);
        else if (!fromGiven || !thruGiven) oneMissing.write(run.listing);
    }
}

}  // namespace deckcheck
