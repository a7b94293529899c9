// Files held in memory for tests and fuzzing: a file written through a stream holds its text once the
// stream is flushed or closed, exactly as a file on the disk would.
#include <sstream>

#include "platform/host.h"

namespace platform {

namespace {

// Stores what was written into the file's text at every flush and when the stream goes away.
class StoringBuffer final : public std::stringbuf {
public:
    explicit StoringBuffer(std::string& target) : std::stringbuf(std::ios::out), target_(target) {}
    ~StoringBuffer() override { target_ = str(); }

protected:
    int sync() override {
        target_ = str();
        return 0;
    }

private:
    std::string& target_;
};

class MemoryOutputStream final : public std::ostream {
public:
    explicit MemoryOutputStream(std::string& target) : std::ostream(nullptr), buffer_(target) {
        rdbuf(&buffer_);
    }
    ~MemoryOutputStream() override { rdbuf(nullptr); }

private:
    StoringBuffer buffer_;
};

}  // namespace

std::string MemoryFileSystem::contents(const std::string& path) const {
    auto found = files_.find(path);
    return found == files_.end() ? std::string() : found->second;
}

std::unique_ptr<std::istream> MemoryFileSystem::openForReading(const std::string& path) {
    auto found = files_.find(path);
    if (found == files_.end()) return nullptr;
    return std::make_unique<std::istringstream>(found->second);
}

std::unique_ptr<std::ostream> MemoryFileSystem::openForWriting(const std::string& path) {
    std::string& text = files_[path];  // created, or replaced
    text.clear();
    return std::make_unique<MemoryOutputStream>(text);
}

}  // namespace platform
