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
    static constexpr int32_t MAX_LEVELS = 10'000'000;
    static constexpr int32_t MAX_MOVES = 1'000'000;
    static constexpr int32_t MAX_REVIVES = 1000;
    static constexpr int32_t MAX_FRAME_RATE = 240;
    // A quarter of a second per frame: every wait of a move ends in the frame after it is due, so a move
    // takes a handful of frames; the outcome of a patient player is the same as at the game's own pace.
    static constexpr int32_t DEFAULT_FRAME_RATE = 4;
    // The game's own pace, which an impatient player races.
    static constexpr int32_t GAME_FRAME_RATE = 60;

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
    // Frames per game second; 0 until --frame-rate is given (see StepRate).
    int32_t FrameRate = 0;

    // The rate asked for, else the game's own pace for an impatient player (the next chain's timing is
    // what it measures) and the coarse default for a patient one.
    int32_t StepRate() const {
        if (FrameRate > 0) {
            return FrameRate;
        }
        return Impatient ? GAME_FRAME_RATE : DEFAULT_FRAME_RATE;
    }
};

// Either the options or a one-line error naming the offending argument.
using SimOptionsResult = std::variant<SimOptions, std::string>;

// Options take their value as the next argument or after '=' ("--levels 5", "--levels=5"); a later
// option overrides an earlier one.
SimOptionsResult ParseSimOptions(const std::vector<std::string>& args);
std::string SimUsage();

} // namespace tenfold::sim
