// The input deck as a stream of card images: one record of back-up and rewind, memory flat however
// long the deck. LF, CR LF and a lone CR end a line; a file without any line end whose length is a
// multiple of 80 is read as fixed 80-byte records; a UTF-8 byte-order mark at the start is skipped; a
// DOS end-of-file mark (Ctrl-Z) ends the deck only where nothing but line ends and marks follow it.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>

#include "layout/record.h"

namespace platform {

// What the reader found on the record it gave last that does not belong in a card image. Columns are
// 1-based; 0 means none.
struct RecordFindings {
    int32_t tabColumn = 0;      // the first tab within columns 1-80 (a tab is never expanded)
    int32_t ctrlZColumn = 0;    // the first Ctrl-Z within columns 1-80 that does not end the deck
    bool textBeyond80 = false;  // non-blank characters after column 80, which are not part of the record
    bool any() const { return tabColumn != 0 || ctrlZColumn != 0; }
};

class DeckReader final : public layout::RecordSource {
public:
    // `name` is used in failure messages. The stream must be seekable for rewind().
    DeckReader(std::unique_ptr<std::istream> stream, std::string name);
    // A deck held in memory (tests, fuzzing).
    static std::unique_ptr<DeckReader> fromText(std::string text, std::string name = "deck");

    // The next record; at the end of the deck throws EndOfDeck naming the deck and the record number.
    const layout::Record& nextRecord() override;
    // The next record, or nullptr at the end of the deck.
    const layout::Record* tryNextRecord();
    // The next nextRecord() gives the last record read again (only one record of back-up).
    void backUp();
    // Back to the first record (a seek to the start; record numbers start again at 1).
    void rewind();
    // The record read last (the "last record read" of error messages); blank before any read.
    const layout::Record& lastRecord() const { return current_; }
    // What the record read last holds that is not part of a card image.
    const RecordFindings& lastFindings() const { return findings_; }
    const std::string& name() const { return name_; }

    // A record holding a tab or a stray Ctrl-Z is refused with a SystemFailure naming the record and the
    // column, rather than given to the caller (the computation reads numbers by column and must not
    // guess what a tab stood for).
    void refuseForeignBytes() { refuseForeign_ = true; }
    // A deck converted from another form (TOML) says where each record stands in its own text: the
    // describer gives that place for a record number and a column ("TOML line 57, curve_number").
    void describePlaces(std::function<std::string(int64_t record, int32_t column)> describer) {
        describer_ = std::move(describer);
    }
    // " (PLACE)" for the record and column when the deck has a describer and knows it; else empty.
    std::string placeOf(int64_t record, int32_t column) const;
    // Standard input shared with the console dialog: a Ctrl-Z ends the deck wherever it stands (what
    // follows it is the dialog's next answer, not more of the deck).
    void endAtEveryCtrlZ() { ctrlZAlwaysEnds_ = true; }

private:
    int get();
    int peek();
    void startDeck();
    bool onlyLineEndsFollow();
    bool readFixedRecord();
    [[noreturn]] void readFailed(const std::exception& e);

    std::unique_ptr<std::istream> stream_;
    std::streambuf* buffer_ = nullptr;
    std::string name_;
    layout::Record current_;
    RecordFindings findings_;
    std::streampos start_;    // where the deck begins in its stream (standard input may be read already)
    int64_t offset_ = 0;      // bytes read from start_
    int64_t strayUntil_ = 0;  // a Ctrl-Z before this offset is known to have more deck after it
    bool seekable_ = false;
    bool started_ = false;
    bool fixedRecords_ = false;
    bool backedUp_ = false;
    bool ended_ = false;
    bool refuseForeign_ = false;
    bool ctrlZAlwaysEnds_ = false;
    std::function<std::string(int64_t, int32_t)> describer_;
    int64_t number_ = 0;
};

}  // namespace platform
