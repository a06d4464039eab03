/*
 * Takes an exclusive flock on a file beside the store without waiting, and keeps the descriptor
 * open in the lock object until its destructor closes it.
 */
#include "platform/prefs/PrefStoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

PrefStoreLock::Outcome PrefStoreLock::acquire(const std::string& storePath, std::unique_ptr<PrefStoreLock>& lock,
                                              std::string& error) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(storePath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // O_CLOEXEC matters because a program started from the game would otherwise inherit the
    // descriptor and could keep the lock held after the game ends.
    int fd = ::open(lockPath(storePath).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return Outcome::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may change errno.
        int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) return Outcome::TakenByAnother;
        error = std::strerror(why);
        return Outcome::Unavailable;
    }
    lock.reset(new PrefStoreLock(fd));
    return Outcome::Held;
}

PrefStoreLock::~PrefStoreLock() { ::close(fd_); }
