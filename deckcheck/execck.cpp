// The executive control checks: LIST, UPDATE, INSERT, ALTER, DELETE, BASFLO, INCREM, COMPUT and the
// READHD pair with its hydrograph table.
#include <algorithm>
#include <string_view>

#include "deckcheck/checkers.h"
#include "floodrun/base/operation.h"
#include "layout/errors.h"
#include "layout/layout.h"

namespace deckcheck {

namespace {

// The operations by number 1 to 9, as two lists of 3-character words; LIST has no number.
constexpr std::string_view EXECUTIVE_FIRST = "UPDINSALTDELBASINCCOMREAREA";
constexpr std::string_view EXECUTIVE_SECOND = "ATEERTER ETEFLOREMPUTDHDDHD";

constexpr int32_t UPDATE = 1;
constexpr int32_t INSERT = 2;
constexpr int32_t ALTER = 3;
constexpr int32_t DELETE = 4;
constexpr int32_t BASFLO = 5;
constexpr int32_t INCREM = 6;
constexpr int32_t COMPUT = 7;
constexpr int32_t READHD = 8;
constexpr int32_t READHD_PARAMETERS = 9;

constexpr int32_t MAX_READHD_RECORDS = 60;
constexpr int32_t BUILT_IN_RAIN_TABLES = 6;  // tables 1 to 6 are built into the computation program
constexpr float ASSUMED_INCREMENT = 0.5f;    // hours, the main time increment of an INCREM of 0 or less

void shouldBeBlank(CheckRun& run, int32_t column) {
    static constexpr const auto& blank = layout::compiled<"(T82,'???COLUMN',I3,' SHOULD BE BLANK')">;
    if (!run.record.blank(column)) layout::write(blank, run.listing, column);
}

void shouldBeBlank(CheckRun& run, int32_t first, int32_t last) {
    for (int32_t c = first; c <= last; ++c) shouldBeBlank(run, c);
}

void leadingColumns(CheckRun& run) {
    shouldBeBlank(run, 1);
    shouldBeBlank(run, 3);
    shouldBeBlank(run, 10);
    shouldBeBlank(run, 12);
}

void writeUnexpected(CheckRun& run) {
    static constexpr const auto& unexpected = layout::compiled<"(T82,'***UNEXPECTED RECORD - IGNORED')">;
    unexpected.write(run.listing);
}

void checkInsertTarget(CheckRun& run) {
    static constexpr const auto& neitherOrBoth =
        layout::compiled<"(T82,'***NEITHER OR BOTH XSECTION/STRUCTURE ENTERED')">;
    static constexpr const auto& sectionRange = layout::compiled<"(T82,'***XSECTION NO. OUTSIDE RANGE OF 1-200')">;
    static constexpr const auto& sectionNotLoaded =
        layout::compiled<"(T82,'***XSECTION ',I3,' NOT PREVIOUSLY LOADED')">;
    static constexpr const auto& structureRange = layout::compiled<"(T82,'***STRUCTURE NUMBER OUTSIDE RANGE OF 1-99')">;
    static constexpr const auto& structureNotLoaded =
        layout::compiled<"(T82,'???STRUCTURE ',I2,' NOT PREVIOUSLY LOADED')">;
    CheckState& state = run.state;
    int32_t section = integerField(run, 13, 15);
    int32_t structure = integerField(run, 16, 17);
    if ((section == 0 && structure <= 0) || (section != 0 && structure != 0)) {
        neitherOrBoth.write(run.listing);
    } else if (section != 0) {
        if (section < 0 || section > MAX_SECTIONS) sectionRange.write(run.listing);
        else if (state.sectionReferenced[section] == 0) layout::write(sectionNotLoaded, run.listing, section);
    } else {
        if (structure > MAX_STRUCTURES) structureRange.write(run.listing);
        else if (state.structureReferenced[structure] == 0) layout::write(structureNotLoaded, run.listing, structure);
    }
    walkInsert(run, section, structure);
}

// INSERT, ALTER and DELETE: the records up to the next standard control record are out of place;
// that record and those after it go to the standard control checks in the mode set here. An ENDJOB
// among them is out of place too, but it still ends the job: skipping it would check the next job's
// records, its JOB record among them, as part of this one.
void startEdit(CheckRun& run, ControlMode mode) {
    static constexpr const auto& mustFollow =
        layout::compiled<"(T82,'***STANDARD CONTROL MUST FOLLOW INSERT,ALTER,DELETE')">;
    shouldBeBlank(run, 18, 72);
    run.state.controlMode = mode;
    for (;;) {
        loadck(run, LoadMode::Full);
        if (run.record.dataCode == 6) {
            run.state.editOpen = 1;
            return;
        }
        mustFollow.write(run.listing);
        if (run.record.dataCode <= 0 && run.record.column11 >= 2) return;
    }
}

void checkBasflo(CheckRun& run) {
    static constexpr const auto& negative = layout::compiled<"(T82,'***NEGATIVE BASEFLO VALUE')">;
    static constexpr const auto& zeroTime = layout::compiled<"(T82,'***BASEFLO PEAK OR BASE TIME IS ZERO')">;
    static constexpr const auto& peakLate = layout::compiled<"(T82,'***BASEFLO PEAK TIME AS LARGE AS BASE TIME')">;
    shouldBeBlank(run, 13, 24);
    shouldBeBlank(run, 61, 72);
    float baseflow = realField(run, 25, 36);
    if (baseflow < 0.0f) negative.write(run.listing);
    float peak = realField(run, 37, 48);
    float base = realField(run, 49, 60);
    run.state.baseflowPeakTime = peak;
    run.state.baseflowBaseTime = base;
    if (peak == 0.0f && base == 0.0f) return;  // a constant baseflow
    if (peak == 0.0f || base == 0.0f) zeroTime.write(run.listing);
    if (peak >= base) peakLate.write(run.listing);
}

void checkIncrem(CheckRun& run) {
    static constexpr const auto& badIncrement = layout::compiled<"(T82,'***MAIN TIME INCREMENT LE. 0 OR GT. 10')">;
    shouldBeBlank(run, 13, 24);
    shouldBeBlank(run, 61, 72);
    float increment = realField(run, 25, 36);
    if (increment <= 0.0f || increment > 10.0f) badIncrement.write(run.listing);
    run.state.incremSeen = 1;
    // The computation program reads the increment by its layout and takes 0.5 hours for one of 0 or
    // less.
    float fields[1] = {increment};
    readReals(run, Reading::Executive, fields);
    run.state.mainTimeIncrement = fields[0] <= 0.0f ? ASSUMED_INCREMENT : fields[0];
}

// The first COMPUT of a job needs ENDATA and INCREM before it.
void checkComputOrder(CheckRun& run) {
    static constexpr const auto& noEndata = layout::compiled<"(T82,'***NO ENDATA RECORD BEFORE 1ST COMPUTE')">;
    static constexpr const auto& noIncrem =
        layout::compiled<"(T82,'***NO MAIN TIME INCREMENT VALUE BEFORE FIRST COMPUT')">;
    CheckState& state = run.state;
    if (state.firstComputSeen == 0) {
        if (state.endataSeen == 0) {
            noEndata.write(run.listing);
            state.endataMissingNoted = 1;
        }
        if (state.incremSeen == 0) {
            noIncrem.write(run.listing);
            state.incremMissingNoted = 1;
        }
        state.firstComputSeen = 1;
    } else if (state.incremSeen == 0 && state.incremMissingNoted == 0) {
        // An ENDCMP before the first COMPUT must not hide a missing INCREM.
        noIncrem.write(run.listing);
        state.incremMissingNoted = 1;
    }
}

// A RUNOFF adds a triangular baseflow by carrying its hydrograph on to the base time; a base time
// of 299 main increments or more runs past the 300 ordinates of a location, and the computation
// program cancels the job at that RUNOFF.
void checkBaseflowLength(CheckRun& run, bool runoff) {
    static constexpr const auto& baseflowPastStore =
        layout::compiled<"(T82,'***BASEFLO BASE TIME PASSES 300 MAIN TIME INCREMENTS')">;
    const CheckState& state = run.state;
    const float dtm = state.mainTimeIncrement;
    if (runoff && state.baseflowPeakTime > 0.0f && dtm > 0.0f &&
        static_cast<float>(MAX_HYDROGRAPH_POINTS - 1) * dtm <= state.baseflowBaseTime)
        baseflowPastStore.write(run.listing);
}

// Each RUNOFF on the stretch is computed at an internal time increment that its time of concentration,
// the rain table's step and the main increment give; the computation program cancels the job at the
// first whose unit hydrograph, at that increment, and the internal steps of one main increment do not
// fit in the 300 ordinates of a location. The first such RUNOFF is named.
void checkUnitHydrographLength(CheckRun& run, const Stretch& stretch, int32_t rainTable, float rainDuration) {
    static constexpr const auto& sectionTooLong =
        layout::compiled<"(T82,'***RUNOFF AT XSECTION',I4,': UNIT HYDROGRAPH TOO LONG')">;
    static constexpr const auto& structureTooLong =
        layout::compiled<"(T82,'***RUNOFF AT STRUCTURE',I3,': UNIT HYDROGRAPH TOO LONG')">;
    const CheckState& state = run.state;
    if (!stretch.runoff || rainTable < 1 || rainTable > MAX_RAIN_TABLES) return;
    // A rain duration of exactly 1.0 keeps the table's own time axis; any other scales it.
    const float increment = state.rainTimeIncrement[rainTable];
    const float tableStep = rainDuration != 1.0f ? increment * rainDuration : increment;
    for (int32_t i = stretch.first; i <= stretch.last; ++i) {
        const ListEntry& e = state.walk.working[i];
        if (floodrun::operationOf(e.operation) != floodrun::Operation::Runoff ||
            !unitHydrographTooLong(e.concentrationTime, tableStep, state.mainTimeIncrement, state.dimensionless))
            continue;
        if (e.section > 0) layout::write(sectionTooLong, run.listing, e.section);
        else layout::write(structureTooLong, run.listing, e.structure);
        return;
    }
}

// A main time increment above half the time to peak of a RUNOFF's unit hydrograph (Tp = 0.667 Tc) can
// step over the runoff peak: the computation program finds peaks more than 5 % low from there on (it
// names each on standard error, and suggests a quarter of Tp). The RUNOFF of the smallest time of
// concentration on the stretch is named, once for the COMPUT.
void checkIncrementAgainstPeak(CheckRun& run, const Stretch& stretch) {
    static constexpr const auto& section =
        layout::compiled<"(T82,'???INCREM GT. HALF TP OF XSECTION',I4,' (TP=',F5.2,')')">;
    static constexpr const auto& structure =
        layout::compiled<"(T82,'???INCREM GT. HALF TP OF STRUCTURE',I3,' (TP=',F5.2,')')">;
    constexpr int32_t RUNOFF = 1;
    constexpr float TP_PER_TC = 0.1333f / 2.0f + 0.6f;
    const CheckState& state = run.state;
    if (!stretch.runoff || !(state.mainTimeIncrement > 0.0f)) return;
    const ListEntry* smallest = nullptr;
    for (int32_t i = stretch.first; i <= stretch.last; ++i) {
        const ListEntry& e = state.walk.working[i];
        if (e.operation != RUNOFF || !(e.concentrationTime > 0.0f)) continue;
        if (smallest == nullptr || e.concentrationTime < smallest->concentrationTime) smallest = &e;
    }
    if (smallest == nullptr) return;
    const float tp = TP_PER_TC * smallest->concentrationTime;
    if (!(state.mainTimeIncrement > 0.5f * tp)) return;
    if (smallest->section > 0) layout::write(section, run.listing, smallest->section, tp);
    else layout::write(structure, run.listing, smallest->structure, tp);
}

// A RUNOFF on the stretch with a DIMHYD table whose peak is its last point, or whose ordinates sum
// to no area (a negative value), is refused by the computation program.
void checkDimensionlessShape(CheckRun& run, const Stretch& stretch) {
    static constexpr const auto& noPeak = layout::compiled<"(T82,'***DIMHYD HAS NO PEAK BEFORE ITS END OR NO AREA')">;
    const DimensionlessShape& d = run.state.dimensionless;
    if (!stretch.runoff) return;
    if (d.intervalsToPeak < 1 || d.intervalsToPeak >= d.pointCount || !(d.ordinateSum > 0.0f))
        noPeak.write(run.listing);
}

void checkStartAndRainfall(CheckRun& run) {
    static constexpr const auto& negativeStart = layout::compiled<"(T82,'***NEGATIVE STARTING TIME')">;
    static constexpr const auto& negativeDepth = layout::compiled<"(T82,'***NEGATIVE RAINFALL DEPTH')">;
    static constexpr const auto& negativeDuration = layout::compiled<"(T82,'***NEGATIVE RAINFALL DURATION')">;
    static constexpr const auto& zeroDuration = layout::compiled<"(T82,'***RAINFALL DURATION IS ZERO')">;
    if (realField(run, 25, 36) < 0.0f) negativeStart.write(run.listing);
    if (realField(run, 37, 48) < 0.0f) negativeDepth.write(run.listing);
    float duration = realField(run, 49, 60);
    if (duration < 0.0f) negativeDuration.write(run.listing);
    else if (duration == 0.0f) zeroDuration.write(run.listing);
}

// The rain duration as the computation program reads it (by its layout), or as the field check read
// it where a field cannot be read.
float rainDurationAsRead(const CheckRun& run) {
    float fields[3] = {0.0f, 0.0f, quietReal(run.record, 49, 60)};
    readReals(run, Reading::Executive, fields);
    return fields[2];
}

// Returns the rain table the COMPUT names, by the new layout or the old one.
int32_t checkRainTableAndMoisture(CheckRun& run) {
    static constexpr const auto& rainRange = layout::compiled<"(T82,'***RAINTABLE NO. OUTSIDE RANGE 1-9')">;
    static constexpr const auto& rainNotLoaded = layout::compiled<"(T82,'???RAIN TABLE',I2,' NOT LOADED')">;
    static constexpr const auto& builtIn = layout::compiled<"('+',T109,'(INCLUDED IN KELPO)')">;
    static constexpr const auto& mustBeLoaded =
        layout::compiled<"(T82,'***RAIN TABLE',I2,' MUST BE LOADED IN THE JOB')">;
    static constexpr const auto& amcRange = layout::compiled<"(T82,'***AMC VALUE OUTSIDE RANGE 1-3')">;
    CheckState& state = run.state;
    int32_t rain = integerField(run, 61, 61);
    int32_t amc = integerField(run, 63, 63);
    // The computation program reads the moisture condition from columns 62-63.
    if (!run.record.blank(62)) amc = quietInteger(run.record, 62, 63);
    // The old layout: rain table in columns 64-65 and moisture condition in 68-69, taken when the
    // new columns do not give both.
    if (!(rain > 0 && amc > 0)) {
        int32_t oldRain = integerField(run, 64, 65);
        int32_t oldAmc = integerField(run, 68, 69);
        if (oldRain > 0 && oldAmc > 0) {
            rain = oldRain;
            amc = oldAmc;
            // What the computation program takes from the record, said whole: a field slipped into
            // column 61 or 62-63 turns a new record into an old one.
            static constexpr const auto& oldStyle = layout::compiled<
                "(T82,'???READ AS OLD STYLE COMPUT: RAIN TABLE',I3,', AMC',I3,', ALTERNATE',I3,', STORM',I3)">;
            layout::write(oldStyle, run.listing, rain, amc, quietInteger(run.record, 66, 67),
                          quietInteger(run.record, 70, 71));
        }
    }
    if (rain < 1 || rain > MAX_RAIN_TABLES) {
        rainRange.write(run.listing);
    } else if (state.rainTableLoaded[rain] == 0 && state.rainTableNoted[rain] == 0) {
        layout::write(rainNotLoaded, run.listing, rain);
        if (rain <= BUILT_IN_RAIN_TABLES) builtIn.write(run.listing);
        // Tables 7 to 9 are not built in: the computation program cancels the job.
        else layout::write(mustBeLoaded, run.listing, rain);
        state.rainTableNoted[rain] = 1;
    }
    if (amc < 1 || amc > 3) amcRange.write(run.listing);
    return rain;
}

// The alternate and storm numbers the COMPUT uses, counted when the job ends. An alternate and storm
// that an earlier pass ran already has its peaks in summary table 3 replaced by this pass.
void markAlternateAndStorm(CheckRun& run) {
    static constexpr const auto& again = layout::compiled<
        "(T82,'???ALTERNATE',I3,' STORM',I3,' OF PASS',I3,' RUN AGAIN: SUMMARY TABLE 3 KEEPS THIS PASS')">;
    CheckState& state = run.state;
    int32_t alternate = integerField(run, 66, 67);
    if (alternate > 0 && alternate <= MAX_ALTERNATES) state.alternateUsed[alternate] = 1;
    int32_t storm = integerField(run, 70, 71);
    if (storm > 0 && storm <= MAX_STORMS) state.stormUsed[storm] = 1;
    if (alternate < 1 || alternate > MAX_ALTERNATES || storm < 1 || storm > MAX_STORMS) return;
    int32_t& pass = state.passOfAlternateAndStorm[(alternate - 1) * MAX_STORMS + storm];
    if (pass > 0 && pass != state.passNumber) layout::write(again, run.listing, alternate, storm, pass);
    pass = state.passNumber;
}

// A rain duration other than 1.0 multiplies the table's time step: right for the dimensionless table,
// but a table in hours (tables 1-5, a deck table whose axis ends above 1.0) then lasts that many times
// its own length, and most of its rain falls after the hydrographs end.
void checkDurationOnTableInHours(CheckRun& run, int32_t rainTable, float rainDuration) {
    static constexpr const auto& stretched =
        layout::compiled<"(T82,'???TABLE',I2,' TIME STEP MULTIPLIED BY',F5.1,': STORM LASTS',I5,' HOURS')">;
    if (rainTable < 1 || rainTable > MAX_RAIN_TABLES || rainDuration == 1.0f || !(rainDuration > 0.0f)) return;
    const float hours = run.state.rainTableHours[rainTable];
    if (!(hours > 1.0f)) return;
    const float lasts = std::min(hours * rainDuration, 99999.0f);
    layout::write(stretched, run.listing, rainTable, rainDuration, static_cast<int32_t>(lasts + 0.5f));
}

void checkComput(CheckRun& run) {
    static constexpr int32_t BLANK_COLUMNS[] = {18, 24, 62, 64, 65, 68, 69, 72};
    for (int32_t c : BLANK_COLUMNS) shouldBeBlank(run, c);
    checkComputOrder(run);
    fromck(run, 1);
    const Stretch stretch = walkComput(run, quietInteger(run.record, 13, 15), quietInteger(run.record, 16, 17),
                                       quietInteger(run.record, 19, 21), quietInteger(run.record, 22, 23));
    checkBaseflowLength(run, stretch.runoff);
    checkStartAndRainfall(run);
    const int32_t rainTable = checkRainTableAndMoisture(run);
    markAlternateAndStorm(run);
    checkDurationOnTableInHours(run, rainTable, rainDurationAsRead(run));
    checkDimensionlessShape(run, stretch);
    checkUnitHydrographLength(run, stretch, rainTable, rainDurationAsRead(run));
    checkIncrementAgainstPeak(run, stretch);
}

void writeIllegalValue(CheckRun& run, int32_t first, int32_t last) {
    static constexpr const auto& illegal = layout::compiled<"(T82,'***ILLEGAL VALUE IN COL',I3,' -',I3)">;
    layout::write(illegal, run.listing, first, last);
}

// The READHD pair and its hydrograph table. On return the current record is the one after them,
// already read.
void checkReadhd(CheckRun& run) {
    static constexpr const auto& locationRange =
        layout::compiled<"(T82,'***READHD HYDROGRAPH STORAGE LOC. OUTSIDE RANGE 1-9')">;
    static constexpr const auto& secondMissing = layout::compiled<"(T82,'***READHD 9 RECORD SHOULD FOLLOW READHD 8')">;
    static constexpr const auto& noValues = layout::compiled<"(T82,'***NO VALUES IN READHD TABLE')">;
    static constexpr const auto& tooLong =
        layout::compiled<"(T82,'***TABLE GT. 60 MAXIMUM RECORDS OR ENDTBL MISSING')">;
    static constexpr const auto& column11 = layout::compiled<"(T11,I1)">;
    static constexpr const auto& belowBaseflow =
        layout::compiled<"(T82,'***VALUE BELOW READHD BASEFLOW IN COL',I3,' -',I3)">;
    constexpr float READHD_ROUNDING = 0.005f;
    CheckState& state = run.state;

    auto identification = [&] {
        shouldBeBlank(run, 13, 16);
        shouldBeBlank(run, 18, 72);
        int32_t location = integerField(run, 17, 17);
        // The computation program reads the location from columns 16-17.
        if (!run.record.blank(16)) location = quietInteger(run.record, 16, 17);
        if (location < 1 || location > MAX_LOCATIONS) locationRange.write(run.listing);
        else state.locationState[location] = LocationState::Holding;
    };
    identification();

    loadck(run, LoadMode::Full);
    // A hydrograph punched from a place with both a cross section and a structure has a second
    // READHD 8 record, one for each; it is taken as the same identification.
    if (run.record.dataCode == 7 && run.record.column11 == READHD) {
        leadingColumns(run);
        identification();
        loadck(run, LoadMode::Full);
    }
    // Whatever it is, the record after the READHD 8 records is read as the parameters record.
    readck(run, Reading::ReadhdParameters);
    if (run.record.dataCode != 7 || run.record.column11 != READHD_PARAMETERS) {
        // The record that came instead is lost, and the table is not read; an ENDJOB is kept, since
        // skipping it would check the next job as part of this one.
        secondMissing.write(run.listing);
        if (!(run.record.dataCode <= 0 && run.record.column11 >= 2)) loadck(run, LoadMode::Full);
        return;
    }
    leadingColumns(run);
    if (!(realField(run, 13, 24) >= 0.0f)) writeIllegalValue(run, 13, 24);
    if (!(realField(run, 25, 36) > 0.0f)) writeIllegalValue(run, 25, 36);
    if (!(realField(run, 37, 48) > 0.0f)) writeIllegalValue(run, 37, 48);
    float baseflow = realField(run, 49, 60);
    if (!(baseflow >= 0.0f)) writeIllegalValue(run, 49, 60);

    int32_t bodyRecords = 0;
    for (int32_t records = 1; records <= MAX_READHD_RECORDS; ++records) {
        loadck(run, LoadMode::Short);
        readck(run, Reading::ReadhdValues);
        int32_t code = run.record.dataCode;
        if (code == 8) {
            ++bodyRecords;
            for (int32_t first = 13; first <= 61; first += 12) {
                float value = realField(run, first, first + 11);
                if (value < 0.0f) writeIllegalValue(run, first, first + 11);
                // Every ordinate, a blank field too (it is read as 0), must reach the baseflow; the
                // punch file rounds to two decimals, so 0.005 below it is taken as on it.
                else if (value < baseflow - READHD_ROUNDING)
                    layout::write(belowBaseflow, run.listing, first, first + 11);
            }
        } else if (code == 9) {
            if (!run.record.keywordIs("END", "TBL")) writeMisspelled(run, "END", "TBL");
            if (bodyRecords == 0) noValues.write(run.listing);
            loadck(run, LoadMode::Full);
            return;
        } else {
            writeUnexpected(run);
        }
    }
    loadck(run, LoadMode::Short);
    readck(run, Reading::ReadhdValues);
    if (run.record.dataCode == 9) {
        loadck(run, LoadMode::Full);
        return;
    }
    tooLong.write(run.listing);
    // This record is handed on to the dispatch; it was read without its column 11, so that column is
    // taken from it now rather than left over from an earlier record.
    layout::Record card;
    card.assign(std::string_view(run.record.card.data(), run.record.card.size()), 0);
    int32_t operation = 0;
    layout::Targets targets;
    targets.add(operation);
    try {
        column11.read(card, targets);
    } catch (const layout::FieldError&) {
        operation = 0;
    }
    run.record.column11 = operation;
}

}  // namespace

void execck(CheckRun& run) {
    static constexpr const auto& endataMissing = layout::compiled<" (T82,'***ENDATA RECORD MISSING')">;
    static constexpr const auto& operationRange =
        layout::compiled<"(T82,'***OPERATION NO. IN COLUMNS 10-11 OUTSIDE RANGE 0-9')">;
    CheckState& state = run.state;
    // An executive record before any standard control record or ENDATA ends the list there, and the
    // job is cancelled (the first COMPUT of a job says so in its own words).
    bool firstComput = run.record.column11 == COMPUT && state.firstComputSeen == 0;
    if (state.endataSeen == 0 && state.endataMissingNoted == 0 && !firstComput) {
        endataMissing.write(run.listing);
        state.endataMissingNoted = 1;
    }
    // The order of the computations is no longer the deck order: every location starts empty.
    state.locationState.fill(LocationState::Empty);
    for (;;) {
        // Before ENDATA the record is read by the general layout (and the job then ends there); after
        // the records an INSERT adds, by the general layout and then the executive one.
        bool generalFirst = state.endataSeen == 0 || state.readByListReader != 0;
        state.readByListReader = 0;
        if (readck(run, generalFirst ? Reading::General : Reading::Executive) && state.endataSeen != 0 && generalFirst)
            readck(run, Reading::Executive);
        leadingColumns(run);
        // The operation number is columns 10-11 to the computation program.
        if (!run.record.blank(10)) {
            int32_t number = quietInteger(run.record, 10, 11);
            if (number < 0 || number > 9) operationRange.write(run.listing);
        }
        state.controlMode = ControlMode::Normal;
        int32_t operation = run.record.column11;
        bool readNext = true;
        if (operation < 1) {
            if (!run.record.keywordIs("LIS", "T  ")) writeMisspelled(run, "LIS", "T  ");
            walkEditsEnd(run, true);
        } else {
            // Column 11 holds one digit: 1 to 9.
            size_t at = static_cast<size_t>(3 * (operation - 1));
            std::string_view first = EXECUTIVE_FIRST.substr(at, 3);
            std::string_view second = EXECUTIVE_SECOND.substr(at, 3);
            if (!run.record.keywordIs(first, second)) writeMisspelled(run, first, second);
            switch (operation) {
                case UPDATE: {
                    static constexpr const auto& obsolete =
                        layout::compiled<"(T82,'***UPDATE OPERATION OBSOLETE, REPLACE WITH \" 7 LIST\"')">;
                    obsolete.write(run.listing);
                    walkEditsEnd(run, true);
                    break;
                }
                case INSERT:
                    checkInsertTarget(run);
                    startEdit(run, ControlMode::Normal);
                    return;
                case ALTER: startEdit(run, ControlMode::Alter); return;
                case DELETE: startEdit(run, ControlMode::Delete); return;
                case BASFLO: checkBasflo(run); break;
                case INCREM: checkIncrem(run); break;
                case COMPUT: checkComput(run); break;
                case READHD:
                    checkReadhd(run);
                    readNext = false;
                    break;
                default: writeUnexpected(run); break;  // a READHD 9 record not after a READHD 8
            }
        }
        if (readNext) loadck(run, LoadMode::Full);
        if (run.record.dataCode != 7) return;
    }
}

}  // namespace deckcheck
