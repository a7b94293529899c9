// Page control: when a new page starts, what the two header lines show (pass or SUMMARY, HOLDOUT),
// and how the caller's lines count on the new page.
#include "floodrun/printer/printer.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/control/frame_harness.h"
#include "tests/support/floodrun_harness.h"

namespace floodrun {
namespace {

using frame_test::lines;

// Text placed at printed columns (column 1 is the first character after the carriage control).
constexpr auto at = &frame_test::printLine;

// Checks when a page breaks and what its header shows, by driving a Printer whose print file is
// held in memory. The fixture builds the Printer on a Run and a Job that the tests keep, so a test
// sets counters and flags in the job's status and the printer acts on them. A request adds its
// lines to linesOnPage and starts a page when the sum reaches fifty, while newPage starts one at
// once; both leave the caller's lines as the new page's first count.
class PageControl : public ::testing::Test, public harness::MemoryHost {
protected:
    PageControl() : MemoryHost(frame_test::runStamp()) {
        run = std::make_unique<floodrun::Run>(host);
        job = std::make_unique<Job>();
        run->print = platform::openOutput(host, "out", platform::Rendering::CarriageControl);
        run->runDate.assign("12-23-26");
        run->runTime.assign("10:30:00");
        run->jobNumber = 3;
        job->status.passNumber = 2;
        job->status.titleLine1.assign("FIRST TITLE");
        job->status.titleLine2.assign("SECOND TITLE");
        printer = std::make_unique<Printer>(*run, *job);
    }
    // Closing comes first because the unit holds back its latest line, so call this after the last
    // printing of a test.
    std::string printed() {
        run->print->close();
        return files.contents("out");
    }

    // The printer is declared last and so destroyed first, before the run and the job it was built
    // on.
    std::unique_ptr<floodrun::Run> run;
    std::unique_ptr<Job> job;
    std::unique_ptr<Printer> printer;
};

TEST_F(PageControl, TwoLineRequestsStartThePageWithTheRequestThatReachesFifty) {
    printer->newPage(0);
    EXPECT_EQ(job->status.linesOnPage, 0);
    // Twenty-four requests give 48 lines; the next would make 50, so it breaks the page before its
    // own two lines are counted.
    for (int request = 1; request <= 24; ++request) ASSERT_FALSE(printer->request(2)) << request;
    EXPECT_EQ(job->status.linesOnPage, 48);
    EXPECT_TRUE(printer->request(2));
    EXPECT_EQ(job->status.linesOnPage, 2);  // the request's lines are the first of the new page
    EXPECT_EQ(job->status.pageNumber, 2);
}

TEST_F(PageControl, CountCarriesOverAndANewPageCanBeDemanded) {
    job->status.linesOnPage = 49;  // left by the job before
    // 49 + 0 stays below fifty and 49 + 1 reaches it.
    EXPECT_FALSE(printer->request(0));
    EXPECT_TRUE(printer->request(1));
    EXPECT_EQ(job->status.pageNumber, 1);
    printer->newPage(0);
    EXPECT_EQ(job->status.linesOnPage, 0);
    EXPECT_EQ(job->status.pageNumber, 2);
}

TEST_F(PageControl, JobHeaderShowsDateTimeTitlesJobPassVersionAndPage) {
    printer->newPage(5);
    // A header takes eight lines, two of them with text. The time is shown without its seconds,
    // and the five lines passed to newPage are only counted, not printed.
    std::vector<std::string> expected = {
        "",
        "",
        "",
        "",
        at({{1, "KELPO XEQ 12-23-26  10:30"}, {32, "FIRST TITLE"}, {115, "JOB  3"}, {124, "PASS   2"}}),
        at({{5, " REV PC 09/83(.2)"}, {32, "SECOND TITLE"}, {124, "PAGE   1"}}),
        "",
        ""};
    EXPECT_EQ(lines(printed()), expected);
}

TEST_F(PageControl, SummaryHeaderShowsSummaryInPlaceOfThePass) {
    job->status.summaryPhase = 1;
    // The number is raised before the header is printed, so 11 here shows as page 12.
    job->status.pageNumber = 11;
    printer->newPage(0);
    std::vector<std::string> l = lines(printed());
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[4], at({{1, "KELPO XEQ 12-23-26  10:30"}, {32, "FIRST TITLE"}, {115, "JOB  3"}, {124, "SUMMARY"}}));
    EXPECT_EQ(l[5], at({{5, " REV PC 09/83(.2)"}, {32, "SECOND TITLE"}, {124, "PAGE  12"}}));
}

TEST_F(PageControl, HoldoutIsPrintedOverHeaderLineTwoAndPagesAfterTheFirstStartWithAFormFeed) {
    job->status.holdout = 1;
    printer->newPage(0);
    printer->newPage(0);
    std::vector<std::string> l = lines(printed());
    // Two headers of eight lines make 16: HOLDOUT is merged into its line and adds none. The
    // second header therefore starts at index 8, and its second text line is at 8 + 5 = 13.
    ASSERT_EQ(l.size(), 16u);
    EXPECT_EQ(l[5], at({{5, " REV PC 09/83(.2)"}, {32, "SECOND TITLE"}, {106, "HOLDOUT"}, {124, "PAGE   1"}}));
    EXPECT_EQ(l[8], "\f");
    EXPECT_EQ(l[13], at({{5, " REV PC 09/83(.2)"}, {32, "SECOND TITLE"}, {106, "HOLDOUT"}, {124, "PAGE   2"}}));
}

TEST_F(PageControl, NumbersTooWideForTheirFieldsShowAsterisks) {
    run->jobNumber = 1000;
    // Raised to 10000, this needs five digits in a field of four, as job 1000 needs four in a
    // field of three.
    job->status.pageNumber = 9999;
    printer->newPage(0);
    std::vector<std::string> l = lines(printed());
    EXPECT_EQ(l[4].substr(114, 6), "JOB***");
    EXPECT_EQ(l[5].substr(123, 8), "PAGE****");
}

}  // namespace
}  // namespace floodrun
