// floodrun-batch on decks in TOML: a deck named .toml runs as the cards it converts to, with the print
// and punch files of the card deck; one that is not a deck is a failed deck whose line names the
// file and the TOML line, and the other decks of the batch still run.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "batch/run_batch.h"
#include "tests/batch/batch_folder.h"

namespace {

TEST(RunDeckToml, ATomlDeckGivesTheOutputsOfItsCardsAndABadOneFailsAlone) {
    batch_test::Folder folder;
    const std::string examples = EXAMPLES_DIR;
    folder.write("bad.toml", "[[record]]\nkind = \"JOB\"\npass = \"one\"\n");
    std::ostringstream out, err;
    const batch::BatchEnd end =
        batch::runBatch({"--quiet", "--out", folder / "cards", examples + "/watershed.dat"}, out, err, false);
    ASSERT_EQ(end.status, 0) << err.str();
    const batch::BatchEnd toml = batch::runBatch(
        {"--quiet", "--out", folder / "toml", examples + "/watershed.toml", folder / "bad.toml"}, out, err, false);
    EXPECT_EQ(toml.status, 2);
    EXPECT_EQ(batch_test::readFile(folder / "toml/watershed.out"),
              batch_test::readFile(folder / "cards/watershed.out"));
    EXPECT_EQ(batch_test::readFile(folder / "toml/watershed.pun"),
              batch_test::readFile(folder / "cards/watershed.pun"));
    EXPECT_NE(batch_test::readFile(folder / "toml/batch.csv")
                  .find("bad.toml: line 3: record 1 (JOB): pass: a whole number is needed"),
              std::string::npos)
        << batch_test::readFile(folder / "toml/batch.csv");
}

}  // namespace
