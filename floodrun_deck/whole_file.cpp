// Files read whole and written whole, under a temporary name renamed when complete, never onto an input.
#include "floodrun_deck/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace floodrun_deck {

// Moves whole files between disk and memory, reporting failure as false with a reason in `why`.
// Reading fills the caller's string only after success. Writing checks the target against the
// inputs, fills a temporary file in the same folder and renames it over the target last, so a
// failed write leaves an existing target as it was.
bool readWhole(const std::string& path, std::string& bytes, std::string& why) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        why = std::strerror(errno);
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        why = std::strerror(EISDIR);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        why = "cannot be read";
        return false;
    }
    bytes = text.str();
    return true;
}

bool writeWhole(const std::string& path, const std::string& bytes, const std::vector<std::string>& inputs,
                std::string& why) {
    struct stat target {};
    // stat follows symbolic links, so a link to an input is caught too; a target that does not
    // exist yet skips these checks.
    if (::stat(path.c_str(), &target) == 0) {
        if (S_ISDIR(target.st_mode)) {
            why = std::strerror(EISDIR);
            return false;
        }
        for (const std::string& input : inputs) {
            struct stat in {};
            if (::stat(input.c_str(), &in) == 0 && in.st_dev == target.st_dev && in.st_ino == target.st_ino) {
                why = "is the input '" + input + "'; nothing written";
                return false;
            }
        }
    }
    std::string folder = std::filesystem::path(path).parent_path().string();
    // The temporary file sits beside the target because rename cannot cross file systems. For
    // "a.toml" the parent is empty, giving "./.a.toml.XXXXXX".
    if (folder.empty()) folder = ".";
    std::string temporary = folder + "/." + std::filesystem::path(path).filename().string() + ".XXXXXX";
    // mkstemp replaces the X characters in place, so `temporary` afterwards holds the real name
    // used by rename and unlink.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // The new file takes the permissions a file made by name would have.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, static_cast<mode_t>(0666 & ~mask));
    const char* at = bytes.data();
    size_t left = bytes.size();
    int failure = 0;
    while (left > 0 && failure == 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0) {
            // An interrupted write leaves `failure` at 0 and is tried again; another error ends
            // the loop.
            if (errno != EINTR) failure = errno;
            continue;
        }
        at += written;
        left -= static_cast<size_t>(written);
    }
    // The descriptor is closed whatever happened, and an earlier error is kept over one from
    // close.
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        // Uses the saved code, since unlink may have changed errno.
        why = std::strerror(failure);
        return false;
    }
    return true;
}

}  // namespace floodrun_deck
