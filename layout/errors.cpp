// Errors of the layout engine: the message of an unreadable field names the record, its columns and
// the characters found there.
#include "layout/errors.h"

#include <utility>

namespace layout {

namespace {

std::string fieldMessage(int64_t recordNumber, int32_t firstColumn, int32_t lastColumn, const std::string& text) {
    if (firstColumn <= 0) {
        return "record " + std::to_string(recordNumber) + ": the layout needs a further record";
    }
    std::string columns = firstColumn == lastColumn
                              ? "column " + std::to_string(firstColumn)
                              : "columns " + std::to_string(firstColumn) + "-" + std::to_string(lastColumn);
    return "unreadable numeric field in record " + std::to_string(recordNumber) + ", " + columns + ": \"" + text + "\"";
}

}  // namespace

FieldError::FieldError(int64_t recordNumber, int32_t firstColumn, int32_t lastColumn, std::string text)
    : std::runtime_error(fieldMessage(recordNumber, firstColumn, lastColumn, text)),
      recordNumber_(recordNumber),
      firstColumn_(firstColumn),
      lastColumn_(lastColumn),
      text_(std::move(text)) {}

}  // namespace layout
