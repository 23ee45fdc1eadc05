// A level played with the pointer, heard and felt: the sounds and haptics a player gets, in order, from
// start-up through a won level to the next one.
#include "support/AppHarness.h"
#include "support/FeedbackRecorder.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/ui/Button.h"
#include "game/app/GameApplication.h"
#include "game/app/MainMenuState.h"
#include "game/ui/GameHud.h"
#include "game/ui/LevelCompleteView.h"
#include "game/ui/LevelInfo.h"
#include "game/ui/MainMenuView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tenfold::harness {
namespace {

using Names = std::vector<std::string>;

constexpr double FRAME = engine::HeadlessRunner::FRAME_DT;

// Level 1 (target rank 6): the three 4s of row 2 upgrade to rank 6 and win the level.
const AppHarness::Table WIN_BOARD = {
    {0, 1, 0, 1, 0},
    {1, 4, 4, 4, 1},
    {0, 1, 0, 1, 0},
    {1, 0, 1, 0, 1},
};
const AppHarness::Table WIN_STACKS = {
    {1, 1, 1, 1, 1},
    {1, 4, 4, 2, 1},
    {1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1},
};
const std::vector<GridIndex> WIN_CHAIN = {{2, 1}, {2, 2}, {2, 3}};

class SoundFlowTest : public ::testing::Test {
protected:
    void Open() {
        _app.ReturningPlayer(1, 0);
        _app.Open();
        // Nothing has played yet: the game starts on the first frame.
        _feedback =
            std::make_unique<FeedbackRecorder>(_app.World(), FeedbackRecorder::Feedbacks::FromTheGame);
    }
    // What was heard and felt since the last call.
    Names TakeSounds() {
        Names sounds = _feedback->Sounds();
        _feedback->Audio().ClearEntries();
        return sounds;
    }
    Names TakeHaptics() {
        Names haptics = _feedback->Haptics.Names();
        _feedback->Haptics.Clear();
        return haptics;
    }

    engine::Button* HudButton(const std::string& name) {
        GameHud* hud = _app.App().Game().CurrentGameHud();
        if (hud == nullptr) {
            return nullptr;
        }
        std::vector<engine::Button*> buttons;
        hud->GetNode().GetComponentsInChildren(buttons);
        for (engine::Button* button : buttons) {
            if (button->GetNode().Name == name) {
                return button;
            }
        }
        return nullptr;
    }

    AppHarness _app;
    std::unique_ptr<FeedbackRecorder> _feedback;
};

TEST_F(SoundFlowTest, TheMenuTrackGoesOnThroughTheMainMenuAndBack) {
    Open();
    ASSERT_TRUE(_app.RunUntilPlayable());
    ASSERT_TRUE(_app.DismissLevelCard());
    const std::vector<engine::RecordingAudioDevice::Entry> starts = _feedback->Audio().Starts();
    ASSERT_FALSE(starts.empty());
    ASSERT_EQ(starts.front().ClipId, "MenuMusic");
    const engine::VoiceId music = starts.front().Voice;
    TakeSounds();
    TakeHaptics();
    _app.Runner().RunFor(GameHud::SLIDE_DURATION + FRAME);

    // Abandon is a low press; the main menu asks for the track that plays already: no new start.
    _app.Tap(HudButton("MenuButton"));
    ASSERT_TRUE(_app.RunUntilState("MainMenuState", 5.0));
    EXPECT_EQ(TakeSounds(), Names{"ButtonClick@0.70"});
    EXPECT_EQ(TakeHaptics(), Names{"Selection"});

    // Play is a medium one.
    ASSERT_TRUE(_app.RunUntil([this] { return _app.App().MainMenu().CurrentView() != nullptr; }, 5.0));
    _app.Runner().RunFor(1.0);
    _app.Tap(_app.App().MainMenu().CurrentView()->PlayButton);
    ASSERT_TRUE(_app.RunUntilPlayable());
    EXPECT_EQ(TakeSounds(), (Names{"ButtonClick@0.70", "TilesFall@0.70"}));
    EXPECT_EQ(TakeHaptics(), Names{"LightImpact"});
    // The start-up track never stopped.
    EXPECT_TRUE(_feedback->Audio().IsSounding(music));
}

TEST_F(SoundFlowTest, AWonLevelSoundsAndFeelsAsItGoes) {
    Open();
    ASSERT_TRUE(_app.RunUntilPlayable());
    ASSERT_TRUE(_app.DismissLevelCard());
    // Start-up: the menu music (off on a fresh store: at 0), the board filling, the goal card's continue.
    EXPECT_EQ(TakeSounds(), (Names{"MenuMusic@0.00", "TilesFall@0.70", "ButtonClick@0.70"}));
    EXPECT_EQ(TakeHaptics(), Names{"Selection"});

    // A tick a step higher for each block the finger takes.
    _app.SetBoard(WIN_BOARD, WIN_STACKS);
    _app.Drag(WIN_CHAIN);
    // The release merges ten stacks: the loudest pop with a soft haptic (felt as a selection), a selection
    // for each block flying in, the praise, and the congratulations card.
    ASSERT_TRUE(_app.RunUntil(
        [] { return LevelInfo::Instance() != nullptr && LevelInfo::Instance()->HasPendingCallback(); }, 6.0));
    EXPECT_EQ(TakeSounds(), (Names{"ChainTick1@0.60", "ChainTick2@0.60", "ChainTick3@0.60", "MergePop7@0.50",
                                   "Affirmation@1.00", "InfoPopUp@1.00"}));
    // Three ticks, the pop, two blocks flying in, the praise text.
    EXPECT_EQ(TakeHaptics(), Names(7, "Selection"));

    // The congratulations card's continue, then the level-complete screen and its next-level button.
    _app.Runner().RunFor(LevelInfo::FADE_DURATION + FRAME);
    _app.Tap(LevelInfo::Instance()->ContinueButton);
    ASSERT_TRUE(_app.RunUntilState("LevelCompleteState", 15.0));
    // The card's continue, the cascade over every block of the board, the screen's jingle.
    EXPECT_EQ(TakeSounds(), (Names{"ButtonClick@0.70", "LevelCompleteJingle@0.60"}));
    EXPECT_EQ(TakeHaptics(), Names(1 + 20, "Selection"));
    LevelCompleteView* view = _app.App().LevelComplete().CurrentView();
    ASSERT_NE(view, nullptr);
    _app.Runner().RunFor(LevelCompleteView::COUNT_UP_SECONDS);
    _app.Tap(view->NextButton);
    ASSERT_TRUE(_app.RunUntilPlayable());
    // Next level: a medium press, and the next board fills.
    EXPECT_EQ(TakeSounds(), (Names{"ButtonClick@0.70", "TilesFall@0.70"}));
    EXPECT_EQ(TakeHaptics(), Names{"LightImpact"});
}

} // namespace
} // namespace tenfold::harness
