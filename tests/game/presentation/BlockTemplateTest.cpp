// Where the block template puts a stack's pips: inside the block's own face, clear of its number, for
// every stack a block can hold, and gone with the face when the block drops.
#include "game/presentation/BlockTemplate.h"

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/World.h"
#include "game/board/Block.h"
#include "game/board/BlockStackItem.h"
#include "game/board/GridSystem.h"
#include "game/board/MergeAnimationConfig.h"
#include "game/config/BlockPalette.h"
#include "game/core/Constants.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tenfold {
namespace {

struct Circle {
    float X;
    float Y;
    float Radius;
};

// Half extents are measured from the centre and Corner is the rounding radius, all in world units
// like the circle's.
struct FaceBox {
    float X;
    float Y;
    float HalfWidth;
    float HalfHeight;
    float Corner;
};

Circle WorldCircle(const engine::SpriteRenderer& sprite) {
    const engine::Vec3 centre = sprite.GetNode().WorldPosition();
    // Half the sprite's width times its scale gives the radius. The x scale alone is read, so the
    // sprite must be scaled evenly. A size of 0.2 at scale 0.5 gives 0.05.
    return {centre.x, centre.y, sprite.Size.x * 0.5f * sprite.GetNode().WorldScale().x};
}

FaceBox WorldFace(const engine::SpriteRenderer& face) {
    const engine::Vec3 centre = face.GetNode().WorldPosition();
    const float scale = face.GetNode().WorldScale().x;
    return {centre.x, centre.y, face.Size.x * 0.5f * scale, face.Size.y * 0.5f * scale,
            face.CornerRadius * scale};
}

// The whole circle lies inside the rounded rectangle (corners included).
bool Inside(const Circle& c, const FaceBox& f) {
    // dx and dy say how far the centre lies beyond the straight part of the edges, towards a
    // corner. Take half extents of 0.5, a corner of 0.1 and a circle of radius 0.05 offset by 0.45
    // both ways. The edge tests pass with 0.5 against 0.5, but dx and dy are 0.05 each, so their
    // distance of 0.071 plus 0.05 exceeds 0.1 and the circle is rejected for poking out of the
    // rounded corner.
    const float dx = std::max(std::abs(c.X - f.X) - (f.HalfWidth - f.Corner), 0.f);
    const float dy = std::max(std::abs(c.Y - f.Y) - (f.HalfHeight - f.Corner), 0.f);
    return std::abs(c.X - f.X) + c.Radius <= f.HalfWidth + 1e-4f &&
           std::abs(c.Y - f.Y) + c.Radius <= f.HalfHeight + 1e-4f &&
           std::hypot(dx, dy) + c.Radius <= f.Corner + 1e-4f;
}

bool IsUnder(const engine::Node& node, const engine::Node& ancestor) {
    // The walk starts at the parent, so a node does not count as under itself.
    for (const engine::Node* at = node.Parent(); at != nullptr; at = at->Parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

class BlockTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameplayTutorial::SetIndex(0);
        grid.Init(&board, 0);
    }

    // Number and stack are counted from 1. A new block already stands for one, so a stack of 6
    // adds 5 and shows 5 pips. ResetScale brings the block to full size at once, since a spawned
    // block starts shrunk to nothing.
    Block& Make(int number, int stack) {
        engine::Node& node = engine::Instantiate(blockTemplate, board);
        Block& block = *node.GetComponent<Block>();
        block.Spawn({1, 2}, number - 1, palette.GetStyleForIndex(number - 1));
        block.ResetScale();
        block.AddToStack(stack - 1);
        return block;
    }

    // The number's horizontal extent in world units, as the renderer lays it out.
    std::pair<float, float> DigitSpan(const Block& block) {
        std::vector<engine::GlyphBox> boxes;
        engine::TextLayout::LayOut(*block.NumberText, world.TextMeasure(), boxes);
        const engine::Node& node = block.NumberText->GetNode();
        const float scale = node.WorldScale().x;
        const float x = node.WorldPosition().x;
        // Glyph boxes are relative to the text node: at x 2 and scale 0.5, a left edge of -0.4
        // lies at 1.8. At least one glyph must be laid out, as front and back need one.
        return {x + boxes.front().Left * scale, x + boxes.back().Right * scale};
    }

    engine::World world;
    engine::HeadlessRunner runner{world};
    engine::Node& board = world.CreateNode("Board");
    GridSystem grid;
    MergeAnimationConfig config;
    BlockColorConfig palette = MakeBlockColorConfig();
    // The template is handed pointers to the config and the grid, which are declared first so that
    // they exist before it and outlive it.
    engine::ObjectTemplate blockTemplate = MakeBlockTemplate(&config, &grid);
};

TEST_F(BlockTemplateTest, PipsOfEveryStackStayInsideTheirFaceAndClearOfTheNumber) {
    // Both one-digit and two-digit numbers are tried, because a wider number leaves the pips less
    // room.
    for (const int number : {1, 8, 22, 64}) {
        for (int stack = 1; stack <= Constants::DEFAULT_STACK_TO_MERGE; ++stack) {
            Block& block = Make(number, stack);
            ASSERT_EQ(static_cast<int>(block.StackBubbles().size()), stack - 1);
            const FaceBox face = WorldFace(*block.MainRenderer);
            const auto [digitLeft, digitRight] = DigitSpan(block);
            for (size_t i = 0; i < block.StackBubbles().size(); ++i) {
                const BlockStackItem& pip = *block.StackBubbles()[i];
                const Circle circle = WorldCircle(*pip.SpriteRenderer);
                EXPECT_TRUE(Inside(circle, face))
                    << "number " << number << ", stack " << stack << ", pip " << i;
                EXPECT_TRUE(circle.X + circle.Radius < digitLeft || circle.X - circle.Radius > digitRight)
                    << "number " << number << ", stack " << stack << ", pip " << i << " crosses the digit";
                EXPECT_TRUE(IsUnder(pip.GetNode(), block.MainRenderer->GetNode()))
                    << "a pip belongs to its block's face, so it moves, fades and dies with it";
                EXPECT_GT(pip.SpriteRenderer->SortingOrder, block.MainRenderer->SortingOrder);
                EXPECT_LT(pip.SpriteRenderer->SortingOrder, block.NumberText->SortingOrder);
            }
            // Stacked bottom up at the stack spacing of the column's own units.
            for (size_t i = 1; i < block.StackBubbles().size(); ++i) {
                EXPECT_NEAR(block.StackBubbles()[i]->GetNode().LocalPosition.y -
                                block.StackBubbles()[i - 1]->GetNode().LocalPosition.y,
                            Constants::StackOffsetY, 1e-5f);
            }
            world.Destroy(block.GetNode());
            runner.Step();
        }
    }
}

TEST_F(BlockTemplateTest, PipsShrinkAwayWithTheFaceWhenTheBlockDrops) {
    Block& block = Make(3, 6);
    block.AnimateDrop(false, 0.2f);
    // Runs past the 0.2-second drop. The list still holds its 5 pips afterwards, so their scale
    // can be read.
    runner.RunFor(0.3f);
    ASSERT_EQ(block.StackBubbles().size(), 5u);
    for (const BlockStackItem* pip : block.StackBubbles()) {
        EXPECT_NEAR(pip->GetNode().WorldScale().x, 0.f, 1e-4f);
    }
}

TEST_F(BlockTemplateTest, PipsAreHiddenWhileANewBlockWaitsToScaleIn) {
    // Make is not used here, because its ResetScale would end the very state under test.
    engine::Node& node = engine::Instantiate(blockTemplate, board);
    Block& block = *node.GetComponent<Block>();
    block.Spawn({0, 0}, 0, palette.GetStyleForIndex(0));
    block.AddToStack(4);
    for (const BlockStackItem* pip : block.StackBubbles()) {
        EXPECT_NEAR(pip->GetNode().WorldScale().x, 0.f, 1e-4f) << "no pip shows before its face";
    }
}

} // namespace
} // namespace tenfold
