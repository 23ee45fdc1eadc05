// A tutorial step on the real level: the scripted board, a chain by the pointer, no refill.
#include "support/LevelHarness.h"

#include "game/board/Block.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/ui/LevelInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tenfold::harness {
namespace {

using Journal = std::vector<std::string>;

TEST(TutorialFlow, FirstStepMergeLeavesTheCellsEmptyAndAsksForTheNextStep) {
    GameplayTutorial::SetIndex(1);
    LevelHarness level(1, 2);
    ASSERT_TRUE(level.StartLevel());
    // The tutorial board, and no goal card over it.
    EXPECT_EQ(LevelInfo::Instance(), nullptr);
    ASSERT_NE(level.At(2, 1), nullptr);
    EXPECT_EQ(level.At(2, 1)->ColorIndex(), 0);
    level.Listener.Clear();

    level.Drag({{2, 1}, {2, 2}, {2, 3}});
    const double released = level.Time();
    EXPECT_EQ(level.Listener.Journal, Journal{"Merge(4)"});
    ASSERT_TRUE(level.RunUntil([&level] { return level.Listener.Count("TutorialStep") > 0; }, 5.0));

    // The flight, then 0.24 + 0.2 + 0.15 s of the tutorial's own pace.
    const double expected = 2.0 * level.Assets().MergeAnimationConfig.MoveDuration +
                            GameLoop::WAIT_AFTER_MERGE + GameLoop::TUTORIAL_WAIT_BEFORE_UPGRADE +
                            GameLoop::TUTORIAL_WAIT_FIRST_STEP;
    EXPECT_NEAR(level.Time() - released, expected, 4 * engine::HeadlessRunner::FRAME_DT);
    EXPECT_EQ(level.Listener.Journal, (Journal{"Merge(4)", "TutorialStep"}));
    EXPECT_EQ(GameplayTutorial::Index(), 2);
    EXPECT_EQ(level.EmptyCells(), 2);
    EXPECT_EQ(level.At(2, 3)->StackCount(), 3);
    // The game state sets the next step up; until then nothing is played here.
    EXPECT_FALSE(level.Loop().AllowInput());
    level.Step(60);
    EXPECT_EQ(level.EmptyCells(), 2);
}

// The second step's demonstrated chain, diagonal step included, holds the ten stacks it needs.
TEST(TutorialFlow, SecondStepDemonstratedChainMergesAndUpgrades) {
    GameplayTutorial::SetIndex(2);
    LevelHarness level(1, 2);
    ASSERT_TRUE(level.StartLevel());
    ASSERT_NE(level.At(1, 3), nullptr);
    EXPECT_EQ(level.At(1, 3)->StackCount(), 5);
    level.Listener.Clear();

    level.Drag({{1, 0}, {1, 1}, {2, 2}, {1, 2}, {1, 3}, {1, 4}});
    ASSERT_TRUE(level.RunUntil([&level] { return level.Listener.Count("TutorialStep") > 0; }, 8.0));
    EXPECT_EQ(GameplayTutorial::Index(), 3);
    EXPECT_EQ(level.At(1, 4)->ColorIndex(), 2) << "the surviving block went up one number";
    GameplayTutorial::SetIndex(0);
}

} // namespace
} // namespace tenfold::harness
