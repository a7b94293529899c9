// Tests of the deck stream: line ends, the DOS end-of-file mark, long and short lines, back-up,
// rewind and the end of the deck.
#include "platform/deck_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/failure.h"

namespace {

using platform::DeckReader;

struct Line {
    std::string text;  // the kept columns, without the blank padding
    int32_t length;
};

std::vector<Line> readAll(const std::string& deck) {
    auto reader = DeckReader::fromText(deck);
    std::vector<Line> lines;
    while (const layout::Record* r = reader->tryNextRecord()) {
        EXPECT_EQ(r->number, static_cast<int64_t>(lines.size() + 1));
        std::string_view image = r->image();
        EXPECT_EQ(image.substr(static_cast<size_t>(r->length)).find_first_not_of(' '), std::string_view::npos)
            << "record " << r->number << " is not blank-padded";
        lines.push_back({std::string(image.substr(0, static_cast<size_t>(r->length))), r->length});
    }
    return lines;
}

TEST(DeckReader, SplitsLinesAndKeepsTrueLengths) {
    const std::string long5000 = "LONG" + std::string(4996, '9');
    const struct {
        const char* what;
        std::string deck;
        std::vector<Line> expected;
    } cases[] = {
        {"empty file", "", {}},
        {"unix line ends", "JOB\nTITLE  A\n", {{"JOB", 3}, {"TITLE  A", 8}}},
        {"DOS line ends", "JOB\r\nTITLE  A\r\n", {{"JOB", 3}, {"TITLE  A", 8}}},
        {"last line without line end", "JOB\nENDJOB", {{"JOB", 3}, {"ENDJOB", 6}}},
        {"last line without line end, CR", "JOB\r\nENDJOB\r", {{"JOB", 3}, {"ENDJOB", 6}}},
        {"empty lines are records", "\n\r\nX\n", {{"", 0}, {"", 0}, {"X", 1}}},
        {"only the line-end CR is dropped", "A\rB\r\r\n", {{"A\rB\r", 4}}},
        {"end-of-file mark as the last byte", "JOB\r\nENDJOB\r\n\x1A", {{"JOB", 3}, {"ENDJOB", 6}}},
        {"end-of-file mark alone on the last line", "JOB\n\x1A\n", {{"JOB", 3}}},
        {"end-of-file mark ends the deck", "JOB\n\x1A\nNOT READ\n", {{"JOB", 3}}},
        {"end-of-file mark after the text of the last line", "JOB\nENDJOB\x1A", {{"JOB", 3}, {"ENDJOB", 6}}},
        {"a line of 5000 columns keeps its first 80",
         long5000 + "\r\nNEXT\n",
         {{long5000.substr(0, 80), 80}, {"NEXT", 4}}},
        {"a CR in column 80 of a longer line is data",
         std::string(79, 'C') + "\rDD\r\n",
         {{std::string(79, 'C') + "\r", 80}}},
        {"81 columns with a CR", std::string(81, 'A') + "\r\n", {{std::string(80, 'A'), 80}}},
        {"80 columns and a CR", std::string(80, 'B') + "\r\n", {{std::string(80, 'B'), 80}}},
        {"trailing blanks count in the length", "RUNOFF   \n", {{"RUNOFF   ", 9}}},
        {"binary bytes are kept",
         std::string("1\0x\x01\xff", 5) + "\n",
         {{std::string("1\0x\x01\xff", 5), 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Line> got = readAll(c.deck);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.expected[i].text) << "record " << i + 1;
            EXPECT_EQ(got[i].length, c.expected[i].length) << "record " << i + 1;
        }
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
        EXPECT_EQ(std::string(e.what()).rfind("CON: ", 0), 0u) << e.what();
    }
}

}  // namespace
