// Every UI text of every screen stays inside its box and on the screen, as the software renderer draws it in
// a 540 x 960 and a 1080 x 1920 window: the game lays text out with the fonts' real advances, and each text
// is then drawn alone at the window's pixel size and its ink is found, since pixel rounding and hinting at
// the window's font size are what a player sees. The screens are reached by playing, not by pixels.
#include "support/AppHarness.h"
#include "support/LevelCard.h"

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/DrawList.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/render/TextFit.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/app/GameApplication.h"
#include "game/config/Look.h"
#include "game/core/GameContext.h"
#include "game/ui/BoosterOverlay.h"
#include "game/ui/GameHud.h"
#include "game/ui/GameReviveView.h"
#include "game/ui/LevelCompleteView.h"
#include "game/ui/LevelEndView.h"
#include "game/ui/LevelInfo.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/MilestoneCompletedView.h"
#include "game/ui/PowerUpButton.h"
#include "game/ui/SaveStatusBanner.h"
#include "platform/ads/DemoAdCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tenfold {
namespace {

using BoardTable = std::vector<std::vector<int>>;

// Level 1: the three 4s of row 2 upgrade to its target and win it.
const BoardTable WIN_BOARD = {{0, 1, 0, 1, 0}, {1, 4, 4, 4, 1}, {0, 1, 0, 1, 0}, {1, 0, 1, 0, 1}};
const BoardTable WIN_STACKS = {{1, 1, 1, 1, 1}, {1, 4, 4, 2, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}};
const std::vector<GridIndex> WIN_CHAIN = {{2, 1}, {2, 2}, {2, 3}};
// Level 3: after the chain of 4s at the top nothing is left to merge.
constexpr int DEAD_END_LEVEL = 3;
const BoardTable DEAD_END_BOARD = {{4, 4, 4, 5, 6}, {5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 12}};
const std::vector<GridIndex> DEAD_END_CHAIN = {{3, 0}, {3, 1}, {3, 2}};
// Enough for the revive offer: at least 300 points and at least two plays.
constexpr int32_t REVIVE_SCORE = 400;
constexpr int32_t REVIVE_PLAYS = 5;
// Antialiased edges may reach this far (window pixels) past a box without the text overflowing it.
constexpr float EDGE_PIXELS = 1.f;

struct WindowSize {
    const char* Name;
    int Width;
    int Height;
};

// One text as the game lays it out, and where its ink lands when drawn alone in the window.
struct Ink {
    bool Any = false;
    float Left = 0.f; // canvas pixels
    float Right = 0.f;
};

class TextFitFlowTest : public ::testing::TestWithParam<WindowSize> {
protected:
    TextFitFlowTest() {
        engine::SdlRendererOptions options;
        options.Background = engine::Color::Black();
        options.Bars = engine::Color::Black();
        _window = std::make_unique<engine::OffscreenRenderer>(GetParam().Width, GetParam().Height, options);
    }
    void TearDown() override {
        // The game goes before the context it runs in.
        _harness.reset();
        _context.reset();
    }

    void Open(int level, int plays, bool tutorialDone = true) {
        _context = std::make_unique<GameContext>();
        _harness = std::make_unique<harness::AppHarness>(7);
        if (tutorialDone) {
            _harness->ReturningPlayer(level, plays);
        } else {
            _harness->Store().SetInt("GameLevel", level);
            _harness->Store().SetInt("LifetimePlays", plays);
        }
        // The fonts' own advances, as in a window.
        _harness->Open({}, &_window->Renderer().TextMeasure());
    }

    bool RunUntil(const std::function<bool()>& predicate, double seconds) {
        return _harness->RunUntil(predicate, seconds);
    }
    bool RunUntilPlayable() { return _harness->RunUntilPlayable(); }
    bool ContinuePastLevelCard() { return harness::ContinuePastLevelCard(World(), Runner()); }
    void Settle(double seconds = 1.0) { Runner().RunFor(seconds); }
    void SetBoard(const BoardTable& numbers, const BoardTable& stacks = {}) {
        _harness->SetBoard(numbers, stacks);
    }
    void Drag(const std::vector<GridIndex>& cells) { _harness->Drag(cells); }
    void Tap(const engine::Button* button) {
        ASSERT_NE(button, nullptr);
        _harness->Tap(button);
    }

    // Every active canvas text now: laid out as the renderer's collector lays it out, then drawn alone.
    void CheckTexts(const std::string& screen) {
        ++_screensChecked;
        Visit(World().Root(), screen, false, 1.f);
    }

    GameApplication& App() { return _harness->App(); }
    engine::World& World() { return _harness->World(); }
    engine::HeadlessRunner& Runner() { return _harness->Runner(); }
    int TextsChecked() const { return _textsChecked; }
    int ScreensChecked() const { return _screensChecked; }

private:
    void Visit(const engine::Node& node, const std::string& screen, bool onCanvas, float parentScale) {
        if (!node.ActiveSelf()) {
            return;
        }
        onCanvas = onCanvas || node.GetComponent<engine::Canvas>() != nullptr;
        const float scale = parentScale * node.LocalScale.x;
        if (const auto* text = node.GetComponent<engine::TextRenderer>();
            onCanvas && text != nullptr && text->IsActiveAndEnabled() && !text->Text.empty()) {
            CheckText(*text, screen, scale);
        }
        for (size_t i = 0; i < node.ChildCount(); ++i) {
            Visit(node.Child(i), screen, onCanvas, scale);
        }
    }

    static std::string PathOf(const engine::Node& node) {
        std::string path = node.Name;
        for (const engine::Node* at = node.Parent(); at != nullptr && at->Parent() != nullptr;
             at = at->Parent()) {
            path = at->Name + "/" + path;
        }
        return path;
    }

    void CheckText(const engine::TextRenderer& text, const std::string& screen, float scale) {
        ++_textsChecked;
        const std::string path = PathOf(text.GetNode());
        const std::string what =
            "\"" + text.Text + "\" (" + path + ") on the " + screen + " at " + GetParam().Name;
        // A text that stays on screen across several would fail the same way on each: said once.
        const auto report = [this, &path](const char* problem) -> ::testing::AssertionResult {
            if (!_reported.insert(path + problem).second) {
                return ::testing::AssertionSuccess();
            }
            return ::testing::AssertionFailure();
        };
        if (text.Fit == engine::TextFitMode::None || text.FitBox.x <= 0.f) {
            EXPECT_TRUE(report("box")) << what << " has no box";
            return;
        }
        const bool bold = text.IsBold(true);
        const engine::FittedText fitted = engine::TextFit::Fit(
            text.Text, text.FontSize, bold, text.FitBox, text.Fit, text.MinFontSize, World().TextMeasure());
        if (!fitted.Fits) {
            EXPECT_TRUE(report("overflow"))
                << what << " overflows its box " << text.FitBox.x << " x " << text.FitBox.y << " by "
                << std::max(fitted.Width - text.FitBox.x, fitted.Height - text.FitBox.y) << " px at size "
                << fitted.Size;
        }
        if (fitted.Size < std::min(text.FontSize, Look::Type::MIN_READABLE)) {
            EXPECT_TRUE(report("x")) << what << " is drawn at " << fitted.Size << ", under the readable "
                                     << Look::Type::MIN_READABLE;
        }
        if (text.FontSize < Look::Type::MIN_READABLE) {
            EXPECT_TRUE(report("set")) << what << " is set at " << text.FontSize << ", under the readable "
                                       << Look::Type::MIN_READABLE;
        }
        const engine::Vec3 at = text.GetNode().WorldPosition();
        const Ink ink = DrawAlone(text, fitted, bold, {at.x, at.y}, scale);
        if (!ink.Any) {
            return;
        }
        const float width = text.FitBox.x * scale;
        const float left = text.Align == engine::TextAlign::Left    ? at.x
                           : text.Align == engine::TextAlign::Right ? at.x - width
                                                                    : at.x - 0.5f * width;
        const float edge = EDGE_PIXELS * engine::Camera::CANVAS_WIDTH / static_cast<float>(GetParam().Width);
        const float pastBox = std::max(left - ink.Left, ink.Right - (left + width));
        if (pastBox > edge) {
            EXPECT_TRUE(report("past"))
                << what << " is drawn " << pastBox << " px past its box (ink " << ink.Left << " .. "
                << ink.Right << ", box " << left << " .. " << left + width << ")";
        }
        // Ink past the window's edge is not drawn, so where the layout puts the text counts as well.
        const float laidWidth = fitted.Width * scale;
        const float laidLeft = text.Align == engine::TextAlign::Left    ? at.x
                               : text.Align == engine::TextAlign::Right ? at.x - laidWidth
                                                                        : at.x - 0.5f * laidWidth;
        const float pastScreen =
            std::max(-std::min(ink.Left, laidLeft),
                     std::max(ink.Right, laidLeft + laidWidth) - engine::Camera::CANVAS_WIDTH);
        if (pastScreen > edge) {
            EXPECT_TRUE(report("off")) << what << " runs " << pastScreen << " px off the screen";
        }
    }

    // Draws the fitted text alone, white on black, at its canvas place, and finds its ink's left and right.
    Ink DrawAlone(const engine::TextRenderer& text, const engine::FittedText& fitted, bool bold,
                  engine::Vec2 at, float scale) {
        engine::DrawList list;
        engine::DrawCommand command;
        command.Kind = engine::DrawKind::Text;
        command.Name = fitted.Text;
        command.FontSize = fitted.Size;
        command.Align = text.Align;
        command.Bold = bold;
        command.Transform = {at, {scale, 0.f}, {0.f, scale}};
        list.Commands.push_back(command);
        _window->Draw(list);

        const engine::Letterbox box = engine::Letterbox::Fit(_window->Width(), _window->Height());
        const float halfHeight = fitted.Height * scale;
        const engine::Vec2 top = box.ToArea({0.f, at.y - halfHeight});
        const engine::Vec2 bottom = box.ToArea({0.f, at.y + halfHeight});
        const int firstRow = std::max(0, static_cast<int>(std::floor(top.y)));
        const int lastRow = std::min(_window->Height() - 1, static_cast<int>(std::ceil(bottom.y)));
        int minX = _window->Width();
        int maxX = -1;
        for (int y = firstRow; y <= lastRow; ++y) {
            for (int x = 0; x < _window->Width(); ++x) {
                if (_window->PixelAt(x, y).R > INK_LEVEL) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
            }
        }
        if (maxX < 0) {
            return {};
        }
        const engine::Vec2 leftAt = box.ToCanvas({static_cast<float>(minX), top.y});
        const engine::Vec2 rightAt = box.ToCanvas({static_cast<float>(maxX + 1), top.y});
        return {true, leftAt.x, rightAt.x};
    }

    // A pixel this bright (of 255) is ink; fainter ones are the antialiased fringe.
    static constexpr int INK_LEVEL = 96;

    std::unique_ptr<engine::OffscreenRenderer> _window;
    std::unique_ptr<GameContext> _context;
    std::unique_ptr<harness::AppHarness> _harness;
    std::set<std::string> _reported;
    int _textsChecked = 0;
    int _screensChecked = 0;
};

// Boot, the loading screen, and the tutorial's first step with its texts over the board.
TEST_P(TextFitFlowTest, LoadingAndTheTutorial) {
    Open(1, 0, false);
    Runner().Steps(3);
    CheckTexts("loading screen");
    ASSERT_TRUE(RunUntilPlayable());
    Settle(1.5);
    CheckTexts("tutorial");
    EXPECT_GT(TextsChecked(), 6);
}

// A level played to its win: the goal card, the HUD, both booster instructions, the milestone screen, the
// save-status banner, the congratulations card, level complete, and the ad that doubles its score.
TEST_P(TextFitFlowTest, AWonLevelAndItsScreens) {
    Open(1, 0);
    ASSERT_TRUE(RunUntil([] { return LevelInfo::Instance() != nullptr; }, 10.0));
    Settle(LevelInfo::FADE_DURATION + 0.2);
    CheckTexts("level card");
    ASSERT_TRUE(RunUntilPlayable());
    ASSERT_TRUE(ContinuePastLevelCard());
    Settle(GameHud::SLIDE_DURATION + 0.2);
    CheckTexts("HUD");

    GameHud* hud = App().Game().CurrentGameHud();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->BoosterOverlay, nullptr);
    for (PowerUpButton* button : hud->ButtonsList) {
        if (button->GetPowerUpType() == PowerUpType::Propeller) {
            continue;
        }
        hud->BoosterOverlay->Show(button);
        Settle(0.3);
        CheckTexts(button->GetPowerUpType() == PowerUpType::Hammer ? "hammer instruction"
                                                                   : "swap instruction");
        hud->BoosterOverlay->Hide();
        Settle(0.3);
    }

    MilestoneCompletedView::Create({});
    Settle(1.0);
    ASSERT_NE(MilestoneCompletedView::Instance(), nullptr);
    CheckTexts("milestone screen");
    MilestoneCompletedView::Instance()->Continue();
    Settle(1.0);

    SaveStatusBanner* banner = World().Root().GetComponentInChildren<SaveStatusBanner>();
    ASSERT_NE(banner, nullptr);
    for (const char* reason :
         {"the save file is damaged", "the disk is full", "it is locked by another program"}) {
        banner->Text->Text =
            SaveStatusBanner::LineFor(reason, "/home/a-long-user-name/.local/share/tenfold/prefs.db");
        banner->Panel->SetActive(true);
        CheckTexts("save-status banner");
    }
    banner->Panel->SetActive(false);
    banner->Text->Text.clear();

    SetBoard(WIN_BOARD, WIN_STACKS);
    Drag(WIN_CHAIN);
    ASSERT_TRUE(RunUntil(
        [] { return LevelInfo::Instance() != nullptr && LevelInfo::Instance()->HasPendingCallback(); }, 6.0));
    Settle(LevelInfo::FADE_DURATION + 0.2);
    CheckTexts("level card, won");
    Tap(LevelInfo::Instance()->ContinueButton);
    ASSERT_TRUE(RunUntil([this] { return App().LevelComplete().CurrentView() != nullptr; }, 15.0));
    Settle(3.0);
    CheckTexts("level complete");

    Tap(App().LevelComplete().CurrentView()->DoubleRewardsButton);
    ASSERT_TRUE(RunUntil([this] { return App().AdNetwork().ActiveCard() != nullptr; }, 3.0));
    Settle(1.0);
    CheckTexts("ad card");
    ASSERT_TRUE(RunUntil(
        [this] {
            const platform::DemoAdCard* card = App().AdNetwork().ActiveCard();
            return card == nullptr || card->CountdownText->Text == "Reward earned";
        },
        8.0));
    CheckTexts("ad card, rewarded");
    EXPECT_GT(TextsChecked(), 40);
}

// A lost level: the revive offer, then game over, then the main menu.
TEST_P(TextFitFlowTest, ALostLevelAndTheMainMenu) {
    Open(DEAD_END_LEVEL, REVIVE_PLAYS);
    ASSERT_TRUE(RunUntilPlayable());
    ASSERT_TRUE(ContinuePastLevelCard());
    SetBoard(DEAD_END_BOARD);
    App().Assets().GameStateInfo.CurrentNumber = 13;
    App().Assets().GameStateInfo.Score = REVIVE_SCORE;
    Drag(DEAD_END_CHAIN);
    ASSERT_TRUE(RunUntil([this] { return App().Game().CurrentReviveView() != nullptr; }, 5.0));
    Settle(1.5);
    CheckTexts("revive offer");
    ASSERT_TRUE(RunUntil([this] { return App().LevelEnd().CurrentView() != nullptr; }, 15.0));
    Settle(1.5);
    CheckTexts("game over");

    Tap(App().LevelEnd().CurrentView()->RestartButton);
    ASSERT_TRUE(RunUntilPlayable());
    ASSERT_TRUE(ContinuePastLevelCard());
    Settle(GameHud::SLIDE_DURATION + 0.2);
    engine::Button* menu = nullptr;
    std::vector<engine::Button*> buttons;
    App().Game().CurrentGameHud()->GetNode().GetComponentsInChildren(buttons);
    for (engine::Button* button : buttons) {
        menu = button->GetNode().Name == "MenuButton" ? button : menu;
    }
    Tap(menu);
    ASSERT_TRUE(RunUntil([this] { return App().MainMenu().CurrentView() != nullptr; }, 3.0));
    Settle(1.0);
    CheckTexts("main menu");
    EXPECT_GT(TextsChecked(), 20);
}

INSTANTIATE_TEST_SUITE_P(Windows, TextFitFlowTest,
                         ::testing::Values(WindowSize{"540x960", 540, 960},
                                           WindowSize{"1080x1920", 1080, 1920}),
                         [](const ::testing::TestParamInfo<WindowSize>& window) {
                             return std::string("Window") + std::to_string(window.param.Width);
                         });

} // namespace
} // namespace tenfold
