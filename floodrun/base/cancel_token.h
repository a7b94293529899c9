// A request from outside a run to stop it: set from any thread, or asked of a caller's poll, and
// looked at by the run between operations of a COMPUT and between records of the job driver.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace floodrun {

class CancelToken {
public:
    CancelToken() = default;
    // `poll` is asked at every check, on the thread that runs the deck; true stops the run, with
    // `reason` as the reason. It lets a caller look for its own stop (a pending signal, a deadline)
    // without a thread of its own.
    CancelToken(std::function<bool()> poll, std::string reason) : poll_(std::move(poll)), reason_(std::move(reason)) {}
    CancelToken(const CancelToken&) = delete;
    CancelToken& operator=(const CancelToken&) = delete;

    // Asks the run to stop at its next check; `reason` ends the run's failure line ("after 0.5
    // seconds"). Safe from any thread, any number of times: the first reason given is kept.
    void cancel(std::string reason = {}) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!flag_.load(std::memory_order_relaxed) && !reason.empty()) reason_ = std::move(reason);
        flag_.store(true, std::memory_order_release);
    }

    // Whether the run must stop: cancel() was called, or the poll says so (its answer is kept).
    bool stopRequested() {
        if (flag_.load(std::memory_order_acquire)) return true;
        if (poll_ && poll_()) {
            flag_.store(true, std::memory_order_release);
            return true;
        }
        return false;
    }

    std::string reason() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return reason_;
    }

private:
    std::function<bool()> poll_;
    std::atomic<bool> flag_{false};
    mutable std::mutex mutex_;
    std::string reason_;
};

}  // namespace floodrun
