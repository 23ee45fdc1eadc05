/*
 * Kills a process at random moments while it saves preferences and checks what the next open
 * finds. In each round a forked writer saves an increasing counter and sends it through a pipe
 * after each finished save; the parent reads a random number of these, sends SIGKILL and opens the
 * same database. The stored counter must be the last one reported or one more, and the entries
 * derived from it must agree. The database lives through all rounds, so each writer carries on
 * from what the killed one left.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr int ROUNDS = 6;
constexpr int MAX_ACKS_PER_ROUND = 60;
// The two writer limits end a child that is not killed, so it cannot run on forever.
constexpr int WRITER_SAVE_LIMIT = 200000;
constexpr auto WRITER_TIME_LIMIT = std::chrono::seconds(30);

// Every save writes the same counter into several entries, so a half-applied save shows as a mismatch.
void WriteRound(Prefs& prefs, int32_t n) {
    prefs.SetInt("n", n);
    prefs.SetInt("negated", -n);
    prefs.SetFloat("half", static_cast<float>(n) * 0.5f);
    prefs.SetString("text", "save " + std::to_string(n));
    // The entry comes and goes with each save, so deletions are covered by the same check as
    // writes: after save 7 it exists, after save 8 it does not.
    if (n % 2 == 1) {
        prefs.SetInt("odd", n);
    } else {
        prefs.DeleteKey("odd");
    }
}

// The child: saves round after round and reports each finished save on `ackFd` until it is killed.
[[noreturn]] void RunWriter(const std::string& path, int ackFd) {
    Prefs prefs(std::make_unique<SqlitePrefsStore>(path));
    int32_t n = prefs.GetInt("n");
    const auto deadline = std::chrono::steady_clock::now() + WRITER_TIME_LIMIT;
    for (int i = 0; i < WRITER_SAVE_LIMIT && std::chrono::steady_clock::now() < deadline; ++i) {
        WriteRound(prefs, ++n);
        if (!prefs.Save()) {
            _exit(2);
        }
        // The number is sent only after Save has returned true, so what the parent reads is a
        // lower bound for what must be stored.
        if (write(ackFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
            _exit(3);
        }
    }
    _exit(0);
}

// Collects one whole number even if the pipe delivers it in pieces. End of file or an error gives
// false, and value may then be partly overwritten.
bool ReadAck(int fd, int32_t& value) {
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&value);
    while (got < sizeof value) {
        const ssize_t count = read(fd, bytes + got, sizeof value - got);
        if (count <= 0) {
            return false;
        }
        got += static_cast<size_t>(count);
    }
    return true;
}

TEST(SqlitePrefsKillTest, CompletedSavesSurviveSigkillAndNoSaveIsHalfDone) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    std::mt19937 random(20240611);
    int32_t lastAck = 0;

    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(path, fds[1]);
        }
        // Once the child is dead no write end is left open, so the draining loop below reaches end
        // of file instead of blocking.
        close(fds[1]);

        // The remainder is 0 to 59, so the kill comes after 1 to 60 reports.
        const int wanted = 1 + static_cast<int>(random() % MAX_ACKS_PER_ROUND);
        int32_t value = 0;
        int acks = 0;
        while (acks < wanted && ReadAck(fds[0], value)) {
            lastAck = value;
            ++acks;
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Acknowledgements still in the pipe were sent after finished saves too.
        while (ReadAck(fds[0], value)) {
            lastAck = value;
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended on its own, exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        ASSERT_EQ(acks, wanted);

        test::LogCapture log;
        const Prefs prefs(std::make_unique<SqlitePrefsStore>(path));
        EXPECT_TRUE(log.Errors().empty());
        const int32_t n = prefs.GetInt("n", -1);
        // At most the save in flight when the kill came can be newer than the last acknowledgement.
        EXPECT_GE(n, lastAck);
        EXPECT_LE(n, lastAck + 1);
        EXPECT_EQ(prefs.GetInt("negated"), -n);
        EXPECT_EQ(prefs.GetFloat("half"), static_cast<float>(n) * 0.5f);
        EXPECT_EQ(prefs.GetString("text"), "save " + std::to_string(n));
        EXPECT_EQ(prefs.HasKey("odd"), n % 2 == 1);
        lastAck = n;
    }
}

} // namespace
} // namespace engine
