// The game loop's own cost: one frame of a level while a merge animates on a full board, and how many
// moves (merge, gravity, refill, upgrade) a headless run resolves per second, with and without the
// effects that only decorate them.
#include "engine/core/Log.h"
#include "engine/core/RandomService.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/app/GameAssets.h"
#include "game/board/Block.h"
#include "game/board/BlockColorConfig.h"
#include "game/board/GridSystem.h"
#include "game/board/ITouchable.h"
#include "game/core/Constants.h"
#include "game/core/GameplayFeedback.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/IGameLoop.h"
#include "game/gameplay/IMilestoneTracker.h"
#include "game/presentation/CameraShaker.h"
#include "game/presentation/effects/EffectsContext.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using tenfold::Block;
using tenfold::GridIndex;

constexpr double FRAME_DT = 1.0 / 60.0;

// Stands in for the game state: counts the merge reports (one when a move starts, one when it ends), and
// takes every outcome as "play on".
class BenchState : public tenfold::IGameLoop {
public:
    int MergeReports = 0;
    int Fails = 0;
    bool Completed = false;
    std::function<void()> PendingAction;

    void Fail() override { ++Fails; }
    void Complete() override { Completed = true; }
    void Revive() override {}
    void TutorialStep() override {}
    void ReviveExpired() override {}
    void NumberUpgraded(std::function<void()> action) override { PendingAction = std::move(action); }
    void Merge(int possibleMatchesOnBoard) override {
        (void)possibleMatchesOnBoard;
        ++MergeReports;
    }
};

class FixedTracker : public tenfold::IMilestoneTracker {
public:
    engine::Vec3 GetPosition() override { return {0.f, 4.f, 0.f}; }
    bool MilestoneUpdated() override { return false; }
};

// A level on a headless world: the real assets, the loop from its template.
class BenchLevel {
public:
    explicit BenchLevel(int level) {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        _world = std::make_unique<engine::World>();
        _assets = std::make_unique<tenfold::GameAssets>(*_world, _prefs, _random);
        _assets->GameLevel.SetValue(level);
        _assets->GameStateInfo.MilestoneTracker = &_tracker;
        Restart();
    }
    ~BenchLevel() {
        _world.reset();
        _assets.reset();
        engine::Resources::Clear();
    }

    void Restart() {
        if (_loop != nullptr) {
            _world->Destroy(_loop->GetNode());
        }
        _random.Reseed(++_plays);
        _assets->GameStateInfo.Init();
        engine::Node& node = engine::Instantiate(
            *engine::Resources::Load(tenfold::GameAssets::GAME_LOOP_TEMPLATE), _world->Root());
        _loop = node.GetComponent<tenfold::GameLoop>();
        _loop->Listener = &State;
        _world->Frame(FRAME_DT);
        while (!_loop->AllowInput()) {
            _world->Frame(FRAME_DT);
        }
    }

    // A path of at least the merge length through equal orthogonal neighbours, or empty.
    std::vector<tenfold::ITouchable*> FindChain() const {
        std::vector<GridIndex> path;
        for (int row = 0; row < tenfold::Constants::Rows; ++row) {
            for (int col = 0; col < tenfold::Constants::Columns; ++col) {
                path.clear();
                if (Extend(path, {row, col})) {
                    std::vector<tenfold::ITouchable*> chain;
                    for (const GridIndex cell : path) {
                        chain.push_back(Grid().GetBlockAtIndex(cell.Row, cell.Column));
                    }
                    return chain;
                }
            }
        }
        return {};
    }

    // Whether the move started last has ended (its second merge report), or the level is won.
    bool MoveOver() const { return State.MergeReports >= ReportsAtStart + 2 || _loop->IsLevelCompleted(); }

    // Runs frames until the move in progress is over; the frame count.
    int RunMove(double dt) {
        int frames = 0;
        while (!MoveOver()) {
            _world->Frame(dt);
            ++frames;
            if (State.PendingAction) {
                std::exchange(State.PendingAction, {})();
            }
            if (frames > 100000) {
                break;
            }
        }
        return frames;
    }

    // As the simulator wires it: no pooled effects or affirmations, a silent feedback listener, no camera
    // shakes; the rules and the blocks' own moves stay.
    void LeaveOutDecoration() {
        tenfold::EffectsContext::Bind(nullptr, &_assets->MergeAnimationConfig);
        tenfold::GameplayFeedback::Set(nullptr);
        tenfold::CameraShaker::Bind(nullptr);
    }

    tenfold::GridSystem& Grid() const { return _assets->Grid; }
    tenfold::GameLoop& Loop() const { return *_loop; }
    engine::World& World() const { return *_world; }
    BenchState State;
    int ReportsAtStart = 0;

private:
    bool Extend(std::vector<GridIndex>& path, GridIndex cell) const {
        const Block* block = Grid().GetBlockAtIndex(cell.Row, cell.Column);
        if (block == nullptr || block->ColorIndex() < 0) {
            return false;
        }
        if (!path.empty()) {
            const Block* first = Grid().GetBlockAtIndex(path.front().Row, path.front().Column);
            if (first->ColorIndex() != block->ColorIndex()) {
                return false;
            }
            for (const GridIndex taken : path) {
                if (taken == cell) {
                    return false;
                }
            }
        }
        path.push_back(cell);
        if (static_cast<int>(path.size()) >= _assets->BlocksCountToMerge.Value) {
            return true;
        }
        for (const GridIndex next : tenfold::GridCoordinates::GetNeighbours(cell, false)) {
            if (Extend(path, next)) {
                return true;
            }
        }
        path.pop_back();
        return false;
    }

    engine::Prefs _prefs;
    engine::RandomService _random{0};
    FixedTracker _tracker;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<tenfold::GameAssets> _assets;
    tenfold::GameLoop* _loop = nullptr;
    uint64_t _plays = 0;
};

// Starts a merge, restarting the level when the board has none left or the level was won.
bool StartMove(BenchLevel& level) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (level.Loop().AllowInput()) {
            std::vector<tenfold::ITouchable*> chain = level.FindChain();
            if (!chain.empty()) {
                level.ReportsAtStart = level.State.MergeReports;
                level.Loop().MergeBlocks(std::move(chain));
                return true;
            }
        }
        level.Restart();
    }
    return false;
}

// One frame of the loop, its blocks, their tweens and the effects, while moves are resolved back to back.
void BM_GameLoopFrameDuringMerge(benchmark::State& state) {
    BenchLevel level(2);
    if (!StartMove(level)) {
        state.SkipWithError("no move to start");
        return;
    }
    for (auto _ : state) {
        level.World().Frame(FRAME_DT);
        if (level.MoveOver() || level.State.PendingAction) {
            state.PauseTiming();
            level.State.PendingAction = {};
            level.World().Frame(FRAME_DT);
            if (!StartMove(level)) {
                state.SkipWithError("no move to start");
                return;
            }
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GameLoopFrameDuringMerge);

// Whole moves: find a chain, hand it over, run frames until the move has ended. The argument is the frame
// rate: 60 is the game's own pace, 4 (a quarter second per frame) lets almost every wait end in the next
// frame.
void BM_GameLoopSimulatedMoves(benchmark::State& state) {
    const double dt = 1.0 / static_cast<double>(state.range(0));
    BenchLevel level(2);
    int64_t frames = 0;
    int64_t moves = 0;
    for (auto _ : state) {
        if (!StartMove(level)) {
            state.SkipWithError("no move to start");
            return;
        }
        frames += level.RunMove(dt);
        ++moves;
    }
    state.SetItemsProcessed(moves);
    state.counters["frames_per_move"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(moves));
}
BENCHMARK(BM_GameLoopSimulatedMoves)->Arg(60)->Arg(4);

// The same moves without what only decorates them, as tenfold-sim plays them: the rest is the rules and
// the blocks' own animation.
void BM_GameLoopSimulatedMovesUndecorated(benchmark::State& state) {
    const double dt = 1.0 / static_cast<double>(state.range(0));
    BenchLevel level(2);
    level.LeaveOutDecoration();
    int64_t frames = 0;
    int64_t moves = 0;
    for (auto _ : state) {
        if (!StartMove(level)) {
            state.SkipWithError("no move to start");
            return;
        }
        frames += level.RunMove(dt);
        ++moves;
    }
    state.SetItemsProcessed(moves);
    state.counters["frames_per_move"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(moves));
}
BENCHMARK(BM_GameLoopSimulatedMovesUndecorated)->Arg(60)->Arg(4);

} // namespace
