#pragma once
#include <memory>
#include <string>

// Keeps a second copy of the game off the same saved game, as desktop games do: an exclusive
// lock on "<store>.lock" beside the store, held for as long as this object lives. The system
// drops the lock with the process, so a crash never leaves it behind.
class PrefStoreLock {
public:
    enum class Outcome { Held, TakenByAnother, Unavailable };

    // Held: `lock` is set. TakenByAnother: another copy holds it. Unavailable (the folder cannot
    // be written, say): the game may go on without one; the store reports its own trouble.
    static Outcome acquire(const std::string& storePath, std::unique_ptr<PrefStoreLock>& lock, std::string& error);
    ~PrefStoreLock();
    PrefStoreLock(const PrefStoreLock&) = delete;
    PrefStoreLock& operator=(const PrefStoreLock&) = delete;

    static std::string lockPath(const std::string& storePath) { return storePath + ".lock"; }

private:
    explicit PrefStoreLock(int fd) : fd_(fd) {}
    int fd_;
};
