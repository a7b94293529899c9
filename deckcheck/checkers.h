// The routines of the check program: the driver, the dialog, the record reader, the numeric field
// check and the record checkers, all working on one CheckRun.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "deckcheck/check_run.h"

namespace deckcheck {

// The main loop of one run: dialog, page header, every record dispatched to its checker, then the
// end of the input. Returns whether the user asked to check another deck.
bool mainck(CheckRun& run);

// The console banner and dialog; opens the input deck and the listing.
void bannerck(CheckRun& run, std::string_view version);

// Reads the next record into the current record and echoes it. At the end of the input it writes
// the closing ruler and throws InputEnded.
void loadck(CheckRun& run, LoadMode mode);

// Checks one numeric field of the card and returns its value, writing a line for each format fault.
void datcck(const CheckRecord& record, layout::RecordSink& listing, int32_t firstColumn, int32_t lastColumn,
            FieldKind kind, float& realValue, int32_t& integerValue);
// The same check on the current record of the run, giving the field's value as a real or an integer.
float realField(CheckRun& run, int32_t first, int32_t last);
// The value of an integer field without any line written (a field already checked).
int32_t quietInteger(const CheckRecord& record, int32_t first, int32_t last);
float quietReal(const CheckRecord& record, int32_t first, int32_t last);
int32_t integerField(CheckRun& run, int32_t first, int32_t last);

// The layouts by which the computation program reads the kinds of record: the general layout of the
// records up to ENDATA, the executive layout of the records after it, the bodies of rating tables and
// of five-value tables, the file number of the first TITLE record, the pass number of the JOB record,
// the READHD parameters and value records, and PEAKS records.
enum class Reading : int32_t {
    General,
    Executive,
    RatingBody,
    FiveValueBody,
    Title,
    PassNumber,
    ReadhdParameters,
    ReadhdValues,
    Peaks
};
// Reads the record just read from the deck by that layout; a line for each field that cannot be read.
// Returns whether every field could be read.
bool readck(CheckRun& run, Reading reading);
// The real fields of the record just read, as the computation program reads them by that layout, in
// the layout's order (as many as `reals` holds); false when a field cannot be read.
bool readReals(const CheckRun& run, Reading reading, std::span<float> reals);

// JOB and TITLE records, tables, ENDCMP, ENDJOB and what follows it.
void tdatck(CheckRun& run);

// A table header (data code 1 to 5, keyword already checked) with its body and ENDTBL records; the
// record after the table is the current record on return.
void checkTable(CheckRun& run, int32_t dataCode);

// Standard control records and ENDATA.
void stanck(CheckRun& run);

// Executive control records.
void execck(CheckRun& run);

// The FROM and THRU fields of a COMPUT record (mode 1) or a PEAKS record (mode 2).
void fromck(CheckRun& run, int32_t mode);

// End of the input: closes the units and asks whether to check another deck.
bool exitck(CheckRun& run);

// The standard control list as the computation program follows it (walkck): a record saved up to
// ENDATA, the end of a pass (ENDATA, ENDCMP), the place an INSERT names, a record it adds, a record an
// ALTER or DELETE names, the end of a pass's edits (at COMPUT or LIST), and the stretch a COMPUT runs.
void walkSave(CheckRun& run, const ListEntry& entry);
void walkPassEnds(CheckRun& run);
void walkInsert(CheckRun& run, int32_t section, int32_t structure);
void walkAdded(CheckRun& run, const ListEntry& entry);
void walkNamed(CheckRun& run, const ListEntry& named, bool deleting);
void walkEditsEnd(CheckRun& run, bool listed);
// Walks the stretch of a COMPUT and returns it (in the working list); its `runoff` is true when a
// RUNOFF lies on the stretch walked (false when the list is no longer followed).
Stretch walkComput(CheckRun& run, int32_t fromSection, int32_t fromStructure, int32_t thruSection,
                   int32_t thruStructure);

// The internal time increment of a RUNOFF as the computation program computes it: true when the
// unit hydrograph at that increment and the internal steps of one main increment do not fit in the
// 300 ordinates, and the RUNOFF is refused. A RUNOFF refused earlier for other values (or not at all
// computable) gives false.
bool unitHydrographTooLong(float concentrationTime, float tableStep, float mainIncrement,
                           const DimensionlessShape& dimensionless);

// The end of the deck: a job still open (no ENDJOB) and a deck without any JOB record are reported,
// before the closing ruler.
void endOfDeck(CheckRun& run);

// Lines several checkers share.
void echoRecord(CheckRun& run);
void writeMisspelled(CheckRun& run, std::string_view word1, std::string_view word2);
void writeExtraneous(CheckRun& run, int32_t column);
// The ruler that closes the listing when the input ends at the job level; then InputEnded.
[[noreturn]] void endAtJobLevel(CheckRun& run);

}  // namespace deckcheck
