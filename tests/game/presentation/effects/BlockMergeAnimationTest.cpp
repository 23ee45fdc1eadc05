/*
 * Moves single blocks along a chain of points with BlockMergeAnimation::Move and checks their
 * position, visibility and completion callback on exact frames. Each block starts at its own index
 * and passes through the later points, then is hidden and reports back. The remaining tests cover
 * how the animation is attached to a block, where it takes style and timing from, and how distance
 * maps to a multiplier. They change the inherited config before creating blocks or reading values
 * from them.
 */
#include "game/presentation/effects/BlockMergeAnimation.h"

#include "EffectsTestSupport.h"
#include "engine/scene/Resources.h"
#include "game/board/Block.h"
#include "game/board/BlockColorConfig.h"
#include "game/board/GridSystem.h"
#include "game/presentation/BlockTemplate.h"

#include <gtest/gtest.h>

namespace tenfold {
namespace {

using effectstest::ExpectNear;

class BlockMergeAnimationTest : public effectstest::EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        // The board node must be given to the grid before any block is made, because the block
        // template points at this grid.
        grid.Init(&board, 0);
    }
    void TearDown() override { EffectsTest::TearDown(); }

    Block& MakeBlockAt(engine::Vec3 position) {
        engine::Node& node = engine::Instantiate(blockTemplate, board);
        node.LocalPosition = position;
        return *node.GetComponent<Block>();
    }

    engine::Node& board = world.CreateNode("Board");
    GridSystem grid;
    // The template keeps pointers to the config and grid, so later changes to either reach blocks
    // made from it.
    engine::ObjectTemplate blockTemplate = MakeBlockTemplate(&config, &grid);
    // A chain of n + 1 = 4 points as the trail leaves it: face centres lifted to z 10. A block's origin
    // goes half a unit down and left of each point.
    std::vector<engine::Vec3> chain{{0.f, 0.f, 10.f}, {1.f, 0.f, 10.f}, {2.f, 0.f, 10.f}, {3.f, 0.f, 10.f}};
};

TEST_F(BlockMergeAnimationTest, AttachWiresTheAnimationIntoTheBlock) {
    Block& block = MakeBlockAt({});
    ASSERT_NE(block.MergeAnimation, nullptr);
    EXPECT_EQ(block.MergeAnimation, block.GetNode().GetComponent<BlockMergeAnimation>());
    EXPECT_EQ(block.MergeAnimation->Config, &config);
}

// MoveDuration 0.1 s is 6 frames per point: the block at index i follows the n - i points after its own.
TEST_F(BlockMergeAnimationTest, EachBlockTakesMoveDurationPerPointItFollowsAndLandsFlat) {
    struct Case {
        int index;
        int frames;
    };
    const Case cases[] = {{2, 6}, {1, 12}, {0, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        // Turns a face centre into a block origin: index 2 at (2, 0, 10) starts at (1.5, -0.5, 0).
        engine::Vec3 start = chain[static_cast<size_t>(c.index)] - engine::Vec3(0.5f, 0.5f, 10.f);
        Block& block = MakeBlockAt(start);
        engine::Node& node = block.GetNode();
        int calls = 0;
        bool activeWhenCalled = true;
        const float wait = block.MergeAnimation->Move(chain, c.index, [&] {
            ++calls;
            // Captured inside the callback to prove the order: the block is hidden first and the
            // callback runs afterwards.
            activeWhenCalled = node.ActiveSelf();
        });
        // The returned wait is the pause before the next block moves, not this block's travel
        // time, so it is the same for each index.
        EXPECT_FLOAT_EQ(wait, config.NextMoveWait);

        runner.Steps(c.frames - 1);
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(node.ActiveSelf());
        // The chain's points lie at z 10, but the block stays on the board's plane throughout.
        EXPECT_EQ(node.LocalPosition.z, 0.f);
        runner.Step();
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(activeWhenCalled);
        EXPECT_FALSE(node.ActiveSelf());
        ExpectNear(node.LocalPosition, {2.5f, -0.5f, 0.f});
    }
}

TEST_F(BlockMergeAnimationTest, FollowsTheChainThroughEveryPointRatherThanCuttingAcross) {
    chain = {{0.f, 0.f, 10.f}, {0.f, 2.f, 10.f}, {2.f, 2.f, 10.f}};
    Block& block = MakeBlockAt({-0.5f, -0.5f, 0.f});
    // A null callback is accepted.
    block.MergeAnimation->Move(chain, 0, nullptr);
    runner.Steps(6); // one point's worth
    ExpectNear(block.GetNode().LocalPosition, {-0.5f, 1.5f, 0.f});
    // Each leg takes 6 frames whatever its length, so 3 more cover half of the second leg: x goes
    // from -0.5 to 0.5 while y holds.
    runner.Steps(3);
    ExpectNear(block.GetNode().LocalPosition, {0.5f, 1.5f, 0.f});
}

TEST_F(BlockMergeAnimationTest, AnIndexWithoutPointsAfterItFinishesAtOnce) {
    // Index 3 is the last of four points, 7 lies past the end and -1 before the start. In each
    // case the callback runs inside Move, without a frame being stepped.
    for (const int index : {3, 7, -1}) {
        SCOPED_TRACE("index " + std::to_string(index));
        Block& block = MakeBlockAt({3.f, 0.f, 0.f});
        int calls = 0;
        block.MergeAnimation->Move(chain, index, [&] { ++calls; });
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(block.GetNode().ActiveSelf());
    }
}

TEST_F(BlockMergeAnimationTest, StyleComesFromTheColourTableAndTimingFromTheConfig) {
    BlockColorConfig colours;
    colours.BlockInfos.resize(3);
    colours.BlockInfos[1].GlowColor = engine::Color(0.2f, 0.4f, 0.6f);
    config.ColorConfig = &colours;
    config.MoveDuration = 0.2f;
    config.CollectDuration = 0.05f;
    Block& block = MakeBlockAt({});
    // Numbers beyond the table wrap around: 4 modulo 3 entries is 1. Clamping would have given
    // entry 2.
    EXPECT_EQ(block.MergeAnimation->GetStyleInfo(4).GlowColor, colours.BlockInfos[1].GlowColor);
    // Works out to 0.17 + 0.1 = 0.27 s.
    EXPECT_FLOAT_EQ(block.MergeAnimation->WaitTime(), 0.85f * 0.2f + 2.f * 0.05f);
}

TEST(BlockMergeAnimationDelta, MultiplierStepsAtItsBounds) {
    struct Case {
        float distance;
        float multiplier;
    };
    // Each threshold belongs to the step above it: 1.09 gives 0 but 1.1 gives 1, and 1.99 gives 1
    // but 2 gives 1.6.
    const Case cases[] = {{0.f, 0.f}, {1.09f, 0.f}, {1.1f, 1.f}, {1.99f, 1.f}, {2.f, 1.6f}, {5.f, 1.6f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(BlockMergeAnimation::GetDeltaMultiplier(c.distance), c.multiplier) << c.distance;
    }
}

} // namespace
} // namespace tenfold
