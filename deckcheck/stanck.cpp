// The standard control checks: RUNOFF, RESVOR, REACH, ADDHYD, SAVMOV and DIVERT records field by
// field, the hydrograph locations and drainage areas followed through the list, and ENDATA.
#include <string_view>

#include "deckcheck/checkers.h"
#include "floodrun/base/operation.h"
#include "layout/layout.h"

namespace deckcheck {

namespace {

// The operations by number 1 to 6, as two lists of 3-character words.
constexpr std::string_view OPERATION_FIRST = "RUNRESREAADDSAVDIV";
constexpr std::string_view OPERATION_SECOND = "OFFVORCH HYDMOVERT";

// The operations a record's column 11 may name, as floodrun numbers them.
using Kind = floodrun::Operation;

// Columns of a standard control record that must be blank.
constexpr int32_t BLANK_COLUMNS[] = {1, 3, 10, 12, 18, 20, 22, 24, 62, 64, 66, 68, 70, 72};

bool isSection(int32_t n) { return n >= 1 && n <= MAX_SECTIONS; }
bool isStructure(int32_t n) { return n >= 1 && n <= MAX_STRUCTURES; }
bool isLocation(int32_t n) { return n >= 1 && n <= MAX_LOCATIONS; }

struct Fields {
    float real = 0.0f;
    int32_t integer = 0;
};

Fields field(CheckRun& run, int32_t first, int32_t last, FieldKind kind) {
    Fields f;
    datcck(run.record, run.listing, first, last, kind, f.real, f.integer);
    return f;
}

void extraneousBetween(CheckRun& run, int32_t first, int32_t last) {
    for (int32_t c = first; c <= last; ++c)
        if (!run.record.blank(c)) writeExtraneous(run, c);
}

void writeSectionNotLoaded(CheckRun& run, int32_t section) {
    static constexpr const auto& notLoaded = layout::compiled<" (T82,'***XSECTION',I4,' NOT PREVIOUSLY LOADED')">;
    layout::write(notLoaded, run.listing, section);
}

void writeStructureNotLoaded(CheckRun& run, int32_t structure) {
    static constexpr const auto& notLoaded = layout::compiled<" (T82,'???STRUCTURE',I3,' NOT PREVIOUSLY LOADED')">;
    layout::write(notLoaded, run.listing, structure);
}

// A location that a record writes: its earlier hydrograph, if nothing used it, is lost.
void writeLocation(CheckRun& run, int32_t location) {
    static constexpr const auto& destroyed = layout::compiled<"(T82,'???PRIOR HYDROGRAPH IN NUMBER',I2,' DESTROYED')">;
    CheckState& state = run.state;
    if (state.endataSeen == 0 && state.locationState[location] == LocationState::Holding)
        layout::write(destroyed, run.listing, location);
    state.locationState[location] = LocationState::Holding;
}

// A location that a record reads: it must hold a hydrograph nothing has used yet.
void readLocation(CheckRun& run, int32_t location) {
    static constexpr const auto& noInput = layout::compiled<"(T82,'***NO INPUT HYD. IN LOC. SPECIFIED.')">;
    static constexpr const auto& previouslyUsed = layout::compiled<"(T82,'???INPUT HYDROGRAPH PREVIOUSLY USED')">;
    CheckState& state = run.state;
    if (state.endataSeen == 0) {
        if (state.locationState[location] == LocationState::Empty) noInput.write(run.listing);
        else if (state.locationState[location] == LocationState::Used) previouslyUsed.write(run.listing);
    }
    state.locationState[location] = LocationState::Used;
}

// The values of one record that the data-field checks need.
struct Operation {
    int32_t number = 0;
    int32_t section = 0;     // XS
    int32_t structure = 0;   // ST
    int32_t output = 0;      // OUT
    int32_t input = 0;       // IN
    int32_t center = 0;      // C
    float inputArea = 0.0f;  // an input location outside 1 to 7 carries no area
};

void setLocationArea(CheckRun& run, int32_t location, float area) {
    if (isLocation(location)) run.state.locationArea[location] = area;
}

// RESVOR, and REACH at a structure: the input's area passes to the output and the structure.
void structurePart(CheckRun& run, const Operation& op) {
    CheckState& state = run.state;
    if (!isStructure(op.structure)) return;
    setLocationArea(run, op.output, op.inputArea);
    if (state.endataSeen == 0) state.structureArea[op.structure] = op.inputArea;
    if (state.structureLoaded[op.structure] == 0) {
        state.structureReferenced[op.structure] = 1;
        writeStructureNotLoaded(run, op.structure);
    }
}

void checkRunoff(CheckRun& run, const Operation& op) {
    static constexpr const auto& badArea = layout::compiled<" (T82,'???DRAINAGE AREA  LE. 0 OR GT. 30')">;
    static constexpr const auto& badCurve = layout::compiled<" (T82,'???RUNOFF CURVE NUMBER LT. 40 OR GT. 100')">;
    static constexpr const auto& badTime = layout::compiled<" (T82,'???TIME OF CONCENTRATION LE. 0 OR GT. 10')">;
    static constexpr const auto& notPositive =
        layout::compiled<" (T82,'***RUNOFF DATA FIELD',I2,' IS ZERO, BLANK OR NEGATIVE')">;
    static constexpr const auto& curveAbove100 = layout::compiled<" (T82,'***RUNOFF CURVE NUMBER GT. 100')">;
    CheckState& state = run.state;
    float area = field(run, 25, 36, FieldKind::RealField).real;
    if (area <= 0.0f || area > 30.0f) badArea.write(run.listing);
    setLocationArea(run, op.output, area);
    if (isSection(op.section)) state.sectionArea[op.section] = area;
    if (isStructure(op.structure)) state.structureArea[op.structure] = area;
    state.totalDrainageArea = state.totalDrainageArea + area;
    float curve = field(run, 37, 48, FieldKind::RealField).real;
    if (curve < 40.0f || curve > 100.0f) badCurve.write(run.listing);
    float time = field(run, 49, 60, FieldKind::RealField).real;
    if (time <= 0.0f || time > 10.0f) badTime.write(run.listing);
    // The computation program cancels the job for each of these.
    const float fields[] = {area, curve, time};
    for (int32_t f = 1; f <= 3; ++f)
        if (!(fields[f - 1] > 0.0f)) layout::write(notPositive, run.listing, f);
    if (curve > 100.0f) curveAbove100.write(run.listing);
}

void checkResvor(CheckRun& run, const Operation& op) {
    field(run, 25, 36, FieldKind::RealField);
    extraneousBetween(run, 37, 60);
    structurePart(run, op);
}

// The computation program wants X and M both given (positive) or both not given; a negative X with
// M blank counts as not given, but X and M both negative are refused.
bool coefficientsRefused(float x, float m) {
    return (x <= 0.0f && m > 0.0f) || (x > 0.0f && m <= 0.0f) || (x < 0.0f && m < 0.0f);
}

void writeUnpaired(CheckRun& run) {
    static constexpr const auto& unpaired = layout::compiled<" (T82,'***RATING COEFFICIENTS MUST BE USED IN PAIRS')">;
    unpaired.write(run.listing);
}

void checkReach(CheckRun& run, const Operation& op) {
    static constexpr const auto& badLength = layout::compiled<" (T82,'???REACH LENGTH LE. 0 OR GT. 20000')">;
    static constexpr const auto& negativeLength = layout::compiled<" (T82,'***REACH LENGTH NEGATIVE')">;
    static constexpr const auto& badX = layout::compiled<"(T82,'???RATING END AREA COEFF. (X) NEGATIVE OR GT 10.')">;
    static constexpr const auto& badM = layout::compiled<" (T82,'???RATING EXPONENT(M) OUTSIDE RANGE (1.0-2.0)')">;
    CheckState& state = run.state;
    float length = field(run, 25, 36, FieldKind::RealField).real;
    if (length <= 0.0f || length > 20000.0f) badLength.write(run.listing);
    if (length < 0.0f) negativeLength.write(run.listing);  // the computation program cancels the job
    float x = field(run, 37, 48, FieldKind::RealField).real;
    float m = field(run, 49, 60, FieldKind::RealField).real;
    bool ratingTable = x == 0.0f && m == 0.0f;  // routed with the section's rating table
    if (!ratingTable) {
        if (x <= 0.0f || x > 10.0f) badX.write(run.listing);
        if (m < 1.0f || m > 2.0f) badM.write(run.listing);
        // Our rule: below 0.1 the flow area at the inflow peak, (Q/X)**(1/M), passes what a real
        // number holds for any peak far from X, and the computation program cancels the job (no
        // routing coefficient can be computed).
        static constexpr const auto& tinyM = layout::compiled<" (T82,'***RATING EXPONENT(M) BELOW 0.1 - NO ROUTING')">;
        if (x > 0.0f && m > 0.0f && m < 0.1f) tinyM.write(run.listing);
        if (coefficientsRefused(x, m)) {
            writeUnpaired(run);
            return;
        }
    }
    if (op.section == 0 && op.structure != 0) {
        structurePart(run, op);
        // Without a positive X there is no section whose rating table could route it: the
        // computation program cancels the job.
        if (!(x > 0.0f)) writeSectionNotLoaded(run, op.section);
    } else if (isSection(op.section)) {
        setLocationArea(run, op.output, op.inputArea);
        if (state.endataSeen == 0) state.sectionArea[op.section] = op.inputArea;
        // The table is taken as there from now on, so each missing table is reported once a job.
        if (state.sectionLoaded[op.section] == 0) {
            state.sectionLoaded[op.section] = 1;
            if (ratingTable) {
                writeSectionNotLoaded(run, op.section);
                state.sectionTableNoted[op.section] = 1;
            }
        }
        // The computation program routes a reach without a positive X on the section's own rating
        // table, which a REACH with coefficients at the same section does not stand in for.
        if (!(x > 0.0f) && state.sectionTableRead[op.section] == 0 && state.sectionTableNoted[op.section] == 0) {
            writeSectionNotLoaded(run, op.section);
            state.sectionTableNoted[op.section] = 1;
        }
    }
}

// The operation a record names, once its number has been found to be one of the six.
Kind kindOf(const Operation& op) { return floodrun::operationOf(op.number); }

void checkAddOrMove(CheckRun& run, const Operation& op) {
    CheckState& state = run.state;
    extraneousBetween(run, 25, 60);
    float sum = op.inputArea;
    if (kindOf(op) == Kind::Addhyd && isLocation(op.center)) sum = sum + state.locationArea[op.center];
    setLocationArea(run, op.output, sum);
    if (state.endataSeen == 0) {
        if (isSection(op.section)) state.sectionArea[op.section] = sum;
        if (isStructure(op.structure)) state.structureArea[op.structure] = sum;
    }
}

void checkDivert(CheckRun& run, const Operation& op) {
    static constexpr const auto& negative = layout::compiled<" (T82,'***NEGATIVE DIVERTED DISCHARGE')">;
    static constexpr const auto& badFraction =
        layout::compiled<"(T82,'***DIVERTED DRAINAGE AREA % OUTSIDE RANGE  0-1')">;
    static constexpr const auto& zeroSection = layout::compiled<" (T82,'???DIVERTED FLOW XSECTION NO. IS ZERO')">;
    static constexpr const auto& badSection =
        layout::compiled<" (T82,'***DIVERTED FLOW XSECTION NO. OUTSIDE RANGE 1-200')">;
    static constexpr const auto& sameSection =
        layout::compiled<" (T82,'***DIVERTED XSECTION NO. SAME AS INPUT SECTION NO.')">;
    static constexpr const auto& outputNotLoaded = layout::compiled<" (T82,'***DIVERTED OUTPUT XSECTION NOT LOADED')">;
    CheckState& state = run.state;

    float discharge = field(run, 25, 36, FieldKind::RealField).real;
    if (discharge < 0.0f) negative.write(run.listing);
    float p = field(run, 37, 48, FieldKind::RealField).real;
    if (p < 0.0f || p > 1.0f) badFraction.write(run.listing);
    float fraction = (p > 0.0f && p <= 1.0f) ? p : 0.0f;
    int32_t diverted = field(run, 49, 60, FieldKind::RealField).integer;
    if (diverted == 0) zeroSection.write(run.listing);
    if (diverted < 0 || diverted > MAX_SECTIONS) {
        badSection.write(run.listing);
        return;
    }
    if (diverted == op.section) sameSection.write(run.listing);

    // The output location takes the diverted flow; the further output keeps the fraction given.
    float outputArea = (1.0f - fraction) * op.inputArea;
    float centerArea = op.inputArea - outputArea;
    setLocationArea(run, op.output, outputArea);
    setLocationArea(run, op.center, centerArea);
    if (state.endataSeen == 0) {
        if (isSection(op.section)) state.sectionArea[op.section] = centerArea;
        if (isStructure(op.structure)) state.structureArea[op.structure] = centerArea;
        if (isSection(diverted)) state.sectionArea[diverted] = outputArea;
    }
    if (isSection(op.section) && state.sectionLoaded[op.section] == 0) {
        if (discharge == 0.0f) writeSectionNotLoaded(run, op.section);
        state.sectionLoaded[op.section] = 1;
    }
    if (diverted == 0) {
        badSection.write(run.listing);
        return;
    }
    state.sectionReferenced[diverted] = 1;
    if (state.sectionLoaded[diverted] == 0) {
        if (discharge == 0.0f) outputNotLoaded.write(run.listing);
        state.sectionLoaded[diverted] = 1;
    }
}

// The messages of a record's operation, identification and hydrograph location fields.
constexpr const auto& noOperation = layout::compiled<" (T82,'***OPERATION NO. MISSING.')">;
constexpr const auto& tooMany = layout::compiled<" (T82,'***STANDARD CONTROL RECORDS EXCEED 600')">;
constexpr const auto& sectionOnStructure = layout::compiled<"(T82,'***XSECTION ID NOT ALLOWED ON STRUCTURE RECORD')">;
constexpr const auto& noNumber = layout::compiled<" (T82,'***NO XSECTION OR STRUCTURE NUMBER')">;
constexpr const auto& structureGiven = layout::compiled<" (T82,'???STRUCTURE NO. GIVEN ON REACH RECORD')">;
constexpr const auto& sectionRange = layout::compiled<" (T82,'***XSECTION NO. OUTSIDE RANGE 1-200')">;
constexpr const auto& structureRange = layout::compiled<" (T82,'***STRUCTURE NO. OUTSIDE RANGE 1-99')">;
constexpr const auto& outputRange = layout::compiled<" (T82,'***OUTPUT HYDROGRAPH NO. OUTSIDE RANGE 1-7')">;
constexpr const auto& inputSame = layout::compiled<" (T82,'***INPUT AND OUTPUT HYDROGRAPH NO. ARE THE SAME')">;
constexpr const auto& inputRange = layout::compiled<" (T82,'***INPUT HYDROGRAPH NO. OUTSIDE RANGE 1-7')">;
constexpr const auto& inputCenterSame = layout::compiled<" (T82,'***INPUT AND CENTER HYDROGRAPH NO. ARE THE SAME')">;
constexpr const auto& centerOutputSame = layout::compiled<" (T82,'***CENTER AND OUTPUT HYDROGRAPH NO. ARE THE SAME')">;
constexpr const auto& centerRange = layout::compiled<" (T82,'***CENTER HYDROGRAPH NO. OUTSIDE RANGE 1-7')">;

// Read by the general layout; after ENDATA an edit reads it by the executive layout first.
void readRecord(CheckRun& run) {
    if (readck(run, Reading::General) && run.state.endataSeen != 0) readck(run, Reading::Executive);
}

// The operation number in column 11 and the keyword that goes with it; false when there is no
// operation, and nothing more of the record is checked.
bool checkOperationName(CheckRun& run, Operation& op) {
    op.number = run.record.column11;
    if (!floodrun::isOperationNumber(op.number)) {
        noOperation.write(run.listing);
        return false;
    }
    size_t at = static_cast<size_t>(3 * (op.number - 1));
    std::string_view first = OPERATION_FIRST.substr(at, 3);
    std::string_view second = OPERATION_SECOND.substr(at, 3);
    if (!run.record.keywordIs(first, second)) writeMisspelled(run, first, second);
    return true;
}

void checkRecordCountAndBlanks(CheckRun& run) {
    const CheckState& state = run.state;
    if (state.controlMode == ControlMode::Normal && state.standardControlCount == MAX_STANDARD_CONTROLS)
        tooMany.write(run.listing);
    for (int32_t c : BLANK_COLUMNS)
        if (!run.record.blank(c)) writeExtraneous(run, c);
}

// The section or structure the record names; its marking as referenced waits after a DELETE,
// so that the reference check sees only what earlier records named.
struct Named {
    int32_t section = 0;
    int32_t structure = 0;
};

void checkStructureNumber(CheckRun& run, const Operation& op, Named& named) {
    if (!isStructure(op.structure)) structureRange.write(run.listing);
    else named.structure = op.structure;
}

void checkSectionNumber(CheckRun& run, const Operation& op, Named& named) {
    if (op.structure != 0) {
        structureGiven.write(run.listing);
        checkStructureNumber(run, op, named);
        // The computation program takes the cross section when both are given.
        if (isSection(op.section)) named.section = op.section;
    } else if (!isSection(op.section)) {
        sectionRange.write(run.listing);
    } else {
        named.section = op.section;
    }
}

// A RESVOR names a structure and a REACH a cross section; the others either, by which is given.
Named checkSectionOrStructure(CheckRun& run, Operation& op) {
    op.section = field(run, 13, 15, FieldKind::IntegerField).integer;
    op.structure = field(run, 16, 17, FieldKind::IntegerField).integer;
    Named named;
    if (kindOf(op) == Kind::Resvor) {
        if (op.section > 0) sectionOnStructure.write(run.listing);
        checkStructureNumber(run, op, named);
    } else if (kindOf(op) == Kind::Reach) {
        checkSectionNumber(run, op, named);
    } else if (op.section == 0 && op.structure == 0) {
        noNumber.write(run.listing);
    } else if (op.section == 0) {
        checkStructureNumber(run, op, named);
    } else {
        checkSectionNumber(run, op, named);
    }
    return named;
}

void markReferenced(CheckState& state, const Named& named) {
    if (named.section != 0) state.sectionReferenced[named.section] = 1;
    if (named.structure != 0) state.structureReferenced[named.structure] = 1;
}

// The record's place in the list: saved, added after ENDATA, or the one an edit names.
void walkRecord(CheckRun& run, const Operation& op) {
    const CheckState& state = run.state;
    ListEntry entry;
    for (int32_t c = 4; c <= 9; ++c) entry.keyword.at(static_cast<size_t>(c - 4)) = run.record.column(c);
    entry.operation = op.number;
    entry.section = op.section > 0 ? op.section : 0;
    entry.structure = op.structure > 0 ? op.structure : 0;
    if (kindOf(op) == Kind::Runoff) {
        // Data field 3 as the computation program reads it; a record it cannot read stops it there.
        float fields[3] = {0.0f, 0.0f, 0.0f};
        if (readReals(run, Reading::General, fields)) entry.concentrationTime = fields[2];
    }
    if (state.controlMode != ControlMode::Normal) walkNamed(run, entry, state.controlMode == ControlMode::Delete);
    else if (state.endataSeen == 0) walkSave(run, entry);
    else walkAdded(run, entry);
}

// A record after DELETE names one to remove: it must have been named before. Its data fields are
// not checked, but the computation program still refuses a REACH whose X and M disagree.
void checkDeletedRecord(CheckRun& run, const Operation& op, const Named& named) {
    CheckState& state = run.state;
    if (isSection(op.section)) {
        if (state.sectionReferenced[op.section] == 0) writeSectionNotLoaded(run, op.section);
    } else if (isStructure(op.structure)) {
        if (state.structureReferenced[op.structure] == 0) writeStructureNotLoaded(run, op.structure);
    }
    markReferenced(state, named);
    if (kindOf(op) == Kind::Reach) {
        float x = quietReal(run.record, 37, 48);
        float m = quietReal(run.record, 49, 60);
        if (coefficientsRefused(x, m)) writeUnpaired(run);
    }
}

void checkOutputLocation(CheckRun& run, Operation& op) {
    op.output = field(run, 23, 23, FieldKind::IntegerField).integer;
    if (!isLocation(op.output)) outputRange.write(run.listing);
    else writeLocation(run, op.output);
}

// The input location is read; its drainage area goes on with the operation.
void checkInputLocation(CheckRun& run, Operation& op) {
    op.input = field(run, 19, 19, FieldKind::IntegerField).integer;
    if (op.input == op.output) inputSame.write(run.listing);
    if (!isLocation(op.input)) {
        inputRange.write(run.listing);
    } else {
        readLocation(run, op.input);
        op.inputArea = run.state.locationArea[op.input];
    }
}

// ADDHYD reads its center location; DIVERT writes the further output there.
void checkCenterLocation(CheckRun& run, Operation& op) {
    op.center = field(run, 21, 21, FieldKind::IntegerField).integer;
    if (op.input == op.center) inputCenterSame.write(run.listing);
    if (op.output == op.center) centerOutputSame.write(run.listing);
    if (!isLocation(op.center)) centerRange.write(run.listing);
    else if (kindOf(op) == Kind::Divert) writeLocation(run, op.center);
    else readLocation(run, op.center);
}

void checkLocations(CheckRun& run, Operation& op) {
    checkOutputLocation(run, op);
    if (kindOf(op) == Kind::Runoff) return;
    checkInputLocation(run, op);
    if (kindOf(op) == Kind::Addhyd || kindOf(op) == Kind::Divert) checkCenterLocation(run, op);
}

void checkDataFields(CheckRun& run, const Operation& op) {
    switch (kindOf(op)) {
        case Kind::Runoff: checkRunoff(run, op); break;
        case Kind::Resvor: checkResvor(run, op); break;
        case Kind::Reach: checkReach(run, op); break;
        case Kind::Addhyd:
        case Kind::Savmov: checkAddOrMove(run, op); break;
        default: checkDivert(run, op); break;
    }
}

// One standard control record, every check in order.
void checkRecord(CheckRun& run) {
    CheckState& state = run.state;
    readRecord(run);
    Operation op;
    if (!checkOperationName(run, op)) return;
    checkRecordCountAndBlanks(run);
    const Named named = checkSectionOrStructure(run, op);
    walkRecord(run, op);
    if (state.controlMode == ControlMode::Delete) {
        checkDeletedRecord(run, op, named);
        return;
    }
    markReferenced(state, named);
    if (state.controlMode == ControlMode::Normal) ++state.standardControlCount;
    checkLocations(run, op);
    checkDataFields(run, op);
}

void endataRequired(CheckRun& run) {
    static constexpr const auto& required =
        layout::compiled<" (T82,'***ENDATA MUST BE IN COLUMNS 4-9 TO END THE LIST')">;
    required.write(run.listing);
}

// `endsList`: the record must be ENDATA, since it ends the list (or the records an INSERT adds);
// a blank-coded record after ENDATA otherwise is read as the end of a pass.
void checkEndata(CheckRun& run, bool endsList) {
    static constexpr const auto& total = layout::compiled<" ('+',T82,'>>>TOTAL DRAINAGE AREA IS',F7.2,' SQ MI')">;
    static constexpr const auto& remain = layout::compiled<
        "(T82,'>>>HYDROGRAPHS REMAIN IN LOCATIONS',T117,I1,T119,I1,T118,',',T121,I1,T120,',',T123,I1,T122,"
        "',',T125,I1,T124,',',T127,I1,T126,',',T129,I1,T128,',')">;
    CheckState& state = run.state;
    readck(run, Reading::General);
    state.endataSeen = 1;
    walkPassEnds(run);
    layout::write(total, run.listing, state.totalDrainageArea);
    if (!run.record.keywordIs("END", "ATA")) {
        writeMisspelled(run, "END", "ATA");
        // Any other record with a blank data code (a blank record among them) is refused there.
        if (endsList) endataRequired(run);
    }
    layout::Values holding;
    for (int32_t location = 1; location <= MAX_LOCATIONS; ++location)
        if (state.locationState[location] == LocationState::Holding) holding.add(layout::Value(location));
    remain.write(run.listing, holding);
}

}  // namespace

void stanck(CheckRun& run) {
    static constexpr const auto& endataMissing = layout::compiled<" (T82,'***ENDATA RECORD MISSING')">;
    static constexpr const auto& notAfterEdit =
        layout::compiled<" (T82,'***STANDARD CONTROL HERE NEEDS INSERT,ALTER,DELETE')">;
    CheckState& state = run.state;
    // After ENDATA standard control records come only after INSERT, ALTER or DELETE.
    if (state.endataSeen != 0 && state.editOpen == 0) notAfterEdit.write(run.listing);
    // The records an INSERT adds are read on by the list reader, which takes a blank-coded record
    // only as ENDATA.
    const bool inserting = state.editOpen != 0 && state.controlMode == ControlMode::Normal;
    state.editOpen = 0;
    checkRecord(run);
    bool endataRead = false;
    for (;;) {
        loadck(run, LoadMode::Full);
        if (run.record.dataCode == 6) {
            // After the ENDATA just read the executive reader takes the record, and cancels the job.
            if (endataRead) notAfterEdit.write(run.listing);
            checkRecord(run);
        } else if (run.record.dataCode == 0 && (run.record.column11 == 0 || ((state.endataSeen == 0 || inserting) &&
                                                                             run.record.keywordIs("END", "ATA")))) {
            checkEndata(run, state.endataSeen == 0 || inserting);
            // The list reader knows ENDATA by its word: a number in column 11 is passed over.
            if (run.record.column11 != 0) writeExtraneous(run, 11);
            endataRead = true;
        } else {
            // The computation program cancels the job at an ENDCMP among the standard control records.
            static constexpr const auto& endcmpOutOfPlace =
                layout::compiled<" (T82,'***ENDCMP BEFORE ENDATA - RECORD OUT OF PLACE')">;
            if (state.endataSeen == 0 && run.record.dataCode == 0 && run.record.column11 == 1)
                endcmpOutOfPlace.write(run.listing);
            if (state.endataSeen == 0) {
                endataMissing.write(run.listing);
                state.endataSeen = 1;
                state.endataMissingNoted = 1;
            }
            // Records after the group are checked as plain standard control records unless an
            // INSERT, ALTER or DELETE sets the mode again.
            state.controlMode = ControlMode::Normal;
            // The list reader of an INSERT reads the record after the records it adds, too, and takes
            // a blank-coded one (ENDCMP, ENDJOB) only as ENDATA.
            state.readByListReader = inserting ? 1 : 0;
            if (inserting && run.record.dataCode <= 0) endataRequired(run);
            return;
        }
    }
}

}  // namespace deckcheck
