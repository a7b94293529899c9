// Tests of the deck stream: line ends, the DOS end-of-file mark, long and short lines, back-up,
// rewind and the end of the deck.
#include "platform/deck_reader.h"

#include <gtest/gtest.h>

#include <ios>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/failure.h"

namespace {

using platform::DeckReader;

// Decks are held in strings, read through a DeckReader and compared with the expected records,
// findings or failure text. The splitting cases go through readAll, which turns records into Line
// values that outlive the reader; other tests drive nextRecord, tryNextRecord, backUp and rewind
// directly, because the order of those calls is what they check. At the end of the deck
// tryNextRecord returns a null pointer, while nextRecord throws EndOfDeck. Read errors and
// unseekable input are produced by small stream buffers under an istream.
struct Line {
    std::string text;  // the kept columns, without the blank padding
    int32_t length;
};

// Collects records until the null pointer. The kept columns are copied into strings, so the result
// does not depend on the reader, which is destroyed on return.
std::vector<Line> readAll(const std::string& deck) {
    auto reader = DeckReader::fromText(deck);
    std::vector<Line> lines;
    while (const layout::Record* r = reader->tryNextRecord()) {
        // lines.size() still counts only the earlier records, so the first record must be number 0
        // + 1: numbering starts at 1 and has no gaps.
        EXPECT_EQ(r->number, static_cast<int64_t>(lines.size() + 1));
        std::string_view image = r->image();
        // The columns after the length must be blank: for "JOB" with length 3 the check covers
        // column 4 onward. A full record of 80 leaves an empty view, for which the search also
        // gives npos.
        EXPECT_EQ(image.substr(static_cast<size_t>(r->length)).find_first_not_of(' '), std::string_view::npos)
            << "record " << r->number << " is not blank-padded";
        // The cut is made at the length, not at the last non-blank, so blanks typed at the end of
        // a line stay in the text.
        lines.push_back({std::string(image.substr(0, static_cast<size_t>(r->length))), r->length});
    }
    return lines;
}

// Line ends decide how a deck is cut. In "A\rB\r\r\nC\n\rD" the second CR after B joins the LF
// into one line end and so gives an empty record. Without any line end the size decides: 240 bytes
// are three records of 80, but 161 bytes are one long line that keeps its first 80 columns.
TEST(DeckReader, SplitsLinesAndKeepsTrueLengths) {
    // Four letters and 4996 digits make 5000 columns; the record expected from it is "LONG" and
    // the first 76 nines.
    const std::string long5000 = "LONG" + std::string(4996, '9');
    const struct {
        const char* what;
        // A std::string rather than a C string, because one deck contains a zero byte: the
        // explicit length of 5 keeps the "1", the zero and the three bytes after it.
        std::string deck;
        std::vector<Line> expected;
    } cases[] = {
        {"empty file", "", {}},
        {"unix line ends", "JOB\nTITLE  A\n", {{"JOB", 3}, {"TITLE  A", 8}}},
        {"DOS line ends", "JOB\r\nTITLE  A\r\n", {{"JOB", 3}, {"TITLE  A", 8}}},
        {"last line without line end", "JOB\nENDJOB", {{"JOB", 3}, {"ENDJOB", 6}}},
        {"last line without line end, CR", "JOB\r\nENDJOB\r", {{"JOB", 3}, {"ENDJOB", 6}}},
        {"empty lines are records", "\n\r\nX\n", {{"", 0}, {"", 0}, {"X", 1}}},
        {"a lone CR ends a line as LF and CR LF do",
         "A\rB\r\r\nC\n\rD",
         {{"A", 1}, {"B", 1}, {"", 0}, {"C", 1}, {"", 0}, {"D", 1}}},
        {"lone CR line ends throughout", "JOB\rTITLE  A\rENDJOB\r", {{"JOB", 3}, {"TITLE  A", 8}, {"ENDJOB", 6}}},
        {"end-of-file mark as the last byte", "JOB\r\nENDJOB\r\n\x1A", {{"JOB", 3}, {"ENDJOB", 6}}},
        {"end-of-file mark alone on the last line", "JOB\n\x1A\n", {{"JOB", 3}}},
        {"end-of-file marks and line ends after the last record", "JOB\n\x1A\r\n\x1A\x1A\n\r", {{"JOB", 3}}},
        {"a Ctrl-Z with more deck after it is a byte of its record",
         "JOB\n\x1A\nREAD\nA\x1A"
         "B\n",
         {{"JOB", 3},
          {"\x1A", 1},
          {"READ", 4},
          {"A\x1A"
           "B",
           3}}},
        {"a UTF-8 byte-order mark at the start is skipped", "\xEF\xBB\xBFJOB\nTITLE\n", {{"JOB", 3}, {"TITLE", 5}}},
        {"the same bytes later are data", "JOB\n\xEF\xBB\xBFX\n", {{"JOB", 3}, {"\xEF\xBB\xBFX", 4}}},
        {"a start that is not a whole mark is data", "\xEF\xBBX\n", {{"\xEF\xBBX", 3}}},
        {"fixed 80-byte records without line ends",
         std::string(80, 'A') + std::string(80, 'B') + std::string(80, ' '),
         {{std::string(80, 'A'), 80}, {std::string(80, 'B'), 80}, {std::string(80, ' '), 80}}},
        {"fixed records after a byte-order mark",
         "\xEF\xBB\xBF" + std::string(80, 'A') + std::string(80, 'B'),
         {{std::string(80, 'A'), 80}, {std::string(80, 'B'), 80}}},
        {"no line end but not a multiple of 80: one long line",
         std::string(81, 'A') + std::string(80, 'B'),
         {{std::string(80, 'A'), 80}}},
        {"end-of-file mark after the text of the last line", "JOB\nENDJOB\x1A", {{"JOB", 3}, {"ENDJOB", 6}}},
        {"a line of 5000 columns keeps its first 80",
         long5000 + "\r\nNEXT\n",
         {{long5000.substr(0, 80), 80}, {"NEXT", 4}}},
        {"a CR in column 80 ends the line", std::string(79, 'C') + "\rDD\r\n", {{std::string(79, 'C'), 79}, {"DD", 2}}},
        {"81 columns with a CR", std::string(81, 'A') + "\r\n", {{std::string(80, 'A'), 80}}},
        {"80 columns and a CR", std::string(80, 'B') + "\r\n", {{std::string(80, 'B'), 80}}},
        {"trailing blanks count in the length", "RUNOFF   \n", {{"RUNOFF   ", 9}}},
        {"binary bytes are kept", std::string("1\0x\x01\xff", 5) + "\n", {{std::string("1\0x\x01\xff", 5), 5}}},
    };
    for (const auto& c : cases) {
        // The trace adds the case's name to failures reported inside readAll too, which does not
        // know the case.
        SCOPED_TRACE(c.what);
        std::vector<Line> got = readAll(c.deck);
        // A wrong count must stop the test here, since the loop below indexes the expected records
        // by the number of records read.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.expected[i].text) << "record " << i + 1;
            EXPECT_EQ(got[i].length, c.expected[i].length) << "record " << i + 1;
        }
    }
}

// What a record holds that is not part of a card image is reported to the caller, record by record:
// the first tab and the first stray Ctrl-Z within the 80 columns, and text beyond column 80.
TEST(DeckReader, ReportsTabsStrayCtrlZAndTextBeyondColumn80) {
    // Columns count from 1 and 0 means none found. Fifteen digits put the first tab in column 16;
    // the second tab, in column 17, is not reported because only the first counts.
    const struct {
        const char* what;
        std::string line;
        platform::RecordFindings found;
    } cases[] = {
        {"a clean record", "RUNOFF   1", {}},
        {"a tab in column 16", "123456789012345\t\t1", {16, 0, false}},
        {"a tab in column 1", "\t8", {1, 0, false}},
        {"a stray Ctrl-Z in column 3",
         "AB\x1A"
         "CD",
         {0, 3, false}},
        {"text in column 81", std::string(80, ' ') + "X", {0, 0, true}},
        {"blanks and tabs beyond 80 are not text", std::string(80, 'A') + "  \t ", {0, 0, false}},
        {"a tab beyond 80 is not in the record", std::string(80, 'A') + "\tX", {0, 0, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The added second record is clean, so findings that remain after reading it could only be
        // left over from the first.
        auto reader = DeckReader::fromText(c.line + "\nNEXT\n");
        reader->nextRecord();
        EXPECT_EQ(reader->lastFindings().tabColumn, c.found.tabColumn);
        EXPECT_EQ(reader->lastFindings().ctrlZColumn, c.found.ctrlZColumn);
        EXPECT_EQ(reader->lastFindings().textBeyond80, c.found.textBeyond80);
        // A record given again by back-up keeps its findings; the next record has its own.
        reader->backUp();
        reader->nextRecord();
        EXPECT_EQ(reader->lastFindings().tabColumn, c.found.tabColumn);
        reader->nextRecord();
        // textBeyond80 is also checked by itself, so the test does not rely on any() taking it
        // into account.
        EXPECT_FALSE(reader->lastFindings().any());
        EXPECT_FALSE(reader->lastFindings().textBeyond80);
    }
}

// The computation refuses a record with a tab or a stray Ctrl-Z with one line naming the record and the
// column; the records before it are given as usual.
TEST(DeckReader, RefusesForeignBytesWhenAskedTo) {
    // Columns in the messages count from 1. In " 8   \t 1.0" a blank, the digit and three blanks
    // fill columns 1 to 5, so the tab is in column 6; the five letters of TITLE put the Ctrl-Z in
    // column 6 as well.
    const struct {
        std::string deck;
        const char* failure;
    } cases[] = {
        {"JOB\nTITLE\n 8   \t 1.0\n",
         "deck.dat: record 3, column 6: a tab character; card decks are read column by column \xE2\x80\x94 replace "
         "tabs by blanks, e.g. `expand -t 8`"},
        {"JOB\nTITLE\x1A\nENDJOB\n",
         "deck.dat: record 2, column 6: a Ctrl-Z character (the DOS end-of-file mark) with more of the deck after "
         "it; remove it"},
    };
    for (const auto& c : cases) {
        auto reader = DeckReader::fromText(c.deck, "deck.dat");
        // Refusal is switched on per reader, before the first read. Without it the same bytes are
        // only reported through lastFindings.
        reader->refuseForeignBytes();
        EXPECT_EQ(reader->nextRecord().image().substr(0, 3), "JOB");
        try {
            // Two reads serve both decks: the tab is in record 3, so the second call throws, while
            // the Ctrl-Z is in record 2 and the first call throws already. FAIL is reached only if
            // neither does.
            reader->tryNextRecord();
            reader->tryNextRecord();
            FAIL() << "not refused: " << c.deck;
        } catch (const platform::SystemFailure& e) {
            EXPECT_EQ(std::string(e.what()), c.failure);
        }
    }
    // The end-of-file mark itself is no fault.
    auto marked = DeckReader::fromText("JOB\n\x1A", "deck.dat");
    marked->refuseForeignBytes();
    EXPECT_NE(marked->tryNextRecord(), nullptr);
    EXPECT_EQ(marked->tryNextRecord(), nullptr);
}

// A file that fails while it is read (a disk error) is a failure naming the deck and the record, not the
// end of the deck.
TEST(DeckReader, AReadErrorIsAFailureNamingTheDeckAndTheRecord) {
    // Serves one complete line from memory and then throws where an ordinary buffer would report
    // the end of the file.
    class FailingBuffer final : public std::streambuf {
    public:
        // The readable area is the four bytes of "JOB\n" without the closing zero. text_ already
        // has its contents, because member initializers run before the constructor's body.
        FailingBuffer() { setg(text_, text_, text_ + 4); }

    protected:
        // Called once the four bytes are used up. The failure expected below gives only the reason
        // for the error code, not the text of this exception.
        int_type underflow() override {
            throw std::ios_base::failure("basic_filebuf::underflow error reading the file",
                                         std::make_error_code(std::errc::io_error));
        }

    private:
        char text_[5] = "JOB\n";
    };
    // An istream does not own its buffer. The buffer is declared before the reader, so it is
    // destroyed after it.
    auto buffer = std::make_unique<FailingBuffer>();
    DeckReader reader(std::make_unique<std::istream>(buffer.get()), "deck.dat");
    // Record 1 is complete before the error and is given as usual; the failure belongs to the next
    // request and names record 1 as the last one read.
    EXPECT_EQ(reader.nextRecord().number, 1);
    try {
        reader.tryNextRecord();
        FAIL() << "a read error was taken for the end of the deck";
    } catch (const platform::SystemFailure& e) {
        EXPECT_EQ(std::string(e.what()), "deck.dat: the deck cannot be read after record 1 (input/output error)");
    }
}

// Rewinding a deck of fixed records or one with a byte-order mark gives the same records again.
TEST(DeckReader, RewindKeepsTheWayTheDeckIsRead) {
    // Both decks hold exactly two records. If the rewind lost how the deck began, the byte-order
    // mark would come back as data in record 1.
    for (const std::string& deck : {std::string(80, 'A') + std::string(80, 'B'), std::string("\xEF\xBB\xBFJOB\nB\n")}) {
        auto reader = DeckReader::fromText(deck);
        std::string first(reader->nextRecord().image());
        std::string second(reader->nextRecord().image());
        EXPECT_EQ(reader->tryNextRecord(), nullptr);
        // The rewind comes after the end has been reported, so it must clear the end as well as
        // move back to the start.
        reader->rewind();
        EXPECT_EQ(reader->nextRecord().image(), first);
        EXPECT_EQ(reader->nextRecord().image(), second);
        EXPECT_EQ(reader->tryNextRecord(), nullptr);
    }
}

TEST(DeckReader, EndOfDeckNamesTheDeckAndTheLastRecord) {
    auto reader = DeckReader::fromText("A\nB\n", "deck.dat");
    reader->nextRecord();
    reader->nextRecord();
    try {
        reader->nextRecord();
        FAIL() << "no end of the deck";
    } catch (const platform::EndOfDeck& e) {
        EXPECT_EQ(std::string(e.what()), "deck.dat: end of the deck after record 2");
    }
    // The end stays the end.
    EXPECT_EQ(reader->tryNextRecord(), nullptr);
    EXPECT_THROW(reader->nextRecord(), platform::EndOfDeck);

    auto empty = DeckReader::fromText("", "empty.dat");
    // The inner handler checks the message and throws the exception on, because EXPECT_THROW must
    // still see it to check its type. Before any record has been read, the last record is given as
    // 0.
    EXPECT_THROW(
        {
            try {
                empty->nextRecord();
            } catch (const platform::EndOfDeck& e) {
                EXPECT_EQ(std::string(e.what()), "empty.dat: end of the deck after record 0");
                throw;
            }
        },
        platform::EndOfDeck);
}

TEST(DeckReader, BackUpGivesTheLastRecordOnceMore) {
    auto reader = DeckReader::fromText("JOB\nTITLE\nXSECTN\n");
    EXPECT_EQ(reader->lastRecord().image(), std::string(80, ' '));  // blank before any read
    reader->backUp();                                               // nothing read yet: nothing to give again
    EXPECT_EQ(reader->nextRecord().number, 1);
    EXPECT_EQ(reader->nextRecord().number, 2);
    reader->backUp();
    reader->backUp();  // one level only
    // A record given again keeps its number, so the one after it is number 3 and not 4.
    const layout::Record& again = reader->nextRecord();
    EXPECT_EQ(again.number, 2);
    EXPECT_EQ(again.image().substr(0, 5), "TITLE");
    EXPECT_EQ(again.length, 5);
    EXPECT_EQ(reader->nextRecord().number, 3);
    // Backing up after the end of the deck gives the last record again, then the end once more.
    EXPECT_EQ(reader->tryNextRecord(), nullptr);
    reader->backUp();
    EXPECT_EQ(reader->nextRecord().image().substr(0, 6), "XSECTN");
    EXPECT_EQ(reader->tryNextRecord(), nullptr);
}

TEST(DeckReader, RewindStartsAgainAtRecordOne) {
    auto reader = DeckReader::fromText("JOB\nENDJOB\n");
    reader->nextRecord();
    reader->nextRecord();
    EXPECT_EQ(reader->tryNextRecord(), nullptr);
    // If this back-up survived the rewind, the next read would give ENDJOB, record 2, instead of
    // JOB.
    reader->backUp();
    reader->rewind();  // a back-up pending before the rewind is forgotten
    const layout::Record& first = reader->nextRecord();
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.image().substr(0, 3), "JOB");
    EXPECT_EQ(reader->nextRecord().number, 2);
    EXPECT_EQ(reader->tryNextRecord(), nullptr);
}

// A stream that cannot seek, as standard input from a terminal or a pipe.
class PipeBuffer final : public std::streambuf {
public:
    // The readable area points into text_, which must therefore stay unchanged. Seeking is left to
    // std::streambuf, whose own version reports failure.
    explicit PipeBuffer(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

private:
    std::string text_;
};

TEST(DeckReader, RewindOfAStreamThatCannotSeekFailsClearly) {
    auto buffer = std::make_unique<PipeBuffer>("JOB\n");
    DeckReader reader(std::make_unique<std::istream>(buffer.get()), "CON");
    EXPECT_EQ(reader.nextRecord().image().substr(0, 3), "JOB");
    try {
        reader.rewind();
        FAIL() << "a pipe was rewound";
    } catch (const platform::SystemFailure& e) {
        // rfind from position 0 tests for a prefix: the message must begin with the deck's name,
        // and the wording after it is left open.
        EXPECT_EQ(std::string(e.what()).rfind("CON: ", 0), 0u) << e.what();
    }
}

}  // namespace
