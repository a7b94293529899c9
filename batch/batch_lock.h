// The lock that keeps one batch at a time in an output folder: DIR/floodrun-batch.lock, held by the
// running batch and released on every exit, so that a second batch into DIR is refused at once.
#pragma once

#include <string>

namespace batch {

// The name of the lock file in the output folder.
inline constexpr const char* LOCK_FILE_NAME = "floodrun-batch.lock";

class BatchLock {
public:
    BatchLock() = default;
    BatchLock(const BatchLock&) = delete;
    BatchLock& operator=(const BatchLock&) = delete;
    // Removes the lock file and releases the lock.
    ~BatchLock();

    // Takes the folder's lock. False, with `why` saying so, when another batch holds it or the lock
    // file cannot be made (a link in its place is refused, never followed).
    bool take(const std::string& folder, std::string& why);

private:
    std::string path_;
    int descriptor_ = -1;
};

}  // namespace batch
