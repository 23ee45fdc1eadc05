/*
 * Converts renderer choices to and from their names and estimates, without calling a graphics
 * library, whether a GPU would do the drawing. MayHaveGpu can only rule a GPU out or find it
 * plausible: it checks the video driver's name, then the environment, and reads the device folder
 * last. IsSoftwareRasteriser judges by name a renderer that already exists. No state is kept
 * between calls.
 */
#include "engine/backend/sdl/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr cuts at the end of the text, so a text shorter than the prefix simply compares
    // unequal.
    return text.substr(0, prefix.size()) == prefix;
}

bool HasGpuDevice(const std::string& devicesFolder) {
    std::error_code error;
    const std::filesystem::path dri = std::filesystem::path(devicesFolder) / "dri";
    // With the error code, a dri folder that is missing or cannot be opened gives an empty loop
    // instead of an exception, and the nvidia0 check still runs.
    for (const auto& entry : std::filesystem::directory_iterator(dri, error)) {
        const std::string name = entry.path().filename().string();
        if (StartsWith(name, "renderD") || StartsWith(name, "card")) {
            return true;
        }
    }
    return std::filesystem::exists(std::filesystem::path(devicesFolder) / "nvidia0", error);
}

} // namespace

std::optional<RendererChoice> ParseRendererChoice(std::string_view text) {
    if (text == "auto") {
        return RendererChoice::Auto;
    }
    if (text == "software") {
        return RendererChoice::Software;
    }
    if (text == "accelerated") {
        return RendererChoice::Accelerated;
    }
    return std::nullopt;
}

std::string_view RendererChoiceName(RendererChoice choice) {
    switch (choice) {
    case RendererChoice::Auto:
        return "auto";
    case RendererChoice::Software:
        return "software";
    case RendererChoice::Accelerated:
        return "accelerated";
    }
    // Reached only by a value outside the enumerators.
    return "auto";
}

bool IsSoftwareRasteriser(std::string_view name) {
    const std::string lower = Lower(name);
    constexpr std::array<std::string_view, 5> MARKERS{"llvmpipe", "softpipe", "swrast", "software",
                                                      "lavapipe"};
    // Searches anywhere in the name, since a marker may stand among other words: "Mesa llvmpipe"
    // matches.
    return std::any_of(MARKERS.begin(), MARKERS.end(),
                       [&lower](std::string_view marker) { return lower.find(marker) != std::string::npos; });
}

bool MayHaveGpu(std::string_view videoDriver, const std::string& devicesFolder) {
    constexpr std::array<std::string_view, 4> WITHOUT_GL{"dummy", "offscreen", "evdev", "directfb"};
    const std::string driver = Lower(videoDriver);
    // Unlike the markers above, driver names must match whole, though in any case. An empty name
    // counts as no driver.
    if (driver.empty() || std::find(WITHOUT_GL.begin(), WITHOUT_GL.end(), driver) != WITHOUT_GL.end()) {
        return false;
    }
    // Unset, empty and "0" let the check go on; any other value, even "false", counts as forcing
    // software.
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
        forced != nullptr && forced[0] != '\0' && std::string_view(forced) != "0") {
        return false;
    }
    return HasGpuDevice(devicesFolder);
}

} // namespace engine
