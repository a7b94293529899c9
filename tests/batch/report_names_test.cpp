// With --report the pages are outputs of the batch too: a deck in the output folder named like a deck's
// page or like the batch page is never replaced, and a deck named "report" cannot take the batch page's
// name; without --report the same decks run.
#include <gtest/gtest.h>

#include "batch/deck_list.h"
#include "batch/output_names.h"
#include "tests/batch/batch_folder.h"

namespace {

TEST(ReportNames, PagesNeverReplaceADeckAndTheBatchPageKeepsItsName) {
    batch_test::Folder folder;
    folder.write("out/dam.html", "JOB\n");
    folder.write("out/report.html", "JOB\n");
    folder.write("studies/report.dat", "JOB\n");
    const std::vector<std::string> inFolder = {folder / "out/dam.html", folder / "out/report.html"};
    const std::vector<std::string> named = {folder / "studies/report.dat"};
    for (bool withReport : {true, false}) {
        batch::DeckList list(inFolder);
        std::string all;
        for (const std::string& p : batch::checkOutputNames(list, folder / "out", withReport).problems) all += p + "\n";
        batch::DeckList other(named);
        for (const std::string& p : batch::checkOutputNames(other, folder / "out", withReport).problems)
            all += p + "\n";
        if (!withReport) {
            EXPECT_EQ(all, "");
            continue;
        }
        EXPECT_NE(all.find("out/report.html would be replaced by the batch's own table"), std::string::npos) << all;
        EXPECT_NE(all.find("out/dam.html would be replaced by the output of itself"), std::string::npos) << all;
        EXPECT_NE(all.find("studies/report.dat would write report.html, the batch's own page"), std::string::npos)
            << all;
    }
}

}  // namespace
