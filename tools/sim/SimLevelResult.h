#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tenfold::sim {

// How a simulated level ended. Only TargetReached is a win.
enum class SimLevelEnd {
    TargetReached,
    // The loop reported a fail and no revive was taken (none left, or the game offered none).
    NoMergeLeft,
    // Input was open but the board had no drawable chain (a revive's refill is not tested for a fail).
    NoChain,
    MoveLimit,
    // Nothing happened for too long, or a drawn chain was not taken: the simulator gave up on the level.
    Stalled,
    // With --check: the board broke its invariant after a move.
    Broken,
};

constexpr std::string_view EndName(SimLevelEnd end) {
    switch (end) {
    case SimLevelEnd::TargetReached:
        return "target";
    case SimLevelEnd::NoMergeLeft:
        return "no merge";
    case SimLevelEnd::NoChain:
        return "no chain";
    case SimLevelEnd::MoveLimit:
        return "move cap";
    case SimLevelEnd::Stalled:
        return "stalled";
    case SimLevelEnd::Broken:
        return "broken";
    }
    return "?";
}

// One level as the simulator played it.
struct SimLevelResult {
    int32_t Level = 0;
    int32_t TargetNumber = 0;
    SimLevelEnd End = SimLevelEnd::Stalled;
    int32_t Moves = 0;
    int32_t Revives = 0;
    // Highest number shown on the board during the level (number index + 1).
    int32_t HighestNumber = 0;
    int32_t Score = 0;
    // Frames from the loop's creation to the level's end, each standing for this much game time.
    int64_t Frames = 0;
    double StepSeconds = 0.0;
    // For each chain taken: frames from its release until input was open again (the next touch counts).
    std::vector<int64_t> ReopenFrames;

    bool Won() const { return End == SimLevelEnd::TargetReached; }
    double GameSeconds() const { return static_cast<double>(Frames) * StepSeconds; }
};

} // namespace tenfold::sim
