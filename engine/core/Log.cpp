#include "engine/core/Log.h"

#include <cstdio>
#include <memory>

namespace engine {

namespace {

struct LogState {
    Log::Sink sink;
    LogLevel consoleLevel = LogLevel::Info;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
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

} // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& state = State();
    if (state.sink) {
        state.sink(level, line);
    }
    if (level >= state.consoleLevel) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    }
    if (state.file) {
        std::fprintf(state.file.get(), "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
        std::fflush(state.file.get());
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
        return false;
    }
    State().file.reset(file);
    return true;
}

void Log::CloseFile() {
    State().file.reset();
}

} // namespace engine
