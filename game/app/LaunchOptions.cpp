/*
 * Turns the argument list into options in one left-to-right pass, or into an error string at the
 * first argument it can't accept. Options with a value pull the following argument through a
 * shared lambda that advances the loop index, and the numeric ones then go through a strict
 * parser. A repeated option overwrites its earlier value, and no option is checked against another
 * here.
 */
#include "game/app/LaunchOptions.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace tenfold {

namespace {

// Succeeds only when from_chars consumes the whole text: "12" gives 12, while "12x", " 12", "+12"
// and an empty text give nullopt, as does a number that doesn't fit T.
template <class T> std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string LaunchUsage() {
    return "usage: tenfold [--headless] [--frames N] [--data-dir DIR] [--seed N] [--screenshot FILE.png] "
           "[--autoplay] [--renderer auto|software|accelerated] [--stats] [--version] [--help]";
}

LaunchOptionsResult ParseLaunchOptions(const std::vector<std::string>& args) {
    LaunchOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moving i here keeps the value from being read as an option on the next turn: with --seed
        // 7 it goes from 0 to 1, and the loop continues at 2. At the end of the list i stays put.
        const auto needValue = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                return std::nullopt;
            }
            (void)what;
            return args[++i];
        };
        if (arg == "--headless") {
            options.Headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.ShowHelp = true;
        } else if (arg == "--version") {
            options.ShowVersion = true;
        } else if (arg == "--frames") {
            const auto value = needValue("N");
            const auto frames = value ? ParseNumber<int64_t>(*value) : std::nullopt;
            // A minus sign parses for int64_t, so negative counts get this far and are refused
            // together with 0.
            if (!frames || *frames <= 0) {
                return "tenfold: --frames needs a positive whole number, got '" + value.value_or("") + "'";
            }
            options.Frames = frames;
        } else if (arg == "--seed") {
            const auto value = needValue("N");
            const auto seed = value ? ParseNumber<uint64_t>(*value) : std::nullopt;
            if (!seed) {
                return "tenfold: --seed needs a whole number from 0 to " +
                       std::to_string(std::numeric_limits<uint64_t>::max()) + ", got '" + value.value_or("") +
                       "'";
            }
            options.Seed = seed;
        } else if (arg == "--autoplay") {
            options.Autoplay = true;
        } else if (arg == "--stats") {
            options.Stats = true;
        } else if (arg == "--renderer") {
            const auto value = needValue("KIND");
            if (!value || (*value != "auto" && *value != "software" && *value != "accelerated")) {
                return "tenfold: --renderer needs auto, software or accelerated, got '" + value.value_or("") +
                       "'";
            }
            options.Renderer = *value;
        } else if (arg == "--screenshot") {
            const auto value = needValue("FILE");
            // A leading dash is taken for the next option, so --screenshot --stats is an error
            // instead of a file called --stats.
            if (!value || value->empty() || value->front() == '-') {
                return "tenfold: --screenshot needs a file name for the PNG, got '" + value.value_or("") +
                       "'";
            }
            options.Screenshot = value;
        } else if (arg == "--data-dir") {
            const auto value = needValue("DIR");
            if (!value || value->empty()) {
                return std::string("tenfold: --data-dir needs a folder");
            }
            options.DataDir = value;
        } else {
            return "tenfold: unknown option '" + arg + "' (" + LaunchUsage() + ")";
        }
    }
    return options;
}

} // namespace tenfold
