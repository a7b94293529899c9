// The output names of the decks of a batch: the deck name of a path, the list streamed from a file,
// and the clashes that refuse a batch before anything runs.
#include <gtest/gtest.h>

#include "batch/deck_list.h"
#include "batch/output_names.h"
#include "tests/batch/batch_folder.h"

namespace {

using batch::DeckList;

TEST(OutputNames, TheDeckNameIsTheFileNameWithoutItsLastExtension) {
    // Only the last extension goes, so "a/b.c.dat" gives "b.c". A leading dot starts a name, not
    // an extension, which keeps ".dat" whole, while a path that ends in a folder or is ".." gives
    // an empty name.
    const std::pair<std::string, std::string> cases[] = {
        {"studies/mill.dat", "mill"}, {"mill", "mill"}, {"a/b.c.dat", "b.c"},
        {"/x/.dat", ".dat"},          {"studies/", ""}, {"..", ""},
        {"dam 5.DAT", "dam 5"},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(batch::deckName(path), name) << path;
}

TEST(OutputNames, TheListIsReadLineByLineWithoutBlankLinesOrCarriageReturns) {
    batch_test::Folder folder;
    // Five lines, three names: one line is only a carriage return, one only spaces, and the last
    // has no newline yet must still be returned.
    folder.write("list.txt", "a.dat\r\n\r\n   \nsub/b.dat\nlast.dat");
    DeckList list(folder / "list.txt");
    // The second pass passes only if open() starts again from the first line; otherwise got would
    // come back empty.
    for (int pass = 0; pass < 2; ++pass) {  // read twice: the check, then the run
        ASSERT_TRUE(list.open());
        std::vector<std::string> got;
        while (auto p = list.next()) got.push_back(*p);
        EXPECT_EQ(got, (std::vector<std::string>{"a.dat", "sub/b.dat", "last.dat"}));
        // Reaching the end of the list also makes next() return nothing, so failure() has to stay
        // empty to tell that from an error.
        EXPECT_EQ(list.failure(), "");
    }
    // A list that cannot be read shows itself at open(), which returns false and leaves the reason
    // in failure().
    DeckList missing(folder / "none.txt");
    EXPECT_FALSE(missing.open());
    EXPECT_NE(missing.failure().find("cannot read the list"), std::string::npos);
}

TEST(OutputNames, DecksOfOneNameInDifferentFoldersClash) {
    batch_test::Folder folder;
    // Three paths share the deck name "mill", one of them with another extension. They make one
    // problem naming all three in list order, not one for each pair.
    const std::vector<std::string> decks = {"a/mill.dat", "b/dam.dat", "c/mill.dat", "d/mill.txt", "e/other.dat"};
    DeckList list(decks);
    const batch::NameCheck check = batch::checkOutputNames(list, folder / "out");
    EXPECT_EQ(check.decks, 5u);
    ASSERT_EQ(check.problems.size(), 1u);
    EXPECT_NE(check.problems[0].find("a/mill.dat, c/mill.dat, d/mill.txt would all write"), std::string::npos)
        << check.problems[0];
    EXPECT_NE(check.problems[0].find("mill.out"), std::string::npos);
}

TEST(OutputNames, UniqueNamesPass) {
    batch_test::Folder folder;
    // Names are compared whole and by case: "mill", "Mill" and "mill2" are three different names.
    const std::vector<std::string> decks = {"a/mill.dat", "a/Mill.dat", "b/dam.dat", "mill2.dat"};
    DeckList list(decks);
    EXPECT_TRUE(batch::checkOutputNames(list, folder / "out").problems.empty());
}

TEST(OutputNames, ADeckInTheOutputFolderIsNeverReplaced) {
    batch_test::Folder folder;
    folder.write("out/dam.pun", "JOB\n");
    folder.write("out/batch.csv", "JOB\n");
    folder.write("mill.dat", "JOB\n");
    // out/dam.pun would be replaced by its own punch file, out/batch.csv by the batch's own table.
    const std::vector<std::string> decks = {folder / "mill.dat", folder / "out/dam.pun", folder / "out/batch.csv"};
    DeckList list(decks);
    const batch::NameCheck check = batch::checkOutputNames(list, folder / "out");
    // The clash with the batch's table comes first, although its deck is last in the list.
    ASSERT_EQ(check.problems.size(), 2u);
    EXPECT_NE(check.problems[0].find("batch.csv would be replaced by the batch's own table"), std::string::npos);
    EXPECT_NE(check.problems[1].find("dam.pun would be replaced by the output of itself"), std::string::npos);
    // With the outputs going to another folder, the same decks are safe.
    DeckList again(decks);
    EXPECT_TRUE(batch::checkOutputNames(again, folder / "elsewhere").problems.empty());
}

TEST(OutputNames, ALongListIsCheckedWithoutHoldingItsNames) {
    batch_test::Folder folder;
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "decks/d" + std::to_string(i) + ".dat\n";
    // The repeat of d17 comes 19983 lines after the first, so a clash must be found across the
    // whole list, and d170 or d1700 must not count as one.
    text += "other/d17.dat\n";
    folder.write("list.txt", text);
    DeckList list(folder / "list.txt");
    const batch::NameCheck check = batch::checkOutputNames(list, folder / "out");
    EXPECT_EQ(check.decks, 20001u);
    ASSERT_EQ(check.problems.size(), 1u);
    EXPECT_NE(check.problems[0].find("decks/d17.dat, other/d17.dat"), std::string::npos);
}

}  // namespace
