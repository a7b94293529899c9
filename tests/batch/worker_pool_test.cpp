// The worker threads of a batch: reports in the order of the list whatever order the decks end in, no
// more decks at once than threads, and a deck that hangs given up without holding up the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "batch/deck_list.h"
#include "batch/worker_pool.h"

namespace {

using namespace std::chrono_literals;

std::vector<std::string> names(int count) {
    std::vector<std::string> all;
    for (int i = 0; i < count; ++i) all.push_back("d" + std::to_string(i));
    return all;
}

TEST(WorkerPool, ReportsComeInTheOrderOfTheListAndNoMoreDecksRunThanThreads) {
    const std::vector<std::string> decks = names(400);
    batch::DeckList list(decks);
    ASSERT_TRUE(list.open());
    std::atomic<int> running{0};
    std::atomic<int> most{0};
    std::vector<std::string> collected;
    batch::PoolWork work;
    work.run = [&](const std::string& path, const std::function<bool()>& claim) {
        const int now = ++running;
        int seen = most.load();
        while (now > seen && !most.compare_exchange_weak(seen, now)) {}
        // Later decks end sooner: the order of the ends is not that of the list.
        const int number = std::stoi(path.substr(1));
        std::this_thread::sleep_for(std::chrono::microseconds((number % 7) * 150));
        --running;
        EXPECT_TRUE(claim());
        batch::DeckReport report;
        report.batchRows = path;
        return report;
    };
    work.givenUp = [](const std::string&, double) { return batch::DeckReport{}; };
    work.collect = [&](const batch::DeckReport& r) { collected.push_back(r.batchRows); };
    work.tick = [](uint64_t) {};
    EXPECT_EQ(batch::runPool(list, {6, 600.0}, work).decks, 400u);
    EXPECT_EQ(collected, decks);
    EXPECT_LE(most.load(), 6);
    EXPECT_GE(most.load(), 2);
}

TEST(WorkerPool, AHangingDeckIsGivenUpAndTheOthersRunOn) {
    const std::vector<std::string> decks = names(50);
    batch::DeckList list(decks);
    ASSERT_TRUE(list.open());
    // The hanging deck waits for the test to release it, so that its thread ends before the test does.
    struct Gate {
        std::mutex m;
        std::condition_variable cv;
        bool open = false;
        bool hangerReturned = false;
        bool hangerClaimed = true;
    };
    auto gate = std::make_shared<Gate>();
    std::vector<std::string> collected;
    std::vector<int> statuses;
    batch::PoolWork work;
    work.run = [gate](const std::string& path, const std::function<bool()>& claim) {
        batch::DeckReport report;
        report.batchRows = path;
        if (path == "d3") {
            std::unique_lock<std::mutex> hold(gate->m);
            gate->cv.wait(hold, [&] { return gate->open; });
            hold.unlock();
            const bool claimed = claim();
            hold.lock();
            gate->hangerClaimed = claimed;
            gate->hangerReturned = true;
            gate->cv.notify_all();
            return report;
        }
        claim();
        return report;
    };
    work.givenUp = [](const std::string& path, double seconds) {
        batch::DeckReport report;
        report.status = 2;
        report.batchRows = path + " given up";
        EXPECT_GE(seconds, 0.3);
        return report;
    };
    work.collect = [&](const batch::DeckReport& r) {
        collected.push_back(r.batchRows);
        statuses.push_back(r.status);
    };
    work.tick = [](uint64_t) {};
    EXPECT_EQ(batch::runPool(list, {2, 0.3}, work).decks, 50u);
    ASSERT_EQ(collected.size(), 50u);
    EXPECT_EQ(collected[3], "d3 given up");
    EXPECT_EQ(statuses[3], 2);
    EXPECT_EQ(collected[49], "d49");
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 2), 1);
    // Released, the given-up deck finds it may no longer write its files.
    std::unique_lock<std::mutex> hold(gate->m);
    gate->open = true;
    gate->cv.notify_all();
    ASSERT_TRUE(gate->cv.wait_for(hold, 10s, [&] { return gate->hangerReturned; }));
    EXPECT_FALSE(gate->hangerClaimed);
}

}  // namespace

namespace {

TEST(WorkerPool, WhileOneDeckRunsLongTheOthersRunOnlyAsFarAheadAsAllowed) {
    const std::vector<std::string> decks = names(60);
    batch::DeckList list(decks);
    ASSERT_TRUE(list.open());
    std::atomic<int> started{0};
    std::atomic<int> startedWhileHeld{0};
    std::vector<std::string> collected;
    batch::PoolWork work;
    work.run = [&](const std::string& path, const std::function<bool()>& claim) {
        ++started;
        if (path == "d0") {
            // Long enough for the others to run as far ahead as they may.
            std::this_thread::sleep_for(1s);
            startedWhileHeld = started.load();
        }
        claim();
        batch::DeckReport report;
        report.batchRows = path;
        return report;
    };
    work.givenUp = [](const std::string&, double) { return batch::DeckReport{}; };
    work.collect = [&](const batch::DeckReport& r) { collected.push_back(r.batchRows); };
    work.tick = [](uint64_t) {};
    batch::PoolLimits limits{3, 600.0, 10};
    EXPECT_EQ(batch::runPool(list, limits, work).decks, 60u);
    // d0 and the 9 after it: no more were taken from the list while d0 held up the tables.
    EXPECT_EQ(startedWhileHeld.load(), 10);
    EXPECT_EQ(collected, decks);
}

}  // namespace

namespace {

TEST(WorkerPool, AStopStartsNoFurtherDeckAndCollectsThoseInFlight) {
    const std::vector<std::string> decks = names(300);
    batch::DeckList list(decks);
    ASSERT_TRUE(list.open());
    std::atomic<int> started{0};
    std::atomic<bool> stopSeen{false};
    std::vector<std::string> collected;
    batch::PoolWork work;
    work.run = [&](const std::string& path, const std::function<bool()>& claim) {
        // From the eleventh deck on, a deck runs until the pool has seen the stop.
        if (++started > 10) {
            while (!stopSeen) std::this_thread::sleep_for(1ms);
        }
        claim();
        batch::DeckReport report;
        report.batchRows = path;
        return report;
    };
    work.givenUp = [](const std::string&, double) { return batch::DeckReport{}; };
    work.collect = [&](const batch::DeckReport& r) { collected.push_back(r.batchRows); };
    work.tick = [](uint64_t) {};
    work.stopRequested = [&] {
        if (started > 10) stopSeen = true;
        return stopSeen.load();
    };
    const batch::PoolEnd end = batch::runPool(list, {3, 600.0}, work);
    EXPECT_TRUE(end.stopped);
    EXPECT_EQ(end.threadsStarted, 3);
    // No deck started after the stop but those the three threads held: all of them were collected,
    // in the order of the list.
    EXPECT_LE(started.load(), 13);
    EXPECT_EQ(end.decks, collected.size());
    EXPECT_EQ(int(collected.size()), started.load());
    EXPECT_EQ(collected, std::vector<std::string>(decks.begin(), decks.begin() + std::ptrdiff_t(collected.size())));
}

}  // namespace
