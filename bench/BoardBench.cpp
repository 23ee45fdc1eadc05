#include "engine/core/Log.h"
#include "engine/core/RandomGenerator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/board/Block.h"
#include "game/board/GridIndexes.h"
#include "game/board/GridSystem.h"
#include "game/board/MergeAnimationConfig.h"
#include "game/config/SpawningConfig.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/gameplay/spawning/BlockSpawning.h"
#include "game/presentation/BlockTemplate.h"
#include "game/variables/Bool.h"
#include "game/variables/Int.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using tenfold::GridIndexes;

// A full board without two equal neighbours (not even diagonally): every scan visits all 20 cells
// and no search can stop early.
GridIndexes NoMergeBoard() {
    GridIndexes board;
    for (int32_t row = 0; row < board.Rows(); ++row) {
        for (int32_t col = 0; col < board.Columns(); ++col) {
            board[row][col] = (row % 2 == 0 ? 7 : 5) + col % 2;
        }
    }
    return board;
}

// A full board of groups of two to six cells, as a board looks in play.
GridIndexes MixedBoard() {
    GridIndexes board;
    const int32_t rows[4][5] = {{2, 2, 3, 4, 4}, {5, 2, 3, 3, 4}, {5, 6, 6, 2, 2}, {3, 3, 6, 5, 5}};
    for (int32_t row = 0; row < board.Rows(); ++row) {
        for (int32_t col = 0; col < board.Columns(); ++col) {
            board[row][col] = rows[row][col];
        }
    }
    return board;
}

struct Shared {
    tenfold::Bool Diagonal{"AllowDiagonalMerge", false};
    tenfold::Int MinForMerge{"MinAllowedForMerge", 3};
    tenfold::Int Session{"CurrentSession", 0};
    tenfold::GameStateInfo State;
    tenfold::GridSystem Grid;
    tenfold::BlockSpawning Spawning;
    engine::RandomGenerator Refills{2024};

    Shared() {
        // The refill benchmark hits the same-number fallback often; its info line is not wanted here.
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        Grid.AllowDiagonalMerge = &Diagonal;
        Grid.MinAllowedForMerge = &MinForMerge;
        Grid.Init(nullptr, 0);
        Spawning.GridSystem = &Grid;
        Spawning.GameStateInfo = &State;
        Spawning.AllowDiagonalMerge = &Diagonal;
        Spawning.CurrentSession = &Session;
        tenfold::MakeSpawningConfig().ApplyTo(Spawning);
        Spawning.RefillRandom = &Refills;
        tenfold::LevelSpawnResponse level;
        level.LevelSpawnRequest.LevelNumber = 3;
        Spawning.BeginLevel(level);
    }
};

// The live board: 20 blocks read into an index board, then counted.
void BM_BoardCountMergesPossibleLive(benchmark::State& state) {
    Shared shared;
    engine::World world;
    engine::Node& parent = world.CreateNode("Blocks");
    tenfold::MergeAnimationConfig config;
    const engine::ObjectTemplate blockTemplate = tenfold::MakeBlockTemplate(&config, &shared.Grid);
    shared.Grid.Init(&parent, 0);
    const GridIndexes board = MixedBoard();
    for (int32_t row = 0; row < board.Rows(); ++row) {
        for (int32_t col = 0; col < board.Columns(); ++col) {
            tenfold::Block* block = engine::Instantiate(blockTemplate, parent).GetComponent<tenfold::Block>();
            block->SetGridPosition({row, col}, board[row][col]);
            shared.Grid.AddToGrid(row, col, block);
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(shared.Grid.CountMergesPossible());
    }
}
BENCHMARK(BM_BoardCountMergesPossibleLive);

void BM_BoardCountMergesPossible(benchmark::State& state) {
    Shared shared;
    const GridIndexes board = state.range(0) == 0 ? NoMergeBoard() : MixedBoard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(shared.Grid.CountMergesPossible(board));
    }
}
BENCHMARK(BM_BoardCountMergesPossible)->ArgName("mixed")->Arg(0)->Arg(1);

// The worst case of the test: no group is large enough, so every cell is visited.
void BM_BoardGridHasMatchingElements(benchmark::State& state) {
    Shared shared;
    const GridIndexes board = NoMergeBoard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(shared.Grid.GridHasMatchingElements(board));
    }
}
BENCHMARK(BM_BoardGridHasMatchingElements);

// One level start's layout (planned until it holds a merge), over 1,000 sessions in turn.
void BM_BoardStartLayout(benchmark::State& state) {
    Shared shared;
    constexpr int32_t SESSIONS = 1000;
    tenfold::LevelSpawnResponse level;
    level.LevelSpawnRequest.LevelNumber = 3;
    level.MinIndex = 2;
    int32_t session = 0;
    for (auto _ : state) {
        shared.Session.Value = session;
        session = (session + 1) % SESSIONS;
        shared.Spawning.BeginLevel(level);
        benchmark::DoNotOptimize(shared.Spawning.BuildStartPlan());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoardStartLayout)->Unit(benchmark::kMicrosecond);

// One refill of the top `empty` cells of a board without a merge, retried until the new numbers make
// one (numberUpgraded, as after a booster).
void BM_BoardRefillPlan(benchmark::State& state) {
    Shared shared;
    GridIndexes board = NoMergeBoard();
    const auto empty = static_cast<int32_t>(state.range(0));
    for (int32_t i = 0; i < empty; ++i) {
        const int32_t cell = board.CellCount() - 1 - i;
        board[cell / board.Columns()][cell % board.Columns()] = GridIndexes::EMPTY;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(shared.Spawning.BuildRefillPlan(board, true, 0));
    }
}
BENCHMARK(BM_BoardRefillPlan)->ArgName("empty")->DenseRange(3, 10)->Unit(benchmark::kMicrosecond);

} // namespace
