/*
 * Tests InstanceLock, a per-folder lock that a second process cannot take while the first holds
 * it. acquireInChild runs acquire in a forked child and passes the Result back as the exit status,
 * so each Result value must fit in 0–255. Two spellings of one folder, or a symbolic link to it,
 * share one lock file, while a different folder gets its own. Ending the process frees the lock
 * without release being called.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/common/instance_lock.h"
#include "test_support.h"

namespace vm {
namespace {

// Runs acquire() for `dir` in a child process and returns what it got.
InstanceLock::Result acquireInChild(const std::string& dir) {
    pid_t child = fork();
    if (child == 0) {
        InstanceLock lock;
        // _exit skips destructors, so the child's lock is freed only because the process ends.
        _exit(static_cast<int>(lock.acquire(dir)));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<InstanceLock::Result>(WEXITSTATUS(status));
}

TEST(InstanceLock, ASecondProcessIsRefusedUntilTheFirstReleases) {
    std::string game = test::freshDir("lock_game");
    std::string other = test::freshDir("lock_other");
    InstanceLock lock;
    ASSERT_EQ(lock.acquire(game), InstanceLock::Result::Acquired);
    EXPECT_TRUE(lock.held());
    EXPECT_EQ(acquireInChild(game), InstanceLock::Result::HeldElsewhere);
    // "game/./" reaches the same folder, so it counts as the same lock.
    EXPECT_EQ(acquireInChild(game + "/./"), InstanceLock::Result::HeldElsewhere) << "same folder, other spelling";
    EXPECT_EQ(acquireInChild(other), InstanceLock::Result::Acquired);
    lock.release();
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(acquireInChild(game), InstanceLock::Result::Acquired);
}

TEST(InstanceLock, ALinkToTheFolderSharesItsLock) {
    std::string game = test::freshDir("lock_linked");
    std::string link = test::freshDir("lock_links") + "/game";
    std::filesystem::create_directory_symlink(game, link);
    EXPECT_EQ(InstanceLock::lockFilePath(link), InstanceLock::lockFilePath(game));
    EXPECT_NE(InstanceLock::lockFilePath(game), InstanceLock::lockFilePath(game + "x"));
}

TEST(InstanceLock, TheLockEndsWithItsProcess) {
    std::string game = test::freshDir("lock_crash");
    pid_t child = fork();
    if (child == 0) {
        // Being static and followed by _exit, this lock is never destroyed, so only the end of the
        // process can free it.
        static InstanceLock lock;  // never released: the process just ends
        lock.acquire(game);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    InstanceLock lock;
    EXPECT_EQ(lock.acquire(game), InstanceLock::Result::Acquired);
}

}  // namespace
}  // namespace vm
