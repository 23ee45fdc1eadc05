#pragma once

#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::coretest {

// What happened, in order: tests compare it with the order they expect.
using Journal = std::vector<std::string>;

// Collects the error lines logged while alive; restores the previous sink afterwards.
class ErrorCapture {
public:
    ErrorCapture() {
        _previous = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) {
                _errors.emplace_back(line);
            }
        });
        Log::SetConsoleLevel(LogLevel::Error);
    }
    ~ErrorCapture() {
        Log::SetSink(std::move(_previous));
        Log::SetConsoleLevel(LogLevel::Info);
    }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    const std::vector<std::string>& Errors() const { return _errors; }

private:
    Log::Sink _previous;
    std::vector<std::string> _errors;
};

// Lives in a routine's frame: its destructor tells whether the frame was really destroyed.
class FrameSentinel {
public:
    explicit FrameSentinel(int* destroyed) : _destroyed(destroyed) {}
    FrameSentinel(const FrameSentinel&) = delete;
    FrameSentinel& operator=(const FrameSentinel&) = delete;
    ~FrameSentinel() { ++*_destroyed; }

private:
    int* _destroyed;
};

} // namespace engine::coretest
