// The print spooler of the disk system: the print file is kept in a temporary file while it is printed
// and handed to `lpr`, found on the PATH and started with a fixed argument list (never through a
// shell), the file on its standard input.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

#include "platform/host.h"
#include "platform/printable.h"

extern char** environ;

namespace platform {

namespace {

constexpr const char* SPOOLER = "lpr";

std::string describe(int error) {
    std::string text = std::strerror(error);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

// Starts the spooler with the file open on `fd` as its standard input and waits for it.
bool startSpooler(int fd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, STDIN_FILENO);
    // The programs ignore a broken pipe (they report the failed write instead); the spooler gets the
    // usual signal handling back.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    char program[] = "lpr";
    char* argv[] = {program, nullptr};
    pid_t child = 0;
    int started = posix_spawnp(&child, SPOOLER, &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (started != 0) return false;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The print file in a temporary file that has no name in any folder: it is gone when the run ends,
// however it ends. It is written through a stream of its own and read by the spooler from a second
// descriptor opened at the start, rewound for it. A file, not a pipe, so that a spooler that stops
// reading early cannot stop this program with a broken pipe.
class DiskSpoolFile final : public SpoolFile {
public:
    DiskSpoolFile(int fd, const std::string& path) : fd_(fd), stream_(path, std::ios::out | std::ios::binary) {}
    ~DiskSpoolFile() override { ::close(fd_); }
    bool open() const { return stream_.is_open(); }
    std::ostream& text() override { return stream_; }
    bool send() override {
        stream_.flush();
        if (!stream_.good() || ::lseek(fd_, 0, SEEK_SET) != 0) return false;
        return startSpooler(fd_);
    }

private:
    int fd_;
    std::ofstream stream_;
};

}  // namespace

bool DiskFileSystem::hasSpooler() const {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string_view rest(path);
    while (true) {
        size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        std::string candidate = std::string(dir.empty() ? "." : dir) + "/" + SPOOLER;
        struct stat status {};
        if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return true;
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

std::unique_ptr<SpoolFile> DiskFileSystem::openSpoolFile() {
    const char* dir = std::getenv("TMPDIR");
    const std::string folder = dir != nullptr && *dir != '\0' ? dir : "/tmp";
    std::string pattern = folder + "/spoolXXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        lastFailure_ = "no temporary folder to hold the print file for the spooler ('" + printable(folder) +
                       "': " + describe(errno) + ")";
        return nullptr;
    }
    auto file = std::make_unique<DiskSpoolFile>(fd, pattern);
    ::unlink(pattern.c_str());  // gone from the folder at once; the descriptors keep it alive
    if (!file->open()) {
        lastFailure_ = "no temporary folder to hold the print file for the spooler ('" + printable(folder) + "')";
        return nullptr;
    }
    return file;
}

}  // namespace platform
