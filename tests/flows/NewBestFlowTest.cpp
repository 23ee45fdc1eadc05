// The HUD's best score and its celebration in the running game: a level that beats the stored best says
// so once, however many moves follow, and the next level may say so once again.
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/RandomService.h"
#include "engine/core/WeakRef.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/app/GameApplication.h"
#include "game/board/Block.h"
#include "game/core/GameContext.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/presentation/affirmations/HighScoreAffirmation.h"
#include "game/ui/GameHud.h"
#include "game/ui/Scores.h"
#include "support/LevelCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace tenfold {
namespace {

using BoardTable = std::vector<std::vector<int>>;

// Level 1 (target rank 6): five 1s along the bottom row make a chain of 50 points that upgrades nothing.
const BoardTable FIVE_ONES = {
    {1, 2, 1, 2, 1},
    {2, 1, 2, 1, 2},
    {1, 2, 1, 2, 1},
    {0, 0, 0, 0, 0},
};
const std::vector<GridIndex> BOTTOM_ROW = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}};
constexpr int STORED_BEST = 40;

class NewBestFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        _prefs.SetInt("IntroTutorialShown", 1);
        _prefs.SetInt("GameLevel", 1);
        _prefs.SetInt("LifetimePlays", 4);
        _prefs.SetInt("LifetimeHighestScore", STORED_BEST);
        _app = std::make_unique<GameApplication>(_world, _prefs, _random);
    }
    void TearDown() override {
        _app.reset();
        GameplayTutorial::SetIndex(0);
        engine::Resources::Clear();
    }

    // Steps frames, counting each new-best celebration as it appears.
    bool RunUntil(const std::function<bool()>& predicate, double limitSeconds) {
        return _runner.RunUntil(
            [&] {
                Watch();
                return predicate();
            },
            limitSeconds);
    }
    void RunFor(double seconds) {
        const double end = _world.GetClock().Time() + seconds;
        RunUntil([&] { return _world.GetClock().Time() >= end; }, seconds + 1.0);
    }
    void Watch() {
        std::vector<HighScoreAffirmation*> live;
        _world.Root().GetComponentsInChildren(live);
        const bool showing = !live.empty();
        if (showing && !_wasShowing) {
            ++Celebrations;
        }
        _wasShowing = showing;
    }
    bool RunUntilPlayable() {
        return RunUntil(
                   [this] {
                       const GameLoop* loop = _app->Game().CurrentGameLoop();
                       return loop != nullptr && loop->IsStarted() && loop->AllowInput() &&
                              _app->Game().CurrentGameHud() != nullptr;
                   },
                   15.0) &&
               harness::ContinuePastLevelCard(_world, _runner);
    }

    Block* At(GridIndex cell) { return _app->Assets().Grid.GetBlockAtIndex(cell.Row, cell.Column); }
    void SetBoard(const BoardTable& numbers) {
        for (int line = 0; line < 4; ++line) {
            const int row = 3 - line;
            for (int col = 0; col < 5; ++col) {
                Block* block = At({row, col});
                ASSERT_NE(block, nullptr);
                const int value = numbers[static_cast<size_t>(line)][static_cast<size_t>(col)];
                block->ClearStack();
                block->SetGridPosition({row, col}, value);
                block->SetColor(_app->Assets().BlockColorConfig.GetStyleForIndex(value));
                block->ResetScale();
                block->SetSortingOrder();
                block->SetBlockName();
            }
        }
    }
    void Pointer(engine::PointerPhase phase, engine::Vec2 at) {
        _world.QueuePointer({phase, at});
        _runner.Step();
        Watch();
    }
    engine::Vec2 PointOf(GridIndex cell) {
        const engine::Vec3 face = At(cell)->GetNode().WorldPosition() + engine::Vec3{0.5f, 0.5f, 0.f};
        return _world.GetCamera().WorldToCanvas(face);
    }
    // Plays the bottom row of five 1s and waits for the move to settle.
    void PlayFiveOnes() {
        SetBoard(FIVE_ONES);
        Pointer(engine::PointerPhase::Down, PointOf(BOTTOM_ROW.front()));
        for (size_t i = 1; i < BOTTOM_ROW.size(); ++i) {
            Pointer(engine::PointerPhase::Move, PointOf(BOTTOM_ROW[i]));
        }
        Pointer(engine::PointerPhase::Up, PointOf(BOTTOM_ROW.back()));
        ASSERT_TRUE(RunUntil([this] { return _app->Game().CurrentGameLoop()->AllowInput(); }, 5.0));
        RunFor(1.5); // the score lands, the best display looks at the record, the celebration plays out
    }
    Scores* Best() {
        GameHud* hud = _app->Game().CurrentGameHud();
        return hud != nullptr ? hud->GetNode().GetComponentInChildren<Scores>() : nullptr;
    }
    void TapRetry() {
        std::vector<engine::Button*> buttons;
        _app->Game().CurrentGameHud()->GetNode().GetComponentsInChildren(buttons);
        const auto retry = std::find_if(buttons.begin(), buttons.end(), [](const engine::Button* button) {
            return button->GetNode().Name == "RestartButton";
        });
        ASSERT_NE(retry, buttons.end());
        // The press takes the HUD down: nothing of it is touched after.
        const engine::Vec3 centre = (*retry)->GetNode().WorldPosition();
        Pointer(engine::PointerPhase::Down, {centre.x, centre.y});
        Pointer(engine::PointerPhase::Up, {centre.x, centre.y});
    }

    int Celebrations = 0;

private:
    engine::RandomService _random{7};
    GameContext _context;
    engine::Prefs _prefs;
    engine::World _world;
    engine::HeadlessRunner _runner{_world};
    std::unique_ptr<GameApplication> _app;
    bool _wasShowing = false;
};

TEST_F(NewBestFlowTest, TheHudShowsTheBestAndCelebratesANewOneOncePerLevel) {
    ASSERT_TRUE(RunUntilPlayable());
    Scores* best = Best();
    ASSERT_NE(best, nullptr) << "the HUD carries the best score";
    ASSERT_NE(best->HighScore, nullptr);
    EXPECT_EQ(best->HighScore->Text, "40");
    ASSERT_NE(best->HighScoreParticle, nullptr);
    EXPECT_FALSE(best->HighScoreParticle->ActiveSelf());

    PlayFiveOnes(); // 50 points: past the stored 40
    EXPECT_EQ(Celebrations, 1);
    EXPECT_TRUE(best->HighScoreParticle->ActiveSelf());
    EXPECT_EQ(best->HighScore->Text, "50");
    PlayFiveOnes(); // 100: still a best, no second celebration in this level
    PlayFiveOnes();
    EXPECT_EQ(Celebrations, 1);
    EXPECT_EQ(best->HighScore->Text, "150");

    TapRetry();
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(Best()->HighScore->Text, "150");
    PlayFiveOnes(); // 50 of 150: nothing to celebrate
    PlayFiveOnes();
    EXPECT_EQ(Celebrations, 1);
    PlayFiveOnes(); // 150 reaches the best: this level's one celebration
    PlayFiveOnes();
    EXPECT_EQ(Celebrations, 2);
}

} // namespace
} // namespace tenfold
