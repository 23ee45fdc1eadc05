#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace engine {

namespace {

struct LogState {
    Log::Sink sink;
    LogLevel consoleLevel = LogLevel::Info;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
    std::string filePath;
    // Lines the file refused since it last took one (a full disk, say); they went to standard error.
    int missedLines = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "I ";
    case LogLevel::Warning:
        return "W ";
    case LogLevel::Error:
        return "E ";
    }
    return "";
}

void PrintLine(std::FILE* out, LogLevel level, std::string_view line) {
    std::fprintf(out, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

// False when the line did not reach the file.
bool WriteToFile(LogState& state, LogLevel level, std::string_view line) {
    std::FILE* file = state.file.get();
    if (state.missedLines > 0) {
        // The earlier failure stays flagged until cleared; the buffer may hold a half line from it.
        std::clearerr(file);
        std::fprintf(file, "\nW %d log lines could not be written here and went to standard error only\n",
                     state.missedLines);
    }
    PrintLine(file, level, line);
    return std::fflush(file) == 0 && std::ferror(file) == 0;
}

} // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& state = State();
    if (state.sink) {
        state.sink(level, line);
    }
    const bool toConsole = level >= state.consoleLevel;
    if (toConsole) {
        PrintLine(stderr, level, line);
    }
    if (!state.file) {
        return;
    }
    const int missedBefore = state.missedLines;
    if (WriteToFile(state, level, line)) {
        state.missedLines = 0;
        return;
    }
    const int error = errno;
    ++state.missedLines;
    // A line the file cannot take must not be lost: standard error gets it whatever its level.
    if (missedBefore == 0) {
        std::fprintf(stderr, "E Cannot write the log file %s (%s); log lines go to standard error only\n",
                     state.filePath.c_str(), std::strerror(error));
    }
    if (!toConsole) {
        PrintLine(stderr, level, line);
    }
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(State().sink);
    State().sink = std::move(sink);
    return previous;
}

void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}

bool Log::OpenFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (file == nullptr) {
        const int error = errno;
        Error("Cannot open the log file " + path + " (" + std::strerror(error) +
              "); log lines go to standard error only");
        return false;
    }
    LogState& state = State();
    state.file.reset(file);
    state.filePath = path;
    state.missedLines = 0;
    return true;
}

void Log::CloseFile() {
    State().file.reset();
}

} // namespace engine
