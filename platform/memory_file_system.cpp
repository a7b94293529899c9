// Files held in memory for tests and fuzzing: a file written through a stream holds its text once the
// stream is flushed or closed, exactly as a file on the disk would.
#include <memory>
#include <set>
#include <sstream>
#include <string>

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

// Known to its file system as open until it goes away.
class MemoryOutputStream final : public std::ostream {
public:
    MemoryOutputStream(std::string& target, std::string path, std::shared_ptr<std::multiset<std::string>> open)
        : std::ostream(nullptr), buffer_(target), path_(std::move(path)), open_(std::move(open)) {
        rdbuf(&buffer_);
        open_->insert(path_);
    }
    ~MemoryOutputStream() override {
        rdbuf(nullptr);
        open_->erase(open_->find(path_));
    }

private:
    StoringBuffer buffer_;
    std::string path_;
    std::shared_ptr<std::multiset<std::string>> open_;
};

}  // namespace

std::string MemoryFileSystem::contents(const std::string& path) const {
    auto found = files_.find(path);
    return found == files_.end() ? std::string() : found->second;
}

std::unique_ptr<std::istream> MemoryFileSystem::openForReading(const std::string& path) {
    auto found = files_.find(path);
    if (found == files_.end()) {
        lastFailure_ = "no such file or directory";
        return nullptr;
    }
    return std::make_unique<std::istringstream>(found->second);
}

std::unique_ptr<std::ostream> MemoryFileSystem::openForWriting(const std::string& path) {
    // Two units on one file would each replace the other's text: the second is refused.
    if (openOutputs_->count(path) != 0) {
        lastFailure_ = "it is already open as another output file of this run";
        return nullptr;
    }
    std::string& text = files_[path];  // created, or replaced
    text.clear();
    return std::make_unique<MemoryOutputStream>(text, path, openOutputs_);
}

std::string MemoryFileSystem::whyNotWritable(const std::string& path) {
    if (path.empty()) return "no file name given";
    if (directories_.count(path) != 0) return "is a directory";
    if (openOutputs_->count(path) != 0) return "it is already open as another output file of this run";
    return {};
}

bool MemoryFileSystem::makeDirectory(const std::string& path) {
    if (files_.count(path) != 0) {
        lastFailure_ = "a file of that name is in the way";
        return false;
    }
    directories_.insert(path);
    return true;
}

}  // namespace platform
