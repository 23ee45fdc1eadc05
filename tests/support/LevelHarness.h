#pragma once

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/RandomService.h"
#include "engine/core/Vector.h"
#include "engine/core/WeakRef.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "game/app/GameAssets.h"
#include "game/board/GridCoordinates.h"
#include "game/gameplay/IGameLoop.h"
#include "game/gameplay/IMilestoneTracker.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tenfold {
class Block;
class GameLoop;
class ITouchable;
} // namespace tenfold

namespace tenfold::harness {

// A board as drawn on screen: the first line is the top row, the last line is row 0. -1 is an empty cell.
using BoardTable = std::vector<std::vector<int>>;
// Which block object sits in each cell, [row][column], row 0 at the bottom.
using CellBlocks = std::vector<std::vector<Block*>>;

// Stands in for the game state: records what the loop tells it, in order.
class RecordingGameState : public IGameLoop {
public:
    // "Fail", "Complete", "Revive", "TutorialStep", "ReviveExpired", "NumberUpgraded", "Merge(n)".
    std::vector<std::string> Journal;
    std::vector<int> MergeValues;
    // The action of the last NumberUpgraded, until taken.
    std::function<void()> PendingAction;

    void Fail() override { Journal.emplace_back("Fail"); }
    void Complete() override { Journal.emplace_back("Complete"); }
    void Revive() override { Journal.emplace_back("Revive"); }
    void TutorialStep() override { Journal.emplace_back("TutorialStep"); }
    void ReviveExpired() override { Journal.emplace_back("ReviveExpired"); }
    void NumberUpgraded(std::function<void()> action) override {
        Journal.emplace_back("NumberUpgraded");
        PendingAction = std::move(action);
    }
    void Merge(int possibleMatchesOnBoard) override {
        Journal.push_back("Merge(" + std::to_string(possibleMatchesOnBoard) + ")");
        MergeValues.push_back(possibleMatchesOnBoard);
    }

    int Count(const std::string& entry) const;
    void Clear() {
        Journal.clear();
        MergeValues.clear();
    }
};

// The milestone track's face: a fixed target point, and a switch for whether a merge passes a milestone.
class MilestoneTrackerStub : public IMilestoneTracker {
public:
    engine::Vec3 Position{0.f, 4.f, 0.f};
    bool PassesMilestone = false;
    int UpdateCalls = 0;

    engine::Vec3 GetPosition() override { return Position; }
    bool MilestoneUpdated() override {
        ++UpdateCalls;
        return PassesMilestone;
    }
};

// The real game assets on a headless world with an in-memory store, one level's game loop made from its
// template with a recording game state, and pointer gestures on cells. Process-wide state the level
// touches (input, tutorial, grace moves, constants, templates, store gateway) is reset when it goes.
class LevelHarness {
public:
    explicit LevelHarness(int level = 1, uint64_t seed = 1);
    ~LevelHarness();
    LevelHarness(const LevelHarness&) = delete;
    LevelHarness& operator=(const LevelHarness&) = delete;

    // A new play as the game state starts one: the record's Init, the loop from its template, then frames
    // until the level-start sweep is over and input is open. False when that did not happen in time.
    bool StartLevel();
    // StartLevel, then CONTINUE on the goal card (once it has faded in), whose scrim keeps every press off
    // the board while it is up. What a test that plays the level wants.
    bool StartLevelPastTheCard();

    GameAssets& Assets() const { return *_assets; }
    GameStateInfo& Record() const { return _assets->GameStateInfo; }
    GridSystem& Grid() const { return _assets->Grid; }
    GameLoop& Loop() const { return *_loop; }
    bool HasLoop() const { return _loop != nullptr; }
    engine::World& World() const { return *_world; }
    engine::HeadlessRunner& Runner() const { return *_runner; }
    engine::Prefs& Store() { return _prefs; }

    // Frames.
    void Step(int frames = 1);
    int64_t Frame() const;
    double Time() const;
    bool RunUntil(const std::function<bool()>& predicate, double limitSeconds = 10.0);
    bool RunUntilInputAllowed(double limitSeconds = 10.0);
    // The board invariant now: empty when sound. Step and RunUntil also check it, as a test failure,
    // each time input opens after a move.
    std::string CheckBoard() const;

    // The board.
    Block* At(int row, int col) const;
    Block* At(GridIndex cell) const { return At(cell.Row, cell.Column); }
    // Rewrites the blocks of a full board in place: numbers, and stacks when given (same shape; 1 when
    // not). A -1 removes the cell's block.
    void SetBoard(const BoardTable& numbers, const BoardTable& stacks = {});
    BoardTable Numbers() const;
    BoardTable Stacks() const;
    int EmptyCells() const;
    std::vector<ITouchable*> Touchables(const std::vector<GridIndex>& cells) const;
    std::vector<Block*> BlocksAt(const std::vector<GridIndex>& cells) const;
    CellBlocks Snapshot() const;
    // Checks a removal followed by gravity and a refill that reuses the removed blocks: in every column the
    // kept blocks moved down in their order and the removed ones fill the top cells. Empty when it holds,
    // else what differs.
    std::string CheckRemovedAndRefilled(const CellBlocks& before, const std::vector<Block*>& removed) const;

    // Pointer gestures, one pointer event per frame, at the canvas point of the block's face centre.
    engine::Vec2 CanvasPointOf(GridIndex cell) const;
    void Press(GridIndex cell);
    void MoveTo(GridIndex cell);
    void Release(GridIndex cell);
    // Press on the first cell, move through the others, release on the last.
    void Drag(const std::vector<GridIndex>& cells);
    void Tap(engine::Vec2 canvasPoint);
    // Taps the level card's continue button; false when no card was made.
    bool PressContinue();

    RecordingGameState Listener;
    MilestoneTrackerStub Tracker;

private:
    void SendPointer(engine::PointerPhase phase, engine::Vec2 canvasPoint);
    void WatchBoard();
    engine::WeakRef<GameLoop> _watchedLoop;
    bool _inputWasOpen = false;

    engine::Prefs _prefs;
    int _level;
    uint64_t _seed;
    // Reseeded at every level start; the world's objects hold its streams, so it outlives them.
    engine::RandomService _random;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::HeadlessRunner> _runner;
    std::unique_ptr<GameAssets> _assets;
    GameLoop* _loop = nullptr;
};

} // namespace tenfold::harness
