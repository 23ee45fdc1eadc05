/*
 * Builds the simulator's text lines and returns them without printing. All of them go through one
 * printf-style helper, and the header and rows line up only because they use the same column
 * widths.
 */
#include "sim/SimReport.h"

#include <cstdarg>
#include <cstdio>

namespace tenfold::sim {

namespace {

// The attribute lets the compiler check the arguments against the format string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    // Text beyond 511 characters is cut off, not overrun.
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return written < 0 ? std::string() : std::string(buffer);
}

} // namespace

std::string SimReport::RunLine(const SimOptions& options) {
    // The range is inclusive: start 1 with 5 levels ends at 5.
    const int32_t last = options.StartLevel + options.Levels - 1;
    return Format("tenfold-sim: levels %d-%d, policy %s, seed %llu, move cap %d, revives up to %d, %d frames "
                  "per game second",
                  options.StartLevel, last, std::string(PolicyName(options.Policy)).c_str(),
                  static_cast<unsigned long long>(options.Seed), options.MaxMoves, options.Revives,
                  options.StepRate());
}

std::string SimReport::Header() {
    return Format("%5s %6s %-4s %-8s %6s %7s %7s %7s %8s", "level", "target", "won", "end", "moves",
                  "revives", "highest", "score", "game s");
}

// Column widths have to match Header's; the end column's 8 fits the longest end name, "no merge".
std::string SimReport::Row(const SimLevelResult& result) {
    return Format("%5d %6d %-4s %-8s %6d %7d %7d %7d %8.1f", result.Level, result.TargetNumber,
                  result.Won() ? "won" : "lost", std::string(EndName(result.End)).c_str(), result.Moves,
                  result.Revives, result.HighestNumber, result.Score, result.GameSeconds());
}

} // namespace tenfold::sim
