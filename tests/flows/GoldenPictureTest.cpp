// Reference pictures of four screens, drawn by SDL's software renderer as --screenshot draws them: the first
// tutorial step, a board mid-level with stacks of one to nine, the revive offer and the level-complete
// screen. Each screen is reached by the game's own state (never by pixel positions), from a fixed seed and at
// a fixed frame, so the same build draws the same bytes on every run. scripts/update-golden.sh rewrites the
// pictures in tests/golden when a change of look is meant.
#include "support/GoldenPicture.h"
#include "support/AppHarness.h"

#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/backend/sdl/PngImage.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/scene/Node.h"
#include "game/app/GameState.h"
#include "game/app/LevelCompleteState.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/presentation/tutorial/HandAnimation.h"
#include "game/ui/GameReviveView.h"
#include "game/ui/LevelCompleteView.h"
#include "game/ui/LevelInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tenfold::harness {
namespace {

using Table = AppHarness::Table;
using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

constexpr int PICTURE_WIDTH = 540;
constexpr int PICTURE_HEIGHT = 960;
constexpr double FRAME = engine::HeadlessRunner::FRAME_DT;

// How long each screen runs once its state is reached, so that its entrance (a fade, a count-up, falling
// confetti) is over or at least always at the same frame when it is drawn.
constexpr double HAND_SETTLE_SECONDS = 0.5;
constexpr double BOARD_SETTLE_SECONDS = 0.5;
constexpr double MOVE_SETTLE_SECONDS = 3.0;
constexpr double REVIVE_SETTLE_SECONDS =
    GameReviveView::HIDDEN_SECONDS + GameReviveView::FADE_IN_SECONDS + 0.2;
constexpr double LEVEL_COMPLETE_SETTLE_SECONDS = 3.0;

// A level's first move, so the HUD shows a score: three single 0s in the bottom row. Whatever the refill
// brings, several merges are left, so no warning is up.
const Table OPENING_BOARD = {
    {1, 1, 1, 2, 2},
    {1, 1, 1, 2, 2},
    {3, 3, 3, 2, 2},
    {0, 0, 0, 3, 3},
};
const std::vector<GridIndex> OPENING_CHAIN = {{0, 0}, {0, 1}, {0, 2}};
// Then the board shown: eight numbers and every stack count from one to nine.
const Table STACKED_NUMBERS = {
    {0, 1, 2, 3, 4},
    {5, 6, 7, 0, 1},
    {2, 3, 4, 5, 6},
    {7, 0, 1, 2, 3},
};
const Table STACKED_COUNTS = {
    {1, 2, 3, 4, 5},
    {6, 7, 8, 9, 1},
    {2, 3, 4, 5, 6},
    {7, 8, 9, 1, 2},
};

// Level 1 (target rank 6): the three 4s of row 2 upgrade to rank 6 and win the level.
const Table WIN_BOARD = {
    {0, 1, 0, 1, 0},
    {1, 4, 4, 4, 1},
    {0, 1, 0, 1, 0},
    {1, 0, 1, 0, 1},
};
const Table WIN_STACKS = {
    {1, 1, 1, 1, 1},
    {1, 4, 4, 2, 1},
    {1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1},
};
const std::vector<GridIndex> WIN_CHAIN = {{2, 1}, {2, 2}, {2, 3}};

// Level 3, close to its target: after the chain of 4s at the top the refill leaves nothing to merge.
constexpr int DEAD_END_LEVEL = 3;
constexpr int DEAD_END_CURRENT_NUMBER = 13;
const Table DEAD_END_BOARD = {
    {4, 4, 4, 5, 6},
    {5, 6, 5, 6, 5},
    {6, 5, 6, 5, 6},
    {5, 6, 5, 6, 12},
};
const std::vector<GridIndex> DEAD_END_CHAIN = {{3, 0}, {3, 1}, {3, 2}};
// Enough for the revive offer: at least 300 points and at least two plays.
constexpr int32_t REVIVE_SCORE = 400;
constexpr int REVIVE_PLAYS = 5;

// --- the four screens --------------------------------------------------------------------------------------

AssertionResult TutorialFirstStep(AppHarness& game) {
    game.Open();
    if (!game.RunUntilPlayable()) {
        return AssertionFailure() << "a fresh player's first level never took input";
    }
    if (GameplayTutorial::Index() != 1) {
        return AssertionFailure() << "a fresh player starts at tutorial step " << GameplayTutorial::Index();
    }
    const auto handShowing = [] {
        const HandAnimation* hand = HandAnimation::Instance();
        return hand != nullptr && hand->IsShowing();
    };
    if (!game.RunUntil(handShowing, 3.0)) {
        return AssertionFailure() << "the tutorial's hand never showed";
    }
    game.Runner().RunFor(HAND_SETTLE_SECONDS);
    return AssertionSuccess();
}

AssertionResult MidLevelStacks(AppHarness& game) {
    game.ReturningPlayer(2, 3);
    game.Open();
    if (!game.RunUntilPlayable() || !game.DismissLevelCard()) {
        return AssertionFailure() << "level 2 never became playable without its goal card";
    }
    game.SetBoard(OPENING_BOARD);
    game.Drag(OPENING_CHAIN);
    if (!game.RunUntilPlayable()) {
        return AssertionFailure() << "the opening move never settled";
    }
    game.Runner().RunFor(MOVE_SETTLE_SECONDS);
    if (game.App().Assets().GameStateInfo.Score <= 0) {
        return AssertionFailure() << "the opening move scored nothing";
    }
    game.SetBoard(STACKED_NUMBERS, STACKED_COUNTS);
    game.Runner().RunFor(BOARD_SETTLE_SECONDS);
    return AssertionSuccess();
}

AssertionResult ReviveOffer(AppHarness& game) {
    game.ReturningPlayer(DEAD_END_LEVEL, REVIVE_PLAYS);
    game.Open();
    if (!game.RunUntilPlayable() || !game.DismissLevelCard()) {
        return AssertionFailure() << "level 3 never became playable without its goal card";
    }
    game.SetBoard(DEAD_END_BOARD);
    GameStateInfo& record = game.App().Assets().GameStateInfo;
    record.CurrentNumber = DEAD_END_CURRENT_NUMBER;
    record.Score = REVIVE_SCORE;
    game.Drag(DEAD_END_CHAIN);
    if (!game.RunUntil([&game] { return game.App().Game().CurrentReviveView() != nullptr; }, 5.0)) {
        return AssertionFailure() << "the dead end brought no revive offer";
    }
    game.Runner().RunFor(REVIVE_SETTLE_SECONDS);
    if (game.App().Game().CurrentReviveView() == nullptr) {
        return AssertionFailure() << "the revive offer went before it had faded in";
    }
    return AssertionSuccess();
}

AssertionResult LevelComplete(AppHarness& game) {
    game.ReturningPlayer(1, 0);
    game.Open();
    if (!game.RunUntilPlayable() || !game.DismissLevelCard()) {
        return AssertionFailure() << "level 1 never became playable without its goal card";
    }
    game.SetBoard(WIN_BOARD, WIN_STACKS);
    game.Drag(WIN_CHAIN);
    const auto congratulating = [] {
        return LevelInfo::Instance() != nullptr && LevelInfo::Instance()->HasPendingCallback();
    };
    if (!game.RunUntil(congratulating, 6.0)) {
        return AssertionFailure() << "the winning chain brought no congratulations card";
    }
    game.Runner().RunFor(LevelInfo::FADE_DURATION + FRAME);
    game.Tap(LevelInfo::Instance()->ContinueButton);
    if (!game.RunUntil([&game] { return game.App().LevelComplete().CurrentView() != nullptr; }, 15.0)) {
        return AssertionFailure() << "the won level never reached the level-complete screen (in "
                                  << game.StateName() << ")";
    }
    game.Runner().RunFor(LEVEL_COMPLETE_SETTLE_SECONDS);
    return AssertionSuccess();
}

// --- drawing -----------------------------------------------------------------------------------------------

// The pictures are only comparable when drawn with the very font files the game names: a fallback face
// would change every text, so its absence is a failure that says what to install, never a silent skip.
engine::SdlRendererOptions PictureOptions() {
    engine::SdlRendererOptions options;
    options.FontFallback = false;
    return options;
}

AssertionResult Draw(engine::World& world, engine::PngImage& picture) {
    const engine::SdlRendererOptions options = PictureOptions();
    for (const std::string& font : {options.RegularFont, options.BoldFont}) {
        if (!std::filesystem::exists(font)) {
            return AssertionFailure()
                   << "the golden pictures are drawn with " << font
                   << ", which is missing; install the fonts scripts/install-deps.sh lists";
        }
    }
    engine::OffscreenRenderer renderer(PICTURE_WIDTH, PICTURE_HEIGHT, options);
    if (!renderer.IsValid()) {
        return AssertionFailure() << "the software renderer could not be made (the log says why)";
    }
    if (!renderer.Renderer().HasText()) {
        return AssertionFailure() << "the software renderer could not open " << options.RegularFont;
    }
    renderer.Draw(world);
    picture = engine::PngImage::Capture(renderer);
    return AssertionSuccess();
}

struct Scene {
    const char* Name;
    std::function<AssertionResult(AppHarness&)> Reach;
};

void PrintTo(const Scene& scene, std::ostream* out) {
    *out << scene.Name;
}

class GoldenPictureTest : public ::testing::TestWithParam<Scene> {};

TEST_P(GoldenPictureTest, TheScreenLooksAsItsGoldenPicture) {
    AppHarness game;
    ASSERT_TRUE(GetParam().Reach(game));
    engine::PngImage picture;
    ASSERT_TRUE(Draw(game.World(), picture));
    EXPECT_TRUE(MatchesGolden(GetParam().Name, picture));
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenPictureTest,
                         ::testing::Values(Scene{"tutorial-first-step", TutorialFirstStep},
                                           Scene{"mid-level-stacks", MidLevelStacks},
                                           Scene{"revive-offer", ReviveOffer},
                                           Scene{"level-complete", LevelComplete}),
                         [](const ::testing::TestParamInfo<Scene>& param) {
                             std::string name = param.param.Name;
                             std::erase(name, '-');
                             return name;
                         });

// --- the comparison itself ---------------------------------------------------------------------------------

constexpr engine::Rgba8 GREY{90, 90, 90, 255};
constexpr engine::Rgba8 MAGENTA{255, 0, 255, 255};
constexpr engine::Rgba8 YELLOW{255, 220, 0, 255};

engine::PngImage Flat(int width, int height, engine::Rgba8 colour) {
    engine::PngImage image;
    image.Width = width;
    image.Height = height;
    image.Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
    return image;
}

struct ComparisonCase {
    const char* Name;
    // Pixels (x, y) of a 6x4 grey picture changed to the colour.
    std::vector<std::pair<int, int>> Changed;
    engine::Rgba8 Colour;
    int Width;
    bool Within;
    int DifferingPixels;
};

void PrintTo(const ComparisonCase& c, std::ostream* out) {
    *out << c.Name;
}

class PictureComparisonTest : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(PictureComparisonTest, CountsThePixelsBeyondTheChannelToleranceAndMarksThem) {
    const ComparisonCase& param = GetParam();
    const PictureTolerance tolerance{8, 1};
    const engine::PngImage expected = Flat(6, 4, GREY);
    engine::PngImage actual = Flat(param.Width, 4, GREY);
    for (const auto& [x, y] : param.Changed) {
        actual.At(x, y) = param.Colour;
    }

    const PictureComparison comparison = ComparePictures(expected, actual, tolerance);
    EXPECT_EQ(comparison.Within(tolerance), param.Within);
    EXPECT_EQ(comparison.DifferingPixels, param.DifferingPixels);
    if (!comparison.SameSize) {
        EXPECT_TRUE(comparison.DifferenceMap.Empty());
        return;
    }
    for (const auto& [x, y] : param.Changed) {
        EXPECT_EQ(comparison.DifferenceMap.At(x, y), param.DifferingPixels > 0 ? MAGENTA : YELLOW);
    }
    // An unchanged pixel is neither colour.
    EXPECT_NE(comparison.DifferenceMap.At(5, 3), MAGENTA);
    EXPECT_NE(comparison.DifferenceMap.At(5, 3), YELLOW);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureComparisonTest,
    ::testing::Values(ComparisonCase{"Identical", {}, GREY, 6, true, 0},
                      ComparisonCase{
                          "AtTheChannelTolerance", {{1, 1}, {2, 2}}, {98, 82, 90, 255}, 6, true, 0},
                      ComparisonCase{"OnePixelPastIt", {{3, 0}}, {90, 90, 99, 255}, 6, true, 1},
                      ComparisonCase{"OnlyTheAlphaPastIt", {{3, 0}}, {90, 90, 90, 200}, 6, true, 1},
                      ComparisonCase{"MorePixelsThanAllowed", {{0, 0}, {4, 3}}, {0, 0, 0, 255}, 6, false, 2},
                      ComparisonCase{"ADifferentSize", {}, GREY, 5, false, 0}),
    [](const ::testing::TestParamInfo<ComparisonCase>& param) { return std::string(param.param.Name); });

class GoldenFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("TENFOLD_GOLDEN_UPDATE") != nullptr) {
            GTEST_SKIP() << "the golden pictures are being rewritten";
        }
        _folder = std::filesystem::temp_directory_path() /
                  ("tenfold-golden-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        setenv("TENFOLD_GOLDEN_FAILURES", _folder.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("TENFOLD_GOLDEN_FAILURES");
        std::filesystem::remove_all(_folder);
    }

    std::filesystem::path _folder;
};

TEST_F(GoldenFailureTest, AChangedPictureFailsAndLeavesTheActualPictureAndADifferenceMapWhereItSays) {
    const std::string name = "level-complete";
    engine::PngImage picture =
        engine::PngImage::Load((std::filesystem::path(TENFOLD_GOLDEN_DIR) / (name + ".png")).string());
    ASSERT_FALSE(picture.Empty());
    ASSERT_TRUE(MatchesGolden(name, picture));
    // A 10x10 square recoloured: 100 pixels, past the default allowance.
    for (int y = 100; y < 110; ++y) {
        for (int x = 200; x < 210; ++x) {
            picture.At(x, y) = {255, 0, 0, 255};
        }
    }

    const ::testing::AssertionResult result = MatchesGolden(name, picture);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    const std::filesystem::path actualPath = _folder / (name + ".actual.png");
    const std::filesystem::path diffPath = _folder / (name + ".diff.png");
    EXPECT_NE(message.find(actualPath.string()), std::string::npos) << message;
    EXPECT_NE(message.find(diffPath.string()), std::string::npos) << message;
    EXPECT_NE(message.find("100 pixels differ"), std::string::npos) << message;
    EXPECT_EQ(engine::PngImage::Load(actualPath.string()).Pixels, picture.Pixels);
    const engine::PngImage diff = engine::PngImage::Load(diffPath.string());
    ASSERT_EQ(diff.Width, picture.Width);
    EXPECT_EQ(diff.At(205, 105), MAGENTA);
    EXPECT_NE(diff.At(50, 50), MAGENTA);
}

TEST_F(GoldenFailureTest, AScreenWithoutAGoldenPictureFailsAndSaysHowToMakeOne) {
    const ::testing::AssertionResult result = MatchesGolden("no-such-screen", Flat(4, 4, GREY));
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("scripts/update-golden.sh"), std::string::npos)
        << result.message();
}

} // namespace
} // namespace tenfold::harness
