// Card-image records: a line of the deck blank-padded to 80 columns with its true length kept,
// and a source that gives one record in hand.
#include "layout/record.h"

#include "layout/errors.h"

namespace layout {

void Record::assign(std::string_view line, int64_t recordNumber) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > static_cast<size_t>(RECORD_COLUMNS)) line = line.substr(0, RECORD_COLUMNS);
    columns.fill(' ');
    line.copy(columns.data(), line.size());
    length = static_cast<int32_t>(line.size());
    number = recordNumber;
}

const Record& SingleRecordSource::nextRecord() {
    if (given_) throw FieldError(record_.number, 0, 0, std::string());
    given_ = true;
    return record_;
}

}  // namespace layout
