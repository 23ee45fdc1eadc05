// The balancing simulator: plays levels headless through the real game loop and pointer path and prints
// how each went.
#include "engine/core/Log.h"
#include "sim/SimOptions.h"
#include "sim/SimReport.h"
#include "sim/SimRunner.h"
#include "sim/SimTotals.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

namespace {

// Kept apart so a script can tell a mistyped command line from a failed check.
constexpr int EXIT_BAD_USAGE = 2;
constexpr int EXIT_CHECK_FAILED = 1;

// Flushes after each line, so a finished level's row shows at once even when the output is piped.
void Print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

int Run(const tenfold::sim::SimOptions& options) {
    using tenfold::sim::SimReport;
    // The game's own lines would drown the table; its warnings and errors still show.
    engine::Log::SetConsoleLevel(options.Quiet ? engine::LogLevel::Error : engine::LogLevel::Warning);
    // Taken before the runner is built, so the wall time includes setting up the world and assets.
    const auto started = std::chrono::steady_clock::now();
    tenfold::sim::SimRunner runner(options);
    tenfold::sim::SimTotals totals;
    Print(SimReport::RunLine(options));
    if (!options.Quiet) {
        Print(SimReport::Header());
    }
    for (int32_t i = 0; i < options.Levels; ++i) {
        // One runner plays all the levels in turn, and a fault does not end the loop: later levels
        // are still played and totalled.
        const tenfold::sim::SimLevelResult result = runner.PlayLevel(options.StartLevel + i);
        totals.Add(result);
        if (!options.Quiet) {
            Print(SimReport::Row(result));
        }
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Print(totals.Text(wallSeconds));
    // Filled only under --check and holding just the first fault, so without that option a stalled
    // level still exits with 0.
    if (!runner.FirstFault().empty()) {
        std::fprintf(stderr, "tenfold-sim: check failed at %s\n", runner.FirstFault().c_str());
        return EXIT_CHECK_FAILED;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = tenfold::sim::ParseSimOptions(args);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return EXIT_BAD_USAGE;
    }
    // Cannot throw: the error text, the only other alternative, has returned above.
    const auto& options = std::get<tenfold::sim::SimOptions>(parsed);
    if (options.ShowHelp) {
        Print(tenfold::sim::SimUsage());
        return 0;
    }
    return Run(options);
}
