// The input deck read as card images, one line at a time: 80 columns kept and the true length of a
// short line, one record of back-up, and a rewind that seeks back to the start of the file.
#include "platform/deck_reader.h"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "platform/failure.h"

namespace platform {

namespace {

constexpr int DOS_END_OF_FILE = 0x1A;  // Ctrl-Z

}  // namespace

DeckReader::DeckReader(std::unique_ptr<std::istream> stream, std::string name)
    : stream_(std::move(stream)), name_(std::move(name)) {
    current_.assign(std::string_view(), 0);
    // The deck starts where the stream stands now: a deck read from standard input follows the
    // answers of the dialog, and a rewind must not give those back as records.
    std::streambuf* buffer = stream_->rdbuf();
    if (buffer != nullptr) {
        start_ = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
        seekable_ = start_ != std::streampos(std::streamoff(-1));
    }
}

std::unique_ptr<DeckReader> DeckReader::fromText(std::string text, std::string name) {
    return std::make_unique<DeckReader>(std::make_unique<std::istringstream>(std::move(text)),
                                        std::move(name));
}

const layout::Record* DeckReader::tryNextRecord() {
    if (backedUp_) {
        backedUp_ = false;
        return &current_;
    }
    if (ended_) return nullptr;

    // Byte by byte into a fixed buffer: whatever follows column 80 is counted but not kept, so a line
    // of any length costs no memory. NUL and other binary bytes are kept as characters; the field
    // reader rejects them where a number is expected.
    char columns[layout::RECORD_COLUMNS];
    int32_t kept = 0;
    int64_t lineLength = 0;
    bool lastWasCarriageReturn = false;
    std::streambuf* buffer = stream_->rdbuf();
    for (;;) {
        int c = buffer == nullptr ? std::char_traits<char>::eof() : buffer->sbumpc();
        // A Ctrl-Z ends the deck wherever it stands, as it ends a text file under DOS: written by old
        // editors as the last byte, alone on the last line, or right after the last record's text.
        // The text before it on its line is still a record; nothing after it is read.
        if (c == std::char_traits<char>::eof() || c == DOS_END_OF_FILE) {
            ended_ = true;
            // The rest of the mark's line goes with it, so that a deck typed at the console and ended
            // by the mark leaves the next answer of the dialog intact.
            if (c == DOS_END_OF_FILE) {
                int rest = buffer->sbumpc();
                while (rest != '\n' && rest != std::char_traits<char>::eof()) rest = buffer->sbumpc();
            }
            if (lineLength == 0) return nullptr;  // no partial last line
            break;                                // a last line without its line end is a record
        }
        if (c == '\n') break;
        lastWasCarriageReturn = (c == '\r');
        if (kept < layout::RECORD_COLUMNS) columns[kept++] = static_cast<char>(c);
        ++lineLength;
    }
    // A CR line end is dropped; a CR beyond column 80 was never kept.
    if (lastWasCarriageReturn && lineLength <= layout::RECORD_COLUMNS) --kept;
    ++number_;
    // Filled here rather than by Record::assign, which would also drop a CR that is data (the 80th
    // column of a longer line, or the second of two CRs).
    current_.columns.fill(' ');
    std::copy(columns, columns + kept, current_.columns.begin());
    current_.length = kept;
    current_.number = number_;
    return &current_;
}

const layout::Record& DeckReader::nextRecord() {
    const layout::Record* record = tryNextRecord();
    if (record == nullptr)
        throw EndOfDeck(name_ + ": end of the deck after record " + std::to_string(number_));
    return *record;
}

void DeckReader::backUp() {
    // Only the record read last can be given again; before the first read there is nothing to give.
    if (number_ > 0) backedUp_ = true;
}

void DeckReader::rewind() {
    backedUp_ = false;
    ended_ = false;
    number_ = 0;
    current_.assign(std::string_view(), 0);
    stream_->clear();
    std::streambuf* buffer = stream_->rdbuf();
    if (!seekable_ || buffer == nullptr ||
        buffer->pubseekpos(start_, std::ios::in) == std::streampos(std::streamoff(-1)))
        throw SystemFailure(name_ +
                            ": the deck cannot be read again from its start (it is not a file "
                            "that can be rewound)");
}

}  // namespace platform
