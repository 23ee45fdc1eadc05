/*
 * Finds a regular and a bold font file that SDL_ttf can open. For each face the preferred path is
 * tried first, then the patterns in order, each turned into a path by the matcher. Every attempt
 * is noted in one text that the caller can show when nothing was found. If only one face turns up
 * it serves as both, so a result has both paths filled in.
 */
#include "engine/backend/sdl/FontLocator.h"

#include "engine/core/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace engine {

namespace {

constexpr std::array<const char*, 2> REGULAR_PATTERNS = {"DejaVu Sans:style=Book",
                                                         "sans-serif:style=Regular"};
// Numbers and titles want the heavy rounded face; DejaVu Sans Bold is the fallback.
constexpr std::array<const char*, 3> BOLD_PATTERNS = {"Comfortaa:style=Bold", "DejaVu Sans:style=Bold",
                                                      "sans-serif:style=Bold"};

// A stream from popen must be closed with pclose, which also waits for the child process; fclose
// would not.
struct PipeCloser {
    void operator()(FILE* pipe) const { pclose(pipe); }
};

// A file SDL_ttf can really open, not merely a path that exists.
bool Opens(const std::string& path) {
    // With an error code the file check reports failure as false instead of throwing.
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    // SDL_ttf is started only if it is not running yet, and stopped below only in that case, so
    // fonts the caller has open are not disturbed.
    const bool started = TTF_WasInit() == 0;
    if (started && TTF_Init() != 0) {
        return false;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), 12);
    const bool opened = font != nullptr;
    if (font != nullptr) {
        TTF_CloseFont(font);
    }
    if (started) {
        TTF_Quit();
    }
    return opened;
}

template <size_t N>
std::string FirstThatOpens(const std::string& preferred, const std::array<const char*, N>& patterns,
                           const FontMatcher& match, std::string& looked) {
    looked += (looked.empty() ? "" : ", ") + preferred;
    if (Opens(preferred)) {
        return preferred;
    }
    for (const char* pattern : patterns) {
        // fc-match answers with its closest font even when the one asked for is missing, so the
        // path may belong to another family.
        const std::string found = match(pattern);
        looked += std::string(", fc-match '") + pattern + "'" + (found.empty() ? "" : " (" + found + ")");
        if (Opens(found)) {
            return found;
        }
    }
    return {};
}

} // namespace

std::optional<FontFiles> LocateFonts(const FontFiles& preferred, std::string* lookedFor,
                                     const FontMatcher& match) {
    // An empty matcher means the real fc-match; passing one replaces the lookup.
    const FontMatcher matcher = match ? match : FontMatcher(FontconfigMatch);
    std::string looked;
    // Braced initialisers run left to right, so the regular attempts come before the bold ones in
    // looked.
    FontFiles files{FirstThatOpens(preferred.Regular, REGULAR_PATTERNS, matcher, looked),
                    FirstThatOpens(preferred.Bold, BOLD_PATTERNS, matcher, looked)};
    if (lookedFor != nullptr) {
        *lookedFor = looked;
    }
    if (files.Regular.empty() && files.Bold.empty()) {
        return std::nullopt;
    }
    if (files.Regular.empty()) {
        files.Regular = files.Bold;
    }
    if (files.Bold.empty()) {
        files.Bold = files.Regular;
    }
    return files;
}

std::string FontconfigMatch(const std::string& pattern) {
    // The pattern goes into a shell command: only our own fixed patterns, and only these characters.
    const bool plain = std::all_of(pattern.begin(), pattern.end(), [](unsigned char c) {
        // A single quote is not among these, so a pattern cannot end the quoted argument it is
        // placed in.
        return std::isalnum(c) != 0 || c == ' ' || c == ':' || c == '=' || c == '-';
    });
    if (!plain || pattern.empty()) {
        return {};
    }
    const std::string command = "fc-match -f '%{file}' '" + pattern + "' 2>/dev/null";
    const std::unique_ptr<FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    if (!pipe) {
        return {};
    }
    std::string path;
    std::array<char, 512> chunk{};
    // Each read takes at most 511 characters, so a longer path is put together from several.
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe.get()) != nullptr) {
        path += chunk.data();
    }
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) {
        path.pop_back();
    }
    // Empty when fc-match is not installed or printed nothing, which Opens then rejects.
    return path;
}

} // namespace engine
