// The worker threads of a batch and the collecting loop on the caller's thread: it keeps a short queue
// of decks filled from the list, passes the finished reports on in the order of the list, and gives up
// a deck that has run past the time limit.
#include "batch/worker_pool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/disk_files.h"

namespace batch {

namespace {

using Clock = std::chrono::steady_clock;

// Decks waiting in the queue per thread: enough that no thread waits for the list to be read, also
// while the collecting loop is not scheduled for a few milliseconds (with a thread on every core it
// shares a core with one; a queue of 2 a thread halved the decks per second at 15 threads on 15
// cores, 64 keeps about 80 ms of work queued for a few KB of names).
constexpr size_t QUEUED_PER_THREAD = 64;
// Decks taken ahead of the first one not yet collected, per thread (a few KB of report text each).
constexpr uint64_t AHEAD_PER_THREAD = 1024;
// How often the collecting loop looks at the clock when no report arrives.
constexpr auto TICK = std::chrono::milliseconds(200);
// How long the decks in flight at a stop may run on to finish and write their files.
constexpr auto STOP_GRACE = std::chrono::seconds(1);

struct Task {
    uint64_t index = 0;
    std::string path;
};

// One worker thread's state, shared with the collecting loop under the pool's lock.
struct Slot {
    bool running = false;    // a deck is being run
    bool writing = false;    // it claimed its files: it is no longer given up
    bool abandoned = false;  // given up: the thread ends when its deck returns, and reports nothing
    Task task;
    Clock::time_point started;
};

// Everything the threads share; held by each thread, so that a thread left running on a given-up
// deck keeps it alive after the pool has returned.
struct Shared {
    std::mutex lock;
    std::condition_variable workWaiting;    // a task was queued, or the list has ended
    std::condition_variable reportWaiting;  // a report is in, or a thread became idle
    std::deque<Task> queue;
    bool listEnded = false;
    // The reports waiting for their turn; nothing for a deck given up at a stop, which has no row.
    std::map<uint64_t, std::optional<DeckReport>> finished;
    PoolWork work;
};

void workerLoop(std::shared_ptr<Shared> shared, std::shared_ptr<Slot> slot) {
    std::unique_lock<std::mutex> hold(shared->lock);
    for (;;) {
        shared->workWaiting.wait(hold, [&] { return !shared->queue.empty() || shared->listEnded; });
        if (shared->queue.empty()) return;
        slot->task = std::move(shared->queue.front());
        shared->queue.pop_front();
        slot->running = true;
        slot->writing = false;
        slot->started = Clock::now();
        const std::string path = slot->task.path;
        const uint64_t index = slot->task.index;
        hold.unlock();
        auto claim = [&shared, &slot]() {
            std::lock_guard<std::mutex> g(shared->lock);
            if (slot->abandoned) return false;
            slot->writing = true;
            return true;
        };
        DeckReport report;
        try {
            report = shared->work.run(path, claim);
        } catch (const std::exception& e) {
            // Memory ran out on the deck's way to its report: the deck fails, the batch goes on.
            const std::string why = dynamic_cast<const std::bad_alloc*>(&e) ? "out of memory" : e.what();
            try {
                if (shared->work.failed) {
                    report = shared->work.failed(path, why);
                } else {
                    report = DeckReport{};
                    report.status = 2;
                    report.failureLine = why;
                }
            } catch (const std::exception&) {
                report = DeckReport{};
                report.status = 2;
            }
        }
        hold.lock();
        slot->running = false;
        if (slot->abandoned) return;  // its report was given already, by the collecting loop
        shared->finished.emplace(index, std::move(report));
        shared->reportWaiting.notify_one();
    }
}

}  // namespace

PoolEnd runPool(DeckList& list, const PoolLimits& limits, const PoolWork& work) {
    auto shared = std::make_shared<Shared>();
    shared->work = work;
    const int threadCount = limits.threads < 1 ? 1 : limits.threads;
    const size_t queueLimit = QUEUED_PER_THREAD * size_t(threadCount);
    const auto timeLimit = std::chrono::duration<double>(limits.timeLimitSeconds);
    const uint64_t ahead = limits.decksAhead > 0 ? limits.decksAhead : AHEAD_PER_THREAD * uint64_t(threadCount);
    PoolEnd end;

    struct Worker {
        std::shared_ptr<Slot> slot;
        std::thread thread;
    };
    std::vector<Worker> workers;
    workers.reserve(size_t(threadCount));
    // A thread the system will not give (a limit on threads or memory) is a failure named once, not
    // an abort: the batch runs on the threads it has.
    auto start = [&]() {
        try {
            auto slot = std::make_shared<Slot>();
            std::thread thread(workerLoop, shared, slot);
            workers.push_back({std::move(slot), std::move(thread)});
            return true;
        } catch (const std::system_error& e) {
            if (end.threadFailure.empty()) end.threadFailure = platform::describeError(e.code().value());
            return false;
        } catch (const std::bad_alloc&) {
            if (end.threadFailure.empty()) end.threadFailure = "out of memory";
            return false;
        }
    };
    for (int i = 0; i < threadCount && start(); ++i) ++end.threadsStarted;
    if (end.threadsStarted == 0) return end;
    auto live = [&]() {
        return std::count_if(workers.begin(), workers.end(), [](const Worker& w) { return !w.slot->abandoned; });
    };

    uint64_t listed = 0;     // decks taken from the list
    uint64_t collected = 0;  // reports passed on, in order
    bool listDone = false;
    Clock::time_point stoppedAt;
    auto lastTick = Clock::now();
    std::unique_lock<std::mutex> hold(shared->lock);
    // No further deck starts: the queued ones are dropped, the ones in flight are waited for.
    auto stopTaking = [&]() {
        end.stopped = true;
        stoppedAt = Clock::now();
        if (!shared->queue.empty()) listed = shared->queue.front().index;
        shared->queue.clear();
        listDone = true;
        shared->listEnded = true;
        shared->workWaiting.notify_all();
    };
    try {
        for (;;) {
            if (!end.stopped && work.stopRequested) {
                hold.unlock();
                const bool stop = work.stopRequested();
                hold.lock();
                if (stop) stopTaking();
            }
            // Keep the queue filled. The list is read without the lock held.
            while (!listDone && shared->queue.size() < queueLimit && listed - collected < ahead) {
                hold.unlock();
                std::optional<std::string> path = list.next();
                hold.lock();
                if (!path) {
                    listDone = true;
                    shared->listEnded = true;
                    shared->workWaiting.notify_all();
                    break;
                }
                shared->queue.push_back({listed++, std::move(*path)});
                shared->workWaiting.notify_one();
            }
            // Give up the decks past the time limit, or still running a second after a stop; a new
            // thread takes the place of each, while decks remain to be run.
            const auto now = Clock::now();
            const size_t count = workers.size();
            for (size_t i = 0; i < count; ++i) {
                Slot& slot = *workers[i].slot;
                if (!slot.running || slot.writing || slot.abandoned) continue;
                const bool pastLimit = now - slot.started >= timeLimit;
                const bool pastStop = end.stopped && now - stoppedAt >= STOP_GRACE;
                if (!pastLimit && !pastStop) continue;
                slot.abandoned = true;
                end.threadsLeft = true;
                if (pastLimit) {
                    const double seconds = std::chrono::duration<double>(now - slot.started).count();
                    shared->finished.emplace(slot.task.index, work.givenUp(slot.task.path, seconds));
                } else {
                    shared->finished.emplace(slot.task.index, std::nullopt);
                }
                workers[i].thread.detach();
                if (!listDone && !start() && live() == 0) stopTaking();
            }
            // Pass on the reports that are next in the order of the list.
            bool passed = false;
            for (auto next = shared->finished.find(collected); next != shared->finished.end();
                 next = shared->finished.find(collected)) {
                std::optional<DeckReport> report = std::move(next->second);
                shared->finished.erase(next);
                ++collected;
                if (!report) continue;
                hold.unlock();
                work.collect(*report);
                hold.lock();
                passed = true;
            }
            if (listDone && collected == listed) break;
            if (passed || Clock::now() - lastTick >= TICK) {
                hold.unlock();
                work.tick(collected);
                hold.lock();
                lastTick = Clock::now();
            }
            shared->reportWaiting.wait_for(hold, TICK);
        }
    } catch (...) {
        // The collecting thread itself failed (memory): the threads are told to end and left to it.
        if (!hold.owns_lock()) hold.lock();
        shared->queue.clear();
        shared->listEnded = true;
        shared->workWaiting.notify_all();
        for (Worker& w : workers) {
            w.slot->abandoned = true;
            if (w.thread.joinable()) w.thread.detach();
        }
        throw;
    }
    hold.unlock();
    for (Worker& w : workers) {
        if (w.thread.joinable()) {
            if (w.slot->abandoned) w.thread.detach();
            else w.thread.join();
        }
    }
    work.tick(collected);
    end.decks = listed;
    return end;
}

}  // namespace batch
