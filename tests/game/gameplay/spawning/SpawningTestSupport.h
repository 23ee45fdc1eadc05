/*
 * Lets a test count log lines by level, or by level and exact text, by replacing the log sink for
 * the lifetime of a LogCapture.
 */
#pragma once

#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tenfold::spawningtest {

// Collects what is logged while it lives.
class LogCapture {
public:
    LogCapture() {
        // The sink holds this object's address, which is why copying is deleted.
        _previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            _lines.push_back({level, std::string(line)});
        });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // Puts back the sink found at construction, so nested captures must end in reverse order, as
    // scopes do.
    ~LogCapture() { engine::Log::SetSink(std::move(_previous)); }

    int Count(engine::LogLevel level, std::string_view text) const {
        int count = 0;
        for (const auto& [lineLevel, line] : _lines) {
            count += lineLevel == level && line == text ? 1 : 0;
        }
        return count;
    }
    int Count(engine::LogLevel level) const {
        int count = 0;
        for (const auto& entry : _lines) {
            count += entry.first == level ? 1 : 0;
        }
        return count;
    }
    void Clear() { _lines.clear(); }

private:
    engine::Log::Sink _previous;
    std::vector<std::pair<engine::LogLevel, std::string>> _lines;
};

} // namespace tenfold::spawningtest
