// Card-image records as the layouts read and write them.
// A record read from a deck keeps its 80 columns blank-padded and its true length for the short-line rule.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace layout {

inline constexpr int32_t RECORD_COLUMNS = 80;

// One input record: columns 1-80 (blank-padded), the line's true length (0-80, after a trailing CR is
// dropped and anything past column 80 cut off) and its 1-based number in the file it came from.
struct Record {
    std::array<char, RECORD_COLUMNS> columns{};
    int32_t length = 0;
    int64_t number = 0;

    // The whole 80-column image, blank-padded.
    std::string_view image() const { return {columns.data(), columns.size()}; }
    // Column c (1-based, 1..80).
    char column(int32_t c) const { return columns.at(static_cast<size_t>(c - 1)); }
    // Fills the record from a line of text (at most its first 80 characters are kept).
    void assign(std::string_view line, int64_t recordNumber);
};

// Where a reading layout takes its records from: the first record when the read starts, one more at each '/'.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    // The next record; a source that has no more throws its own end-of-file failure.
    virtual const Record& nextRecord() = 0;
};

// Where a writing layout sends each finished record (a print line with its carriage-control character
// first, a punch record, a console line). `lineEnded` is false only for a prompt (trailing backslash):
// the line is not ended and the answer is typed after it.
class RecordSink {
public:
    virtual ~RecordSink() = default;
    virtual void putRecord(std::string_view text, bool lineEnded) = 0;
};

// A source over one record already in hand; a layout that asks for a second record gets a FieldError.
class SingleRecordSource final : public RecordSource {
public:
    explicit SingleRecordSource(const Record& record) : record_(record) {}
    const Record& nextRecord() override;

private:
    const Record& record_;
    bool given_ = false;
};

}  // namespace layout
