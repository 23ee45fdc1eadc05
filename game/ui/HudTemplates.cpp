/*
 * Builds the level HUD, its milestone badge, the booster overlay and the milestone screen as node
 * trees, from code alone. Each Make function pairs a name with a builder; the builder receives a
 * node, switches it off, adds the shapes, then adds a component and points its fields at those
 * shapes. Building the HUD creates the overlay directly but loads the badge by name, so the badge
 * has to be registered before a HUD is instantiated. Siblings draw in the order they are added, so
 * the order of the calls inside a builder is part of the look.
 */
#include "game/ui/HudTemplates.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalFrame.h"
#include "engine/ui/UiBuild.h"
#include "game/config/Look.h"
#include "game/ui/BoosterOverlay.h"
#include "game/ui/GameHud.h"
#include "game/ui/GameHudGoalBlock.h"
#include "game/ui/GameHudGoalView.h"
#include "game/ui/GameHudMilestonesItems.h"
#include "game/ui/GameHudMilestonesView.h"
#include "game/ui/GameHudScore.h"
#include "game/ui/HudWarningIndicator.h"
#include "game/ui/LookText.h"
#include "game/ui/MilestoneCompletedView.h"
#include "game/ui/ModalLook.h"
#include "game/ui/PowerUpButton.h"
#include "game/ui/PressedLook.h"
#include "game/ui/ScoreBoardAnimator.h"
#include "game/ui/Scores.h"
#include "game/ui/UIRect.h"
#include "game/ui/UiIcons.h"
#include "game/ui/UiPalette.h"

#include <string>
#include <vector>

namespace tenfold {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// The look's colours (game/config/Look.h).
constexpr Color PANEL = Look::Palette::SURFACE;
constexpr Color PANEL_SOFT = Look::Palette::SURFACE_SUNKEN;
constexpr Color TEXT = UiPalette::TEXT;
constexpr Color TEXT_MUTED = UiPalette::TEXT_MUTED;
constexpr Color ACCENT = UiPalette::ACCENT;
constexpr Color BUTTON = UiPalette::BUTTON;
constexpr Color GREEN = UiPalette::GREEN;
constexpr Color GOLD = UiPalette::GOLD;
constexpr Color INK = Look::Palette::INK;
constexpr Color LOCK_GREY = Look::Palette::LOCKED;
constexpr Color WARNING = Look::Palette::DANGER;
constexpr Color DIM = Look::Palette::SCRIM;
// Partly transparent, so a locked badge's block still shows through it.
constexpr Color SHADE = Color(0.07f, 0.09f, 0.16f, 0.62f);
constexpr Color PROPELLER_FACE = Look::Palette::PROPELLER;
constexpr Color HAMMER_FACE = Look::Palette::HAMMER;
constexpr Color SWAP_FACE = Look::Palette::SWAP;
constexpr Color TRACK = Look::Palette::SURFACE_RAISED;

// Canvas layout (1080 x 1920, y down). The board spans about y 460 to 1425.
constexpr float CANVAS_CENTRE_X = 540.f;
constexpr float CANVAS_BOTTOM = 1920.f;
constexpr Vec2 SCORE_BAR_SIZE{1040.f, 200.f};
constexpr Vec2 MILESTONE_BAR_SIZE{1040.f, 150.f};
// Offsets inside the header items, from their top edge.
constexpr float MILESTONE_ROW_Y = 295.f;
constexpr Vec2 FOOTER_SIZE{1080.f, 300.f};
// Wider than a button by 64, which is the gap between neighbours: the three centres fall at canvas
// x 240, 540 and 840, and the faces reach from 122 to 958.
constexpr float BUTTON_SPACING = 300.f;
constexpr Vec2 BUTTON_SIZE{236.f, 220.f};
// Icon above, label below, on the button's face.
constexpr float ICON_Y = -26.f;
constexpr float ICON_SIZE = 104.f;
constexpr float BUTTON_LABEL_Y = 68.f;
// The count sits on the face's top-right corner, clear of the label.
constexpr Vec3 BADGE_OFFSET{104.f, -96.f, 0.f};
constexpr float COUNT_BADGE_SIZE = 72.f;
constexpr Vec2 CORNER_BUTTON_SIZE{120.f, 120.f};
constexpr float CORNER_ICON_SIZE = 62.f;
// Distance from the canvas centre to either side: 540 - 440 = 100 and 540 + 440 = 980, which
// leaves 40 between a 120-wide button and the canvas edge.
constexpr float CORNER_BUTTON_X = 440.f;
// The best score sits under the restart button; the label ends and the value starts at its centre.
constexpr Vec3 BEST_POSITION{CORNER_BUTTON_X - 40.f, 176.f, 0.f};
constexpr float BEST_GAP = 8.f;
// Centred on BEST_POSITION, the glow covers y 153 to 199 in the score bar and starts 23 below the
// restart button, whose lower edge is at 70 + 60 = 130.
constexpr Vec2 BEST_GLOW_SIZE{210.f, 46.f};
constexpr Color BEST_GLOW = Color::Hex(0xE9C46A, 0.3f);
// The pill covers y 1454 to 1526, inside the area of the overlay's banner (1447 to 1597). The
// overlay is added to the HUD later, so its banner covers the warning when both are shown.
constexpr Vec3 WARNING_POSITION{CANVAS_CENTRE_X, 1490.f, 0.f};
constexpr Vec2 WARNING_SIZE{560.f, 72.f};
// The top band ends at y 460, where the board begins, and the bottom one starts at 1920 - 460 =
// 1460, below the board's end at 1425. A larger value would make the bands take presses meant for
// blocks.
constexpr float OVERLAY_BAND_HEIGHT = 460.f;
constexpr float BADGE_SIZE = 96.f;
// Larger than the badge by 28, so the ring shows around the block although it is drawn beneath it.
constexpr float RING_SIZE = 124.f;
constexpr float RING_WIDTH = 10.f;
constexpr float TRACK_HEIGHT = 10.f;
// The instruction banner fills the gap between the board's bottom edge and the footer.
constexpr Vec3 BANNER_POSITION{CANVAS_CENTRE_X, 1522.f, 0.f};
constexpr Vec2 BANNER_SIZE{960.f, 150.f};
constexpr int GOAL_SLOTS = 3;
constexpr float GOAL_SIZE = 64.f;

constexpr float SCORE_FONT = 110.f;
constexpr float LABEL_FONT = Look::Type::LABEL;
constexpr float BUTTON_LABEL_FONT = Look::Type::MIN_READABLE;
constexpr float SMALL_FONT = Look::Type::MIN_READABLE;
constexpr float BADGE_FONT = 46.f;
constexpr float HINT_FONT = 48.f;
constexpr float TITLE_FONT = 88.f;
constexpr float TEXT_FONT = 60.f;

constexpr int MODAL_BLOCKER_ORDER = 200;
// One above the blocker, so a press on a card button reaches the button and not the scrim behind
// it.
constexpr int MODAL_BUTTON_ORDER = 201;

// Each text in these templates is made here, so a change in LookText::Apply reaches all of them.
// The renderer is returned for the caller to set weight or alignment on, or to keep for a
// component.
engine::TextRenderer& AddText(engine::Node& parent, const char* name, Vec3 position, float size,
                              const std::string& text, Color tint = TEXT) {
    return LookText::Apply(engine::AddUiText(parent, name, position, size, text, tint));
}

// A face with a label that takes presses over its whole size.
engine::Button& AddButton(engine::Node& parent, const char* name, Vec3 position, Vec2 size, Color tint,
                          const std::string& label, float fontSize, int sortingOrder = 0) {
    engine::Image& face = engine::AddUiImage(parent, name, position, size, tint);
    // The button sits on the image's own node, so moving or hiding that node takes the face, the
    // label and the press area together.
    auto& button = face.GetNode().AddComponent<engine::Button>();
    button.Size = size;
    button.SortingOrder = sortingOrder;
    if (!label.empty()) {
        // A labelled button is a rounded face; the bare ones are press areas (the overlay's bands).
        face.Shape = engine::SpriteShape::RoundedRect;
        face.CornerRadius = Look::Radius::BUTTON;
        LookText::Bold(AddText(face.GetNode(), "Label", {}, fontSize, label));
    }
    return button;
}

using IconBuilder = engine::Node& (*)(engine::Node&, Vec3, float, Color);

// One row of the footer's table: what differs between the boosters, while BuildPowerUpButton holds
// what they share. Count points at the stored amount and is passed on as it is, null included.
struct ButtonLook {
    PowerUpType Type;
    const char* Name;
    const char* Label;
    Color Face;
    // Called with the parent node, the position inside it, the size and the tint.
    IconBuilder Icon;
    int UnlockLevel;
    Int* Count;
};

// A rounded face with its shadow under a node that shrinks while the button is held.
engine::Node& AddPressedFace(engine::Node& node, engine::Button& press) {
    // Only the empty inner node is made here; callers hang the shadow, face and icon on it. The
    // Button stays on the outer node, so the press area keeps its size while the drawing shrinks.
    // Anything added to the outer node instead would not shrink with the rest.
    engine::Node& face = engine::AddUiNode(node, "Press");
    auto& look = node.AddComponent<PressedLook>();
    look.Button = &press;
    look.Face = &face;
    return face;
}

// A round button that shows only an icon (the HUD's corner controls).
engine::Button& AddIconButton(engine::Node& parent, const char* name, Vec3 position, IconBuilder icon) {
    engine::Node& node = engine::AddUiNode(parent, name, position);
    auto& button = node.AddComponent<engine::Button>();
    button.Size = CORNER_BUTTON_SIZE;
    engine::Node& face = AddPressedFace(node, button);
    // Shadow first, then the circle, then the icon: a later sibling covers an earlier one.
    UiIcons::Shadow(face, {}, CORNER_BUTTON_SIZE, Look::Radius::PILL, Look::Shadow::BUTTON_OFFSET_Y,
                    Look::Shadow::BUTTON_BLUR);
    UiIcons::Circle(face, "Face", {}, CORNER_BUTTON_SIZE.x, BUTTON);
    icon(face, {}, CORNER_ICON_SIZE, TEXT);
    return button;
}

// Builds both looks of a booster button, unlocked and locked, on top of each other under one
// pressed node, then hands the pieces to PowerUpButton. The x is measured from the footer's
// centre.
PowerUpButton& BuildPowerUpButton(engine::Node& footer, float x, const ButtonLook& look,
                                  const HudDependencies& dependencies) {
    engine::Node& node = engine::AddUiNode(footer, look.Name, {x, 0.f, 0.f});
    auto& press = node.AddComponent<engine::Button>();
    press.Size = BUTTON_SIZE;
    auto& rect = node.AddComponent<UIRect>();
    rect.Size = BUTTON_SIZE;
    engine::Node& pressed = AddPressedFace(node, press);
    UiIcons::Shadow(pressed, {}, BUTTON_SIZE, Look::Radius::BUTTON, Look::Shadow::BUTTON_OFFSET_Y,
                    Look::Shadow::BUTTON_BLUR);

    // Kept outside the unlocked node because PowerUpButton receives the coloured face as a
    // separate object.
    engine::Image& face =
        UiIcons::Rounded(pressed, "Color", {}, BUTTON_SIZE, look.Face, Look::Radius::BUTTON);
    engine::Node& unlocked = engine::AddUiNode(pressed, "Unlocked");
    look.Icon(unlocked, {0.f, ICON_Y, 0.f}, ICON_SIZE, TEXT);
    // "PROPELLER" needs nearly the face's whole width at the readable size.
    LookText::Box(
        LookText::Bold(AddText(unlocked, "Label", {0.f, BUTTON_LABEL_Y, 0.f}, BUTTON_LABEL_FONT, look.Label)),
        {BUTTON_SIZE.x - 12.f, BUTTON_LABEL_FONT * 1.5f});

    // Locked: a padlock and the level it opens on, no count.
    engine::Node& locked = engine::AddUiNode(pressed, "Locked");
    // As large as the coloured face and added after it, so while the locked look is active it
    // hides the booster's colour completely.
    UiIcons::Rounded(locked, "Face", {}, BUTTON_SIZE, LOCK_GREY, Look::Radius::BUTTON);
    UiIcons::Padlock(locked, {0.f, ICON_Y, 0.f}, ICON_SIZE, TEXT_MUTED, LOCK_GREY);
    // Left empty at build time; PowerUpButton gets this text as LockText.
    engine::TextRenderer& lockText = AddText(locked, "Level", {0.f, BUTTON_LABEL_Y, 0.f}, LABEL_FONT, "");
    lockText.Weight = engine::FontWeight::Bold;

    // Out of boosters: a round "watch" badge where the count was. Both live on the unlocked look.
    engine::Node& ad = engine::AddUiNode(unlocked, "Ad", BADGE_OFFSET);
    UiIcons::Circle(ad, "Dot", {}, COUNT_BADGE_SIZE, GREEN);
    UiIcons::Ring(ad, "Edge", {}, COUNT_BADGE_SIZE, 5.f, Look::Palette::BACKGROUND);
    UiIcons::Play(ad, {3.f, 0.f, 0.f}, 26.f, TEXT);

    // Shares BADGE_OFFSET with the ad badge and is added after it, so it would cover that badge if
    // both were active. With a radius of 36 around x 104 it reaches x 140, past the face's edge at
    // 118 but short of the next button, which starts at 182.
    engine::Node& badge = engine::AddUiNode(unlocked, "Count", BADGE_OFFSET);
    UiIcons::Circle(badge, "Dot", {}, COUNT_BADGE_SIZE, GOLD);
    UiIcons::Ring(badge, "Edge", {}, COUNT_BADGE_SIZE, 5.f, Look::Palette::BACKGROUND);
    engine::TextRenderer& countText = AddText(badge, "Text", {}, LABEL_FONT, "0", INK);
    countText.Weight = engine::FontWeight::Bold;

    // Added once all its parts exist. The HUD node is still inactive at this point, so the fields
    // below are filled before the component is first enabled.
    auto& button = node.AddComponent<PowerUpButton>();
    button.Rect = &rect;
    button.Type = look.Type;
    button.Count = look.Count;
    button.GameLevel = dependencies.GameLevel;
    button.NotificationObject = &badge;
    button.ColorObject = &face.GetNode();
    button.UnlockContainer = &unlocked;
    button.LockContainer = &locked;
    button.AdContainer = &ad;
    button.NotificationText = &countText;
    button.LockText = &lockText;
    button.RewardedAd = dependencies.RewardedAd;
    button.Button = &press;
    // These two calls come last because they work on the fields set above; UpdateUI gives the
    // button its first look with the unlock level already known.
    button.SetUnlockLevel(look.UnlockLevel);
    button.UpdateUI();
    return button;
}

// Builds one goal counter and leaves it hidden. Count and tick share the centre of the block, so
// only one of them should be active at a time; the tick starts switched off. The block and its
// highlight start white, and the component receives the images to colour.
GameHudGoalBlock& BuildGoalBlock(engine::Node& parent, const char* name, Vec3 position) {
    engine::Node& node = engine::AddUiNode(parent, name, position);
    engine::Image& shadow =
        engine::AddUiImage(node, "Shadow", {0.f, 5.f, 0.f}, {GOAL_SIZE, GOAL_SIZE}, Color::Black());
    engine::Image& color = engine::AddUiImage(node, "Block", {}, {GOAL_SIZE, GOAL_SIZE}, Color::White());
    // Covers -24 to -8 on both axes, a small spot in the upper left of a block that reaches from
    // -32 to 32.
    engine::Image& highlight =
        engine::AddUiImage(node, "Highlight", {-16.f, -16.f, 0.f}, {16.f, 16.f}, Color::White());
    engine::TextRenderer& count = AddText(node, "Count", {}, SMALL_FONT, "0");
    engine::TextRenderer& tick = AddText(node, "Tick", {}, LABEL_FONT, "\u2713", GREEN);
    auto& block = node.AddComponent<GameHudGoalBlock>();
    block.BlockColorImage = &color;
    block.BlockShadowImage = &shadow;
    block.BlockHighlightImage = &highlight;
    block.TargetCountText = &count;
    block.TickImage = &tick.GetNode();
    tick.GetNode().SetActive(false);
    node.SetActive(false);
    return block;
}

void BuildGoals(engine::Node& scoreBar, engine::Node& scoreRect, const HudDependencies& dependencies) {
    engine::Node& goals = engine::AddUiNode(scoreBar, "Goals", {0.f, 110.f, 0.f});
    auto& view = goals.AddComponent<GameHudGoalView>();
    view.GoalsTracker = dependencies.GoalsTracker;
    view.BlockColorConfig = dependencies.BlockColorConfig;
    // The node that holds the score digits, not the whole bar.
    view.ScoreRectTransform = &scoreRect;
    // Numbered goals left of the score, the any-number goal right of it.
    for (int i = 0; i < GOAL_SLOTS; ++i) {
        // Gives -330, -240 and -150 for the three slots. A step of 90 with blocks 64 wide leaves
        // gaps of 26, and the last block ends at -118, left of the centred score.
        const float x = -330.f + 90.f * static_cast<float>(i);
        view.GoalBlocks.push_back(&BuildGoalBlock(goals, "Goal", {x, 0.f, 0.f}));
    }
    view.AnyBlockObject = &BuildGoalBlock(goals, "AnyGoal", {330.f, 0.f, 0.f});
}

// The lifetime best, which lights up (and celebrates once) when this level beats it.
void BuildBest(engine::Node& scoreBar, const HudDependencies& dependencies) {
    engine::Node& node = engine::AddUiNode(scoreBar, "Best", BEST_POSITION);
    // Added before the two texts so that it lies behind them.
    engine::Image& glow = engine::AddUiImage(node, "HighScoreParticle", {}, BEST_GLOW_SIZE, BEST_GLOW);
    glow.GetNode().SetActive(false);
    AddText(node, "Label", {-BEST_GAP, 0.f, 0.f}, SMALL_FONT, "BEST", TEXT_MUTED).Align =
        engine::TextAlign::Right;
    engine::TextRenderer& best =
        AddText(node, "HighScore", {BEST_GAP, 0.f, 0.f}, SMALL_FONT, Scores::NO_HIGH_SCORE_TEXT, GOLD);
    best.Align = engine::TextAlign::Left;
    auto& scores = node.AddComponent<Scores>();
    scores.UpdateInterval = HudTemplates::SCORES_UPDATE_INTERVAL;
    scores.GameStateInfo = dependencies.GameStateInfo;
    scores.HighScore = &best;
    scores.HighScoreParticle = &glow.GetNode();
    scores.ShowHighScoreAffirmation = dependencies.ShowHighScoreAffirmation;
}

// Builds the score, the combo line, the corner buttons, the best score and, with a tracker, the
// goals. Besides the bar's rectangle it hands back the score's node through scoreRect, which the
// milestone bar needs, so this has to run before BuildMilestoneBar.
UIRect& BuildScoreBar(engine::Node& header, GameHud& hud, const HudDependencies& dependencies,
                      engine::Node*& scoreRect) {
    engine::Node& node = engine::AddUiNode(header, "ScoreBar");
    auto& rect = node.AddComponent<UIRect>();
    rect.Size = SCORE_BAR_SIZE;
    AddText(node, "ScoreLabel", {0.f, 22.f, 0.f}, SMALL_FONT, "SCORE", TEXT_MUTED).Weight =
        engine::FontWeight::Bold;
    engine::Node& board = engine::AddUiNode(node, "ScoreBoard", {0.f, 100.f, 0.f});
    auto& animator = board.AddComponent<ScoreBoardAnimator>();
    engine::TextRenderer& scoreText = AddText(board, "ScoreText", {}, SCORE_FONT, "0");
    scoreText.Weight = engine::FontWeight::Bold;
    engine::TextRenderer& comboText = AddText(node, "ComboText", {0.f, 178.f, 0.f}, SMALL_FONT, "", ACCENT);
    comboText.Weight = engine::FontWeight::Bold;
    scoreRect = &board;

    auto& score = node.AddComponent<GameHudScore>();
    score.ScoreBoardAnimator = &animator;
    score.ComboText = &comboText;
    score.ScoreText = &scoreText;
    score.GameStateInfo = dependencies.GameStateInfo;

    // The click handlers keep this plain pointer. That works because the buttons are descendants
    // of the node that carries the GameHud component.
    GameHud* owner = &hud;
    AddIconButton(node, "MenuButton", {-CORNER_BUTTON_X, 70.f, 0.f}, &UiIcons::Menu).OnClick.Add([owner] {
        owner->Abandon();
    });
    AddIconButton(node, "RestartButton", {CORNER_BUTTON_X, 70.f, 0.f}, &UiIcons::Retry).OnClick.Add([owner] {
        owner->Restart();
    });

    BuildBest(node, dependencies);
    if (dependencies.GoalsTracker != nullptr) {
        BuildGoals(node, board, dependencies);
    }
    return rect;
}

UIRect& BuildMilestoneBar(engine::Node& header, engine::Node& scoreRect,
                          const HudDependencies& dependencies) {
    engine::Node& node = engine::AddUiNode(header, "MilestoneBar");
    auto& rect = node.AddComponent<UIRect>();
    rect.Size = MILESTONE_BAR_SIZE;
    // The progress line runs under the badges; the view sizes it to the row.
    engine::Image& track = UiIcons::Rounded(node, "Track", {0.f, MILESTONE_ROW_Y, 0.f}, {0.f, TRACK_HEIGHT},
                                            TRACK, Look::Radius::PILL);
    // Added after the track and before the badge row, so it draws over the one and under the
    // other. The width of 0 is only a start value; the horizontal fill lets the view show part of
    // the line without changing its size.
    engine::Image& progress =
        engine::AddUiImage(node, "Progress", {0.f, MILESTONE_ROW_Y, 0.f}, {0.f, TRACK_HEIGHT}, GOLD);
    progress.Fill = engine::FillMethod::Horizontal;
    engine::Node& row = engine::AddUiNode(node, "Milestones", {0.f, MILESTONE_ROW_Y, 0.f});
    auto& view = node.AddComponent<GameHudMilestonesView>();
    view.Track = &track;
    view.Progress = &progress;
    view.GameStateInfo = dependencies.GameStateInfo;
    // Looked up by name while the HUD is being built, so registering the badge afterwards does not
    // fill this HUD's row.
    view.MilestoneTemplate = engine::Resources::Load(HudTemplates::MILESTONE_BADGE);
    view.MilestonesParent = &row;
    view.ScoreRect = &scoreRect;
    view.MaxMilestones = HudTemplates::MAX_MILESTONES;
    // Not fatal: the error is logged and the bar is still returned, so the rest of the HUD gets
    // built.
    if (view.MilestoneTemplate == nullptr) {
        engine::Log::Error(
            "[ERR][HudTemplates] No \"GameHudMilestoneItem\" template; the milestone row stays "
            "empty");
    }
    return rect;
}

UIRect& BuildFooter(engine::Node& hudNode, GameHud& hud, const HudDependencies& dependencies) {
    // The anchor lies on the canvas's bottom edge, so negative offsets in it lead up into the
    // screen.
    engine::Node& anchor = engine::AddUiNode(hudNode, "FooterAnchor", {CANVAS_CENTRE_X, CANVAS_BOTTOM, 0.f});
    engine::Node& node = engine::AddUiNode(anchor, "Footer");
    auto& rect = node.AddComponent<UIRect>();
    rect.Size = FOOTER_SIZE;
    // The order of the rows is both the order on screen, left to right, and the order in
    // ButtonsList.
    const ButtonLook looks[] = {
        {PowerUpType::Propeller, "PropellerButton", "PROPELLER", PROPELLER_FACE, &UiIcons::Rotor,
         HudTemplates::PROPELLER_UNLOCK_LEVEL, dependencies.PropellerCount},
        {PowerUpType::Hammer, "HammerButton", "HAMMER", HAMMER_FACE, &UiIcons::Mallet,
         HudTemplates::HAMMER_UNLOCK_LEVEL, dependencies.HammerCount},
        {PowerUpType::Swap, "SwapButton", "SWAP", SWAP_FACE, &UiIcons::SwapArrows,
         HudTemplates::SWAP_UNLOCK_LEVEL, dependencies.SwapCount},
    };
    // Runs through -300, 0 and 300, which centres three buttons. A fourth row would land at 600,
    // beyond the half canvas width of 540, so adding one means changing the start and the spacing.
    float x = -BUTTON_SPACING;
    for (const ButtonLook& look : looks) {
        hud.ButtonsList.push_back(&BuildPowerUpButton(node, x, look, dependencies));
        x += BUTTON_SPACING;
    }
    // Half the footer's height up: the centre lands at 1920 - 150 = 1770 and the footer covers y
    // 1620 to 1920.
    rect.SetAnchoredY(-0.5f * FOOTER_SIZE.y);
    return rect;
}

HudWarningIndicator& BuildWarning(engine::Node& hudNode, const HudDependencies& dependencies) {
    // A pill, like the other banners: a warning, not a wall across the screen.
    engine::Image& image = UiIcons::Rounded(hudNode, "OneMoveWarning", WARNING_POSITION, WARNING_SIZE,
                                            WARNING, 0.5f * WARNING_SIZE.y);
    LookText::Bold(AddText(image.GetNode(), "Label", {}, LABEL_FONT, "ONE MOVE LEFT"));
    // Placed on the pill's own node, because the indicator shows and hides the node it sits on,
    // and the label has to go with it.
    auto& warning = image.GetNode().AddComponent<HudWarningIndicator>();
    warning.Image = &image;
    warning.GameLevel = dependencies.GameLevel;
    // Matches the indicator's initial state, which is not playing; the first Check that finds
    // exactly one merge turns the node on.
    image.GetNode().SetActive(false);
    return warning;
}

void BuildGameHud(engine::Node& node, const HudDependencies& dependencies) {
    // Built inactive: every component is wired before it is first enabled.
    node.SetActive(false);
    node.AddComponent<engine::Canvas>().SortingOrder = HudTemplates::HUD_CANVAS_ORDER;
    auto& hud = node.AddComponent<GameHud>();
    hud.InterstitialSystem = dependencies.InterstitialSystem;

    engine::Node& header = engine::AddUiNode(node, "HeaderAnchor", {CANVAS_CENTRE_X, 0.f, 0.f});
    // Filled in by BuildScoreBar and dereferenced right after it, so the two calls cannot change
    // places.
    engine::Node* scoreRect = nullptr;
    UIRect& scoreBar = BuildScoreBar(header, hud, dependencies, scoreRect);
    UIRect& milestoneBar = BuildMilestoneBar(header, *scoreRect, dependencies);
    for (UIRect* item : {&scoreBar, &milestoneBar}) {
        // Both header items start at the hidden offset, while the footer is built at its visible
        // place.
        item->SetAnchoredPosition({0.f, GameHud::HEADER_HIDDEN_Y});
        hud.HeaderItemsRectTransforms.push_back(item);
    }
    hud.FooterRectTransform = &BuildFooter(node, hud, dependencies);
    hud.HudWarningIndicator = &BuildWarning(node, dependencies);

    // Last, so it draws over the footer; the armed button moves above it.
    engine::Node& overlayNode = engine::Instantiate(HudTemplates::MakeBoosterOverlayTemplate(), node);
    hud.BoosterOverlay = overlayNode.GetComponent<BoosterOverlay>();
    // From here on the components can be enabled; wiring added to this builder belongs above this
    // line.
    node.SetActive(true);
}

// Two dimmed press areas above and below the board cancel the booster, and the board between them
// stays free for choosing a block. The node is still inactive when the builder ends.
void BuildBoosterOverlay(engine::Node& node) {
    // Hidden until a booster is armed.
    node.SetActive(false);
    // The top band's centre is at y 230 and the bottom one's at 1690, so they cover 0 to 460 and
    // 1460 to 1920.
    const Vec2 bandSize{engine::Camera::CANVAS_WIDTH, OVERLAY_BAND_HEIGHT};
    // With an empty label AddButton adds no text, so the font size of 0 is never used.
    engine::Button& top = AddButton(node, "CloseTop", {CANVAS_CENTRE_X, 0.5f * OVERLAY_BAND_HEIGHT, 0.f},
                                    bandSize, DIM, "", 0.f, BoosterOverlay::SORTING_ORDER);
    engine::Button& bot =
        AddButton(node, "CloseBottom", {CANVAS_CENTRE_X, CANVAS_BOTTOM - 0.5f * OVERLAY_BAND_HEIGHT, 0.f},
                  bandSize, DIM, "", 0.f, BoosterOverlay::SORTING_ORDER);
    // What to do, in an opaque banner between the board and the footer: it covers no part of the HUD.
    engine::Node& banner = engine::AddUiNode(node, "Banner", BANNER_POSITION);
    UiIcons::Shadow(banner, {}, BANNER_SIZE, Look::Radius::BANNER, Look::Shadow::BUTTON_OFFSET_Y,
                    Look::Shadow::BUTTON_BLUR);
    UiIcons::Rounded(banner, "Face", {}, BANNER_SIZE, PANEL, Look::Radius::BANNER);
    AddText(banner, "Cancel", {0.f, 42.f, 0.f}, Look::Type::CAPTION, "Tap outside the board to cancel",
            TEXT_MUTED);
    // Both hints stand on the same spot of the banner, so only one can be readable at a time; the
    // overlay component gets the two nodes separately.
    engine::Node& hammer = engine::AddUiNode(banner, "HammerHint", {0.f, -22.f, 0.f});
    AddText(hammer, "Text", {}, HINT_FONT, "Tap a block to smash it").Weight = engine::FontWeight::Bold;
    engine::Node& swap = engine::AddUiNode(banner, "SwapHint", {0.f, -22.f, 0.f});
    AddText(swap, "Text", {}, HINT_FONT, "Slide from one block to another").Weight = engine::FontWeight::Bold;
    auto& overlay = node.AddComponent<BoosterOverlay>();
    overlay.CloseButtonTop = &top;
    overlay.CloseButtonBot = &bot;
    overlay.HammerState = &hammer;
    overlay.SwapState = &swap;
}

// Builds one badge of the milestone row with all its states as child nodes: locked, in progress,
// completed and target. The block and its number lie outside these nodes, so they are common to
// every state.
void BuildMilestoneBadge(engine::Node& node, const HudDependencies& dependencies) {
    node.SetActive(false);
    const Vec2 block{BADGE_SIZE, BADGE_SIZE};
    const float radius = Look::Block::FACE_RADIUS * BADGE_SIZE;
    // The two rings come before the shadow and the block and therefore lie beneath them, with just
    // the rim showing.
    engine::Node& inProgress = engine::AddUiNode(node, "InProgress");
    UiIcons::Ring(inProgress, "Ring", {}, RING_SIZE, RING_WIDTH, TEXT);
    engine::Node& target = engine::AddUiNode(node, "Target");
    UiIcons::Ring(target, "Ring", {}, RING_SIZE, RING_WIDTH, GOLD);
    AddText(target, "Star", {0.f, -84.f, 0.f}, SMALL_FONT, "\u2605", GOLD);
    UiIcons::Shadow(node, {}, block, radius, Look::Shadow::BUTTON_OFFSET_Y, Look::Shadow::BUTTON_BLUR);
    engine::Image& face = UiIcons::Rounded(node, "Block", {}, block, Color::White(), radius);
    engine::TextRenderer& number = AddText(node, "Number", {}, BADGE_FONT, "");
    number.Weight = engine::FontWeight::Bold;
    // Added after the number, so the shade dims the number as well as the block.
    engine::Node& locked = engine::AddUiNode(node, "Locked");
    UiIcons::Rounded(locked, "Shade", {}, block, SHADE, radius);
    // The dot covers 16 to 60 on both axes, so it overhangs the block's lower right corner, at 48,
    // by 12.
    engine::Node& completed = engine::AddUiNode(node, "Completed");
    UiIcons::Circle(completed, "Dot", {38.f, 38.f, 0.f}, 44.f, GREEN);
    UiIcons::Ring(completed, "Edge", {38.f, 38.f, 0.f}, 44.f, 4.f, Look::Palette::BACKGROUND);
    AddText(completed, "Tick", {38.f, 38.f, 0.f}, SMALL_FONT, "\u2713");

    auto& badge = node.AddComponent<GameHudMilestonesItems>();
    badge.LockedState = &locked;
    badge.InProgressState = &inProgress;
    badge.CompletedState = &completed;
    badge.TargetState = &target;
    badge.TargetImages = {&face};
    badge.NumberText = &number;
    badge.BlockColorConfig = dependencies.BlockColorConfig;
    // Called when the state nodes, the image and the number are assigned, and before the node is
    // switched on, so a new badge is first enabled as locked.
    badge.SetLocked();
    node.SetActive(true);
}

// Builds the screen on a canvas of its own, above the HUD's. Positions on the card count from its
// centre: the title is at -380 and the lower button ends at 390 + 60 = 450, within half the card's
// height of 500.
void BuildMilestoneCompletedView(engine::Node& node, const HudDependencies& dependencies) {
    // Hidden until a milestone is reached.
    node.SetActive(false);
    node.AddComponent<engine::Canvas>().SortingOrder = HudTemplates::MILESTONE_VIEW_CANVAS_ORDER;
    // The scrim takes every press that misses the card's buttons: nothing behind it is played meanwhile.
    engine::Node& card =
        *engine::ModalFrame::Build(
             node, ModalLook::Layout({}, {CANVAS_CENTRE_X, 900.f, 0.f}, {900.f, 1000.f}, MODAL_BLOCKER_ORDER))
             .Card;
    AddText(card, "Title", {0.f, -380.f, 0.f}, TITLE_FONT, "NEW NUMBER!", GOLD);
    engine::Image& number =
        engine::AddUiImage(card, "NumberImage", {0.f, -170.f, 0.f}, {240.f, 240.f}, Color::White());
    // The new number as the block it is.
    number.Shape = engine::SpriteShape::RoundedRect;
    // Applies the block's ratio of corner radius to face size to a picture 240 wide. If the size
    // of the image changes, this 240 has to change with it.
    number.CornerRadius = Look::Block::FACE_RADIUS / Look::Block::FACE_SIZE * 240.f;
    engine::TextRenderer& desc = AddText(card, "Description", {0.f, 20.f, 0.f}, TEXT_FONT, "");
    engine::TextRenderer& hint = AddText(card, "RocketHint", {0.f, 95.f, 0.f}, SMALL_FONT,
                                         "Watch an ad: your propellers clear one block more", TEXT_MUTED);
    hint.Fit = engine::TextFitMode::Wrap;
    // Covers y 150 to 290 on the card, and the continue button 330 to 450, so 40 separates the two
    // press areas.
    engine::Button& watch = AddButton(card, "WatchButton", {0.f, 220.f, 0.f}, {640.f, 140.f}, GREEN,
                                      "EXTRA ROCKET  \u25B6 AD", HINT_FONT, MODAL_BUTTON_ORDER);
    engine::Button& resume = AddButton(card, "ContinueButton", {0.f, 390.f, 0.f}, {420.f, 120.f}, BUTTON,
                                       "CONTINUE", HINT_FONT, MODAL_BUTTON_ORDER);

    auto& view = node.AddComponent<MilestoneCompletedView>();
    view.UIName = HudTemplates::MILESTONE_VIEW_UI_NAME;
    view.DescText = &desc;
    view.NumberImage = &number;
    view.ContinueButton = &resume;
    // The watch button is built with or without a rewarded ad; the view receives both pointers,
    // and RewardedAd may be null.
    view.RVButton = &watch;
    view.GameplaySounds = dependencies.GameplaySounds;
    view.GameStateInfo = dependencies.GameStateInfo;
    view.BlockColorConfig = dependencies.BlockColorConfig;
    view.RewardedAd = dependencies.RewardedAd;
}

} // namespace

// The lambda keeps its own copy of the dependencies, so the caller's struct may go away, but the
// objects it points to must still exist when the template is built.
engine::ObjectTemplate HudTemplates::MakeGameHudTemplate(const HudDependencies& dependencies) {
    return {GAME_HUD, [dependencies](engine::Node& node) { BuildGameHud(node, dependencies); }};
}

engine::ObjectTemplate HudTemplates::MakeMilestoneBadgeTemplate(const HudDependencies& dependencies) {
    return {MILESTONE_BADGE, [dependencies](engine::Node& node) { BuildMilestoneBadge(node, dependencies); }};
}

// Needs no dependencies, which is why the HUD builder can make this template itself without
// looking it up.
engine::ObjectTemplate HudTemplates::MakeBoosterOverlayTemplate() {
    return {BOOSTER_OVERLAY, BuildBoosterOverlay};
}

engine::ObjectTemplate HudTemplates::MakeMilestoneCompletedViewTemplate(const HudDependencies& dependencies) {
    return {MILESTONE_COMPLETED_VIEW,
            [dependencies](engine::Node& node) { BuildMilestoneCompletedView(node, dependencies); }};
}

// Registering only stores the builders. The HUD looks for the badge when it is built, so call this
// before instantiating a HUD.
void HudTemplates::Register(const HudDependencies& dependencies) {
    engine::Resources::Register(MakeMilestoneBadgeTemplate(dependencies));
    engine::Resources::Register(MakeBoosterOverlayTemplate());
    engine::Resources::Register(MakeMilestoneCompletedViewTemplate(dependencies));
    engine::Resources::Register(MakeGameHudTemplate(dependencies));
}

} // namespace tenfold
