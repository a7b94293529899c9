// The progress line and the final line of a batch: what they say, that a pipe gets only the final
// line, and that the progress line is taken off the terminal before another line is written.
#include <gtest/gtest.h>

#include <sstream>

#include "batch/progress.h"

namespace {

TEST(Progress, TheLinesSayDoneOfTotalRateAndTimeLeft) {
    struct Case {
        uint64_t done, total;
        double seconds;
        std::string text;
    };
    const Case cases[] = {
        {0, 100, 0.0, "0 of 100 decks, 0.0 decks/s"},
        {25, 100, 5.0, "25 of 100 decks, 5.0 decks/s, 0:15 left"},
        {1000, 10000, 10.0, "1000 of 10000 decks, 100.0 decks/s, 1:30 left"},
        {100, 100, 4.0, "100 of 100 decks, 25.0 decks/s"},
    };
    for (const Case& c : cases) EXPECT_EQ(batch::progressText(c.done, c.total, c.seconds), c.text);
    EXPECT_EQ(batch::finalText(9990, 8, 2, 12.5),
              "10000 decks in 12.50 s, 800.0 decks/s: 9990 ended normally, 8 with cancelled jobs, 2 failed");
    EXPECT_EQ(batch::finalText(1, 0, 0, 0.5),
              "1 deck in 0.50 s, 2.0 decks/s: 1 ended normally, 0 with cancelled jobs, 0 failed");
}

TEST(Progress, APipeGetsOnlyTheFinalLine) {
    std::ostringstream out;
    batch::Progress progress(out, false, false, 3);
    progress.show(1);
    progress.show(3);
    progress.finish(3, 0, 0);
    EXPECT_EQ(out.str().find('\r'), std::string::npos);
    EXPECT_EQ(out.str().rfind("3 decks in ", 0), 0u) << out.str();
    EXPECT_EQ(out.str().back(), '\n');
}

TEST(Progress, OnATerminalTheLineIsDrawnOverItselfAndClearedAtTheEnd) {
    std::ostringstream out;
    batch::Progress progress(out, true, false, 2);
    progress.show(2);  // the last deck is always shown
    const std::string shown = out.str();
    EXPECT_EQ(shown.rfind("\r2 of 2 decks, ", 0), 0u) << shown;
    progress.clear();
    const std::string cleared = out.str().substr(shown.size());
    EXPECT_EQ(cleared, "\r" + std::string(shown.size() - 1, ' ') + "\r");
    std::ostringstream quiet;
    batch::Progress none(quiet, true, true, 2);
    none.show(2);
    none.finish(2, 0, 0);
    EXPECT_EQ(quiet.str(), "");
}

}  // namespace
