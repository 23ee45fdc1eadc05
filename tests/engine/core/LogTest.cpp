/*
 * Checks where log lines end up: in the open file, or on standard error when the file refuses
 * them, and that a file that can't be opened is reported. The logger's state is shared by the
 * whole process, so the fixture sets the console level before each test, then closes the file and
 * sets the level to Info afterwards.
 */
#include "engine/core/Log.h"

#include "engine/core/CoreTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace engine {
namespace {

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleLevel(LogLevel::Error); }
    void TearDown() override {
        Log::CloseFile();
        Log::SetConsoleLevel(LogLevel::Info);
        std::error_code ec;
        // With an error_code, a failed removal doesn't throw out of the teardown.
        std::filesystem::remove(_path, ec);
    }

    // The process id keeps test runs going on at the same time from sharing a file.
    std::string _path =
        (std::filesystem::temp_directory_path() / ("tenfold-log-test-" + std::to_string(::getpid()) + ".log"))
            .string();
};

TEST_F(LogFileTest, LinesBelowTheConsoleLevelGoToTheFileOnly) {
    ASSERT_TRUE(Log::OpenFile(_path));
    testing::internal::CaptureStderr();
    Log::Info("quiet line");
    const std::string console = testing::internal::GetCapturedStderr();
    // Closed before reading, so that no line is still waiting in a buffer.
    Log::CloseFile();
    std::ifstream in(_path);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(file, "I quiet line\n");
    EXPECT_EQ(console, "");
}

// A full disk refuses every line; each one must still reach standard error, whatever its level.
TEST_F(LogFileTest, LinesTheFileRefusesGoToStandardError) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    // This device opens normally and fails on writing, so the error shows up only with the first
    // line.
    ASSERT_TRUE(Log::OpenFile("/dev/full"));
    testing::internal::CaptureStderr();
    Log::Info("first");
    Log::Warning("second");
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console, "E Cannot write the log file /dev/full (No space left on device); log lines go to "
                       "standard error only\nI first\nW second\n");
}

TEST_F(LogFileTest, LogFileThatCannotBeOpenedIsReported) {
    coretest::ErrorCapture errors;
    EXPECT_FALSE(Log::OpenFile("/nonexistent-folder/tenfold.log"));
    ASSERT_EQ(errors.Errors().size(), 1u);
    EXPECT_NE(errors.Errors()[0].find("/nonexistent-folder/tenfold.log"), std::string::npos);
}

} // namespace
} // namespace engine
