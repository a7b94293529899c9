// Test doubles for the layout engine: a sink that keeps every record written and a source that
// gives records made from lines of text.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "layout/layout.h"

namespace layout_test {

struct RecordingSink final : layout::RecordSink {
    std::vector<std::string> records;
    std::vector<bool> ended;
    void putRecord(std::string_view text, bool lineEnded) override {
        records.emplace_back(text);
        ended.push_back(lineEnded);
    }
};

// Records numbered from 1; asking past the last one throws std::out_of_range.
class LineSource final : public layout::RecordSource {
public:
    explicit LineSource(std::vector<std::string> lines) {
        for (size_t i = 0; i < lines.size(); ++i) {
            layout::Record r;
            r.assign(lines[i], static_cast<int64_t>(i + 1));
            records_.push_back(r);
        }
    }
    const layout::Record& nextRecord() override {
        if (next_ >= records_.size()) throw std::out_of_range("no more records");
        return records_[next_++];
    }
    size_t taken() const { return next_; }

private:
    std::vector<layout::Record> records_;
    size_t next_ = 0;
};

inline layout::Record record(std::string_view line, int64_t number = 1) {
    layout::Record r;
    r.assign(line, number);
    return r;
}

// A line with `text` starting at column `column` (1-based), nothing after it.
inline std::string at(int32_t column, std::string_view text) {
    return std::string(static_cast<size_t>(column - 1), ' ') + std::string(text);
}

// Writes the values by the layout and returns the records sent.
template <typename... Args>
std::vector<std::string> written(std::string_view text, const Args&... args) {
    layout::ParsedLayout layout(text);
    RecordingSink sink;
    layout::write(layout, sink, args...);
    return sink.records;
}

}  // namespace layout_test
