// What the board shows of stacks while a level starts and after it is won: a pip is only ever seen on its
// own block's visible face, never alone on an empty board.
#include "support/LevelCard.h"
#include "support/LevelHarness.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/board/Block.h"
#include "game/board/BlockStackItem.h"
#include "game/gameplay/GameLoop.h"
#include "game/ui/LevelInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tenfold::harness {
namespace {

constexpr float SEEN = 0.01f;

bool Seen(const engine::Node& node) {
    return node.ActiveInHierarchy() && std::abs(node.WorldScale().x) > SEEN;
}

// Pips drawn anywhere but on a face that is drawn too, each named by its block.
std::vector<std::string> OrphanPips(engine::World& world) {
    std::vector<Block*> blocks;
    world.Root().GetComponentsInChildren(blocks);
    std::vector<std::string> orphans;
    std::vector<BlockStackItem*> pips;
    world.Root().GetComponentsInChildren(pips);
    for (const BlockStackItem* pip : pips) {
        if (!Seen(pip->GetNode()) || pip->SpriteRenderer == nullptr || !pip->SpriteRenderer->Visible) {
            continue;
        }
        const Block* owner = nullptr;
        for (const Block* block : blocks) {
            for (const BlockStackItem* own : block->StackBubbles()) {
                owner = own == pip ? block : owner;
            }
        }
        if (owner == nullptr || owner->MainRenderer == nullptr || !Seen(owner->MainRenderer->GetNode())) {
            orphans.push_back(owner != nullptr ? owner->GetNode().Name : "a pip of no block");
        }
    }
    return orphans;
}

const BoardTable WIN_BOARD = {
    {0, 1, 0, 1, 0},
    {1, 4, 4, 4, 1},
    {0, 1, 0, 1, 0},
    {1, 0, 1, 0, 1},
};

TEST(BlockLookFlow, NoPipShowsWithoutItsFaceAtLevelStartOrThroughTheLevelCompleteSweep) {
    LevelHarness level(1, 5);
    ASSERT_TRUE(level.StartLevel());
    for (int frame = 0; frame < 90; ++frame) {
        ASSERT_EQ(OrphanPips(level.World()), std::vector<std::string>{}) << "level start, frame " << frame;
        level.Step();
    }
    ASSERT_TRUE(ContinuePastLevelCard(level.World(), level.Runner()));
    // Stacks on every block, so that any pip left behind by the sweep would show; row 2 (the table's
    // second line) merges to the target.
    BoardTable stacks(4, std::vector<int>(5, 3));
    stacks[1][1] = 4;
    stacks[1][2] = 4;
    stacks[1][3] = 2;
    level.SetBoard(WIN_BOARD, stacks);
    level.Drag({{2, 1}, {2, 2}, {2, 3}});
    LevelInfo* card = LevelInfo::Instance();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(level.RunUntil([card] { return card->HasPendingCallback(); }, 6.0));
    level.Runner().RunFor(LevelInfo::FADE_DURATION);
    ASSERT_TRUE(level.PressContinue());
    for (int frame = 0; frame < 600 && level.Listener.Count("Complete") == 0; ++frame) {
        ASSERT_EQ(OrphanPips(level.World()), std::vector<std::string>{}) << "sweep, frame " << frame;
        level.Step();
    }
    EXPECT_GT(level.Listener.Count("Complete"), 0);
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_EQ(OrphanPips(level.World()), std::vector<std::string>{})
            << "after the sweep, frame " << frame;
        level.Step();
    }
}

} // namespace
} // namespace tenfold::harness
