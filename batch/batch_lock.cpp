// One batch per output folder: an exclusive lock on DIR/floodrun-batch.lock. The system releases it
// when the process ends in any way (a kill -9 too), so a lock file left behind never blocks a batch;
// a normal end removes the file as well.
#include "batch/batch_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/disk_files.h"
#include "platform/printable.h"

namespace batch {

BatchLock::~BatchLock() {
    if (descriptor_ < 0) return;
    // Removed while it is still held, so that no other batch can hold a lock on the removed file
    // while a third makes a new one.
    ::unlink(path_.c_str());
    ::close(descriptor_);
}

bool BatchLock::take(const std::string& folder, std::string& why) {
    path_ = folder.empty() || folder.back() == '/' ? folder + LOCK_FILE_NAME : folder + "/" + LOCK_FILE_NAME;
    const std::string shown = platform::printable(path_);
    // A batch that removed the file just as this one opened it leaves this one with a lock on a file
    // no longer in the folder: then the file is opened again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
        if (fd < 0) {
            why = "cannot make the lock file " + shown + ": " +
                  (errno == ELOOP ? std::string("it is a symbolic link") : platform::describeError(errno));
            return false;
        }
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            why = "cannot make the lock file " + shown + ": it is not a regular file";
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            why = error == EWOULDBLOCK ? "another floodrun-batch is writing into " + platform::printable(folder) +
                                             " (it holds " + shown + "); nothing was run"
                                       : "cannot lock " + shown + ": " + platform::describeError(error);
            return false;
        }
        struct stat named {};
        if (::stat(path_.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            descriptor_ = fd;
            return true;
        }
        ::close(fd);
    }
    why = "cannot lock " + shown + ": it is removed and made again as it is locked";
    return false;
}

}  // namespace batch
