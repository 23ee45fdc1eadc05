/*
 * Drives the normal input state through touches and checks which blocks join the chain, how
 * backtracking shortens it, when blocks are selected and what a release does. Most paths run
 * through the group of 0s in the lower left of the default board, with a merge length of 3. Taking
 * the journal just before an action leaves only that action's calls to compare. Table tests run
 * several cases in one fixture, so they call Initialize or ChangeState per case to get a fresh
 * state.
 */
#include "InputTestSupport.h"
#include "game/core/Constants.h"
#include "game/core/GameContext.h"
#include "game/gameplay/input/BlockInputHandlerStateBooster.h"
#include "game/gameplay/input/BlockInputHandlerStateNormal.h"
#include "game/variables/Int.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tenfold::inputtest {
namespace {

using Names = std::vector<std::string>;

class NormalStateTest : public InputFixture {};

TEST_F(NormalStateTest, BacktrackingRemovesTheLastBlockButNeverTheFirst) {
    Drag({{0, 0}, {0, 1}, {1, 1}});
    ASSERT_EQ(ChainNames(), (Names{"r0c0", "r0c1", "r1c1"}));
    Take();

    Onto(0, 1); // back onto the second-to-last block
    EXPECT_EQ(ChainNames(), (Names{"r0c0", "r0c1"}));
    // Only the block that leaves is called; the one the touch returns to stays as it was.
    EXPECT_EQ(Take(), (Journal{"r1c1.UnHighlight", "r1c1.DeSelect"}));

    Onto(0, 0);
    EXPECT_EQ(ChainNames(), (Names{"r0c0"}));
    EXPECT_EQ(Take(), (Journal{"r0c1.UnHighlight", "r0c1.DeSelect"}));

    // A one-block chain has nothing to go back to, and its block is already in it.
    Onto(0, 0);
    EXPECT_EQ(ChainNames(), (Names{"r0c0"}));
    EXPECT_EQ(Take(), Journal{});

    // After going all the way back, the chain can grow in another direction. Two blocks are below
    // the merge length, so the new one is highlighted but not selected.
    Onto(1, 0);
    EXPECT_EQ(ChainNames(), (Names{"r0c0", "r1c0"}));
    EXPECT_EQ(Take(), (Journal{"r1c0.Highlight"}));
}

TEST_F(NormalStateTest, RefusedBlocksLeaveTheChainButRefreshTheTrail) {
    struct Case {
        const char* what;
        GridIndex cell;
        bool diagonals;
    };
    // The chain ends on r1c0, and the cells are judged from there. None of them is r1c1, the
    // second-to-last block, which would backtrack instead of being refused. The last case turns
    // diagonals on so that r0c1 is in range and only its place in the chain rules it out.
    const Case cases[] = {
        {"another number", {2, 0}, false},
        {"same number, two columns away", {1, 2}, false},
        {"already in the chain", {0, 0}, false},
        {"in the chain, diagonal in range", {0, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlocksInputHandler::Initialize(COUNT_TO_MERGE, c.diagonals, &_loop);
        Drag({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        const Names before = ChainNames();
        engine::LineRenderer* line = TrailLine();
        ASSERT_NE(line, nullptr);
        // Empties the line first, so the 4 points found at the end can only come from a redraw
        // during the refused event.
        line->SetPositionCount(0);
        Take();

        Onto(c.cell.Row, c.cell.Column);

        EXPECT_EQ(ChainNames(), before);
        EXPECT_EQ(Take(), Journal{});
        EXPECT_EQ(line->PositionCount(), 4);
    }
}

TEST_F(NormalStateTest, DiagonalNeighbourJoinsOnlyWithDiagonalsOn) {
    struct Case {
        const char* what;
        bool diagonals;
        // Armed and disarmed a power-up first: the normal state made afresh keeps the level's switch.
        bool afterPowerUp;
        Names expected;
    };
    const Case cases[] = {
        {"off", false, false, {"r0c0"}},
        {"on", true, false, {"r0c0", "r1c1"}},
        {"off, after a power-up", false, true, {"r0c0"}},
        {"on, after a power-up", true, true, {"r0c0", "r1c1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlocksInputHandler::Initialize(COUNT_TO_MERGE, c.diagonals, &_loop);
        if (c.afterPowerUp) {
            // The first toggle arms and the second disarms. No block is picked in between, so a
            // null button will do.
            BlocksInputHandler::PowerUpToggled(nullptr);
            BlocksInputHandler::PowerUpToggled(nullptr);
        }
        // Both cells hold a 0, so only the diagonal rule decides.
        Drag({{0, 0}, {1, 1}});
        EXPECT_EQ(ChainNames(), c.expected);
    }
}

TEST_F(NormalStateTest, EveryChainBlockIsSelectedWhenTheChainReachesTheMergeLength) {
    Drag({{1, 0}, {0, 0}});
    EXPECT_EQ(Take(), (Journal{"r1c0.Highlight", "r0c0.Highlight"}));
    Onto(0, 1);
    // At the third block the new one is highlighted first, then the whole chain is selected in
    // chain order. The two earlier blocks had no Select until now.
    EXPECT_EQ(Take(), (Journal{"r0c1.Highlight", "r1c0.Select", "r0c0.Select", "r0c1.Select"}));
    Onto(1, 1);
    // Past the merge length only the new block is selected, since the others already are.
    EXPECT_EQ(Take(), (Journal{"r1c1.Highlight", "r1c1.Select"}));

    // Back below the length and up to it again: the whole chain is selected again.
    Onto(0, 1);
    // The step before leaves three blocks, still the merge length. Only this one takes the chain
    // below it, so that the next block crosses the length again.
    Onto(0, 0);
    Take();
    Onto(0, 1);
    EXPECT_EQ(Take(), (Journal{"r0c1.Highlight", "r1c0.Select", "r0c0.Select", "r0c1.Select"}));
}

TEST_F(NormalStateTest, IgnoredEventsChangeNothing) {
    struct Case {
        const char* what;
        bool allowInput;
        bool touching;
        bool noBlock;
    };
    const Case cases[] = {
        {"move in progress", false, true, false},
        {"no touch in progress", true, false, false},
        {"no block", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlocksInputHandler::Initialize(COUNT_TO_MERGE, false, &_loop);
        // The case before may have left input off, and then the drag below could not start its
        // chain.
        _loop.Allow = true;
        Drag({{0, 0}});
        if (!c.touching) {
            // Releasing a single block cancels it, so this case goes on with an empty chain; the
            // Take below discards the calls that causes.
            Release();
        }
        Take();
        _loop.Allow = c.allowInput;

        // Neither starts a chain (after a release the chain is empty) nor extends one.
        BlocksInputHandler::SelectBlock(c.noBlock ? nullptr : &At(0, 1));

        // r0c1 holds the same number and lies next to r0c0, so it would have joined if the event
        // had counted.
        EXPECT_EQ(ChainNames(), c.touching ? Names{"r0c0"} : Names{});
        EXPECT_EQ(Take(), Journal{});
    }

    // A copy, so that a change to the live line would show in the comparison. With input off, even
    // a path long enough to merge must leave the chain, the trail and the loop alone.
    const std::vector<engine::Vec3> trail = TrailLine()->Points;
    _loop.Allow = false;
    Drag({{0, 0}, {0, 1}, {1, 1}});
    EXPECT_TRUE(Chain().empty());
    EXPECT_EQ(TrailLine()->Points, trail);
    Release();
    EXPECT_TRUE(_loop.Merges.empty());
}

TEST_F(NormalStateTest, ReleaseHandsOverOrCancelsByLengthAndTutorialStep) {
    struct Case {
        const char* what;
        int tutorialIndex;
        int stacksEach;
        std::vector<GridIndex> path;
        bool merged;
    };
    const std::vector<GridIndex> two = {{0, 0}, {0, 1}};
    const std::vector<GridIndex> three = {{0, 0}, {0, 1}, {1, 1}};
    const std::vector<GridIndex> four = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Outside tutorial step two the number of blocks decides, and 3 are enough whatever their
    // stacks. In step two the sum of the stacks decides instead: two blocks of 5 make 10 and
    // merge, three of 4 make 12 and merge, but four of 2 make only 8 and are cancelled.
    const Case cases[] = {
        {"short chain", 0, 1, two, false},
        {"merge length", 0, 1, three, true},
        {"short chain, enough stacks", 0, 5, two, false},
        {"tutorial step one, merge length", 1, 1, three, true},
        {"tutorial step one, short with enough stacks", 1, 5, two, false},
        {"tutorial step two, short with enough stacks", 2, 5, two, true},
        {"tutorial step two, long with too few stacks", 2, 2, four, false},
        {"tutorial step two, stacks over the threshold", 2, 4, three, true},
        {"tutorial done", 3, 1, three, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlocksInputHandler::Initialize(COUNT_TO_MERGE, false, &_loop);
        _loop.Merges.clear();
        GameplayTutorial::SetIndex(c.tutorialIndex);
        for (const auto& block : _board.Blocks()) {
            block->Stacks = c.stacksEach;
        }
        Drag(c.path);
        // Copied, because the release empties the chain.
        const std::vector<ITouchable*> chain = Chain();
        Take();

        Release();

        const Journal journal = Take();
        if (c.merged) {
            ASSERT_EQ(_loop.Merges.size(), 1u);
            EXPECT_EQ(_loop.Merges[0], chain);
            // A chain that is handed over gets no calls from the input side, so its blocks stay
            // highlighted and selected.
            EXPECT_EQ(journal, Journal{});
        } else {
            EXPECT_TRUE(_loop.Merges.empty());
            Journal expected;
            // A cancel goes over the chain twice, first UnHighlight for all blocks and then
            // DeSelect. The order of the two loops matters for the comparison.
            for (const char* call : {".UnHighlight", ".DeSelect"}) {
                for (ITouchable* block : chain) {
                    expected.push_back(static_cast<FakeTouchable*>(block)->Name + call);
                }
            }
            EXPECT_EQ(journal, expected);
        }
        EXPECT_TRUE(Chain().empty());
        EXPECT_FALSE(BlocksInputHandler::CurrentState()->IsTouching());
        ASSERT_NE(TrailLine(), nullptr);
        // Either way the trail ends as a single point at the origin, not as an empty line.
        EXPECT_EQ(TrailLine()->Points, std::vector<engine::Vec3>{engine::Vec3{}});
    }
}

TEST_F(NormalStateTest, StackToMergeComesFromTheConstantsTable) {
    // The stacks below add up to 3 + 1 = 4, which just meets this value. The release test above
    // cancels a sum of 8 in the same tutorial step, so the merge here depends on the table.
    Int stackToMerge("StackToMerge", 4);
    Constants::Init(&stackToMerge);
    GameplayTutorial::SetIndex(2);
    At(0, 0).Stacks = 3;
    At(0, 1).Stacks = 1;
    Drag({{0, 0}, {0, 1}});
    Release();
    EXPECT_EQ(_loop.Merges.size(), 1u);
}

TEST_F(NormalStateTest, HandedOverChainHoldsEachBlockOnceInOrder) {
    FakeTouchable a(&_journal, {0, 0}, 0);
    FakeTouchable b(&_journal, {0, 1}, 0);
    FakeTouchable c(&_journal, {1, 1}, 0);
    struct Case {
        std::vector<ITouchable*> in;
        std::vector<ITouchable*> out;
    };
    // The first occurrence of a block keeps its place and later ones are dropped: a, b, a, c, b
    // becomes a, b, c. An empty chain stays empty.
    const Case cases[] = {
        {{}, {}},
        {{&a, &b, &c}, {&a, &b, &c}},
        {{&a, &b, &a, &c, &b}, {&a, &b, &c}},
        {{&c, &c, &a}, {&c, &a}},
    };
    for (const Case& cs : cases) {
        EXPECT_EQ(BlockInputHandlerStateNormal::DistinctInOrder(cs.in), cs.out);
    }
}

TEST_F(NormalStateTest, FailedHandOverIsLoggedAndKeepsTheChain) {
    LogCapture log;
    // Makes the loop throw when the chain is handed over, which must not escape from the release.
    _loop.FailWith = "board is gone";
    Drag({{0, 0}, {0, 1}, {1, 1}});
    const Names chain = ChainNames();
    Take();

    Release();

    // The text of the exception follows a fixed prefix, and the line is compared letter for
    // letter.
    EXPECT_EQ(log.Errors, (std::vector<std::string>{"Block Ipput Handler : board is gone"}));
    // The blocks stay chained and get no calls, yet the touch is over and the trail is reset.
    EXPECT_EQ(ChainNames(), chain);
    EXPECT_EQ(Take(), Journal{});
    EXPECT_EQ(TrailLine()->Points, std::vector<engine::Vec3>{engine::Vec3{}});
    EXPECT_FALSE(BlocksInputHandler::CurrentState()->IsTouching());

    // The next touch starts afresh.
    _loop.FailWith.clear();
    // r1c2 holds a 0 next to r1c1, the end of the kept chain, so it would have joined that chain.
    // Finding it alone shows that a new touch drops the leftover.
    Drag({{1, 2}});
    EXPECT_EQ(ChainNames(), (Names{"r1c2"}));
}

TEST_F(NormalStateTest, SimulatedChainFollowsTheRulesWithoutTouchOrInputAndIsNeverMerged) {
    // Input is off and no touch is started; the simulated calls have to work without either.
    _loop.Allow = false;
    for (const GridIndex cell : std::vector<GridIndex>{{0, 0}, {0, 1}, {0, 2}, {1, 1}, {0, 1}}) {
        BlocksInputHandler::SelectBlockSimulation(&At(cell.Row, cell.Column));
    }
    // r0c2 is another number; going back onto r0c1 is no backtrack here, just a block already chained.
    EXPECT_EQ(ChainNames(), (Names{"r0c0", "r0c1", "r1c1"}));
    // The Select calls come only once the third block has joined.
    EXPECT_EQ(Take(), (Journal{"r0c0.Highlight", "r0c1.Highlight", "r1c1.Highlight", "r0c0.Select",
                               "r0c1.Select", "r1c1.Select"}));
    EXPECT_EQ(TrailLine()->PositionCount(), 3);

    // Three blocks reach the merge length, yet ending the simulation only removes the highlights:
    // no merge, and no DeSelect as in a cancelled release.
    BlocksInputHandler::EndTouchSimulation();

    EXPECT_EQ(Take(), (Journal{"r0c0.UnHighlight", "r0c1.UnHighlight", "r1c1.UnHighlight"}));
    EXPECT_TRUE(Chain().empty());
    EXPECT_TRUE(_loop.Merges.empty());
    EXPECT_EQ(TrailLine()->PositionCount(), 1);
}

TEST_F(NormalStateTest, ChangeStateBuildsAFreshStateOfTheGivenKind) {
    struct Case {
        int index;
        bool booster;
    };
    // Only index 1 gives the booster state; the others, a negative one included, do not.
    const Case cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Gives the old state a chain and an open touch, so the empty chain found afterwards can
        // only belong to a new state.
        Drag({{0, 0}});
        BlocksInputHandler::ChangeState(c.index);
        BlockInputHandlerState* state = BlocksInputHandler::CurrentState();
        EXPECT_EQ(dynamic_cast<BlockInputHandlerStateBooster*>(state) != nullptr, c.booster);
        EXPECT_TRUE(state->SelectedBlocks().empty());
        EXPECT_FALSE(state->IsTouching());
    }
}

TEST_F(NormalStateTest, EventsBeforeInitializeAreDropped) {
    // A run of its own, in which no level has started yet.
    const GameContext beforeInitialize;
    // No state exists yet, so each of these calls has to return without using one.
    Drag({{0, 0}});
    Release();
    BlocksInputHandler::SelectBlockSimulation(&At(0, 0));
    BlocksInputHandler::EndTouchSimulation();
    // Compared as a pointer, because Chain() would go through a null state here.
    EXPECT_EQ(BlocksInputHandler::CurrentState(), nullptr);
    EXPECT_EQ(Take(), Journal{});
}

} // namespace
} // namespace tenfold::inputtest
