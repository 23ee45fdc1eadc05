#pragma once

#include "game/gameplay/bot/SimPolicy.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tenfold::sim {

// What the simulator was asked to play.
struct SimOptions {
    static constexpr int32_t MAX_LEVEL = 1'000'000;
    static constexpr int32_t MAX_LEVELS = 10'000;
    static constexpr int32_t MAX_MOVES = 1'000'000;
    static constexpr int32_t MAX_REVIVES = 1000;

    int32_t StartLevel = 1;
    int32_t Levels = 5;
    int32_t MaxMoves = 500;
    uint64_t Seed = 1;
    SimPolicyKind Policy = SimPolicyKind::Greedy;
    int32_t Revives = 3;
    bool Quiet = false;
    // Check the board invariant whenever input opens; a break or a stalled level fails the run.
    bool Check = false;
    // Draw the next chain as soon as input opens, without waiting for blocks to stand still (a fast
    // player: the next chain lands while the last upgrade still animates).
    bool Impatient = false;
    bool ShowHelp = false;
};

// Either the options or a one-line error naming the offending argument.
using SimOptionsResult = std::variant<SimOptions, std::string>;

// Options take their value as the next argument or after '=' ("--levels 5", "--levels=5"); a later
// option overrides an earlier one.
SimOptionsResult ParseSimOptions(const std::vector<std::string>& args);
std::string SimUsage();

} // namespace tenfold::sim
