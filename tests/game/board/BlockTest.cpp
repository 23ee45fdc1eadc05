/*
 * Checks a block made from its real template on a real grid: spawning, stacks, upgrading, moving,
 * highlighting and dropping. The headless runner advances the world frame by frame, so animations
 * and routines are checked at known times. Blocks are entered in the grid after they spawn, and
 * some tests read the grid back to see whether a block kept or lost its cell. The tutorial index
 * is shared state that changes how blocks spawn, so it is put back around each test.
 */
#include "game/board/Block.h"

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/WeakRef.h"
#include "engine/fx/Shaker.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/World.h"
#include "game/board/BlockStackItem.h"
#include "game/board/GridSystem.h"
#include "game/board/MergeAnimationConfig.h"
#include "game/config/BlockPalette.h"
#include "game/config/Look.h"
#include "game/core/Constants.h"
#include "game/core/GameplayFeedback.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/presentation/BlockTemplate.h"
#include "game/presentation/CameraShaker.h"
#include "game/presentation/PresentationFeedback.h"

#include <gtest/gtest.h>

namespace tenfold {
namespace {

class BlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameplayTutorial::SetIndex(0);
        grid.Init(&board, 0);
        CameraShaker::Bind(&world);
        // The shakes a block reports reach the camera as in the game.
        GameplayFeedback::Set(&feedback);
    }
    void TearDown() override { GameplayTutorial::SetIndex(0); }

    PresentationFeedback feedback;

    // The random source has to be set before Spawn, which decides the starting stack. Spawn does
    // not enter the block in the grid, so that is done here; a block made for a taken cell
    // replaces the earlier entry.
    Block& Make(GridIndex cell, int number) {
        engine::Node& node = engine::Instantiate(blockTemplate, board);
        Block& block = *node.GetComponent<Block>();
        block.StackRandom = &stacks;
        block.Spawn(cell, number, palette.GetStyleForIndex(number));
        grid.AddToGrid(cell.Row, cell.Column, &block);
        return block;
    }

    // A fixed seed makes the random stacks the same on each run.
    engine::RandomGenerator stacks{7};
    engine::World world;
    engine::HeadlessRunner runner{world};
    engine::Node& board = world.CreateNode("Board");
    GridSystem grid;
    MergeAnimationConfig config;
    BlockColorConfig palette = MakeBlockColorConfig();
    // The template is given the addresses of the config and the grid, so both are declared before
    // it.
    engine::ObjectTemplate blockTemplate = MakeBlockTemplate(&config, &grid);
};

TEST_F(BlockTest, SpawnPlacesNamesAndColoursTheBlockWithItsBodyHidden) {
    Block& block = Make({2, 3}, 4);
    EXPECT_EQ(block.GetNode().LocalPosition, GridCoordinates::GetGridPosition(2, 3));
    EXPECT_EQ(block.GetNode().Name, "Block_2_3");
    EXPECT_EQ(block.GetGridIndex(), (GridIndex{2, 3}));
    EXPECT_EQ(block.GetBlockColorIndex(), 4);
    EXPECT_EQ(block.MainRenderer->Tint, palette.GetStyleForIndex(4).BlockColor);
    // The body starts at scale 0 and is grown later, which is why the node itself already has its
    // place and name.
    EXPECT_EQ(block.DepthRenderer->GetNode().LocalScale.x, 0.f);
    EXPECT_EQ(block.MainRenderer->SortingOrder, GridCoordinates::SortingOrder(2, 3));
    // The index counts from 0 and the digit from 1, so index 4 shows "5".
    EXPECT_EQ(block.NumberText->Text, "5");
    EXPECT_FALSE(block.GlowRenderer->GetNode().ActiveSelf());
}

TEST_F(BlockTest, RandomStacksStayWithinTheirCapsForEveryNumber) {
    Constants::LevelStart(2);
    struct Case {
        int number;
        int maxStack;
    };
    // Number index and the highest stack expected for it. Higher numbers get smaller stacks, and
    // from index 6 in these cases a block stands alone.
    const Case cases[] = {{2, 5}, {3, 3}, {4, 2}, {5, 2}, {6, 1}, {9, 1}};
    for (const Case& c : cases) {
        int highest = 0;
        for (int i = 0; i < 200; ++i) {
            Block& block = Make({0, 0}, c.number);
            highest = std::max(highest, block.StackCount());
            // The block counts as the first of its stack, so a stack of 5 has 4 bubbles.
            EXPECT_EQ(static_cast<int>(block.StackBubbles().size()), block.StackCount() - 1);
            world.Destroy(block.GetNode());
        }
        runner.Step();
        // Equality checks both sides: no roll goes over the cap, and 200 rolls are enough to reach
        // it.
        EXPECT_EQ(highest, c.maxStack) << "number index " << c.number;
    }
}

TEST_F(BlockTest, TutorialBlocksGetNoRandomStackAndKeepTheirDrawingOrder) {
    // Set before the block is made, since the choice between random stack and tutorial block falls
    // during Spawn.
    GameplayTutorial::SetIndex(1);
    for (int i = 0; i < 100; ++i) {
        Block& block = Make({1, 1}, 0);
        EXPECT_EQ(block.StackCount(), 1);
        EXPECT_EQ(block.MainRenderer->SortingOrder, 0) << "template order left unchanged";
        world.Destroy(block.GetNode());
    }
}

TEST_F(BlockTest, BubblesStackUpwardsAndDrawAboveTheBlock) {
    Block& block = Make({0, 0}, 8);
    block.AddToStack(3);
    // One for the block and three added: a block of index 8 starts without a random stack, so the
    // count is exact.
    ASSERT_EQ(block.StackCount(), 4);
    const int base = GridCoordinates::SortingOrder(0, 0);
    for (size_t i = 0; i < 3; ++i) {
        const BlockStackItem& bubble = *block.StackBubbles()[i];
        // Bubble 0 sits one offset above the block, bubble 1 two, and so on. The drawing order
        // rises with the height, so a higher bubble covers the one below.
        EXPECT_FLOAT_EQ(bubble.GetNode().LocalPosition.y,
                        Constants::StackOffsetY * static_cast<float>(i + 1));
        EXPECT_EQ(bubble.SpriteRenderer->SortingOrder, base + Block::PIP_ORDER_OFFSET + static_cast<int>(i));
    }
    block.ClearStack();
    EXPECT_EQ(block.StackCount(), 1);
    EXPECT_TRUE(block.StackBubbles().empty());
}

TEST_F(BlockTest, UpgradeHidesBubblesFromTheTopShakesOnceAndTakesTheNewNumber) {
    engine::Node& camera = world.CreateNode("Camera");
    // The camera needs a shaker for the shake to be seen; the feedback set in SetUp passes it on.
    auto& shaker = camera.AddComponent<engine::ScaleShaker>();
    Block& block = Make({1, 2}, 8);
    block.AddToStack(5);
    ASSERT_EQ(block.StackBubbles().size(), 5u);
    runner.Step();

    bool done = false;
    // The routine reads its captures through the lambda object, so the lambda is kept in a local
    // that outlives the loop below. A temporary lambda would leave the routine with dangling
    // captures.
    auto upgrade = [&]() -> engine::Routine {
        co_await block.UpgradeBlockNumber(9, {1, 2}, palette.GetStyleForIndex(9));
        done = true;
    };
    block.StartRoutine(upgrade());
    // Top bubble waits its full shrink (0.12 s), the other four 0.07 s each; each wait ends on the first
    // frame at or past its time (8 and 5 frames at 60 fps).
    const int expectedFrames = 8 + 4 * 5;
    int frames = 0;
    bool shook = false;
    int shakeFrame = -1;
    // The limit of 120 frames ends the test if the routine never finishes; 28 are expected.
    while (!done && frames < 120) {
        runner.Step();
        ++frames;
        if (shaker.IsShaking() && !shook) {
            shook = true;
            // Keeps the first frame on which a shake is seen, as the shake goes on for several
            // frames.
            shakeFrame = frames;
        }
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(frames, expectedFrames);
    // The fourth from the bottom disappears second, so the shake comes after the second wait.
    EXPECT_EQ(shakeFrame, 8 + 5);
    EXPECT_EQ(block.StackCount(), 1);
    EXPECT_EQ(block.GetBlockColorIndex(), 9);
    EXPECT_EQ(block.MainRenderer->Tint, palette.GetStyleForIndex(9).BlockColor);
    EXPECT_EQ(grid.GetBlockAtIndex(1, 2), &block);
}

TEST_F(BlockTest, UpgradeOfABlockReusedOrDestroyedMidwayIsDropped) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "reused");
        Block& block = Make({1, 2}, 8);
        block.AddToStack(5);
        runner.Step();
        engine::Node& host = world.CreateNode("Host");
        auto& hostComponent = host.AddComponent<engine::PositionShaker>();
        // The routine runs on another node, so destroying the block does not stop it. The upgrade
        // itself has to notice that its block is gone or has a new use. The shaker serves here
        // merely as a component that can host routines.
        hostComponent.StartRoutine(block.UpgradeBlockNumber(9, {1, 2}, palette.GetStyleForIndex(9)));
        // Three frames are fewer than the 8 of the first wait, so the upgrade is caught halfway.
        runner.Steps(3);
        if (destroy) {
            world.Destroy(block.GetNode());
        } else {
            block.ReSpawn({3, 0}, 2, palette.GetStyleForIndex(2));
            // The old cell is emptied so that a late write by the dropped upgrade would show.
            grid.AddToGrid(1, 2, nullptr);
        }
        // A full upgrade takes 28 frames, a little under half a second, so one second leaves it
        // time to do damage if it were still running.
        runner.RunFor(1.0);
        if (!destroy) {
            EXPECT_EQ(block.GetBlockColorIndex(), 2) << "the reused block keeps its new number";
            EXPECT_EQ(grid.GetBlockAtIndex(1, 2), nullptr) << "and is not put back in its old cell";
        }
        world.Destroy(host);
        runner.Step();
    }
}

TEST_F(BlockTest, MovingToANewCellChangesPositionOrderAndNameTogether) {
    Block& block = Make({3, 1}, 2);
    block.AnimateToNewGridPosition(1, 1);
    // Name and drawing order change at once, while the position arrives after the fall.
    EXPECT_EQ(block.GetNode().Name, "Block_1_1");
    EXPECT_EQ(block.MainRenderer->SortingOrder, GridCoordinates::SortingOrder(1, 1));
    // The extra 0.02 s is a little more than one frame at 60 fps, so the last frame of the fall is
    // included.
    runner.RunFor(config.FallDuration + 0.02);
    EXPECT_EQ(block.GetNode().LocalPosition, GridCoordinates::GetGridPosition(1, 1));
}

TEST_F(BlockTest, RespawnDropsInFromFourUnitsAboveWithinAFifthOfASecond) {
    Block& block = Make({0, 4}, 1);
    // Switched off first, so that ReSpawn has to turn the node on again.
    block.GetNode().SetActive(false);
    block.ReSpawn({2, 4}, 3, palette.GetStyleForIndex(3));
    const engine::Vec3 target = GridCoordinates::GetGridPosition(2, 4);
    EXPECT_TRUE(block.GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(block.GetNode().LocalPosition.y, target.y + 4.f);
    runner.RunFor(0.2);
    EXPECT_EQ(block.GetNode().LocalPosition, target);
    EXPECT_EQ(block.GetBlockColorIndex(), 3);
    EXPECT_EQ(block.GetNode().Name, "Block_2_4");
}

TEST_F(BlockTest, SpriteStylesShowTheSpriteOnAWhiteFaceAndPlainStylesTintTheShadow) {
    Block& block = Make({0, 0}, 1);
    BlockStyleInfo plain;
    plain.BlockColor = engine::Color::Hex(0x336699);
    plain.ShadowColor = engine::Color::Hex(0x112233);
    block.SetColor(plain);
    EXPECT_EQ(block.MainRenderer->Tint, plain.BlockColor);
    EXPECT_EQ(block.ShadowRenderer->Tint, plain.ShadowColor);

    BlockStyleInfo sprite = plain;
    sprite.Sprite = "digit_2";
    sprite.ShadowColor = engine::Color::Hex(0xFF0000);
    block.SetColor(sprite);
    EXPECT_EQ(block.MainRenderer->Sprite, "digit_2");
    EXPECT_EQ(block.ShadowRenderer->Sprite, "digit_2");
    // A tint multiplies the sprite's colours, so white leaves them as drawn.
    EXPECT_EQ(block.MainRenderer->Tint, engine::Color::White());
    EXPECT_EQ(block.ShadowRenderer->Tint, plain.ShadowColor) << "shadow colour left as it was";
}

TEST_F(BlockTest, HighlightLiftsTheBodyAndItsDigitUntilUnHighlightSettlesThemBack) {
    Block& block = Make({0, 0}, 1);
    block.ResetScale();
    const int restingDigit = block.NumberText->SortingOrder;
    // The distance between digit and face is kept rather than a fixed order, because the block
    // changes cell while it is lifted.
    const int digitAboveFace = restingDigit - block.MainRenderer->SortingOrder;
    block.Highlight();
    EXPECT_TRUE(block.GlowRenderer->GetNode().ActiveSelf());
    EXPECT_GT(block.NumberText->SortingOrder, Look::Layer::CHAIN_TRAIL) << "the digit shows over the trail";
    EXPECT_LT(block.MainRenderer->SortingOrder, Look::Layer::CHAIN_TRAIL) << "the face stays under it";
    // The lift holds as long as the block is highlighted.
    runner.RunFor(0.5);
    const float lifted = block.DepthRenderer->GetNode().LocalScale.x;
    EXPECT_GT(lifted, Constants::BlockScale * 1.03f);
    EXPECT_LT(lifted, Constants::BlockScale * 1.15f);

    // A new place while lifted is kept for the digit until it settles.
    block.SetGridPosition({1, 2}, 1);
    block.SetSortingOrder();
    EXPECT_GT(block.NumberText->SortingOrder, Look::Layer::CHAIN_TRAIL);
    block.UnHighlight();
    EXPECT_FALSE(block.GlowRenderer->GetNode().ActiveSelf());
    EXPECT_LT(block.NumberText->SortingOrder, Look::Layer::CHAIN_TRAIL);
    EXPECT_NE(block.NumberText->SortingOrder, restingDigit) << "the digit follows the block's new place";
    // The same distance as before the lift shows that the digit came back to its place above the
    // face.
    EXPECT_EQ(block.NumberText->SortingOrder - block.MainRenderer->SortingOrder, digitAboveFace);
    runner.Step();
    EXPECT_LT(block.DepthRenderer->GetNode().LocalScale.x, lifted) << "settling starts at once";
    runner.RunFor(0.3);
    EXPECT_FLOAT_EQ(block.DepthRenderer->GetNode().LocalScale.x, Constants::BlockScale);
}

TEST_F(BlockTest, UnHighlightLeavesABodyThatWasNotLiftedAtTheScaleItHas) {
    // A block shrunk away (dropping, or hidden before it grows in) is not pulled back to full size.
    Block& block = Make({0, 0}, 1);
    // Scale 0 without a highlight: there is no lift to undo, so UnHighlight must not start an
    // animation back to full size.
    block.SetZeroScale();
    block.UnHighlight();
    runner.RunFor(0.3);
    EXPECT_EQ(block.DepthRenderer->GetNode().LocalScale.x, 0.f);
    // A drop that starts while a block is lifted is not undone by the lift.
    block.ResetScale();
    block.Highlight();
    // Two frames get the lift under way before the drop starts, so both would be writing the same
    // scale if the lift were not ended.
    runner.Steps(2);
    block.AnimateDrop(false, 0.1f);
    runner.RunFor(0.3);
    EXPECT_EQ(block.DepthRenderer->GetNode().LocalScale.x, 0.f);
}

TEST_F(BlockTest, DropWithDestroyRemovesTheBlockWhenTheFaceHasShrunk) {
    Block& block = Make({0, 0}, 1);
    // A weak reference can still be asked after the block has been destroyed.
    const engine::WeakRef<Block> ref(block);
    block.AnimateDrop(true, 0.25f);
    // At 0.2 s the 0.25 s drop is still running and the block must exist; at 0.3 s it must be
    // gone.
    runner.RunFor(0.2);
    EXPECT_TRUE(ref.IsAlive());
    runner.RunFor(0.1);
    EXPECT_FALSE(ref.IsAlive());
}

TEST_F(BlockTest, MarkerMakesTheCellAValueOfItsOwnUntilReset) {
    Block& block = Make({0, 0}, 3);
    block.MarkAsMerging();
    EXPECT_EQ(block.GetBlockColorIndex(), Constants::InvisibleBlockId);
    // The grid reads the value from the block itself, so marking the block is enough and its cell
    // needs no separate change.
    EXPECT_EQ(grid.GetBlockIndexes()[0][0], Constants::InvisibleBlockId);
    // The number is overwritten by the marker, so the caller has to supply it again.
    block.ResetMarker(3);
    EXPECT_EQ(block.GetBlockColorIndex(), 3);
}

} // namespace
} // namespace tenfold
