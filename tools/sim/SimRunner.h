#pragma once

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/FrameSettings.h"
#include "engine/core/RandomService.h"
#include "engine/core/Vector.h"
#include "engine/input/Pointer.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "game/app/GameAssets.h"
#include "game/core/GameContext.h"
#include "game/gameplay/bot/SimBoard.h"
#include "game/gameplay/bot/SimPolicy.h"
#include "sim/SimGameState.h"
#include "sim/SimLevelResult.h"
#include "sim/SimMilestoneTracker.h"
#include "sim/SimOptions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Component;
}

namespace tenfold {
class GameLoop;
}

namespace tenfold::sim {

// Plays levels one after the other on the real game assets, a headless world and an in-memory store, the
// way a player would: each level's game loop is made from its template, cards are dismissed and chains
// drawn through the pointer, and this object answers the loop as the game state does (revives, the free
// propeller after a new number, the next level after a win).
class SimRunner {
public:
    // Without any progress for this long the level is given up as stalled.
    static constexpr double STALL_SECONDS = 120.0;
    // Longest wait between two levels for the last effects to end.
    static constexpr double SETTLE_SECONDS = 10.0;

    explicit SimRunner(const SimOptions& options);
    ~SimRunner();
    SimRunner(const SimRunner&) = delete;
    SimRunner& operator=(const SimRunner&) = delete;

    // Plays the level from its set-up to its end and takes its loop down again.
    SimLevelResult PlayLevel(int32_t level);
    // With --check: the first break of the board invariant or the first stalled level, in words; empty
    // while none was seen.
    const std::string& FirstFault() const { return _firstFault; }

private:
    // The simulator plays the rules, not the show: see the definition for what it leaves unwired.
    void LeaveOutDecoration();
    GameLoop* StartLoop(int32_t level);
    SimLevelEnd Play(GameLoop& loop, SimLevelResult& result);
    // One step of play: answers what the loop reported, continues past a card, or draws the next chain;
    // otherwise runs a frame. The level's end once it is known.
    std::optional<SimLevelEnd> Advance(GameLoop& loop, SimLevelResult& result);
    std::optional<SimLevelEnd> DrawNextChain(const GameLoop& loop, SimLevelResult& result);
    void FinishLevel(GameLoop& loop);
    bool TryRevive(GameLoop& loop, SimLevelResult& result);

    // Input is open, the last move has ended and every block stands still in its cell.
    bool AtRest(const GameLoop& loop) const;
    bool BoardSettled() const;
    // Whenever input opens: notes how long after the last release it took and, with --check, checks the
    // board. The level's end when the board broke.
    std::optional<SimLevelEnd> WatchInput(const GameLoop& loop, SimLevelResult& result);
    void NoteFault(const SimLevelResult& result, const std::string& what);
    SimBoard ReadBoard() const;
    bool CardShown() const;
    bool CardTakesPress() const;
    void PressCard();
    // Press on the first cell, move through the others, release on the last, at the finger's pace.
    void Draw(const Chain& chain);
    engine::Vec2 CanvasPointOf(GridIndex cell) const;
    void SendPointer(engine::PointerPhase phase, engine::Vec2 canvasPoint);

    void Step();
    int64_t Frame() const;
    // Game time one frame stands for.
    double StepSeconds() const;

    SimOptions _options;
    // First, so it outlives the world and the assets, which use it as they go.
    GameContext _context;
    engine::Prefs _prefs;
    // Reseeded for every level; the world's objects hold its streams, so it outlives them.
    engine::RandomService _random;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::HeadlessRunner> _runner;
    std::unique_ptr<GameAssets> _assets;
    // Runs the loop's clean-up, as the game state runs it from its own routine.
    engine::Component* _host = nullptr;
    SimGameState _state;
    SimMilestoneTracker _tracker;
    SimPolicy _policy;
    // The Merge report after which the move being resolved has ended.
    int64_t _moveEndsAt = 0;
    int32_t _highest = 0;
    // Counts what moves a level on (chains taken, revives, propellers); a level without any is stalled.
    int64_t _progress = 0;
    bool _inputWasOpen = false;
    // Frame of the last taken chain's release, -1 once input has opened after it.
    int64_t _releasedAt = -1;
    std::string _firstFault;
};

} // namespace tenfold::sim
