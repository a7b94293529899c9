// The job printer: layouts written through it with the lines they take counted, and blocks that
// ask page control for exactly the lines they write.
#include "floodrun/printer/printer.h"

#include <string_view>

namespace floodrun {

namespace {

// An overprint record (carriage control '+') falls on the line before it and takes no line.
bool takesALine(std::string_view record) { return record.empty() || record.front() != '+'; }

// Counts the lines a layout would write on the page, writing nothing: a record with carriage control
// '0' is double-spaced and takes two lines, an overprint none.
class LineCount final : public layout::RecordSink {
public:
    void putRecord(std::string_view text, bool) override {
        if (takesALine(text)) lines += 1;
        if (!text.empty() && text.front() == '0') lines += 1;
    }
    int32_t lines = 0;
};

// Passes records on to the print unit, counting the lines among them.
class CountedUnit final : public layout::RecordSink {
public:
    CountedUnit(layout::RecordSink& unit, int64_t& lines) : unit_(unit), lines_(lines) {}
    void putRecord(std::string_view text, bool lineEnded) override {
        if (takesALine(text)) lines_ += 1;
        unit_.putRecord(text, lineEnded);
    }

private:
    layout::RecordSink& unit_;
    int64_t& lines_;
};

}  // namespace

Printer::Printer(Run& run, JobStatus& status) : run_(run), status_(status) {}

layout::RecordSink& Printer::unit() { return run_.printUnit(); }

void Printer::print(const layout::Layout& layout, const layout::Values& values) {
    CountedUnit counted(unit(), linesWritten_);
    layout.write(counted, values);
}

bool Printer::printBlock(const layout::Layout& layout, const layout::Values& values) {
    LineCount count;
    layout.write(count, values);
    const bool paged = request(count.lines);
    print(layout, values);
    return paged;
}

}  // namespace floodrun
