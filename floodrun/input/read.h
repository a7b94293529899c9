// The tabular data reader: one call reads one record and the rest of its group (a table with its body
// and ENDTBL, a standard control record, ENDATA) and stores it; an executive record is handed back.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"
#include "floodrun/printer/printer.h"
#include "layout/record.h"

namespace floodrun {

// The unit `read` takes its records from: the input deck, or the saved standard control list on
// TEMP2 that the job driver reads back while it edits the list.
enum class ReadUnit { Deck, SavedList };

// On return the group has been stored, or job.status.jobErrorFlag is 1, or (data code 7) the unit has
// been backed up one record so that the caller reads the executive record itself.
void read(Printer& printer, Run& run, Job& job, ReadUnit unit);

// Derives the rating exponents of cross section `section` (at least 3 points loaded).
void weig(Job& job, int32_t section);

// The pieces of `read` shared by its modules (read.cpp, read_rating_tables.cpp,
// read_runoff_tables.cpp, read_standard_control.cpp). Each error routine prints its message, sets
// jobErrorFlag and leaves the return to its caller.
namespace reader {

// Tables are listed as they are read only after ENDATA, and only from the input deck.
inline bool echoOn(const Job& job, ReadUnit unit) { return job.status.afterEndata && unit == ReadUnit::Deck; }

layout::RecordSource& source(Run& run, ReadUnit unit);
void backUp(Run& run, ReadUnit unit);

// What a record read inside a table turned out to be.
enum class BodyKind { Body, EndOfTable, OutOfPlace };
// Data code 8 is a body record, above 8 the ENDTBL record, below 8 a record out of place.
BodyKind bodyKind(int32_t dataCode);

// A one-line message over the record it refuses asks for two lines: room for the record under it,
// which asks for its own line again when it is printed.
inline constexpr int32_t MESSAGE_OVER_RECORD_LINES = 2;
// The last record read, as " >>>...<<<", after asking page control for `lines` lines.
void printRecord(Printer& printer, const Run& run, int32_t lines = 1);
// The record out of place and tabular data errors, each followed by the record.
void recordOutOfPlace(Printer& printer, Run& run, Job& job);
void tabularDataError(Printer& printer, Run& run, Job& job);
// A table whose number lies outside its store (section 0, structure 0, rain table outside 1-9).
void tableNumberError(Printer& printer, Run& run, Job& job, int32_t number, int32_t limit);

// The group readers, called by `read` after the first record is in job.current.
void readCrossSection(Printer& printer, Run& run, Job& job, ReadUnit unit);     // data code 2, XSECTN
void readStructure(Printer& printer, Run& run, Job& job, ReadUnit unit);        // data code 3, STRUCT
void readDimensionless(Printer& printer, Run& run, Job& job, ReadUnit unit);    // data code 4, DIMHYD
void readRainfall(Printer& printer, Run& run, Job& job, ReadUnit unit);         // data code 5, RAINFL
void readStandardControl(Printer& printer, Run& run, Job& job, ReadUnit unit);  // data code 6
void endataTest(Printer& printer, Run& run, Job& job);                          // data code 0

// The bankfull discharge and end area of a stored cross section for bankfull elevation `bankfull`
// (both 0 when it is 0 or less); prints the warning when no point reaches it.
void bankfullRelation(Printer& printer, const CrossSection& section, int32_t number, float bankfull, float& discharge,
                      float& endArea);

}  // namespace reader
}  // namespace floodrun
