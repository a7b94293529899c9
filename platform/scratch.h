// Scratch files of a run: private to the run and held in memory, never in the working directory, so
// two runs in one folder cannot corrupt each other and a user's own file of that name survives.
// Sequential, with the operations the programs need.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout/record.h"

namespace platform {

// A sequential file of fixed-size records of type R, with a current position.
//   write(r)   puts r at the position and moves past it; the file then ends there (as a sequential
//              write does), so records after it are gone.
//   replace(r) puts r at the position over the record there and moves past it, keeping the rest.
//   readNext   gives the record at the position and moves past it; false at the end (nothing read).
//   backUp     moves back one record (none at the start).
//   markEnd    ends the file at the position.
//   rewind     moves to the first record.
template <typename R>
class ScratchFile {
public:
    void write(const R& r) {
        records_.resize(static_cast<size_t>(position_));
        records_.push_back(r);
        ++position_;
    }
    void replace(const R& r) {
        if (position_ < size()) records_[static_cast<size_t>(position_)] = r;
        else records_.push_back(r);
        ++position_;
    }
    bool readNext(R& r) {
        if (position_ >= size()) return false;
        r = records_[static_cast<size_t>(position_++)];
        return true;
    }
    void backUp() {
        if (position_ > 0) --position_;
    }
    void markEnd() { records_.resize(static_cast<size_t>(position_)); }
    void rewind() { position_ = 0; }
    int32_t size() const { return static_cast<int32_t>(records_.size()); }
    int32_t position() const { return position_; }
    bool atEnd() const { return position_ >= size(); }

private:
    std::vector<R> records_;
    int32_t position_ = 0;
};

// A scratch file of card images (the saved standard control list): layouts write records to it and
// read records back from it. Reading past the end throws EndOfDeck naming the scratch file.
class TextScratch final : public layout::RecordSource, public layout::RecordSink {
public:
    explicit TextScratch(std::string_view name);
    void putRecord(std::string_view text, bool lineEnded) override;  // write()
    const layout::Record& nextRecord() override;
    bool readNext(layout::Record& r) { return file_.readNext(r); }
    void backUp() { file_.backUp(); }
    void markEnd() { file_.markEnd(); }
    void rewind() { file_.rewind(); }
    bool atEnd() const { return file_.atEnd(); }
    int32_t size() const { return file_.size(); }

    const std::string& name() const { return name_; }

private:
    std::string name_;
    ScratchFile<layout::Record> file_;
    layout::Record current_;
};

}  // namespace platform
