// Tests of the scratch files: append, read, back up, rewrite in place, write after a back-up, mark the
// end and rewind, and the card-image scratch file read back by records.
#include "platform/scratch.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/failure.h"

namespace {

// Takes scratch files through writes, reads, back-ups and cuts, and checks what remains and where
// the file stands. One position serves both reading and writing: write puts a record there and
// makes it the last, replace puts one there and keeps those after it, and markEnd cuts there
// without adding anything. The contents helper rewinds and reads to the end to see the whole file.
// The text scratch tests make similar moves on 80-column card images, rewinding between putting
// records and reading them.
std::vector<int32_t> contents(platform::ScratchFile<int32_t>& f) {
    f.rewind();
    std::vector<int32_t> all;
    int32_t r = 0;
    while (f.readNext(r)) all.push_back(r);
    return all;
}

TEST(ScratchFile, WriteReadAndRewind) {
    platform::ScratchFile<int32_t> f;
    int32_t r = -1;
    EXPECT_FALSE(f.readNext(r));  // an empty file
    // A read that finds no record leaves the caller's variable as it was.
    EXPECT_EQ(r, -1);
    f.write(1);
    f.write(2);
    f.write(3);
    // Writing leaves the position after the last record, so a read finds nothing until the file is
    // rewound.
    EXPECT_TRUE(f.atEnd());
    EXPECT_FALSE(f.readNext(r));
    f.rewind();
    ASSERT_TRUE(f.readNext(r));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(f.position(), 1);
    EXPECT_EQ(contents(f), (std::vector<int32_t>{1, 2, 3}));
}

TEST(ScratchFile, ReplaceAfterABackUpKeepsTheRest) {
    // The reach summary completed in place by a following ADDHYD: read, back up, rewrite.
    platform::ScratchFile<int32_t> f;
    for (int32_t v : {10, 20, 30}) f.write(v);
    f.rewind();
    int32_t r = 0;
    f.readNext(r);
    f.readNext(r);
    EXPECT_EQ(r, 20);
    // Two reads leave the position at 2 and the back-up takes it to 1, so replace overwrites 20
    // and moves on to 2, where 30 is next.
    f.backUp();
    f.replace(21);
    EXPECT_EQ(f.position(), 2);
    ASSERT_TRUE(f.readNext(r));
    EXPECT_EQ(r, 30);
    // Reading everything leaves the position at the end, which is what turns the next replace into
    // an append.
    EXPECT_EQ(contents(f), (std::vector<int32_t>{10, 21, 30}));
    // Replacing at the end appends.
    f.replace(40);
    EXPECT_EQ(contents(f), (std::vector<int32_t>{10, 21, 30, 40}));
}

TEST(ScratchFile, WriteAfterABackUpEndsTheFileThere) {
    platform::ScratchFile<int32_t> f;
    for (int32_t v : {1, 2, 3, 4}) f.write(v);
    f.rewind();
    int32_t r = 0;
    f.readNext(r);
    f.readNext(r);
    // The position goes from 2 back to 1, so the 9 becomes the second record and 2, 3 and 4 are
    // all gone.
    f.backUp();
    f.write(9);
    EXPECT_EQ(f.size(), 2);
    EXPECT_FALSE(f.readNext(r));
    EXPECT_EQ(contents(f), (std::vector<int32_t>{1, 9}));
}

TEST(ScratchFile, BackUpAtTheStartStaysThere) {
    platform::ScratchFile<int32_t> f;
    f.write(5);
    f.rewind();
    // The position is already 0 and must not go below it, or the next read would miss the first
    // record.
    f.backUp();
    EXPECT_EQ(f.position(), 0);
    int32_t r = 0;
    ASSERT_TRUE(f.readNext(r));
    EXPECT_EQ(r, 5);
}

TEST(ScratchFile, ReadAfterMarkEndFindsTheEnd) {
    platform::ScratchFile<int32_t> f;
    for (int32_t v : {1, 2, 3}) f.write(v);
    f.rewind();
    int32_t r = 0;
    f.readNext(r);
    // One record has been read, so the cut keeps the 1 and drops 2 and 3.
    f.markEnd();
    EXPECT_EQ(f.size(), 1);
    EXPECT_FALSE(f.readNext(r));
    EXPECT_EQ(r, 1);
    f.write(7);  // and the file grows again from there
    EXPECT_EQ(contents(f), (std::vector<int32_t>{1, 7}));
}

TEST(TextScratch, KeepsCardImagesAndTheirLengths) {
    platform::TextScratch temp2("TEMP2");
    temp2.putRecord("6RUNOFF 1", true);
    temp2.putRecord(std::string(100, 'Z'), true);
    temp2.putRecord("", true);
    EXPECT_EQ(temp2.size(), 3);
    temp2.rewind();
    const layout::Record& first = temp2.nextRecord();
    EXPECT_EQ(first.image(), "6RUNOFF 1" + std::string(71, ' '));
    // The length counts the characters kept from the text, not the padding: 9 here in an image of
    // 9 + 71 columns, and 80 for the text of 100 that is cut.
    EXPECT_EQ(first.length, 9);
    EXPECT_EQ(first.number, 1);
    const layout::Record& second = temp2.nextRecord();
    EXPECT_EQ(second.image(), std::string(80, 'Z'));
    EXPECT_EQ(second.length, 80);
    temp2.backUp();
    // The number is the record's place in the file, not a count of reads, so the second record
    // read again is still 2.
    EXPECT_EQ(temp2.nextRecord().number, 2);
    const layout::Record& third = temp2.nextRecord();
    EXPECT_EQ(third.image(), std::string(80, ' '));
    EXPECT_EQ(third.length, 0);
    EXPECT_TRUE(temp2.atEnd());
}

TEST(TextScratch, ReadingPastTheEndNamesTheScratchFile) {
    std::string name = "TEMP2";
    platform::TextScratch temp2(name);
    name = "changed";  // the scratch file keeps its own copy of the name
    temp2.putRecord(" A", true);
    temp2.rewind();
    temp2.nextRecord();
    try {
        // Where readNext returns false at the end, nextRecord throws, and its message gives the
        // number of the last record read.
        temp2.nextRecord();
        FAIL() << "read past the end";
    } catch (const platform::EndOfDeck& e) {
        EXPECT_EQ(std::string(e.what()), "TEMP2: end of the scratch file after record 1");
    }
}

TEST(TextScratch, WriteAfterABackUpReplacesTheRestAndMarkEndCuts) {
    platform::TextScratch temp2("TEMP2");
    for (const char* t : {"A", "B", "C"}) temp2.putRecord(t, true);
    temp2.rewind();
    temp2.nextRecord();
    temp2.nextRecord();
    // Backing up over B makes X record 2, and C goes with B.
    temp2.backUp();
    temp2.putRecord("X", true);  // the list rebuilt from here
    EXPECT_EQ(temp2.size(), 2);
    temp2.rewind();
    EXPECT_EQ(temp2.nextRecord().column(1), 'A');
    const layout::Record& x = temp2.nextRecord();
    EXPECT_EQ(x.column(1), 'X');
    EXPECT_EQ(x.number, 2);
    temp2.rewind();
    temp2.nextRecord();
    // Only A has been read since the rewind, so X is cut off and the next read must throw.
    temp2.markEnd();
    EXPECT_THROW(temp2.nextRecord(), platform::EndOfDeck);
}

}  // namespace
