/*
 * Runs the presentation routines of GameplayProduction on a headless world and counts frames until
 * blocks vanish, sounds play and events fire. The fixture hangs one production component on the
 * shared board fixture; a test prepares the board and the configs, starts a routine, steps the
 * runner and compares what it saw with frame numbers worked out by hand. A frame is 1/60 s, so 0.1
 * s is 6 frames and a wait of 0.08 s rounds up to 5. The board has 4 rows of 5 columns, 20 blocks
 * when full. Tests that loop over cases reset the grid and the recorded sounds or events they
 * compare, because the world and the fixture live on from case to case.
 */
#include "game/presentation/GameplayProduction.h"

#include "engine/render/SpriteRenderer.h"
#include "game/presentation/GameplayProductionConfig.h"
#include "game/presentation/affirmations/NoSpaceLeftBanner.h"
#include "game/presentation/boosters/ProductionTestSupport.h"
#include "game/presentation/effects/BlockMergeParticle.h"
#include "game/util/ListShuffle.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace tenfold {
namespace {

using prodtest::FramesFor;

// Adds the production component and a record of the merge events to the board fixture, which
// brings the world, runner, grid, colours and sounds. The configs are plain members, so a test
// changes them in place before it starts the routine that reads them.
class GameplayProductionTest : public prodtest::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        production = &productionNode.AddComponent<GameplayProduction>();
        production->Grid = &grid;
        production->BlockColorConfig = &colors;
        production->Sounds = &sounds;
        production->Config = &config;
        production->MergeAnimationConfig = &mergeConfig;
        // The event belongs to the class and not to an instance, so this handler outlasts the
        // component unless it is removed. It captures the fixture, which is why the token is kept.
        mergedToken =
            GameplayProduction::BlocksMergedEvent().Add([this](int count) { merged.push_back(count); });
        runner.Step();
    }

    // The handler goes first, while the fixture is still whole. Left registered, it would push
    // into the merged list of a dead fixture as soon as a later test raised the event.
    void TearDown() override {
        GameplayProduction::BlocksMergedEvent().Remove(mergedToken);
        BoardFixture::TearDown();
    }

    // The routine runs on the production component itself, so the returned id is one to ask
    // production->IsRoutineRunning about.
    engine::RoutineId Start(engine::Routine routine) { return production->StartRoutine(std::move(routine)); }

    // Searches the whole world, so particles that have landed and wait in their pool are counted
    // as well as those in flight. Tests therefore compare with a count taken earlier or with a
    // lower bound.
    std::vector<BlockMergeParticle*> Particles() {
        std::vector<BlockMergeParticle*> particles;
        world.Root().GetComponentsInChildren(particles);
        return particles;
    }

    // A chain of n blocks in board order with the final block after them; stacks of block i are i + 1.
    struct Chain {
        std::vector<Block*> Blocks;
        std::vector<engine::Vec3> Path;
        Block* Final = nullptr;
    };
    // Fills cells from the top of the index order: entry i goes to row i / Columns, column i %
    // Columns, so with n = 5 the final block lands in row 1, column 0. The loop includes i = n for
    // the final block, so n + 1 cells are used and n can be at most 19. With n = 3 the stacks are
    // 1, 2, 3 and the final block has 1.
    Chain MakeChain(int n, int colorIndex) {
        Chain chain;
        for (int i = 0; i <= n; ++i) {
            const int stacks = i < n ? i + 1 : 1;
            Block& block = Place(i / Constants::Columns, i % Constants::Columns, colorIndex, stacks);
            if (i < n) {
                chain.Blocks.push_back(&block);
            } else {
                chain.Final = &block;
            }
        }
        // The path runs backwards through the selection: the final block's position first, then
        // the last selected block down to the first. It has n + 1 points.
        chain.Path.push_back(chain.Final->GetPosition());
        for (auto it = chain.Blocks.rbegin(); it != chain.Blocks.rend(); ++it) {
            chain.Path.push_back((*it)->GetPosition());
        }
        return chain;
    }

    // Sums the stacks of the final block and the chain before the routine starts, since the merge
    // changes the final block's count as it runs. For n = 3 the sum is 1 + 1 + 2 + 3 = 7.
    engine::RoutineId StartMerge(const Chain& chain, int score = 10) {
        int stackSum = chain.Final->StackCount();
        for (Block* block : chain.Blocks) {
            stackSum += block->StackCount();
        }
        return Start(
            production->BlockMerged(chain.Blocks, chain.Path, scorePosition, score, chain.Final, stackSum));
    }

    GameplayProductionConfig config;
    // The world is a member of the base class and so already exists when this initializer runs.
    engine::Node& productionNode = world.CreateNode("Production");
    GameplayProduction* production = nullptr;
    std::vector<int> merged;
    engine::EventToken mergedToken = 0;
    const engine::Vec3 scorePosition{0.f, 6.f, 0.f};
};

// --- board sweep ----------------------------------------------------------------------------------------

struct SweepCase {
    BoardAnimationType Type;
    // Frames from the start of the routine to its end.
    int Frames;
    std::vector<std::string> Sounds;
};

// The sums are 62 frames for LevelStart, 70 for BoardClear and 88 for LevelFail. In them 4 * 5 is
// four rows of five frames, while the 20 of the two drop sweeps is one frame for each block, so a
// change in board size moves the two parts differently.
TEST_F(GameplayProductionTest, EachSweepTakesItsWaitsInFramesAndPlaysItsSound) {
    // Rows wait 0.08 s (5 frames) each; a drop sweep spends one frame per block of a full board.
    const std::vector<SweepCase> cases = {
        {BoardAnimationType::LevelStart, 12 + 4 * 5 + 12 + 18, {"level start"}},
        {BoardAnimationType::BoardClear, 4 * 5 + 12 + 20 + 18, {}},
        {BoardAnimationType::LevelFail, 4 * 5 + 30 + 20 + 18, {"tile fall reversed"}},
    };
    for (const SweepCase& sweep : cases) {
        SCOPED_TRACE(static_cast<int>(sweep.Type));
        // A drop sweep takes its blocks away, so the board is built anew for each case; otherwise
        // the 20 drop frames would not be there to count.
        grid.Reset();
        grid.Init(&blocksParent, 0);
        FillBoard(0);
        sounds.Played.clear();
        EXPECT_EQ(FramesUntilDone(*production, Start(production->PlayBlockFillAnimation(sweep.Type))),
                  sweep.Frames);
        EXPECT_EQ(sounds.Played, sweep.Sounds);
    }
}

TEST_F(GameplayProductionTest, LevelStartScalesTheBoardInRowByRow) {
    FillBoard(0);
    std::map<int, int> rowStartFrame;
    const engine::RoutineId id = Start(production->PlayBlockFillAnimation(BoardAnimationType::LevelStart));
    // The count starts at 1 because the step comes before the look: a row seen growing in the pass
    // with frame = 12 began during the twelfth step.
    for (int frame = 1; production->IsRoutineRunning(id); ++frame) {
        runner.Step();
        for (int row = 0; row < Constants::Rows; ++row) {
            const Block* first = grid.GetBlockAtIndex(row, 0);
            const Block* last = grid.GetBlockAtIndex(row, Constants::Columns - 1);
            const bool started = first->DepthRenderer->GetNode().LocalScale.x > 0.f;
            // The two ends of a row stand for the whole of it. They must agree in every frame,
            // which would fail if the columns started one after another.
            EXPECT_EQ(started, last->DepthRenderer->GetNode().LocalScale.x > 0.f) << "row " << row;
            // The scale stays above zero once a row has started, so just the first sighting is
            // stored.
            if (started && !rowStartFrame.contains(row)) {
                rowStartFrame[row] = frame;
            }
        }
    }
    // 0.2 s first, then one row every 0.08 s.
    EXPECT_EQ(rowStartFrame, (std::map<int, int>{{0, 12}, {1, 17}, {2, 22}, {3, 27}}));
}

TEST_F(GameplayProductionTest, FailSweepDropsLastCellFirstOnePerFrameAndHidesTheBanner) {
    FillBoard(0);
    // Weak references, because dropped blocks destroy themselves while the sweep still runs and
    // plain pointers would dangle in the loop below.
    std::vector<engine::WeakRef<Block>> board;
    for (Block* block : grid.AllBlocks()) {
        board.emplace_back(block);
    }
    production->ShowNoSpaceBanner();
    ASSERT_NE(production->ShownBanner(), nullptr);

    // Zero stands for not dropped yet. It cannot be mistaken for a real frame, as the counter is
    // raised before the blocks are looked at.
    std::vector<int> dropFrame(board.size(), 0);
    const engine::RoutineId id = Start(production->PlayBlockFillAnimation(BoardAnimationType::LevelFail));
    int frames = 0;
    while (production->IsRoutineRunning(id)) {
        // Looked at before the step, since the step that ends the routine may also take the banner
        // away.
        EXPECT_NE(production->ShownBanner(), nullptr) << "the banner goes only at the end";
        runner.Step();
        ++frames;
        for (size_t i = 0; i < board.size(); ++i) {
            const Block* block = board[i].Get();
            // A drop shows as the scale leaving 1. The null check covers blocks that were
            // destroyed in an earlier pass, whose frame is already stored.
            if (dropFrame[i] == 0 && block != nullptr && block->MainRenderer->GetNode().LocalScale.x != 1.f) {
                dropFrame[i] = frames;
            }
        }
    }
    // Rows (20 frames) and 0.5 s (30 frames) pass first; then board entry 19, 18, ... one per frame.
    for (size_t i = 0; i < board.size(); ++i) {
        // With 20 blocks, entry 19 drops in frame 50 + 0 = 50 and entry 0 in frame 50 + 19 = 69.
        // The closing 18 frames bring the sweep to the 88 of the timing test.
        EXPECT_EQ(dropFrame[i], 50 + static_cast<int>(board.size() - 1 - i)) << "entry " << i;
    }
    EXPECT_EQ(production->ShownBanner(), nullptr);
    // The last blocks have dropped shortly before the routine ends, so they get half a second more
    // to finish and destroy themselves.
    runner.RunFor(0.5);
    for (const auto& block : board) {
        EXPECT_FALSE(block.IsAlive()) << "dropped blocks destroy themselves";
    }
}

// Empties 3 of the 20 cells and shows that a drop sweep spends no frame on them, while the row
// waits stay the same.
TEST_F(GameplayProductionTest, SweepSkipsEmptyCells) {
    FillBoard(0);
    for (const GridIndex cell : {GridIndex{0, 0}, GridIndex{2, 3}, GridIndex{3, 4}}) {
        // Both halves are needed: destroying the node removes the block, and writing null to the
        // cell keeps the grid from handing the sweep a pointer to it.
        world.Destroy(grid.GetBlockAtIndex(cell.Row, cell.Column)->GetNode());
        grid.AddToGrid(cell.Row, cell.Column, nullptr);
    }
    runner.Step();
    // 17 blocks drop, one per frame.
    EXPECT_EQ(FramesUntilDone(*production,
                              Start(production->PlayBlockFillAnimation(BoardAnimationType::BoardClear))),
              4 * 5 + 12 + 17 + 18);
    // Takes the same 62 frames as on a full board, because this sweep waits by row and not by
    // block.
    EXPECT_EQ(FramesUntilDone(*production,
                              Start(production->PlayBlockFillAnimation(BoardAnimationType::LevelStart))),
              12 + 4 * 5 + 12 + 18);
}

// --- chain merge ----------------------------------------------------------------------------------------

struct MergeTimingCase {
    // Length of the selected chain; the final block is not counted.
    int Blocks;
    float MoveDuration;
    float NextMoveWait;
    int Frames;
};

// Blocks set off NextMoveWait apart, and the routine then waits for the rest of the longest trip.
// The expected totals of 12, 36 and 13 frames fit a final wait of n x (MoveDuration -
// NextMoveWait). For n = 3 that is 3 x 0.1 s, or 18 frames after the 18 of the starts. For n = 2
// with 0.05 s moves it is -0.1 s, which still costs one frame.
TEST_F(GameplayProductionTest, MergeLastsUntilTheFirstSelectedBlockArrives) {
    const std::vector<MergeTimingCase> cases = {
        {1, 0.2f, 0.1f, 6 + 6},      // one move of one point; final wait MoveDuration - NextMoveWait
        {3, 0.2f, 0.1f, 3 * 6 + 18}, // 3 x 0.2 s in all
        {2, 0.05f, 0.1f, 2 * 6 + 1}, // negative final wait: one frame
    };
    for (const MergeTimingCase& merge : cases) {
        SCOPED_TRACE(merge.Blocks);
        grid.Reset();
        grid.Init(&blocksParent, 0);
        mergeConfig.MoveDuration = merge.MoveDuration;
        mergeConfig.NextMoveWait = merge.NextMoveWait;
        const Chain chain = MakeChain(merge.Blocks, 2);
        EXPECT_EQ(FramesUntilDone(*production, StartMerge(chain)), merge.Frames);
        runner.RunFor(0.2);
    }
}

// Watches the final block's stack count after each frame and keeps the differences. It goes 1, 4,
// 6, 7, so the steps are 3, 2, 1: the block selected last, with 3 stacks, arrives first.
TEST_F(GameplayProductionTest, StacksArriveLastSelectedFirstAndMovedCellsAreEmptied) {
    mergeConfig.MoveDuration = 0.2f;
    mergeConfig.NextMoveWait = 0.1f;
    const Chain chain = MakeChain(3, 2); // stacks 1, 2, 3
    std::vector<int> stackSteps;
    int lastStack = chain.Final->StackCount();
    const engine::RoutineId id = StartMerge(chain);
    while (production->IsRoutineRunning(id)) {
        runner.Step();
        // Two arrivals in the same frame would be stored as one larger step, so the expected list
        // also proves that they are spread over time.
        if (chain.Final->StackCount() != lastStack) {
            stackSteps.push_back(chain.Final->StackCount() - lastStack);
            lastStack = chain.Final->StackCount();
        }
    }
    EXPECT_EQ(stackSteps, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(chain.Final->StackCount(), 7);
    for (Block* block : chain.Blocks) {
        // Merged blocks are switched off and not destroyed, so the chain's pointers can still be
        // read here.
        EXPECT_FALSE(block->GetNode().ActiveSelf());
        // The block still reports the cell it came from; it is the grid's entry for that cell that
        // has been emptied.
        const GridIndex cell = block->GetGridIndex();
        EXPECT_EQ(grid.GetBlockAtIndex(cell.Row, cell.Column), nullptr);
    }
    const GridIndex finalCell = chain.Final->GetGridIndex();
    EXPECT_EQ(grid.GetBlockAtIndex(finalCell.Row, finalCell.Column), chain.Final);
    // The points of the move show with their own sound.
    EXPECT_EQ(sounds.Played, (std::vector<std::string>{"merge 7", "affirmation"}));
}

TEST_F(GameplayProductionTest, LongerChainsFlyABrighterParticleStyle) {
    // The pairs sit on both sides of each change: up to 4 blocks the offset is 1, from 5 to 8 it
    // is 2, and at 9 it is 3. With a chain of style 3, a merge of 5 blocks has to show the glow of
    // style 5.
    const std::vector<std::pair<int, int>> blocksToOffset = {{1, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}};
    const int chainIndex = 3;
    for (const auto& [n, offset] : blocksToOffset) {
        SCOPED_TRACE(n);
        EXPECT_EQ(GameplayProduction::MergeStyleOffset(n), offset);
        grid.Reset();
        grid.Init(&blocksParent, 0);
        runner.Step();
        // Taken before the merge, as particles from earlier cases are still in the world. The
        // first merge makes one; later merges reuse it, so the total stays at 1.
        const size_t before = Particles().size();
        const Chain chain = MakeChain(n, chainIndex);
        FramesUntilDone(*production, StartMerge(chain));
        const std::vector<BlockMergeParticle*> particles = Particles();
        ASSERT_EQ(particles.size(), before == 0 ? 1u : before) << "one particle per merge (pooled)";
        ASSERT_FALSE(particles.back()->MergeSprites.empty());
        EXPECT_EQ(particles.back()->MergeSprites.front()->Tint,
                  colors.GetStyleForIndex(chainIndex + offset).GlowColor);
        runner.RunFor(2.0); // the particle lands and goes back to its pool
    }
}

// The event waits for the particle and not for the merge routine, so the list is still empty when
// the routine has ended. The value is 4, the selected blocks without the final one.
TEST_F(GameplayProductionTest, BlocksMergedIsRaisedWithTheChainLengthWhenTheParticleLands) {
    const Chain chain = MakeChain(4, 1);
    FramesUntilDone(*production, StartMerge(chain));
    EXPECT_TRUE(merged.empty()) << "the particle is still on its way";
    ASSERT_TRUE(runner.RunUntil([this] { return !merged.empty(); }, 3.0));
    // One more second would reveal a second raise for the same merge.
    runner.RunFor(1.0);
    EXPECT_EQ(merged, (std::vector<int>{4}));
}

TEST_F(GameplayProductionTest, TutorialMergesRaiseNoBlocksMerged) {
    GameplayTutorial::SetIndex(1);
    const Chain chain = MakeChain(2, 1);
    FramesUntilDone(*production, StartMerge(chain));
    // As long as the limit in the test before, so a particle would have had time to land and raise
    // the event.
    runner.RunFor(3.0);
    EXPECT_TRUE(merged.empty());
    EXPECT_TRUE(Particles().empty());
    EXPECT_EQ(chain.Final->StackCount(), 1 + 1 + 2) << "the blocks still merge";
}

TEST_F(GameplayProductionTest, AnEmptyChainEndsAtOnceWithoutEffects) {
    Block& last = Place(0, 0, 1);
    // The routine reaches its end inside the starting call, so it already counts as finished below
    // without a single step.
    const engine::RoutineId id =
        Start(production->BlockMerged({}, {last.GetPosition()}, scorePosition, 0, &last, 1));
    EXPECT_FALSE(production->IsRoutineRunning(id));
    runner.RunFor(2.0);
    EXPECT_TRUE(sounds.Played.empty());
    EXPECT_TRUE(merged.empty());
}

// --- level complete -------------------------------------------------------------------------------------

struct CascadeCase {
    float WaitDelta;
    float DecayDelta;
    std::vector<int> GapFrames; // between particles, the first from the start
};

// The listed gaps fit a change of WaitDelta x (1 - DecayDelta) from one particle to the next. With
// 0.1 and 0.5 the gap grows by 0.05 s, giving 6, 9, 12 and 15 frames. With 0.1 and 3 it shrinks by
// 0.2 s, so the second gap would be -0.1 s and takes the minimum of one frame.
TEST_F(GameplayProductionTest, LevelCompleteSendsEveryBlockThenWaitsOneAndAHalfSecondsMore) {
    const std::vector<CascadeCase> cases = {
        {0.1f, 1.f, {6, 6, 6, 6}},    // steady
        {0.1f, 0.5f, {6, 9, 12, 15}}, // slowing: 0.1, 0.15, 0.2, 0.25 s
        {0.1f, 3.f, {6, 1, 1, 1}},    // gaps at or below zero last one frame
    };
    for (const CascadeCase& cascade : cases) {
        SCOPED_TRACE(cascade.DecayDelta);
        grid.Reset();
        grid.Init(&blocksParent, 0);
        merged.clear();
        config.WaitDelta = cascade.WaitDelta;
        config.DecayDelta = cascade.DecayDelta;
        // The number of gaps is also the number of blocks. They are all placed in row 1, so a case
        // can have at most 5.
        const int n = static_cast<int>(cascade.GapFrames.size());
        std::vector<Block*> blocks;
        for (int i = 0; i < n; ++i) {
            blocks.push_back(&Place(1, i, i));
        }
        const size_t particlesBefore = Particles().size();
        int added = 0;
        const engine::RoutineId id = Start(production->LevelComplete(scorePosition, [&added] { ++added; }));

        std::vector<int> goneAt;
        int frames = 0;
        while (production->IsRoutineRunning(id)) {
            runner.Step();
            ++frames;
            int inactive = 0;
            for (const Block* block : blocks) {
                inactive += block->GetNode().ActiveSelf() ? 0 : 1;
            }
            // Adds one entry for each block that vanished in this step. Blocks that go together
            // get the same frame and so show up as a gap of 0.
            while (static_cast<int>(goneAt.size()) < inactive) {
                goneAt.push_back(frames);
            }
        }
        std::vector<int> gaps;
        for (size_t i = 0; i < goneAt.size(); ++i) {
            gaps.push_back(goneAt[i] - (i == 0 ? 0 : goneAt[i - 1]));
        }
        EXPECT_EQ(gaps, cascade.GapFrames);
        // Stops here if no block vanished, because back() on an empty list below is undefined.
        ASSERT_FALSE(goneAt.empty());
        EXPECT_EQ(frames - goneAt.back(), FramesFor(1.8)) << "ends 1.8 s after the last particle";
        EXPECT_EQ(added, n);
        // Deactivated blocks still hold their cells.
        EXPECT_EQ(merged, std::vector<int>(static_cast<size_t>(n), n));
        // A lower bound, since the pool keeps particles from earlier cases in the world and they
        // may be used again.
        EXPECT_GE(Particles().size(), std::max(particlesBefore, static_cast<size_t>(n)));
    }
}

// Two generators with the same seed make the same draws, so shuffling the positions 0 to 7 here
// predicts the order in which the eight blocks leave. It holds as long as the production shuffles
// a list of the same length in board order and draws nothing else from the generator first.
TEST_F(GameplayProductionTest, LevelCompleteOrderFollowsTheSharedShuffle) {
    std::vector<Block*> blocks;
    for (int i = 0; i < 8; ++i) {
        blocks.push_back(&Place(i / Constants::Columns, i % Constants::Columns, 0));
    }
    // The same draws on a list of the board's positions give the expected order.
    std::vector<size_t> expected = {0, 1, 2, 3, 4, 5, 6, 7};
    engine::RandomGenerator sameDraws(99);
    ListShuffle::Shuffle(expected, sameDraws);

    config.WaitDelta = 0.1f;
    // A steady gap of 6 frames keeps the blocks apart. Two leaving in one frame would be stored in
    // board order and hide the real one.
    config.DecayDelta = 1.f;
    engine::RandomGenerator shuffles(99);
    // The production gets a pointer to a local, so the routine must end before the test does; the
    // loop below sees to that.
    production->ShuffleRandom = &shuffles;
    std::vector<size_t> order;
    const engine::RoutineId id = Start(production->LevelComplete(scorePosition, nullptr));
    while (production->IsRoutineRunning(id)) {
        runner.Step();
        for (size_t i = 0; i < blocks.size(); ++i) {
            // A block stays inactive once sent, so the search keeps its index from being added
            // again in each later frame.
            if (!blocks[i]->GetNode().ActiveSelf() &&
                std::find(order.begin(), order.end(), i) == order.end()) {
                order.push_back(i);
            }
        }
    }
    EXPECT_EQ(order, expected);
}

// --- banner, outline, lines -----------------------------------------------------------------------------

TEST_F(GameplayProductionTest, OnlyTheLastBannerIsRememberedAndCleanupHidesIt) {
    production->ShowNoSpaceBanner();
    NoSpaceLeftBanner* first = production->ShownBanner();
    production->ShowNoSpaceBanner();
    NoSpaceLeftBanner* second = production->ShownBanner();
    // The second call makes a new banner and forgets the first without hiding it, so both are on
    // show.
    ASSERT_NE(first, second);
    EXPECT_TRUE(first->IsShown());
    EXPECT_TRUE(second->IsShown());
    // Taken before the cleanup, so that asking about the first banner later is valid even if it
    // had been destroyed.
    engine::WeakRef<NoSpaceLeftBanner> firstRef(first);

    production->Cleanup();
    production->Cleanup(); // twice in one frame: destroyed once
    runner.Step();
    EXPECT_EQ(production->ShownBanner(), nullptr);
    EXPECT_TRUE(firstRef.IsAlive()) << "an earlier banner is not hidden";
    production->Cleanup(); // the remembered banner is gone: nothing to do
}

// One loop lasts 60 frames: 30 up to full alpha and 30 back to the hide alpha of 0.4. The steps
// add up to 30 + 30 + 62 = 122, the 120 frames of two loops and 2 to spare.
TEST_F(GameplayProductionTest, DangerPulseFadesTheOutlineForItsLoopsAndStopsWhenDisabled) {
    engine::Node& outlineNode = world.CreateNode("Outline");
    auto& outline = outlineNode.AddComponent<engine::SpriteRenderer>();
    outline.Tint.a = 0.4f;
    production->BoardOutlineRenderer = &outline;
    config.BoardOutlineHideAlpha = 0.4f;
    config.BoardOutlineAnimationLoops = 2;

    production->PlayDangerAnimation();
    runner.Steps(30);
    EXPECT_NEAR(outline.Tint.a, 1.f, 1e-4);
    runner.Steps(30);
    EXPECT_NEAR(outline.Tint.a, 0.4f, 1e-4);
    EXPECT_TRUE(production->IsDangerAnimationRunning());
    runner.Steps(62);
    EXPECT_FALSE(production->IsDangerAnimationRunning()) << "2 loops of 1 s";

    production->PlayDangerAnimation();
    production->PlayDangerAnimation(); // restarts, never two pulses at once
    runner.Steps(10);
    // A second pulse left running would show as 2 active tweens, both writing the same alpha.
    EXPECT_EQ(world.Tweens().ActiveCount(), 1u);
    production->SetEnabled(false);
    EXPECT_FALSE(production->IsDangerAnimationRunning());
}

struct LinesCase {
    std::vector<int> Rows;
    std::vector<int> Columns;
    // Cells that are empty after the call, on a board that was full before it.
    int EmptiedCells;
    bool Shakes;
    std::vector<std::string> Sounds;
};

// A row has 5 cells and a column 4, so row 1 with column 2 empties 5 + 4 - 1 = 8, and columns 0
// and 4 empty 2 x 4 = 8. Shake and sound depend on lines being listed and not on cells being
// cleared, as the case with indices off the board shows. The event is raised even when no line is
// listed.
TEST_F(GameplayProductionTest, TilesPlacedClearsWholeRowsAndColumnsAndRaisesTheCombo) {
    const std::vector<LinesCase> cases = {
        {{1}, {}, 5, true, {"merge 3"}},
        {{1}, {2}, 5 + 3, true, {"merge 3"}}, // the crossing cell is cleared once
        {{}, {0, 4}, 8, true, {"merge 3"}},
        {{}, {}, 0, false, {}},
        {{-1, 9}, {7}, 0, true, {"merge 3"}}, // off the board: nothing to clear
    };
    std::vector<int> combos;
    // The handler writes to a local list, so it has to be removed before the test returns.
    const engine::EventToken token =
        GameplayProduction::TilePlacedEvent().Add([&combos](int combo) { combos.push_back(combo); });
    for (const LinesCase& lines : cases) {
        grid.Reset();
        grid.Init(&blocksParent, 0);
        FillBoard(0);
        combos.clear();
        runner.RunFor(2.0); // earlier shakes, combo banners and the points after them end
        sounds.Played.clear();
        production->TilesPlaced(lines.Rows, lines.Columns, {40, 3});
        // Checked without a step in between: the cells are emptied inside the call itself.
        EXPECT_EQ(CountEmptyCells(), lines.EmptiedCells);
        EXPECT_EQ(cameraShakes->IsShaking(), lines.Shakes);
        EXPECT_EQ(sounds.Played, lines.Sounds);
        EXPECT_EQ(combos, std::vector<int>{3});
    }
    GameplayProduction::TilePlacedEvent().Remove(token);
}

} // namespace
} // namespace tenfold
