// The job's printer: a block that asks for the lines it writes (records of `/` groups counted, a
// double-spaced record twice, an overprint not), requests that decide where pages break, and the lines
// written counted.
#include "floodrun/printer/printer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/control/frame_harness.h"
#include "tests/support/floodrun_harness.h"

namespace floodrun {
namespace {

using frame_test::lines;

class PrinterTest : public ::testing::Test, public harness::MemoryHost {
protected:
    PrinterTest() : MemoryHost(frame_test::runStamp()) {
        run = std::make_unique<floodrun::Run>(host);
        job = std::make_unique<Job>();
        run->print = platform::openOutput(host, "out", platform::Rendering::CarriageControl);
        printer = std::make_unique<Printer>(*run, *job);
    }
    std::vector<std::string> printed() {
        run->print->close();
        return lines(files.contents("out"));
    }

    std::unique_ptr<floodrun::Run> run;
    std::unique_ptr<Job> job;
    std::unique_ptr<Printer> printer;
};

TEST_F(PrinterTest, ABlockAsksForEachLineItTakesOnThePage) {
    static constexpr const auto& block = layout::compiled<"(' ONE'/' TWO'//' FOUR',I3)">;
    static constexpr const auto& over = layout::compiled<"(1H+,T10,'OVER',I3)">;
    static constexpr const auto& doubleSpaced = layout::compiled<"(1H0,'AFTER A BLANK LINE',I3/' NEXT')">;
    const struct {
        const layout::Layout layout;
        int32_t lines;
    } cases[] = {{block.view(), 4}, {over.view(), 0}, {doubleSpaced.view(), 3}};
    for (const auto& c : cases) {
        job->status.linesOnPage = 10;
        EXPECT_FALSE(printer->printBlock(c.layout, 7)) << c.layout.text();
        EXPECT_EQ(job->status.linesOnPage, 10 + c.lines) << c.layout.text();
    }
    EXPECT_EQ(printer->linesWritten(), 6);  // records written: the blank line of '0' is not one
}

TEST_F(PrinterTest, ABlockThatReachesFiftyStartsTheNewPageAboveItself) {
    static constexpr const auto& pair = layout::compiled<"(' FIRST'/' SECOND')">;
    job->status.linesOnPage = 48;
    EXPECT_TRUE(printer->printBlock(pair));
    EXPECT_EQ(job->status.linesOnPage, 2);
    EXPECT_EQ(job->status.pageNumber, 1);
    const std::vector<std::string> l = printed();
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[l.size() - 2], "FIRST");
    EXPECT_EQ(l.back(), "SECOND");
    EXPECT_EQ(printer->linesWritten(), 2);  // the header lines are not the block's
}

TEST_F(PrinterTest, PrintingUnderARequestLeavesThePageCountToTheRequest) {
    // The system asks for more lines than some of its blocks write (room for what follows); the
    // request, not the lines written, decides where the page breaks.
    static constexpr const auto& one = layout::compiled<"(' ONE LINE')">;
    EXPECT_FALSE(printer->request(6));
    printer->print(one);
    EXPECT_EQ(job->status.linesOnPage, 6);
    EXPECT_EQ(printer->linesWritten(), 1);
    EXPECT_TRUE(printer->request(44));
    EXPECT_EQ(job->status.linesOnPage, 44);
}

TEST_F(PrinterTest, ANewPageCountsTheCallersLinesAsItsFirst) {
    job->status.linesOnPage = 3;
    printer->newPage(5);
    EXPECT_EQ(job->status.linesOnPage, 5);
    EXPECT_EQ(job->status.pageNumber, 1);
}

}  // namespace
}  // namespace floodrun
