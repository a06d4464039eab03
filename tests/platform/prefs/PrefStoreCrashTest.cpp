#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "PrefTestFiles.h"
#include "platform/base/Log.h"
#include "platform/prefs/PrefStore.h"

namespace {

constexpr int kKeys = 20;

std::string counterKey(int i) { return "counter " + std::to_string(i); }
std::string noteKey(int i) { return "note " + std::to_string(i); }

// A kilobyte per note spreads every save over several pages of the file, so that a save is
// several writes and a kill can fall between them.
std::string note(int n) { return std::to_string(n) + std::string(1000, '*'); }

// The child: saves all keys with one rising counter, over and over, and reports each value
// after its Save() has returned.
[[noreturn]] void saveForever(const std::string& path, int ackFd) {
    PrefStore store(path);
    for (int n = store.GetInt(counterKey(0)) + 1;; ++n) {
        for (int i = 0; i < kKeys; ++i) {
            store.SetInt(counterKey(i), n);
            store.SetString(noteKey(i), note(n));
        }
        store.Save();
        if (!store.HasUnsavedChanges() && write(ackFd, &n, sizeof n) != sizeof n) _exit(1);
    }
}

// Waits up to two seconds for the child's first acknowledged save.
bool firstAck(int fd, int& ack) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 2000) == 1 && read(fd, &ack, sizeof ack) == sizeof ack;
}

int lastAck(int fd, int ack) {
    for (int n; read(fd, &n, sizeof n) == sizeof n;) ack = n;
    return ack;
}

TEST(PrefStoreCrash, AKilledSaveLeavesTheLastSaveWhole) {
    PrefTestDir dir;
    const std::string path = dir.file();
    std::mt19937 rng(1224);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int interrupted = 0;

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            saveForever(path, fds[1]);
        }
        close(fds[1]);
        int acked = 0;
        bool started = firstAck(fds[0], acked);
        if (started) usleep(delayUs(rng));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        acked = lastAck(fds[0], acked);
        close(fds[0]);
        ASSERT_TRUE(started) << "the saving process never acknowledged a save";
        if (std::filesystem::exists(path + "-journal")) ++interrupted;

        Log::clear();
        PrefStore store(path);
        EXPECT_TRUE(Log::lines().empty()) << Log::lines().front();
        const int saved = store.GetInt(counterKey(0), -1);
        for (int i = 0; i < kKeys; ++i) {
            ASSERT_EQ(store.GetInt(counterKey(i), -1), saved) << "torn save";
            const std::string got = store.GetString(noteKey(i));
            ASSERT_TRUE(got == note(saved)) << "torn save: note " << i << " holds " << std::atoi(got.c_str());
        }
        EXPECT_GE(saved, acked);
        EXPECT_LE(saved, acked + 1);  // at most the save under way when it was killed
    }
    RecordProperty("interrupted_saves", interrupted);
    std::printf("kills that left a hot journal: %d of 40\n", interrupted);
}

}  // namespace
