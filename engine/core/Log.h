#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Process-wide log. Lines go to standard error and, once a file is opened, to that file too. A line the
// file refuses (a full disk, say) goes to standard error whatever its level, so nothing is lost unseen.
// Tests install a sink to read what was logged.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Replaces the sink; returns the previous one so a scope can restore it.
    static Sink SetSink(Sink sink);
    // Lines at or above this level reach standard error (the sink always sees every line).
    static void SetConsoleLevel(LogLevel level);
    // False (and said on standard error) when the file cannot be opened for appending.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
};

} // namespace engine
