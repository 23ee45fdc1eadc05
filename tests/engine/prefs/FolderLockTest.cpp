/*
 * Tests that a folder can be locked by one holder at a time and that the lock ends with its
 * holder, whether an object is destroyed or a process is killed. A refusal must name the process
 * that holds the lock, and a lock file that cannot be created gives a status of its own. The kill
 * test forks a child that takes the lock and reports through a pipe before the parent tries the
 * same folder.
 */
#include "engine/prefs/FolderLock.h"

#include "engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

// flock locks belong to an open file, so two locks in one process stand for two copies of the game.
TEST(FolderLockTest, SecondLockOnTheSameFolderIsRefusedUntilTheFirstGoes) {
    test::TempDir dir;
    const std::string folder = dir.Path().string();
    auto first = std::make_unique<FolderLock>(folder);
    ASSERT_EQ(first->GetStatus(), FolderLock::Status::Held) << first->Problem();
    {
        const FolderLock second(folder);
        EXPECT_EQ(second.GetStatus(), FolderLock::Status::HeldElsewhere);
        EXPECT_NE(second.Problem().find("process " + std::to_string(getpid())), std::string::npos)
            << second.Problem();
        EXPECT_NE(second.Problem().find(folder), std::string::npos) << second.Problem();
    }
    test::TempDir other;
    EXPECT_TRUE(FolderLock(other.Path().string()).IsHeld());

    first.reset();
    EXPECT_TRUE(FolderLock(folder).IsHeld());
}

// The system releases the lock of a process that dies, however it dies.
TEST(FolderLockTest, LockOfAKilledProcessIsReleased) {
    test::TempDir dir;
    const std::string folder = dir.Path().string();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        const FolderLock lock(folder);
        const char held = lock.IsHeld() ? 'y' : 'n';
        (void)!write(ready[1], &held, 1);
        // Keeps the child, and with it the lock, alive until the parent sends SIGKILL.
        pause();
        _exit(0);
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read below
    // return 0 instead of blocking.
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    ASSERT_EQ(held, 'y');

    const FolderLock whileAlive(folder);
    EXPECT_EQ(whileAlive.GetStatus(), FolderLock::Status::HeldElsewhere);
    EXPECT_NE(whileAlive.Problem().find("process " + std::to_string(child)), std::string::npos)
        << whileAlive.Problem();

    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone, and its files closed, before the lock is tried again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(FolderLock(folder).IsHeld());
}

TEST(FolderLockTest, FolderWithoutRoomForALockFileLocksNothing) {
    test::TempDir dir;
    const FolderLock lock(dir.File("missing/folder"));
    EXPECT_EQ(lock.GetStatus(), FolderLock::Status::Unavailable);
    EXPECT_NE(lock.Problem().find(FolderLock::LOCK_FILE_NAME), std::string::npos) << lock.Problem();
}

} // namespace
} // namespace engine
