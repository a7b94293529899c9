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

namespace {

// The first part of `path` after `prefix` ("a/b/c" after "a/" is "b"), and whether more follows it.
bool below(const std::string& prefix, const std::string& path, std::string& name, bool& deeper) {
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return false;
    const size_t end = path.find('/', prefix.size());
    name = path.substr(prefix.size(), end == std::string::npos ? std::string::npos : end - prefix.size());
    deeper = end != std::string::npos;
    return !name.empty();
}

}  // namespace

bool MemoryFileSystem::listDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) {
    entries.clear();
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (files_.count(folder) != 0) {
        lastFailure_ = "a part of the path is not a directory";
        return false;
    }
    const std::string prefix = folder + "/";
    std::map<std::string, bool> found;
    std::string name;
    bool deeper = false;
    for (const auto& [file, text] : files_)
        if (below(prefix, file, name, deeper)) found[name] = found[name] || deeper;
    for (const std::string& directory : directories_)
        if (below(prefix, directory, name, deeper)) found[name] = true;
    if (found.empty() && directories_.count(folder) == 0 && directories_.count(prefix) == 0) {
        lastFailure_ = "no such file or directory";
        return false;
    }
    for (const auto& [entry, directory] : found) entries.push_back({entry, directory});
    return true;
}

bool MemoryFileSystem::renameFile(const std::string& from, const std::string& to) {
    const auto at = files_.find(from);
    if (at == files_.end() || openOutputs_->count(from) != 0 || directories_.count(to) != 0) {
        lastFailure_ = at == files_.end() ? "no such file or directory" : "cannot be renamed";
        return false;
    }
    std::string text = std::move(at->second);
    files_.erase(at);
    files_[to] = std::move(text);
    return true;
}

bool MemoryFileSystem::removeFile(const std::string& path) {
    // The text of a file open for writing is held by its stream: it stays until the stream is closed.
    if (openOutputs_->count(path) != 0) {
        lastFailure_ = "it is open as an output file of this run";
        return false;
    }
    if (files_.erase(path) == 0) {
        lastFailure_ = "no such file or directory";
        return false;
    }
    return true;
}

}  // namespace platform
