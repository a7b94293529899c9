// The input deck read as card images, one line at a time: 80 columns kept and the true length of a
// short line, one record of back-up, and a rewind that seeks back to the start of the file.
#include "platform/deck_reader.h"

#include <algorithm>
#include <exception>
#include <ios>
#include <sstream>
#include <string_view>

#include "platform/failure.h"
#include "platform/printable.h"

namespace platform {

namespace {

constexpr int END = std::char_traits<char>::eof();
constexpr int DOS_END_OF_FILE = 0x1A;  // Ctrl-Z
constexpr int TAB = 0x09;
constexpr std::streamoff NO_POSITION = -1;

bool isLineEnd(int c) { return c == '\n' || c == '\r'; }

}  // namespace

DeckReader::DeckReader(std::unique_ptr<std::istream> stream, std::string name)
    : stream_(std::move(stream)), buffer_(stream_->rdbuf()), name_(std::move(name)) {
    current_.assign(std::string_view(), 0);
    // The deck starts where the stream stands now: a deck read from standard input follows the
    // answers of the dialog, and a rewind must not give those back as records.
    if (buffer_ != nullptr) {
        start_ = buffer_->pubseekoff(0, std::ios::cur, std::ios::in);
        seekable_ = start_ != std::streampos(NO_POSITION);
    }
}

std::unique_ptr<DeckReader> DeckReader::fromText(std::string text, std::string name) {
    return std::make_unique<DeckReader>(std::make_unique<std::istringstream>(std::move(text)), std::move(name));
}

int DeckReader::get() {
    if (buffer_ == nullptr) return END;
    int c = buffer_->sbumpc();
    if (c != END) ++offset_;
    return c;
}

int DeckReader::peek() { return buffer_ == nullptr ? END : buffer_->sgetc(); }

// Before the first record: a UTF-8 byte-order mark (written by some editors) is passed over, and a file
// that holds no line end at all and a whole number of 80-byte records is taken as fixed-length card
// images, as they come from mainframes. A normal deck has a line end within its first 81 bytes, so the
// look for one costs nothing; only a file without one is read to its end once.
void DeckReader::startDeck() {
    started_ = true;
    static constexpr unsigned char MARK[] = {0xEF, 0xBB, 0xBF};
    size_t matched = 0;
    while (matched < 3 && peek() == MARK[matched]) {
        get();
        ++matched;
    }
    if (matched != 3 && matched != 0) {
        // Not a mark after all: the bytes are data. Only a stream that can seek gives them back; from a
        // pipe they are lost, as any first bytes 0xEF 0xBB of a text deck would be garbage anyway.
        if (seekable_ && buffer_->pubseekpos(start_, std::ios::in) != std::streampos(NO_POSITION)) matched = 0;
    }
    if (matched == 3) start_ += 3;
    offset_ = 0;
    if (!seekable_) return;

    int64_t length = 0;
    bool lineEndFound = false;
    for (int c = get(); c != END; c = get()) {
        if (isLineEnd(c)) {
            lineEndFound = true;
            break;
        }
        ++length;
    }
    fixedRecords_ = !lineEndFound && length > 0 && length % layout::RECORD_COLUMNS == 0;
    buffer_->pubseekpos(start_, std::ios::in);
    offset_ = 0;
}

// Whether only line ends and Ctrl-Z bytes stand between here and the end of the file: then a Ctrl-Z
// just read is the DOS end-of-file mark. The position is kept; a stream that cannot look ahead
// answers yes (the mark ends the deck, as it always did).
bool DeckReader::onlyLineEndsFollow() {
    if (ctrlZAlwaysEnds_ || !seekable_) return true;
    if (offset_ < strayUntil_) return false;
    const int64_t here = offset_;
    bool only = true;
    for (int c = get(); c != END; c = get()) {
        if (!isLineEnd(c) && c != DOS_END_OF_FILE) {
            only = false;
            strayUntil_ = offset_;
            break;
        }
    }
    buffer_->pubseekpos(start_ + std::streamoff(here), std::ios::in);
    offset_ = here;
    return only;
}

bool DeckReader::readFixedRecord() {
    char columns[layout::RECORD_COLUMNS];
    int32_t kept = 0;
    while (kept < layout::RECORD_COLUMNS) {
        int c = get();
        if (c == END) break;
        if (c == TAB && findings_.tabColumn == 0) findings_.tabColumn = kept + 1;
        if (c == DOS_END_OF_FILE && findings_.ctrlZColumn == 0) findings_.ctrlZColumn = kept + 1;
        columns[kept++] = static_cast<char>(c);
    }
    if (kept == 0) {
        ended_ = true;
        return false;
    }
    current_.columns.fill(' ');
    std::copy(columns, columns + kept, current_.columns.begin());
    current_.length = kept;
    return true;
}

void DeckReader::readFailed(const std::exception& e) {
    ended_ = true;
    std::string why = e.what();
    if (const auto* failure = dynamic_cast<const std::ios_base::failure*>(&e)) why = failure->code().message();
    if (!why.empty() && why[0] >= 'A' && why[0] <= 'Z') why[0] = static_cast<char>(why[0] - 'A' + 'a');
    throw SystemFailure(printable(name_) + ": the deck cannot be read after record " + std::to_string(number_) + " (" +
                        why + ")");
}

const layout::Record* DeckReader::tryNextRecord() {
    if (backedUp_) {
        backedUp_ = false;
        return &current_;
    }
    if (ended_) return nullptr;
    findings_ = RecordFindings{};

    try {
        if (!started_) startDeck();
        if (fixedRecords_) {
            if (!readFixedRecord()) return nullptr;
        } else {
            // Byte by byte into a fixed buffer: whatever follows column 80 is counted but not kept, so a
            // line of any length costs no memory. NUL and other binary bytes are kept as characters; the
            // field reader rejects them where a number is expected.
            char columns[layout::RECORD_COLUMNS];
            int32_t kept = 0;
            int64_t lineLength = 0;
            for (;;) {
                int c = get();
                if (c == END) {
                    ended_ = true;
                    if (lineLength == 0) return nullptr;  // no partial last line
                    break;                                // a last line without its line end is a record
                }
                if (c == '\n') break;
                if (c == '\r') {
                    if (peek() == '\n') get();  // CR LF is one line end
                    break;
                }
                if (c == DOS_END_OF_FILE && onlyLineEndsFollow()) {
                    // The DOS end-of-file mark: the text before it on its line is still a record.
                    ended_ = true;
                    // The rest of the mark's line goes with it, so that a deck typed at the console and
                    // ended by the mark leaves the next answer of the dialog intact.
                    for (int rest = get(); rest != '\n' && rest != END; rest = get()) {}
                    if (lineLength == 0) return nullptr;
                    break;
                }
                if (kept < layout::RECORD_COLUMNS) {
                    if (c == TAB && findings_.tabColumn == 0) findings_.tabColumn = kept + 1;
                    if (c == DOS_END_OF_FILE && findings_.ctrlZColumn == 0) findings_.ctrlZColumn = kept + 1;
                    columns[kept++] = static_cast<char>(c);
                } else if (c != ' ' && c != TAB) {
                    findings_.textBeyond80 = true;
                }
                ++lineLength;
            }
            // Filled here rather than by Record::assign, which would also drop a CR that is data.
            current_.columns.fill(' ');
            std::copy(columns, columns + kept, current_.columns.begin());
            current_.length = kept;
        }
    } catch (const SystemFailure&) {
        throw;
    } catch (const std::exception& e) {
        // A read error of the file (a failing disk, a device that went away) is not the end of the deck.
        readFailed(e);
    }
    ++number_;
    current_.number = number_;
    if (refuseForeign_ && findings_.any()) {
        ended_ = true;
        const int32_t column = findings_.tabColumn != 0 ? findings_.tabColumn : findings_.ctrlZColumn;
        std::string where =
            printable(name_) + ": record " + std::to_string(number_) + placeOf(number_, column) + ", column ";
        if (findings_.tabColumn != 0)
            throw SystemFailure(where + std::to_string(findings_.tabColumn) +
                                ": a tab character; card decks are read column by column \xE2\x80\x94 replace "
                                "tabs by blanks, e.g. `expand -t 8`");
        throw SystemFailure(where + std::to_string(findings_.ctrlZColumn) +
                            ": a Ctrl-Z character (the DOS end-of-file mark) with more of the deck after it; "
                            "remove it");
    }
    return &current_;
}

const layout::Record& DeckReader::nextRecord() {
    const layout::Record* record = tryNextRecord();
    if (record == nullptr)
        throw EndOfDeck(printable(name_) + ": end of the deck after record " + std::to_string(number_));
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
    offset_ = 0;
    findings_ = RecordFindings{};
    current_.assign(std::string_view(), 0);
    stream_->clear();
    if (!seekable_ || buffer_ == nullptr || buffer_->pubseekpos(start_, std::ios::in) == std::streampos(NO_POSITION))
        throw SystemFailure(printable(name_) +
                            ": the deck cannot be read again from its start (it is not a file "
                            "that can be rewound)");
}

std::string DeckReader::placeOf(int64_t record, int32_t column) const {
    if (!describer_) return {};
    const std::string place = describer_(record, column);
    return place.empty() ? place : " (" + printable(place) + ")";
}

}  // namespace platform
