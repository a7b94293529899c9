// The numeric fields of a record that read otherwise than they look: a blank inside or after the
// digits read as a zero, a real without its decimal point read with implied decimals.
#pragma once

#include <cstdint>
#include <span>

#include "floodrun/deck/job_notices.h"
#include "layout/record.h"

namespace floodrun {

// One numeric field of a reading layout: its columns, and for a real the d of its Fw.d.
struct NumericField {
    int32_t first;
    int32_t last;
    bool integer;
    int32_t impliedDecimals;
};

// The numeric fields of the general layout (table headers, standard control records) and of the
// executive layout, in columns 10-71.
std::span<const NumericField> generalFields();
std::span<const NumericField> executiveFields();
// The bodies of rating tables (3F12.2 in columns 25-60) and of five-value tables (5F12.4 in 13-72).
std::span<const NumericField> ratingBodyFields();
std::span<const NumericField> fiveValueBodyFields();
// The data code in columns 1-2 of every record read inside a table.
std::span<const NumericField> dataCodeField();

// Notes in `notices` each field of `record` (as read from the deck, its true length kept) whose value
// differs from what its characters show: "3 .00" read as 30.00, "5 " in an integer field read as 50,
// "420" in an F12.2 field read as 4.20.
void noteFieldReadings(JobNotices& notices, const layout::Record& record, std::span<const NumericField> fields);

}  // namespace floodrun
