/*
 * Builds the node trees of the loading screen, the main menu and three pop-ups, and wraps each
 * builder in a template that can be registered by name. A builder first calls BeginScreen, which
 * switches the node off and gives it a canvas, then adds images, texts and buttons through the
 * small helpers. Next it adds the screen's view component and hands it pointers to the parts just
 * made and to the shared dependencies. Activating the node comes last, so the components start
 * with their fields already filled. Positions are canvas pixels with y growing downward, and
 * children of a card count from the card's centre.
 */
#include "game/ui/ScreenTemplates.h"

#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalFrame.h"
#include "engine/ui/UiBuild.h"
#include "game/config/Look.h"
#include "game/ui/ArcFill.h"
#include "game/ui/GameReviveBoardView.h"
#include "game/ui/GameReviveView.h"
#include "game/ui/LevelCompleteView.h"
#include "game/ui/LevelEndScore.h"
#include "game/ui/LevelEndView.h"
#include "game/ui/Loading.h"
#include "game/ui/LookText.h"
#include "game/ui/MainMenuLevels.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/ModalLook.h"
#include "game/ui/RoundedFillBar.h"
#include "game/ui/UiIcons.h"
#include "game/ui/UiPalette.h"
#include "game/variables/DBInt.h"

#include <cmath>
#include <iterator>
#include <string>

namespace tenfold {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// The HUD's slate palette, so the screens read as one game.
constexpr Color BACKGROUND = Color::Hex(0x141826);
constexpr Color PANEL_SOFT = Color::Hex(0x262C40);
constexpr Color TEXT = UiPalette::TEXT;
constexpr Color TEXT_MUTED = UiPalette::TEXT_MUTED;
constexpr Color ACCENT = UiPalette::ACCENT;
constexpr Color GREEN = UiPalette::GREEN;
constexpr Color GOLD = UiPalette::GOLD;
constexpr Color WARM = UiPalette::WARM;
constexpr Color BUTTON = UiPalette::BUTTON;
// The second argument is the alpha: the glow lies at 35% over the card.
constexpr Color GLOW = Color::Hex(0xE9C46A, 0.35f);

constexpr float CENTRE_X = engine::Camera::CANVAS_WIDTH * 0.5f;
constexpr float CENTRE_Y = engine::Camera::CANVAS_HEIGHT * 0.5f;
constexpr Vec2 SCREEN{engine::Camera::CANVAS_WIDTH, engine::Camera::CANVAS_HEIGHT};
// On the 1080 x 1920 canvas this leaves 90 px at either side; centred on y 900, the card spans y
// 380 to 1420. Offsets inside it therefore run from -520 to 520 vertically.
constexpr Vec2 CARD_SIZE{900.f, 1040.f};
constexpr float CARD_Y = 900.f;

constexpr float HUGE_FONT = 140.f;
constexpr float TITLE_FONT = 88.f;
constexpr float NUMBER_FONT = 120.f;
constexpr float TEXT_FONT = 60.f;
constexpr float BUTTON_FONT = 56.f;
constexpr float SMALL_FONT = 36.f;

// Loading screen.
constexpr float LOADING_TITLE_Y = 760.f;
constexpr Vec2 BAR_SIZE{720.f, 36.f};
constexpr float BAR_Y = 1240.f;
constexpr float VERSION_Y = 1840.f;

// Main menu: the level strip climbs from the previous level (bottom) past the current one.
constexpr float STRIP_BOTTOM_Y = 1260.f;
// With five entries the dots stand at y 1260, 1070, 880, 690 and 500. A dot is 150 px high, so 40
// px stay free between neighbours.
constexpr float STRIP_STEP = 190.f;
constexpr Vec2 STRIP_DOT{150.f, 150.f};
constexpr float LEVEL_TEXT_Y = 1480.f;
constexpr Vec2 PLAY_SIZE{560.f, 170.f};
constexpr float PLAY_Y = 1640.f;

// Pop-ups, as offsets from the card's centre.
constexpr float CARD_TITLE_Y = -400.f;
constexpr float CARD_SUBTITLE_Y = -300.f;
constexpr Vec2 RING_SIZE{300.f, 300.f};
constexpr float RING_WIDTH = 26.f;
constexpr float RING_Y = -40.f;
// At offset 260 the main button covers 185 to 335, and a second button of 110 px at 420 covers 365
// to 475. Check these spans against the card's lower edge at 520 when moving either of them.
constexpr Vec2 MAIN_BUTTON_SIZE{620.f, 150.f};
constexpr float MAIN_BUTTON_Y = 260.f;
constexpr Vec2 SECOND_BUTTON_SIZE{440.f, 110.f};
constexpr float SECOND_BUTTON_Y = 420.f;
constexpr float SCORE_Y = -60.f;
constexpr Vec2 PARTICLE_SIZE{560.f, 300.f};
constexpr float BIG_BLOCK = 240.f;
constexpr float BIG_BLOCK_Y = -200.f;
constexpr float LEVEL_Y = -300.f;
constexpr Vec2 BEST_CHIP_SIZE{560.f, 150.f};
// The chip covers 15 to 165, which leaves 20 px above the main button's top at 185.
constexpr float BEST_CHIP_Y = 90.f;

// Gives each text on these screens the common look in one place. The returned reference lets
// callers set the weight afterwards or keep the text for a view.
engine::TextRenderer& AddText(engine::Node& parent, const char* name, Vec3 position, float size,
                              const std::string& text, Color tint = TEXT) {
    return LookText::Apply(engine::AddUiText(parent, name, position, size, text, tint));
}

engine::Button& AddButton(engine::Node& parent, const char* name, Vec3 position, Vec2 size, Color tint,
                          const std::string& label) {
    engine::Image& face = engine::AddUiImage(parent, name, position, size, tint);
    face.Shape = engine::SpriteShape::RoundedRect;
    face.CornerRadius = Look::Radius::BUTTON;
    // The button sits on the face's own node and takes the same size, so the press area matches
    // what is drawn and moves with it.
    auto& button = face.GetNode().AddComponent<engine::Button>();
    button.Size = size;
    button.SortingOrder = ScreenTemplates::BUTTON_SORTING_ORDER;
    // An empty label adds no text node at all.
    if (!label.empty()) {
        LookText::Bold(AddText(face.GetNode(), "Label", {}, BUTTON_FONT, label));
    }
    return button;
}

// A secondary action drawn as underlined muted text; it takes presses over its whole line.
engine::Button& AddLink(engine::Node& parent, const char* name, Vec3 position, const std::string& label) {
    engine::Node& node = engine::AddUiNode(parent, name, position);
    auto& button = node.AddComponent<engine::Button>();
    // The press area is 440 x 110, much larger than the 200 px underline, so the small text is
    // still easy to hit.
    button.Size = {SECOND_BUTTON_SIZE.x, SECOND_BUTTON_SIZE.y};
    button.SortingOrder = ScreenTemplates::BUTTON_SORTING_ORDER;
    AddText(node, "Label", {}, SMALL_FONT + 8.f, label, TEXT_MUTED).Weight = engine::FontWeight::Bold;
    engine::AddUiImage(node, "Underline", {0.f, 30.f, 0.f}, {200.f, 4.f}, TEXT_MUTED);
    return button;
}

// A screen's root: its own canvas, drawn above the HUD. Built inactive so that every component is wired
// before it is first enabled; the builder activates it last.
void BeginScreen(engine::Node& node, int canvasOrder) {
    node.SetActive(false);
    // The builders place children at absolute canvas coordinates, so an offset left on the root
    // would shift the whole screen.
    node.LocalPosition = {};
    node.AddComponent<engine::Canvas>().SortingOrder = canvasOrder;
}

// Dims what is behind and takes every press that misses the screen's buttons.
void AddBlocker(engine::Node& node, Color tint) {
    engine::Image& dim = engine::AddUiImage(node, "Blocker", {CENTRE_X, CENTRE_Y, 0.f}, SCREEN, tint);
    auto& blocker = dim.GetNode().AddComponent<engine::Button>();
    blocker.Size = SCREEN;
    // One below the buttons' order, 300 against 301, so a button lying over the blocker wins the
    // press.
    blocker.SortingOrder = ScreenTemplates::BLOCKER_SORTING_ORDER;
}

// A pop-up's card in the modal frame: opaque, rounded and shadowed, on a scrim over the whole canvas that
// takes every press that misses the pop-up's buttons (unless something of the pop-up's own takes them).
engine::Node& AddCard(engine::Node& node, const char* title, Color titleTint, bool scrimTakesInput = true) {
    // The title is added here, while everything else is left to the caller, who parents it to the
    // returned card. Passing false for the scrim leaves presses around the card to a component of
    // the pop-up itself.
    engine::ModalFrameLayout layout =
        ModalLook::Layout({}, {CENTRE_X, CARD_Y, 0.f}, CARD_SIZE, ScreenTemplates::BLOCKER_SORTING_ORDER);
    layout.ScrimTakesInput = scrimTakesInput;
    engine::Node& card = *engine::ModalFrame::Build(node, layout).Card;
    AddText(card, "Title", {0.f, CARD_TITLE_Y, 0.f}, TITLE_FONT, title, titleTint);
    return card;
}

void BuildLoading(engine::Node& node) {
    BeginScreen(node, ScreenTemplates::LOADING_CANVAS_ORDER);
    auto& group = node.AddComponent<engine::CanvasGroup>();
    engine::AddUiImage(node, "Background", {CENTRE_X, CENTRE_Y, 0.f}, SCREEN, BACKGROUND);
    AddText(node, "Title", {CENTRE_X, LOADING_TITLE_Y, 0.f}, HUGE_FONT, "TENFOLD", GOLD);
    AddText(node, "Subtitle", {CENTRE_X, LOADING_TITLE_Y + 130.f, 0.f}, SMALL_FONT, "merge to ten",
            TEXT_MUTED);
    engine::Image& track = engine::AddUiImage(node, "BarTrack", {CENTRE_X, BAR_Y, 0.f}, BAR_SIZE, PANEL_SOFT);
    // The bar's node stands at the track's left edge; the fill grows to the right from there.
    engine::Node& barNode = engine::AddUiNode(track.GetNode(), "Bar", {-0.5f * BAR_SIZE.x, 0.f, 0.f});
    // The fill starts with zero width, so the bar is empty until RoundedFillBar is driven.
    // MaxWidth below is the track's full 720 px, which makes a complete fill end exactly at the
    // track's right edge.
    engine::Image& fill = engine::AddUiImage(barNode, "Fill", {}, {0.f, BAR_SIZE.y}, ACCENT);
    auto& bar = barNode.AddComponent<RoundedFillBar>();
    bar.Rect = &fill;
    bar.MaxWidth = BAR_SIZE.x;
    bar.CanModifyWidth = false;
    engine::TextRenderer& version =
        AddText(node, "Version", {CENTRE_X, VERSION_Y, 0.f}, SMALL_FONT, "", TEXT_MUTED);

    // Loading is the one component here that receives the parts: the bar to fill, the canvas group
    // over the whole screen and the version text, which is built empty.
    auto& loading = node.AddComponent<Loading>();
    loading.LoadingBarImage = &bar;
    loading.CanvasGroup = &group;
    loading.VersionText = &version;
    node.SetActive(true);
}

void BuildMainMenu(engine::Node& node, const ScreenDependencies& dependencies) {
    BeginScreen(node, ScreenTemplates::SCREEN_CANVAS_ORDER);
    // The blocker doubles as the menu's backdrop, so it is built before the title, strip and
    // button that lie over it.
    AddBlocker(node, BACKGROUND);
    AddText(node, "Title", {CENTRE_X, 360.f, 0.f}, HUGE_FONT, "TENFOLD", GOLD);

    engine::Node& strip = engine::AddUiNode(node, "LevelStrip", {CENTRE_X, 0.f, 0.f});
    auto& levels = strip.AddComponent<MainMenuLevels>();
    levels.GameLevel = dependencies.GameLevel;
    // Entries are built and pushed from the bottom up, so the index in LevelNumberTexts is also
    // the position on the strip. The number texts stay empty here; MainMenuLevels gets them
    // together with the level variable. Changing the order would put the numbers on the wrong
    // dots, since the green face is tied to index 1.
    for (int i = 0; i < ScreenTemplates::LEVEL_STRIP_ENTRIES; ++i) {
        const float y = STRIP_BOTTOM_Y - STRIP_STEP * static_cast<float>(i);
        // Entry 1 is the current level.
        const Color face = i == 0 ? PANEL_SOFT : i == 1 ? GREEN : BUTTON;
        engine::Node& holder = engine::AddUiNode(strip, "Level", {0.f, y, 0.f});
        engine::AddUiImage(holder, "Dot", {}, STRIP_DOT, face);
        levels.LevelNumberTexts.push_back(&LookText::Bold(AddText(holder, "Number", {}, TEXT_FONT, "")));
    }

    engine::TextRenderer& levelText =
        AddText(node, "LevelText", {CENTRE_X, LEVEL_TEXT_Y, 0.f}, TITLE_FONT, "");
    engine::Button& play = AddButton(node, "PlayButton", {CENTRE_X, PLAY_Y, 0.f}, PLAY_SIZE, GREEN, "PLAY");

    // The level variable goes to this view as well as to the strip, so both read the same DBInt.
    auto& view = node.AddComponent<MainMenuView>();
    view.UIName = ScreenTemplates::MAIN_MENU_UI_NAME;
    view.LevelText = &levelText;
    view.GameLevel = dependencies.GameLevel;
    view.MainMenuSounds = dependencies.MainMenuSounds;
    view.PlayButton = &play;
    node.SetActive(true);
}

void BuildGameRevive(engine::Node& node, const ScreenDependencies& dependencies) {
    BeginScreen(node, ScreenTemplates::SCREEN_CANVAS_ORDER);
    // The whole pop-up vanishes while the player holds the board to look at it.
    auto& popUp = node.AddComponent<engine::CanvasGroup>();
    // A second group inside the first. GameReviveView gets this inner one and GameReviveBoardView
    // the outer one on the root, so the two components can change the pop-up without overwriting
    // each other's value.
    engine::Node& container = engine::AddUiNode(node, "Container");
    auto& containerGroup = container.AddComponent<engine::CanvasGroup>();
    // The board view below takes the presses around the card (holding it shows the board).
    engine::Node& card = AddCard(container, "NO MOVES LEFT", WARM, false);
    AddText(card, "Subtitle", {0.f, CARD_SUBTITLE_Y, 0.f}, SMALL_FONT,
            "Watch an ad to clear six blocks and go on", TEXT_MUTED);
    // The countdown: an arc that closes round its track, the number in the middle; both beat each second.
    engine::Node& dial = engine::AddUiNode(card, "Dial", {0.f, RING_Y, 0.f});
    UiIcons::Ring(dial, "RingTrack", {}, RING_SIZE.x, RING_WIDTH, PANEL_SOFT);
    engine::Node& source = engine::AddUiNode(dial, "RingFill");
    // This image only carries the fill state and is kept inactive so it is not drawn itself. The
    // view receives it as its FillImage, and ArcFill gets it as the source for the visible pieces.
    source.SetActive(false);
    auto& ring = source.AddComponent<engine::Image>();
    ring.Shape = engine::SpriteShape::Ring;
    ring.Size = RING_SIZE;
    ring.RingWidth = RING_WIDTH;
    ring.Tint = ACCENT;
    ring.Fill = engine::FillMethod::Radial;
    ring.FillAmount = 0.f;
    auto& arc = dial.AddComponent<ArcFill>();
    arc.Source = &ring;
    // The visible arc is made of four rings of the same size and width, turned by 0, 90, 180 and
    // 270 degrees, one for each quarter. They are pushed in that order, so the index of a piece
    // tells its quarter.
    for (int i = 0; i < 4; ++i) {
        engine::Image& piece = UiIcons::Ring(dial, "Ring", {}, RING_SIZE.x, RING_WIDTH, ACCENT);
        piece.GetNode().LocalRotation = 90.f * static_cast<float>(i);
        arc.Pieces.push_back(&piece);
    }
    // Brings the pieces in line with the source's fill of 0 before the screen is first shown.
    arc.Apply();
    engine::TextRenderer& timer = AddText(dial, "Timer", {}, NUMBER_FONT, "");
    timer.Weight = engine::FontWeight::Bold;
    engine::Button& watch = AddButton(card, "WatchButton", {0.f, MAIN_BUTTON_Y, 0.f}, MAIN_BUTTON_SIZE, GREEN,
                                      "REVIVE  \u25B6 AD");
    // Declining is a quiet link under the offer, not a second button.
    engine::Button& close = AddLink(card, "CloseButton", {0.f, SECOND_BUTTON_Y, 0.f}, "No thanks");
    AddText(card, "Hint", {0.f, 500.f, 0.f}, SMALL_FONT, "Hold the board to look at it", TEXT_MUTED);

    auto& view = node.AddComponent<GameReviveView>();
    view.UIName = ScreenTemplates::GAME_REVIVE_UI_NAME;
    view.RewardedAd = dependencies.RewardedAd;
    view.TimerText = &timer;
    view.FillImage = &ring;
    view.ContainerCanvasGroup = &containerGroup;
    view.GameplaySounds = dependencies.GameplaySounds;
    view.WatchButton = &watch;
    view.CloseButton = &close;
    // The dial is the parent of the track, the pieces and the number, so pulsing this one node
    // moves them together.
    view.PulseObject = &dial;
    view.CountdownTint = ACCENT;
    view.LastSecondTint = Look::Palette::DANGER;
    auto& board = node.AddComponent<GameReviveBoardView>();
    board.CanvasGroup = &popUp;
    // The board view needs a pointer to the revive view, so that component has to be added first.
    board.ReviveView = &view;
    node.SetActive(true);
}

// Confetti over the card: strips in the blocks' hues, spread over the card's width above its top.
void AddConfetti(engine::Node& node, LevelCompleteView& view) {
    // The parent stands at y 340, 40 px above the card's top edge at 380. Pieces have zero or
    // negative y offsets and so spread upward from there.
    engine::Node& confetti = engine::AddUiNode(node, "Confetti", {CENTRE_X, CARD_Y - 560.f, 0.f});
    constexpr int PIECES = 36;
    const Color hues[] = {GOLD, GREEN, ACCENT, WARM, Look::Palette::PROPELLER, Look::Palette::SWAP};
    for (int i = 0; i < PIECES; ++i) {
        // A fixed scatter (no draws from the run's streams): golden-ratio steps across, a zigzag down.
        const float across = std::fmod(0.618034f * static_cast<float>(i), 1.f);
        const float x = (across - 0.5f) * (CARD_SIZE.x + 80.f);
        // Multiplying by 7 modulo 11 visits all eleven rows before repeating: 0, 7, 3, 10, 6 and
        // so on. Rows are 28 px apart, so the highest piece lies 280 px above the parent.
        const float y = -static_cast<float>((i * 7) % 11) * 28.f;
        engine::Image& piece = engine::AddUiImage(confetti, "Piece", {x, y, 0.f}, {18.f, 34.f},
                                                  hues[static_cast<size_t>(i) % std::size(hues)]);
        // Angles stay below 180 because a plain rectangle looks the same after half a turn.
        piece.GetNode().LocalRotation = static_cast<float>((i * 47) % 180);
    }
    view.Confetti = &confetti;
}

void BuildLevelComplete(engine::Node& node, const ScreenDependencies& dependencies) {
    BeginScreen(node, ScreenTemplates::SCREEN_CANVAS_ORDER);
    engine::Node& card = AddCard(node, "LEVEL COMPLETE!", GOLD);
    // The number the level was won with, as a big block.
    const float blockRadius = Look::Block::FACE_RADIUS * BIG_BLOCK;
    UiIcons::Shadow(card, {0.f, BIG_BLOCK_Y, 0.f}, {BIG_BLOCK, BIG_BLOCK}, blockRadius,
                    Look::Shadow::CARD_OFFSET_Y, Look::Shadow::BUTTON_BLUR);
    engine::Image& block = UiIcons::Rounded(card, "NumberBlock", {0.f, BIG_BLOCK_Y, 0.f},
                                            {BIG_BLOCK, BIG_BLOCK}, GOLD, blockRadius);
    engine::TextRenderer& number = AddText(block.GetNode(), "Number", {}, Look::Type::DISPLAY, "");
    number.Weight = engine::FontWeight::Bold;
    AddText(card, "ScoreLabel", {0.f, SCORE_Y + 20.f, 0.f}, SMALL_FONT, "SCORE", TEXT_MUTED).Weight =
        engine::FontWeight::Bold;
    engine::TextRenderer& score = AddText(card, "Score", {0.f, SCORE_Y + 100.f, 0.f}, NUMBER_FONT, "");
    score.Weight = engine::FontWeight::Bold;
    // This button covers offsets 185 to 335. The ad button below it uses the same 150 px height at
    // offset 420, so it covers 345 to 495 and leaves 10 px between the two.
    engine::Button& next =
        AddButton(card, "NextButton", {0.f, MAIN_BUTTON_Y, 0.f}, MAIN_BUTTON_SIZE, GREEN, "NEXT LEVEL");
    // Says what the ad earns: the level's score once more.
    engine::Button& doubleRewards = AddButton(card, "DoubleRewardsButton", {0.f, SECOND_BUTTON_Y, 0.f},
                                              MAIN_BUTTON_SIZE, BUTTON, "x2 SCORE  \u25B6 AD");

    auto& view = node.AddComponent<LevelCompleteView>();
    view.UIName = ScreenTemplates::LEVEL_COMPLETE_UI_NAME;
    view.ScoreText = &score;
    view.LevelCompleteSounds = dependencies.LevelCompleteSounds;
    view.GameStateInfo = dependencies.GameStateInfo;
    view.RewardedAd = dependencies.RewardedAd;
    view.NextButton = &next;
    view.DoubleRewardsButton = &doubleRewards;
    // The view gets the block's image and its number along with the colour table, so it has what
    // it needs to restyle the block for the number reached.
    view.NumberBlock = &block;
    view.NumberText = &number;
    view.BlockColorConfig = dependencies.BlockColorConfig;
    // Runs while the screen is still inactive, because it fills the view's Confetti pointer.
    AddConfetti(node, view);
    node.SetActive(true);
}

// Makes one of two variants on the given card. The plain one has a score and, on a chip under it,
// the best; the other has only the best, large and gold, with a glow behind it. Pointers to parts
// that a variant lacks stay null, which LevelEndScore has to accept.
LevelEndScore& BuildScorePanel(engine::Node& card, const char* name, bool best) {
    engine::Node& panel = engine::AddUiNode(card, name);
    engine::Node* particle = nullptr;
    if (best) {
        engine::Image& glow = UiIcons::Rounded(panel, "HighScoreParticle", {0.f, SCORE_Y, 0.f}, PARTICLE_SIZE,
                                               GLOW, Look::Radius::CARD);
        AddText(glow.GetNode(), "Label", {0.f, -112.f, 0.f}, TEXT_FONT, "NEW BEST!", GOLD).Weight =
            engine::FontWeight::Bold;
        particle = &glow.GetNode();
        // Starts hidden, and the "NEW BEST!" label hides with it as its child. The best number
        // itself hangs on the panel, so it does not depend on the glow being active.
        particle->SetActive(false);
    }
    engine::TextRenderer* score = nullptr;
    if (!best) {
        score = &AddText(panel, "Score", {0.f, SCORE_Y - 90.f, 0.f}, NUMBER_FONT, "");
        score->Weight = engine::FontWeight::Bold;
        // The best score stands apart, on a chip of its own under the score.
        UiIcons::Rounded(panel, "BestChip", {0.f, BEST_CHIP_Y, 0.f}, BEST_CHIP_SIZE,
                         Look::Palette::SURFACE_RAISED, Look::Radius::CHIP);
    }
    // In the celebrating variant the number stands at offset -10, inside the glow that covers -210
    // to 90. In the plain one it is centred on the chip at 90.
    engine::TextRenderer& high = AddText(panel, "HighScore", {0.f, best ? SCORE_Y + 50.f : BEST_CHIP_Y, 0.f},
                                         best ? NUMBER_FONT : TEXT_FONT, "", best ? GOLD : TEXT_MUTED);
    high.Weight = best ? engine::FontWeight::Bold : engine::FontWeight::Auto;
    auto& scores = panel.AddComponent<LevelEndScore>();
    scores.HighScoreParticle = particle;
    scores.Score = score;
    scores.HighScore = &high;
    return scores;
}

void BuildLevelEnd(engine::Node& node, const ScreenDependencies& dependencies) {
    BeginScreen(node, ScreenTemplates::SCREEN_CANVAS_ORDER);
    engine::Node& card = AddCard(node, "GAME OVER", WARM);
    engine::TextRenderer& level = AddText(card, "Level", {0.f, LEVEL_Y, 0.f}, TEXT_FONT, "", TEXT_MUTED);
    level.Weight = engine::FontWeight::Bold;
    // Both variants are built at the same place on the card and handed to the view separately, as
    // Scores and HighScores.
    LevelEndScore& scores = BuildScorePanel(card, "Scores", false);
    LevelEndScore& best = BuildScorePanel(card, "HighScores", true);
    engine::Button& restart =
        AddButton(card, "RestartButton", {0.f, MAIN_BUTTON_Y, 0.f}, MAIN_BUTTON_SIZE, GREEN, "TRY AGAIN");

    auto& view = node.AddComponent<LevelEndView>();
    view.UIName = ScreenTemplates::LEVEL_END_UI_NAME;
    view.Scores = &scores;
    view.HighScores = &best;
    view.LevelEndSounds = dependencies.LevelEndSounds;
    view.GameStateInfo = dependencies.GameStateInfo;
    view.RestartButton = &restart;
    view.LevelText = &level;
    view.GameLevel = dependencies.GameLevel;
    node.SetActive(true);
}

} // namespace

engine::ObjectTemplate ScreenTemplates::MakeLoadingTemplate() {
    // This screen needs no dependencies, so the builder function is passed as it is.
    return {LOADING, BuildLoading};
}

engine::ObjectTemplate ScreenTemplates::MakeMainMenuViewTemplate(const ScreenDependencies& dependencies) {
    // The lambda keeps its own copy of the struct, because it may run long after the caller's
    // reference is gone. Only the pointers are copied, so the objects behind them must still be
    // alive whenever a screen is built.
    return {MAIN_MENU_VIEW, [dependencies](engine::Node& node) { BuildMainMenu(node, dependencies); }};
}

engine::ObjectTemplate ScreenTemplates::MakeGameReviveViewTemplate(const ScreenDependencies& dependencies) {
    return {GAME_REVIVE_VIEW, [dependencies](engine::Node& node) { BuildGameRevive(node, dependencies); }};
}

engine::ObjectTemplate
ScreenTemplates::MakeLevelCompleteViewTemplate(const ScreenDependencies& dependencies) {
    return {LEVEL_COMPLETE_VIEW,
            [dependencies](engine::Node& node) { BuildLevelComplete(node, dependencies); }};
}

engine::ObjectTemplate ScreenTemplates::MakeLevelEndViewTemplate(const ScreenDependencies& dependencies) {
    return {LEVEL_END_VIEW, [dependencies](engine::Node& node) { BuildLevelEnd(node, dependencies); }};
}

// Registering builds no screen; a tree is made when a template's function is run on a node. Each
// of the four dependent templates takes its copy of the pointers here, so a pointer changed in the
// caller's struct later does not reach them.
void ScreenTemplates::Register(const ScreenDependencies& dependencies) {
    engine::Resources::Register(MakeLoadingTemplate());
    engine::Resources::Register(MakeMainMenuViewTemplate(dependencies));
    engine::Resources::Register(MakeGameReviveViewTemplate(dependencies));
    engine::Resources::Register(MakeLevelCompleteViewTemplate(dependencies));
    engine::Resources::Register(MakeLevelEndViewTemplate(dependencies));
}

} // namespace tenfold
