/*
 * Gives the preference tests temporary folders, a log capture, and reading and writing of whole
 * files. Both classes work by scope: the constructor sets up the folder or the log sink and the
 * destructor undoes it, so the place of declaration decides how long they act.
 */
#pragma once

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine::test {

// A fresh folder under the system temp folder, removed with everything in it when the test ends.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tenfold-prefs-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer itself, so pattern holds the real name
        // afterwards. On failure _path stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data()) != nullptr) {
            _path = pattern;
        }
    }
    ~TempDir() {
        // The overload taking an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ec;
        if (!_path.empty()) {
            std::filesystem::remove_all(_path, ec);
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::string File(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

struct LoggedLine {
    LogLevel level;
    std::string text;
};

// Collects every log line while alive; restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture() {
        // The sink holds a pointer to this object, so it must not be copied, and nested captures
        // must end in reverse order.
        _previous = Log::SetSink([this](LogLevel level, std::string_view line) {
            _lines.push_back({level, std::string(line)});
        });
    }
    ~LogCapture() { Log::SetSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const LoggedLine& line : _lines) {
            if (line.level == LogLevel::Error) {
                errors.push_back(line.text);
            }
        }
        return errors;
    }
    void Clear() { _lines.clear(); }

private:
    Log::Sink _previous;
    std::vector<LoggedLine> _lines;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace engine::test
