#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tenfold {

// What the command line asked for.
struct LaunchOptions {
    std::optional<std::string> DataDir;
    bool Headless = false;
    std::optional<int64_t> Frames;
    std::optional<uint64_t> Seed;
    std::optional<std::string> Screenshot;
    bool Autoplay = false;
    // "auto", "software" or "accelerated" (checked here; the backend reads it).
    std::string Renderer = "auto";
    // Print frame CPU figures on exit.
    bool Stats = false;
    bool ShowHelp = false;
    bool ShowVersion = false;
};

// Either the options or a one-line error naming the offending argument.
using LaunchOptionsResult = std::variant<LaunchOptions, std::string>;

LaunchOptionsResult ParseLaunchOptions(const std::vector<std::string>& args);
std::string LaunchUsage();

} // namespace tenfold
