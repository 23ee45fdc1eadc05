/*
 * Turns the command line into a SimOptions or one error text, and holds the help text.
 * ParseSimOptions handles the flags itself, splits other arguments into name and value, and has
 * TakesValue vet the name before Apply checks and stores the value. The first error ends the parse
 * and drops whatever was read so far. A new value option has to be added to both TakesValue and
 * Apply: known to TakesValue alone, it would be read as a policy.
 */
#include "sim/SimOptions.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

namespace tenfold::sim {

namespace {

// A plain C string, so one side of each + that joins it has to be a std::string.
constexpr const char* PROGRAM = "tenfold-sim: ";

// Accepts the text only if the number uses all of it: "12x" stops at the x and gives nothing, as
// do an empty text, a leading space or plus sign, and a value too large for T. An unsigned T also
// refuses a minus sign.
template <class T> std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::string RangeError(const std::string& name, int64_t low, int64_t high, const std::string& got) {
    return PROGRAM + name + " needs a whole number from " + std::to_string(low) + " to " +
           std::to_string(high) + ", got '" + got + "'";
}

// Reads one integer option into `target`; an error text when it does not fit.
std::optional<std::string> ReadInt(const std::string& name, const std::string& text, int32_t low,
                                   int32_t high, int32_t& target) {
    const std::optional<int32_t> value = ParseNumber<int32_t>(text);
    // A number too big for 32 bits arrives here as no value, so it gets the same range message as
    // one outside the limits. The target keeps its old value on failure.
    if (!value || *value < low || *value > high) {
        return RangeError(name, low, high, text);
    }
    target = *value;
    return std::nullopt;
}

std::optional<std::string> Apply(const std::string& name, const std::string& value, SimOptions& options) {
    if (name == "--start-level") {
        return ReadInt(name, value, 1, SimOptions::MAX_LEVEL, options.StartLevel);
    }
    if (name == "--levels") {
        return ReadInt(name, value, 1, SimOptions::MAX_LEVELS, options.Levels);
    }
    if (name == "--moves") {
        return ReadInt(name, value, 1, SimOptions::MAX_MOVES, options.MaxMoves);
    }
    // Zero is allowed here and means that no revive is ever taken.
    if (name == "--revives") {
        return ReadInt(name, value, 0, SimOptions::MAX_REVIVES, options.Revives);
    }
    if (name == "--frame-rate") {
        // Starts at 1 because a stored 0 means the rate was not given.
        return ReadInt(name, value, 1, SimOptions::MAX_FRAME_RATE, options.FrameRate);
    }
    // Parsed apart from the others because a seed may use all 64 bits, which ReadInt's 32-bit
    // target cannot hold.
    if (name == "--seed") {
        const std::optional<uint64_t> seed = ParseNumber<uint64_t>(value);
        if (!seed) {
            return PROGRAM + name + " needs a whole number from 0 to " +
                   std::to_string(std::numeric_limits<uint64_t>::max()) + ", got '" + value + "'";
        }
        options.Seed = *seed;
        return std::nullopt;
    }
    // Only --policy is left: the caller checked the name.
    const std::optional<SimPolicyKind> policy = ParsePolicyKind(value);
    if (!policy) {
        return PROGRAM + name + " needs greedy or random, got '" + value + "'";
    }
    options.Policy = *policy;
    return std::nullopt;
}

// Compares whole names, so a shortened "--level" is unknown.
bool TakesValue(std::string_view name) {
    return name == "--start-level" || name == "--levels" || name == "--moves" || name == "--seed" ||
           name == "--policy" || name == "--revives" || name == "--frame-rate";
}

} // namespace

// The defaults and the frame-rate range are written out by hand, so a change to them in SimOptions
// has to be repeated here.
std::string SimUsage() {
    return "usage: tenfold-sim [--start-level N] [--levels N] [--moves N] [--seed N] [--policy "
           "greedy|random]\n"
           "                   [--revives N] [--frame-rate N] [--check] [--impatient] [--quiet] [--help]\n"
           "Plays levels headless through the game loop and the pointer, and prints one line per level.\n"
           "  --start-level N  first level to play (default 1)\n"
           "  --levels N       how many levels to play, one after the other (default 5)\n"
           "  --moves N        most chains drawn in one level before it counts as lost (default 500)\n"
           "  --seed N         seed of the game's random draws and of the random policy (default 1)\n"
           "  --policy NAME    greedy: the chain with the most stacks (default); random: any chain\n"
           "  --revives N      revives accepted per level while the game offers one (default 3)\n"
           "  --check          check the board after every move; exit 1 naming the first break, or when a\n"
           "                   level stalls\n"
           "  --frame-rate N   frames per game second, 1 to 240 (default 4; 60, the game's own pace, with\n"
           "                   --impatient); a patient player's levels end the same at any rate, only\n"
           "                   the times are counted in coarser steps\n"
           "  --impatient      draw the next chain as soon as input opens, while blocks still move\n"
           "  --quiet          print the totals only\n"
           "  --help           print this text";
}

SimOptionsResult ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still wins over the
            // help text.
            options.ShowHelp = true;
            continue;
        }
        if (arg == "--quiet") {
            options.Quiet = true;
            continue;
        }
        if (arg == "--check") {
            options.Check = true;
            continue;
        }
        if (arg == "--impatient") {
            options.Impatient = true;
            continue;
        }
        // Only the first '=' splits: "--seed=7" gives "--seed" and "7". Without one, substr takes
        // the whole argument as the name. Flags were matched whole above, so "--quiet=1" reaches
        // this point and is refused as unknown.
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (!TakesValue(name)) {
            return PROGRAM + std::string("unknown option '") + arg + "' (try --help)";
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Steps past the value so the loop does not read it as an option. It is taken whatever
            // it looks like: in "--levels --quiet" the second word becomes the value and fails the
            // number check.
            value = args[++i];
        } else {
            return PROGRAM + name + " needs a value";
        }
        if (std::optional<std::string> error = Apply(name, value, options)) {
            return *error;
        }
    }
    return options;
}

} // namespace tenfold::sim
