// Files on the real disk, opened by the path exactly as the user typed it: an input deck must be an
// existing readable file (a directory is refused), output files are created or replaced.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/host.h"

namespace platform {

namespace {

std::string describe(int error) {
    switch (error) {
        case ENOENT: return "no such file or directory";
        case EACCES: return "permission denied";
        case EISDIR: return "is a directory";
        case ENOTDIR: return "a part of the path is not a directory";
        case ENOSPC: return "no space left on the disk";
        case EROFS: return "the disk is read-only";
        case ENAMETOOLONG: return "the name is too long";
        case 0: return "cannot be opened";
        default: {
            std::string text = std::strerror(error);
            if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
                text[0] = static_cast<char>(text[0] - 'A' + 'a');
            return text;
        }
    }
}

// A file that is known to its file system while it is open (for reading or for writing).
template <typename Stream>
class RegisteredFile final : public Stream {
public:
    RegisteredFile(const std::string& path, std::ios::openmode mode,
                   std::shared_ptr<std::multiset<DiskFileSystem::FileKey>> open)
        : Stream(path, mode), open_(std::move(open)) {}
    ~RegisteredFile() override {
        if (registered_) open_->erase(open_->find(key_));
    }
    void registerAs(DiskFileSystem::FileKey key) {
        key_ = key;
        open_->insert(key);
        registered_ = true;
    }

private:
    std::shared_ptr<std::multiset<DiskFileSystem::FileKey>> open_;
    DiskFileSystem::FileKey key_{};
    bool registered_ = false;
};

DiskFileSystem::FileKey keyOf(const struct stat& status) {
    return {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

}  // namespace

std::unique_ptr<std::istream> DiskFileSystem::openForReading(const std::string& path) {
    struct stat status {};
    if (path.empty()) {
        lastFailure_ = "no file name given";
        return nullptr;
    }
    if (::stat(path.c_str(), &status) != 0) {
        lastFailure_ = describe(errno);
        return nullptr;
    }
    // A directory opens as a stream on this system but reads as nothing: refuse it here.
    if (S_ISDIR(status.st_mode)) {
        lastFailure_ = describe(EISDIR);
        return nullptr;
    }
    errno = 0;
    auto stream = std::make_unique<RegisteredFile<std::ifstream>>(path, std::ios::in | std::ios::binary,
                                                                  openInputs_);
    if (!stream->is_open()) {
        lastFailure_ = describe(errno);
        return nullptr;
    }
    if (S_ISREG(status.st_mode)) stream->registerAs(keyOf(status));
    return stream;
}

std::unique_ptr<std::ostream> DiskFileSystem::openForWriting(const std::string& path) {
    if (path.empty()) {
        lastFailure_ = "no file name given";
        return nullptr;
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            lastFailure_ = describe(EISDIR);
            return nullptr;
        }
        // Naming the input deck again as an output would replace the deck while it is read: the
        // user's data would be lost, so the output is refused.
        if (S_ISREG(status.st_mode) && openInputs_->count(keyOf(status)) != 0) {
            lastFailure_ = "it is the input deck, which is still open";
            return nullptr;
        }
        // Two units on one file would each write over the other's lines: the second is refused.
        if (S_ISREG(status.st_mode) && openOutputs_->count(keyOf(status)) != 0) {
            lastFailure_ = "it is already open as another output file of this run";
            return nullptr;
        }
    }
    errno = 0;
    auto stream = std::make_unique<RegisteredFile<std::ofstream>>(
        path, std::ios::out | std::ios::trunc | std::ios::binary, openOutputs_);
    if (!stream->is_open()) {
        lastFailure_ = describe(errno);
        return nullptr;
    }
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) stream->registerAs(keyOf(status));
    return stream;
}

bool DiskFileSystem::makeDirectory(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        lastFailure_ = describe(error ? error.value() : errno);
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        lastFailure_ = "a file of that name is in the way";
        return false;
    }
    // Files are created in it: it must be writable and searchable (a read-only disk says so here).
    if (::access(path.c_str(), W_OK | X_OK) != 0) {
        lastFailure_ = describe(errno);
        return false;
    }
    return true;
}

bool DiskFileSystem::listDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) {
    entries.clear();
    std::error_code error;
    std::filesystem::directory_iterator it(path, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code kind;
        entries.push_back({it->path().filename().string(), it->is_directory(kind)});
    }
    if (error) {
        lastFailure_ = describe(error.value());
        return false;
    }
    return true;
}

bool DiskFileSystem::removeFile(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        lastFailure_ = describe(EISDIR);
        return false;
    }
    // The deck being read is never removed, whatever its name.
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && openInputs_->count(keyOf(status)) != 0) {
        lastFailure_ = "it is the input deck being read";
        return false;
    }
    if (::unlink(path.c_str()) != 0) {
        lastFailure_ = describe(errno);
        return false;
    }
    return true;
}

}  // namespace platform
