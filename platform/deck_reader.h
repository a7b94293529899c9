// The input deck as a stream of card images: one record of back-up and rewind, memory flat however
// long the deck. CRLF line ends and a DOS end-of-file mark (Ctrl-Z) are accepted; a line longer than
// 80 columns keeps its first 80; the true length of a short line is kept for the short-line rule.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>

#include "layout/record.h"

namespace platform {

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
    const std::string& name() const { return name_; }

private:
    std::unique_ptr<std::istream> stream_;
    std::string name_;
    layout::Record current_;
    std::streampos start_;  // where the deck begins in its stream (standard input may be read already)
    bool seekable_ = false;
    bool backedUp_ = false;
    bool ended_ = false;
    int64_t number_ = 0;
};

}  // namespace platform
