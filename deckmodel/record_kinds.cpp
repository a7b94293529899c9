// The record kinds of a job deck and their named fields, in the columns the programs read them
// (deckmodel/record_layouts.h) and under the names of the deck reference.
#include "deckmodel/record_kinds.h"

#include <array>

#include "deckmodel/record_layouts.h"

namespace deckmodel {

namespace {

using enum FieldType;

// Each item string belongs to one record layout and is named beside it in the tables below:
// GENERAL_ITEMS with layouts::general, EXECUTIVE_ITEMS with layouts::executive. The two differ by
// a single item before the reals, so a swap is easy to overlook.
constexpr std::string_view GENERAL_ITEMS = "I42IIIIIIFFFIIIIII";
constexpr std::string_view EXECUTIVE_ITEMS = "I42IIIIIFFFIIIIII";
constexpr std::string_view RATING_ITEMS = "IFFF";
constexpr std::string_view FIVE_ITEMS = "IFFFFF";
constexpr std::string_view READHD_VALUE_ITEMS = "44444444444444444444I42FFFFF";

// In a FieldDef the two numbers after the type are the first and last column, counted from 1 and
// both included, and the third is the count of decimals given to the real reader. Here that is
// columns 73-80, eight characters. The constant is copied into each array that lists it, so a
// field's address belongs to one kind.
constexpr FieldDef recordId{"record_id", Text, 73, 80, 0, "record identifier, free text"};

// The output options of a standard control record (a 1 asks for the report).
#define OUTPUT_OPTIONS                                                                                \
    FieldDef{"peak", Integer, 61, 61, 0, "output option PEAK: the peak table"},                       \
        FieldDef{"hyd", Integer, 62, 63, 0, "output option HYD: the discharges"},                     \
        FieldDef{"elev", Integer, 64, 65, 0, "output option ELEV: water-surface elevations"},         \
        FieldDef{"vol", Integer, 66, 67, 0, "output option VOL: the runoff volume"},                  \
        FieldDef{"file", Integer, 68, 69, 0, "output option FILE: READHD records on the punch file"}, \
        FieldDef{"sum", Integer, 70, 71, 0, "output option SUM: an entry in the summary tables"}, recordId

// Shared by the standard control records and by XSECTN, whose number stands in the same columns.
// Record::label looks these fields up by name, so a renamed field would silently drop out of the
// labels.
constexpr FieldDef section{"cross_section", Integer, 13, 15, 0, "cross-section number"};
constexpr FieldDef structure{"structure", Integer, 16, 17, 0, "structure number"};
// Columns 20-21, between the input and the output location, are left free here; ADDHYD and DIVERT
// put a location of their own there.
constexpr FieldDef input{"input_location", Integer, 18, 19, 0, "input hydrograph location (1-7)"};
constexpr FieldDef output{"output_location", Integer, 22, 23, 0, "output hydrograph location (1-7)"};

// Columns 49-50 belong to no field. Text there survives only in the card itself, which the TOML
// then gives in full because the card built from the fields has blanks in that place.
constexpr std::array jobFields{
    FieldDef{"program", Text, 5, 10, 0, "the program identifier KELPO"},
    FieldDef{"holdout", Text, 11, 20, 0, "HOLDOUT option: on when columns 11-14 are HOLD"},
    FieldDef{"valk", Text, 21, 30, 0, "VALK option: flow-frequency records on the punch file"},
    FieldDef{"fullprint", Text, 31, 40, 0, "FULLPRINT option: on when columns 31-34 are FULL"},
    FieldDef{"pass_keyword", Text, 41, 45, 0, "the keyword PASS="},
    FieldDef{"pass", Integer, 46, 48, 0, "first pass number of the page headers (blank: 1)"},
    FieldDef{"summary", Text, 51, 60, 0, "SUMMARY option: on when columns 51-54 are not blank"},
    FieldDef{"plots", Text, 61, 80, 0, "NOPLOTS (no cross-section plots) or ENDPLOT (plots only)"},
};
// The title runs to column 80, over the columns where other kinds keep their identifier, so there
// is no recordId here. Column 10 is covered by neither field.
constexpr std::array titleFields{
    FieldDef{"file_number", Integer, 7, 9, 0, "file number (first TITLE record only)"},
    FieldDef{"title", Text, 11, 80, 0, "title line"},
};
// Only the heading record's fields; the points that follow it are described by xsectnPoint through
// xsectnRows.
constexpr std::array xsectnFields{
    section,
    FieldDef{"drainage_area", Real, 25, 36, 0, "drainage area above the section, square miles"},
    FieldDef{"bankfull_elevation", Real, 37, 48, 0, "bankfull elevation, feet"},
    recordId,
};
constexpr std::array structFields{structure, recordId};
// The increment stands in columns 25-36, the first of the three real fields of twelve columns that
// the records with this layout have room for.
constexpr std::array dimhydFields{
    FieldDef{"time_increment", Real, 25, 36, 0, "time increment of the ordinates (listed only)"},
    recordId,
};
// The table number follows directly on the nine characters of " 5 RAINFL", in columns 10-11, ahead
// of the place where other kinds have their first number.
constexpr std::array rainflFields{
    FieldDef{"rain_table", Integer, 10, 11, 0, "rain table number (1-9)"},
    FieldDef{"runoff_indicator", Integer, 16, 17, 0, "not 0: the table holds runoff (curve number 100)"},
    FieldDef{"time_increment", Real, 25, 36, 0, "time increment between values, hours"},
    recordId,
};
constexpr std::array endFields{recordId};

// No input location is listed, so a number in columns 18-19 of a RUNOFF card is not a named field
// and shows only in the card text. OUTPUT_OPTIONS ends with recordId, so an array that uses it
// must not list recordId again.
constexpr std::array runoffFields{
    section,
    structure,
    output,
    FieldDef{"drainage_area", Real, 25, 36, 0, "drainage area of the subarea, square miles"},
    FieldDef{"curve_number", Real, 37, 48, 0, "runoff curve number (moisture condition 2)"},
    FieldDef{"time_of_concentration", Real, 49, 60, 0, "time of concentration, hours"},
    OUTPUT_OPTIONS,
};
constexpr std::array resvorFields{
    section,
    structure,
    input,
    output,
    FieldDef{"starting_elevation", Real, 25, 36, 0, "water-surface elevation at the start, feet"},
    OUTPUT_OPTIONS,
};
// The same four numbers as RESVOR, then all three real columns in use: 25-36, 37-48 and 49-60.
constexpr std::array reachFields{
    section,
    structure,
    input,
    output,
    FieldDef{"reach_length", Real, 25, 36, 0, "reach length, feet"},
    FieldDef{"coefficient_x", Real, 37, 48, 0, "coefficient X of Q = X A^M"},
    FieldDef{"exponent_m", Real, 49, 60, 0, "exponent M of Q = X A^M"},
    OUTPUT_OPTIONS,
};
// The order of an array is the order in which its fields are written to the TOML, so the second
// input is placed between the first input and the output, as on the card.
constexpr std::array addhydFields{
    section, structure,
    input,   FieldDef{"second_input_location", Integer, 20, 21, 0, "second input hydrograph location (1-7)"},
    output,  OUTPUT_OPTIONS,
};
constexpr std::array savmovFields{section, structure, input, output, OUTPUT_OPTIONS};
// Columns 22-23 are the shared output location elsewhere; here they get their own name because
// there are two outputs. The diverted cross section is a number but stands in a real field: an
// integer 12 given to it is accepted and written as 12.0.
constexpr std::array divertFields{
    section,
    structure,
    input,
    FieldDef{"channel_location", Integer, 20, 21, 0, "output 1, the channel (location 1-7)"},
    FieldDef{"diverted_location", Integer, 22, 23, 0, "output 2, the diverted flow (location 1-7)"},
    FieldDef{"kept_discharge", Real, 25, 36, 0, "discharge that output 1 keeps, cfs (0: by the rating tables)"},
    FieldDef{"channel_area_fraction", Real, 37, 48, 0, "fraction of the drainage area that goes with output 1"},
    FieldDef{"diverted_cross_section", Real, 49, 60, 0, "cross-section number of output 2"},
    OUTPUT_OPTIONS,
};

// The columns and names of the shared section and structure, spelled out again because the meaning
// differs: a place in the list, not the record's own number. The names must stay equal, as
// Record::label asks for them by name for INSERT too.
constexpr std::array insertFields{
    FieldDef{"cross_section", Integer, 13, 15, 0, "cross section after whose records the new ones go"},
    FieldDef{"structure", Integer, 16, 17, 0, "structure after whose records the new ones go"},
    recordId,
};
// The first field changes its meaning with the second: with peak_time blank it is a discharge,
// otherwise a volume. Changing one of them through Record::set leaves the other as it was.
constexpr std::array basfloFields{
    FieldDef{"baseflow", Real, 25, 36, 0, "baseflow, cfs (peak_time blank); else baseflow volume, inches"},
    FieldDef{"peak_time", Real, 37, 48, 0, "time of the baseflow's peak, hours"},
    FieldDef{"base_time", Real, 49, 60, 0, "base time, hours"},
    recordId,
};
constexpr std::array incremFields{
    FieldDef{"main_time_increment", Real, 25, 36, 0, "main time increment, hours"},
    recordId,
};
// The THRU numbers begin at column 19, so these columns do not line up with the input and output
// locations of a control record. rain_table has the single column 61: 9 fits, while 10 or -1 is
// refused by fieldText. Old-style records keep table and moisture condition in columns of their
// own, and both pairs stay separate fields here.
constexpr std::array computFields{
    FieldDef{"from_cross_section", Integer, 13, 15, 0, "FROM cross section"},
    FieldDef{"from_structure", Integer, 16, 17, 0, "FROM structure"},
    FieldDef{"thru_cross_section", Integer, 19, 21, 0, "THRU cross section"},
    FieldDef{"thru_structure", Integer, 22, 23, 0, "THRU structure"},
    FieldDef{"starting_time", Real, 25, 36, 0, "starting time, hours"},
    FieldDef{"rain_depth", Real, 37, 48, 0, "rain depth, inches"},
    FieldDef{"rain_duration", Real, 49, 60, 0, "rain duration, hours (1.0: the table's own time axis)"},
    FieldDef{"rain_table", Integer, 61, 61, 0, "rain table number"},
    FieldDef{"moisture_condition", Integer, 62, 63, 0, "antecedent moisture condition (1-3)"},
    FieldDef{"old_rain_table", Integer, 64, 65, 0, "rain table number of an old-style record"},
    FieldDef{"alternate", Integer, 66, 67, 0, "alternate number"},
    FieldDef{"old_moisture_condition", Integer, 68, 69, 0, "moisture condition of an old-style record"},
    FieldDef{"storm", Integer, 70, 71, 0, "storm number"},
    recordId,
};
// The location stands in columns 16-17, where control records have their structure number; its own
// name keeps the two apart and is the one Record::label asks for.
constexpr std::array readhdFields{
    FieldDef{"location", Integer, 16, 17, 0, "hydrograph location (1-7) the group is read into"},
    recordId,
};
// The first real begins at column 13, right of the eleven characters of " 7 READHD 9", so four
// reals of twelve columns fit before column 61. They carry 4 decimals, which fieldText passes on
// when it tests whether a spelling reads back.
constexpr std::array readhdParameterFields{
    FieldDef{"starting_time", Real, 13, 24, 4, "starting time, hours"},
    FieldDef{"time_increment", Real, 25, 36, 4, "time increment, hours"},
    FieldDef{"drainage_area", Real, 37, 48, 4, "drainage area, square miles"},
    FieldDef{"baseflow", Real, 49, 60, 4, "baseflow, cfs"},
    recordId,
};
// Four pairs of identifier and area, six columns each, fill columns 25-72 up to the record
// identifier. Six columns are tight for a real: 12.5 fits, but 123.4567 needs eight and is
// refused, not rounded.
constexpr std::array peaksFields{
    FieldDef{"from_cross_section", Integer, 13, 15, 0, "FROM cross section"},
    FieldDef{"from_structure", Integer, 16, 17, 0, "FROM structure"},
    FieldDef{"thru_cross_section", Integer, 19, 21, 0, "THRU cross section"},
    FieldDef{"thru_structure", Integer, 22, 23, 0, "THRU structure"},
    FieldDef{"point_1", Text, 25, 30, 0, "point 1: identifier"},
    FieldDef{"drainage_area_1", Real, 31, 36, 2, "point 1: drainage area, square miles"},
    FieldDef{"point_2", Text, 37, 42, 0, "point 2: identifier"},
    FieldDef{"drainage_area_2", Real, 43, 48, 2, "point 2: drainage area, square miles"},
    FieldDef{"point_3", Text, 49, 54, 0, "point 3: identifier"},
    FieldDef{"drainage_area_3", Real, 55, 60, 2, "point 3: drainage area, square miles"},
    FieldDef{"point_4", Text, 61, 66, 0, "point 4: identifier"},
    FieldDef{"drainage_area_4", Real, 67, 72, 2, "point 4: drainage area, square miles"},
    recordId,
};

// The discharge is per square mile of drainage area, while structPoint has plain cfs in the same
// columns, so the two arrays cannot stand in for each other. Nothing from column 61 on is a field:
// an identifier on a body row is kept through row_cards.
constexpr std::array xsectnPoint{
    FieldDef{"elevation", Real, 25, 36, 2, "water-surface elevation, feet"},
    FieldDef{"discharge", Real, 37, 48, 2, "discharge, cfs per square mile of the drainage area"},
    FieldDef{"end_area", Real, 49, 60, 2, "end area, square feet"},
};
constexpr std::array structPoint{
    FieldDef{"elevation", Real, 25, 36, 2, "water-surface elevation, feet"},
    FieldDef{"discharge", Real, 37, 48, 2, "discharge, cfs"},
    FieldDef{"storage", Real, 49, 60, 2, "storage, acre-feet"},
};
// The name must be a string literal, because the suffix is joined to it by the compiler:
// "ordinate" and "_1" become "ordinate_1". The nth value starts at column 12n + 1, so the first
// has columns 13-24 and the fifth 61-72. Columns 73-80 stay uncovered, as in the rating points.
#define FIVE_VALUES(name, what)                                                                            \
    FieldDef{name "_1", Real, 13, 24, 4, what}, FieldDef{name "_2", Real, 25, 36, 4, what},                \
        FieldDef{name "_3", Real, 37, 48, 4, what}, FieldDef{name "_4", Real, 49, 60, 4, what}, FieldDef { \
        name "_5", Real, 61, 72, 4, what                                                                   \
    }
// The three arrays share their columns and decimals and differ only in names and descriptions; the
// names are what the TOML lists in the comment above the rows.
constexpr std::array dimhydRow{FIVE_VALUES("ordinate", "ordinate q/qp")};
constexpr std::array rainflRow{FIVE_VALUES("fraction", "cumulative fraction of the storm depth")};
constexpr std::array readhdRow{FIVE_VALUES("discharge", "discharge, cfs")};

// The first member is the key under which the TOML writes the rows, as in points = [ ... ]. Cross
// sections and structures share layout, items and key, and only their field lists differ.
const RowDef xsectnRows{"points", layouts::ratingBody, RATING_ITEMS, xsectnPoint};
const RowDef structRows{"points", layouts::ratingBody, RATING_ITEMS, structPoint};
const RowDef dimhydRows{"ordinates", layouts::fiveValueBody, FIVE_ITEMS, dimhydRow};
const RowDef rainflRows{"fractions", layouts::fiveValueBody, FIVE_ITEMS, rainflRow};
// Five values in the same columns as the DIMHYD and RAINFL rows, but read by a layout of its own
// with its own items, so fiveValueBody cannot replace it.
const RowDef readhdRows{"discharges", layouts::readhdValues, READHD_VALUE_ITEMS, readhdRow};

// One entry a kind: name, leading card text, layout, items, fields, body rows or nullptr, and
// description. The blanks in the leading text count, since cardFromFields starts a card with it:
// the two spaces in " 6 REACH  3" keep the digit in column 11, as in " 6 RUNOFF 1". Names must be
// unique, because lookup stops at the first match; READHD-9 is so named because its cards carry
// the same word as READHD and differ in the digit.
const KindDef kinds[] = {
    {"JOB", "JOB", layouts::job, "44444344", jobFields, nullptr, "starts a job"},
    {"TITLE", "TITLE", layouts::titleNumber, "I", titleFields, nullptr, "a title line of the job"},
    {"XSECTN", " 2 XSECTN", layouts::general, GENERAL_ITEMS, xsectnFields, &xsectnRows, "cross-section rating table"},
    {"STRUCT", " 3 STRUCT", layouts::general, GENERAL_ITEMS, structFields, &structRows, "structure rating table"},
    {"DIMHYD", " 4 DIMHYD", layouts::general, GENERAL_ITEMS, dimhydFields, &dimhydRows,
     "dimensionless unit hydrograph"},
    {"RAINFL", " 5 RAINFL", layouts::general, GENERAL_ITEMS, rainflFields, &rainflRows, "cumulative rainfall table"},
    {"ENDTBL", " 9 ENDTBL", layouts::general, GENERAL_ITEMS, endFields, nullptr, "end of a table"},
    {"RUNOFF", " 6 RUNOFF 1", layouts::general, GENERAL_ITEMS, runoffFields, nullptr, "runoff of a subarea"},
    {"RESVOR", " 6 RESVOR 2", layouts::general, GENERAL_ITEMS, resvorFields, nullptr, "routing through a structure"},
    {"REACH", " 6 REACH  3", layouts::general, GENERAL_ITEMS, reachFields, nullptr, "routing through a channel reach"},
    {"ADDHYD", " 6 ADDHYD 4", layouts::general, GENERAL_ITEMS, addhydFields, nullptr, "two hydrographs added"},
    {"SAVMOV", " 6 SAVMOV 5", layouts::general, GENERAL_ITEMS, savmovFields, nullptr, "a hydrograph copied"},
    {"DIVERT", " 6 DIVERT 6", layouts::general, GENERAL_ITEMS, divertFields, nullptr, "a hydrograph divided"},
    {"ENDATA", "   ENDATA", layouts::general, GENERAL_ITEMS, endFields, nullptr, "end of the standard control list"},
    {"LIST", " 7 LIST", layouts::executive, EXECUTIVE_ITEMS, endFields, nullptr, "list the job's data"},
    {"UPDATE", " 7 UPDATE 1", layouts::executive, EXECUTIVE_ITEMS, endFields, nullptr, "obsolete, acts as LIST"},
    {"INSERT", " 7 INSERT 2", layouts::executive, EXECUTIVE_ITEMS, insertFields, nullptr,
     "standard control records inserted"},
    {"ALTER", " 7 ALTER  3", layouts::executive, EXECUTIVE_ITEMS, endFields, nullptr,
     "standard control records replaced"},
    {"DELETE", " 7 DELETE 4", layouts::executive, EXECUTIVE_ITEMS, endFields, nullptr,
     "standard control records removed"},
    {"BASFLO", " 7 BASFLO 5", layouts::executive, EXECUTIVE_ITEMS, basfloFields, nullptr, "baseflow"},
    {"INCREM", " 7 INCREM 6", layouts::executive, EXECUTIVE_ITEMS, incremFields, nullptr, "main time increment"},
    {"COMPUT", " 7 COMPUT 7", layouts::executive, EXECUTIVE_ITEMS, computFields, nullptr,
     "a stretch of the list computed"},
    {"READHD", " 7 READHD 8", layouts::executive, EXECUTIVE_ITEMS, readhdFields, nullptr,
     "a hydrograph read from the deck"},
    {"READHD-9", " 7 READHD 9", layouts::readhdParameters, "I42IFFFF", readhdParameterFields, &readhdRows,
     "the parameters and discharges of a READHD group"},
    {"ENDCMP", "   ENDCMP 1", layouts::executive, EXECUTIVE_ITEMS, endFields, nullptr, "end of a pass of computations"},
    {"ENDJOB", "   ENDJOB 2", layouts::executive, EXECUTIVE_ITEMS, endFields, nullptr, "end of the job"},
    {"PEAKS", "   PEAKS", layouts::peaks, "4IIII33F33F33F33F", peaksFields, nullptr, "peaks at intermediate points"},
};

using KindList = std::array<const KindDef*, std::size(kinds)>;

const KindList& kindList() {
    // Built once, at the first call, with a size taken from the table, so a new entry above needs
    // no change here. The pointers lead into the static table and stay good for the whole run.
    static const KindList list = [] {
        KindList l{};
        for (size_t i = 0; i < l.size(); ++i) l[i] = &kinds[i];
        return l;
    }();
    return list;
}

}  // namespace

// An exact match, case included, against the name and not the leading card text: " 7 READHD 9" is
// found as "READHD-9". An unknown name gives nullptr, which callers must test.
const KindDef* kindNamed(std::string_view kind) {
    for (const KindDef& k : kinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

// In the order of the table; the span looks at a static list, so it may be kept.
std::span<const KindDef* const> allKinds() { return kindList(); }

// Searches the record's own fields and not those of its body rows: for READHD-9 "baseflow" is
// found, while "discharge_1" gives nullptr because it belongs to the rows.
const FieldDef* fieldNamed(const KindDef& kind, std::string_view name) {
    for (const FieldDef& f : kind.fields)
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace deckmodel
