/*
 * Builds the node trees of the seven affirmation objects in code and registers them with
 * engine::Resources under their template names. Each template pairs a name with a lambda that
 * fills the node it is given: child nodes and renderers come first, then the behaviour component,
 * whose public fields are wired to those children and to the dependencies. The lambdas hold their
 * own copy of the dependency struct, so the struct need not outlive registration, but the objects
 * it points to must live as long as the templates are used.
 */
#include "game/presentation/affirmations/AffirmationTemplates.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "game/presentation/ComboFillBar.h"
#include "game/presentation/NumberAffirmation.h"
#include "game/presentation/affirmations/ComboStreak.h"
#include "game/presentation/affirmations/ComboStreakFactory.h"
#include "game/presentation/affirmations/CurveTextMesh.h"
#include "game/presentation/affirmations/HighScoreAffirmation.h"
#include "game/presentation/affirmations/NoSpaceLeftBanner.h"
#include "game/presentation/affirmations/NoSpaceLeftBannerConfig.h"
#include "game/presentation/affirmations/ScoreAffirmations.h"
#include "game/presentation/affirmations/TextAffirmations.h"
#include "game/presentation/affirmations/TextShadow.h"

#include <string>
#include <vector>

namespace tenfold {

namespace {

using engine::Color;
using engine::Node;
using engine::SpriteShape;
using engine::Vec2;
using engine::Vec3;

// Above the board, its effects (1000 and up) and the chain's trail (1500).
constexpr int AFFIRMATION_ORDER = 2000;
// This and the orders below start bands 100 apart. The templates add at most 7 to a band's start,
// so the layers of one band never mix with those of the next.
constexpr int NUMBER_PREVIEW_ORDER = 2100;
constexpr int COMBO_ORDER = 2200;
constexpr int HIGH_SCORE_ORDER = 2300;
constexpr int BANNER_ORDER = 2400;
// Between the board and the HUD (10).
constexpr int FILL_BAR_CANVAS_ORDER = 5;

constexpr Color GOLD = Color::Hex(0xFFCB47);
constexpr Color GOLD_GLOW = Color::Hex(0xFFB627, 0.55f);
constexpr Color WARM_WHITE = Color::Hex(0xFFF4DC);
constexpr Color INK = Color::Hex(0x1B1F2B);
constexpr Color PREVIEW_BADGE = Color::Hex(0x3FB96B);
constexpr Color COMBO_RIBBON = Color::Hex(0xC2407E);
constexpr Color BANNER_RIBBON = Color::Hex(0xB8433E);
constexpr Color BANNER_GLOW = Color::Hex(0xE0574F, 0.45f);
constexpr Color BEST_RIBBON = Color::Hex(0x5B3FA8);
constexpr Color BAR_TRACK = Color::Hex(0x10131C, 0.85f);
constexpr Color BAR_SHINE = Color(1.f, 1.f, 1.f, 0.22f);

// The praise: large gold letters on a wave, with a dark drop shadow and stars.
constexpr float PRAISE_FONT = 0.62f;
constexpr float PRAISE_CURVE_SCALE = 0.035f;
constexpr float POINTS_FONT = 0.62f;
// The points cross blocks of every colour: a dense shadow keeps them readable on white numbers.
constexpr float POINTS_SHADOW_OPACITY = 0.9f;
constexpr Vec3 SHADOW_OFFSET{0.035f, -0.045f, 0.f};
// The preview's text is laid out in tenths of a world unit, so its font size reads as in the config.
constexpr float PREVIEW_TEXT_SCALE = 0.1f;
constexpr Vec2 PREVIEW_BADGE_SIZE{0.9f, 0.52f};
// The new best: an arch over a ribbon high on the board.
constexpr Vec3 HIGH_SCORE_POSITION{0.f, 1.9f, 0.f};
constexpr float HIGH_SCORE_FONT = 0.5f;
constexpr float HIGH_SCORE_CURVE_SCALE = 0.16f;
// The fill bar, in canvas pixels: in the gap between the HUD's header and the board.
constexpr Vec3 BAR_CENTRE{540.f, 441.f, 0.f};
constexpr Vec2 BAR_SIZE{880.f, 16.f};
// Half of BAR_SIZE.x, 880 / 2 = 440: the distance from the bar's centre to either end. It has to
// follow a change of the width, or the end sparks no longer sit on the ends.
constexpr float BAR_END_X = 440.f;

// The text may be left empty when a component writes it at run time, as NumberAffirmation::Show
// does for the preview.
engine::TextRenderer& AddText(Node& node, float size, Color tint, int order, const std::string& text = {}) {
    auto& renderer = node.AddComponent<engine::TextRenderer>();
    renderer.Text = text;
    renderer.FontSize = size;
    renderer.Tint = tint;
    renderer.SortingOrder = order;
    return renderer;
}

// The corner radius is stored whatever the shape; it is given explicitly only for the rounded
// rectangles, and the glows keep the default.
engine::SpriteRenderer& AddSprite(Node& node, SpriteShape shape, Vec2 size, Color tint, int order,
                                  float corner = 0.2f) {
    auto& sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite.Shape = shape;
    sprite.Size = size;
    sprite.Tint = tint;
    sprite.SortingOrder = order;
    sprite.CornerRadius = corner;
    return sprite;
}

// Creates the node in the parent's own world; the position is relative to the parent, not to the
// world.
Node& Child(Node& parent, const char* name, Vec3 position = {}) {
    Node& node = parent.GetWorld().CreateNode(name, &parent);
    node.LocalPosition = position;
    return node;
}

// The look of one burst, with defaults in world units. Callers name only the fields they change,
// and designated initializers must follow the declaration order, so reordering these members
// breaks those calls.
struct Sparkles {
    int Count = 14;
    float Lifetime = 0.7f;
    float MinSpeed = 1.f;
    float MaxSpeed = 2.4f;
    float Size = 0.16f;
    Color Tint = GOLD;
    Vec3 Gravity{0.f, -1.5f, 0.f};
    SpriteShape Shape = SpriteShape::Glow;
    int Order = 0;
};

engine::ParticleEmitter& AddSparkles(Node& node, const Sparkles& look, engine::RandomGenerator* random) {
    auto& emitter = node.AddComponent<engine::ParticleEmitter>();
    emitter.Random = random;
    emitter.BurstCount = look.Count;
    emitter.Lifetime = look.Lifetime;
    emitter.MinSpeed = look.MinSpeed;
    emitter.MaxSpeed = look.MaxSpeed;
    emitter.StartSize = look.Size;
    emitter.StartColor = look.Tint;
    emitter.Gravity = look.Gravity;
    emitter.Shape = look.Shape;
    emitter.SortingOrder = look.Order;
    // The burst is tied to the node becoming active. A template that has to hold it back either
    // switches the node off, as the praise and the combo do, or clears this flag, as the fill bar
    // does.
    emitter.PlayOnEnable = true;
    return emitter;
}

// A text with a dark copy of itself just below and right, kept in step by TextShadow.
engine::TextRenderer& AddShadowedText(Node& parent, float size, Color tint, int order,
                                      float shadowOpacity = 0.6f) {
    Node& shadowNode = Child(parent, "Shadow", SHADOW_OFFSET);
    engine::TextRenderer& shadow = AddText(shadowNode, size, INK, order);
    Node& textNode = Child(parent, "Text");
    // The text takes the order after its shadow, so a call uses up two orders. The praise passes
    // 2002, which puts the shadow at 2002 and the letters at 2003.
    engine::TextRenderer& text = AddText(textNode, size, tint, order + 1);
    auto& follower = textNode.AddComponent<TextShadow>();
    // Callers get only the text back, so whatever they later write to it reaches the shadow
    // through this follower.
    follower.Source = &text;
    follower.Shadow = &shadow;
    follower.Opacity = shadowOpacity;
    return text;
}

engine::ObjectTemplate ScoreAffirmationTemplate(const AffirmationDependencies& dependencies) {
    return {ScoreAffirmations::TEMPLATE_NAME, [dependencies](Node& node) {
                // Switched off before anything is added, so the object starts hidden and has to be
                // activated once there is something to show.
                node.SetActive(false);
                engine::TextRenderer& text = AddShadowedText(node, PRAISE_FONT, GOLD, AFFIRMATION_ORDER + 2);
                // The curve goes on the text's own node, beside the renderer it works on; the
                // shadow gets no curve component here.
                auto& curve = text.GetNode().AddComponent<CurveTextMesh>();
                curve.Text = &text;
                curve.CurveScale = PRAISE_CURVE_SCALE;
                Node& stars = Child(node, "StarParticles");
                // The stars sort at 2000, behind the shadow and the letters, while the dust at
                // 2004 flies in front of them.
                AddSparkles(stars, {.Order = AFFIRMATION_ORDER}, dependencies.Random);
                // A child of the stars node, so switching that one node starts or holds back both
                // emitters.
                Node& dust = Child(stars, "Dust");
                AddSparkles(dust,
                            {.Count = 10,
                             .Lifetime = 0.5f,
                             .MinSpeed = 0.6f,
                             .MaxSpeed = 1.4f,
                             .Size = 0.07f,
                             .Tint = WARM_WHITE,
                             .Shape = SpriteShape::Circle,
                             .Order = AFFIRMATION_ORDER + 4},
                            dependencies.Random);
                // Off separately from the root, so the praise can appear without its stars.
                // ScoreAffirmations gets this node as StarParticles and can switch it on when a
                // burst is wanted.
                stars.SetActive(false);

                auto& affirmation = node.AddComponent<ScoreAffirmations>();
                affirmation.Text = &text;
                affirmation.StarParticles = &stars;
                affirmation.Config = dependencies.ScoreConfig;
                affirmation.GameplaySounds = dependencies.GameplaySounds;
                affirmation.GameStateInfo = dependencies.GameStateInfo;
            }};
}

engine::ObjectTemplate TextAffirmationTemplate(const AffirmationDependencies& dependencies) {
    return {TextAffirmations::TEMPLATE_NAME, [dependencies](Node& node) {
                node.SetActive(false);
                // The points take 2006 and 2007, above the front layer of the praise at 2004, so
                // they are not covered when both are on screen.
                engine::TextRenderer& text = AddShadowedText(node, POINTS_FONT, WARM_WHITE,
                                                             AFFIRMATION_ORDER + 6, POINTS_SHADOW_OPACITY);
                auto& affirmation = node.AddComponent<TextAffirmations>();
                affirmation.Text = &text;
                affirmation.Config = dependencies.TextConfig;
                affirmation.ScoreConfig = dependencies.ScoreConfig;
                affirmation.GameplaySounds = dependencies.GameplaySounds;
                affirmation.GameStateInfo = dependencies.GameStateInfo;
            }};
}

engine::ObjectTemplate NumberAffirmationTemplate(const AffirmationDependencies& dependencies) {
    return {NumberAffirmation::TEMPLATE_NAME, [dependencies](Node& node) {
                node.SetActive(false);
                Node& badge = Child(node, "Badge");
                AddSprite(badge, SpriteShape::RoundedRect, PREVIEW_BADGE_SIZE, PREVIEW_BADGE,
                          NUMBER_PREVIEW_ORDER, 0.22f);
                Node& textNode = Child(node, "Text");
                // The scale sits on the text node alone, so the badge keeps its size in world
                // units. A font size of 5 comes out as 5 * 0.1 = 0.5, close to the badge's height
                // of 0.52.
                textNode.LocalScale = Vec3::One() * PREVIEW_TEXT_SCALE;
                // The 5 is only a starting value: NumberAffirmation::Show replaces it with the
                // config's size before it activates the node.
                engine::TextRenderer& text = AddText(textNode, 5.f, Color::White(), NUMBER_PREVIEW_ORDER + 1);
                auto& preview = node.AddComponent<NumberAffirmation>();
                preview.Text = &text;
                // May be null: Show then returns early and the preview stays hidden.
                preview.Config = dependencies.TextConfig;
            }};
}

engine::ObjectTemplate ComboFillBarTemplate(const AffirmationDependencies& dependencies) {
    return {ComboFillBar::TEMPLATE_NAME, [dependencies](Node& node) {
                node.AddComponent<engine::Canvas>().SortingOrder = FILL_BAR_CANVAS_ORDER;
                auto& group = node.AddComponent<engine::CanvasGroup>();
                // The bar is not switched off like the templates above; it stays active and starts
                // invisible through the group's alpha.
                group.Alpha = 0.f;
                group.Interactable = false;
                Node& bar = engine::AddUiNode(node, "Bar", BAR_CENTRE);
                // The extra 8 pixels in each direction make the track 888 by 24, a rim of 4 pixels
                // around the 880 by 16 fills.
                engine::AddUiImage(bar, "Track", {}, BAR_SIZE + Vec2{8.f, 8.f}, BAR_TRACK);
                // Two fills from the ends that meet in the middle when the chain can upgrade.
                engine::Image& left = engine::AddUiImage(bar, "FillLeft", {}, BAR_SIZE, Color::White());
                engine::Image& right = engine::AddUiImage(bar, "FillRight", {}, BAR_SIZE, Color::White());
                // Mirrored, so the same horizontal fill grows from the right end. Both images span
                // the whole bar, so they meet at a FillAmount of 0.5, each covering 440 of the 880
                // pixels; beyond that they overlap.
                right.GetNode().LocalScale = {-1.f, 1.f, 1.f};
                for (engine::Image* fill : {&left, &right}) {
                    fill->Fill = engine::FillMethod::Horizontal;
                    fill->FillAmount = 0.f;
                }
                // A strip 5 pixels high, centred 5 off the middle, covers 2.5 to 7.5 of the bar's
                // half height of 8, so it stays just inside the edge.
                engine::Image& shine =
                    engine::AddUiImage(bar, "Shine", {0.f, -5.f, 0.f}, {BAR_SIZE.x, 5.f}, BAR_SHINE);
                auto& fillBar = node.AddComponent<ComboFillBar>();
                fillBar.FillImages = {&left, &right};
                fillBar.OverlayImage = &shine;
                fillBar.Group = &group;
                fillBar.MinBlocksCountToMerge = dependencies.MinBlocksCountToMerge;
                // One emitter for each end and one for the middle, where the fills meet.
                // BorderParticles therefore holds them in the order left, middle, right.
                for (const float x : {-BAR_END_X, 0.f, BAR_END_X}) {
                    Node& end = engine::AddUiNode(bar, "BorderParticles", {x, 0.f, 0.f});
                    // Speeds, size and gravity are in canvas pixels here, because the node sits
                    // under the bar's canvas; the world-unit defaults of Sparkles would be far too
                    // small to see.
                    auto& sparks = AddSparkles(end,
                                               {.Count = 12,
                                                .Lifetime = 0.5f,
                                                .MinSpeed = 60.f,
                                                .MaxSpeed = 170.f,
                                                .Size = 36.f,
                                                .Tint = WARM_WHITE,
                                                .Gravity = {0.f, 60.f, 0.f}},
                                               dependencies.Random);
                    // AddSparkles sets this flag, and these nodes are never switched off here, so
                    // leaving it on would tie the sparks to the bar being enabled. ComboFillBar
                    // gets the emitters instead and can play them when needed.
                    sparks.PlayOnEnable = false;
                    fillBar.BorderParticles.push_back(&sparks);
                }
            }};
}

engine::ObjectTemplate HighScoreAffirmationTemplate(const AffirmationDependencies& dependencies) {
    return {HighScoreAffirmation::TEMPLATE_NAME, [dependencies](Node& node) {
                // The place is fixed by the template. The node is also left active and its stars
                // keep PlayOnEnable, so their burst goes with the object's appearance and not with
                // a later switch.
                node.LocalPosition = HIGH_SCORE_POSITION;
                auto& group = node.AddComponent<engine::CanvasGroup>();
                // All the visuals hang under this child, so they can be moved or scaled together
                // while the root keeps its position.
                Node& banner = Child(node, "Banner");
                Node& glow = Child(banner, "Glow");
                AddSprite(glow, SpriteShape::Glow, {5.2f, 2.f}, GOLD_GLOW, HIGH_SCORE_ORDER);
                Node& ribbon = Child(banner, "Ribbon", {0.f, -0.05f, 0.f});
                AddSprite(ribbon, SpriteShape::RoundedRect, {4.4f, 0.9f}, BEST_RIBBON, HIGH_SCORE_ORDER + 1,
                          0.45f);
                // The shadow and the letters take 2302 and 2303, above the glow and the ribbon and
                // below the stars at 2304.
                engine::TextRenderer& text =
                    AddShadowedText(banner, HIGH_SCORE_FONT, GOLD, HIGH_SCORE_ORDER + 2);
                text.Text = "NEW BEST!";
                auto& curve = text.GetNode().AddComponent<CurveTextMesh>();
                curve.Text = &text;
                // The keys put both ends at -1 and the middle at 0, so the line of letters rises
                // to an arch; CurveScale sets how deep it is.
                curve.VertexCurve = engine::AnimationCurve({{0.f, -1.f}, {0.5f, 0.f}, {1.f, -1.f}});
                curve.CurveScale = HIGH_SCORE_CURVE_SCALE;
                Node& stars = Child(banner, "Stars");
                AddSparkles(stars, {.Count = 20, .MaxSpeed = 3.f, .Order = HIGH_SCORE_ORDER + 4},
                            dependencies.Random);

                auto& affirmation = node.AddComponent<HighScoreAffirmation>();
                affirmation.GameplaySounds = dependencies.GameplaySounds;
                affirmation.Banner = &banner;
                affirmation.Group = &group;
            }};
}

engine::ObjectTemplate ComboStreakTemplate(const AffirmationDependencies& dependencies) {
    return {ComboStreakFactory::TEMPLATE_NAME, [dependencies](Node& node) {
                node.SetActive(false);
                // Centred at -0.85 and 2.3 wide, the ribbon spans -2.0 to 0.3, which leaves it
                // clear of the numbers, whose container starts at 0.75.
                Node& word = Child(node, "ComboImage", {-0.85f, 0.f, 0.f});
                // The radius 0.39 is half the height 0.78, as 0.45 is of 0.9 and 0.4 of 0.8 on the
                // other two ribbons. A new height needs a new radius to keep the ends fully round.
                AddSprite(word, SpriteShape::RoundedRect, {2.3f, 0.78f}, COMBO_RIBBON, COMBO_ORDER, 0.39f);
                Node& wordText = Child(word, "Text");
                AddText(wordText, 0.46f, Color::White(), COMBO_ORDER + 1, "COMBO");
                Node& numbers = Child(node, "Numbers", {0.75f, 0.f, 0.f});
                Node& times = Child(numbers, "Times", {0.f, -0.03f, 0.f});
                AddText(times, 0.5f, GOLD, COMBO_ORDER + 2, "x");
                std::vector<engine::TextRenderer*> slots;
                // Three slots are enough for a combo of up to 999. They stand at 0.42, 0.86 and
                // 1.30 from the container's origin, which leaves room for the "x" at 0.
                for (int i = 0; i < 3; ++i) {
                    Node& slot = Child(numbers, "Digit", {0.42f + 0.44f * static_cast<float>(i), 0.f, 0.f});
                    engine::TextRenderer& digit = AddText(slot, 0.72f, GOLD, COMBO_ORDER + 2);
                    // Centred on the slot, so narrow and wide digits keep the same spacing.
                    digit.Align = engine::TextAlign::Center;
                    slots.push_back(&digit);
                }
                Node& particles = Child(node, "Particles", {1.2f, 0.f, 0.f});
                AddSparkles(particles, {.Count = 18, .MaxSpeed = 2.8f, .Order = COMBO_ORDER + 3},
                            dependencies.Random);
                // Off separately from the root, so activating the banner does not start the burst;
                // ComboStreak gets the node as ParticlesObject and can choose the moment.
                particles.SetActive(false);

                auto& banner = node.AddComponent<ComboStreak>();
                banner.ComboImage = &word;
                banner.NumberImages = slots;
                banner.NumbersContainerTransform = &numbers;
                // Adds one single-character text per digit in rising order, so that the index
                // equals the digit: entry 7 is "7". The order must be kept for a lookup by value
                // to work.
                for (char digit = '0'; digit <= '9'; ++digit) {
                    banner.NumberSprites.emplace_back(1, digit);
                }
                banner.ParticlesObject = &particles;
                banner.GameplaySounds = dependencies.GameplaySounds;
                banner.Config = dependencies.ComboStreakConfig;
            }};
}

engine::ObjectTemplate NoSpaceLeftBannerTemplate(const AffirmationDependencies& dependencies) {
    return {NoSpaceLeftBanner::NAME, [dependencies](Node& node) {
                Node& glow = Child(node, "Glow");
                auto& glowSprite = AddSprite(glow, SpriteShape::Glow, {6.f, 1.8f}, BANNER_GLOW, BANNER_ORDER);
                Node& ribbon = Child(node, "Ribbon");
                auto& ribbonSprite = AddSprite(ribbon, SpriteShape::RoundedRect, {4.5f, 0.8f}, BANNER_RIBBON,
                                               BANNER_ORDER + 1, 0.4f);
                Node& textNode = Child(node, "Text");
                engine::TextRenderer& text =
                    AddText(textNode, 0.42f, Color::White(), BANNER_ORDER + 2, "No more moves!");

                auto& banner = node.AddComponent<NoSpaceLeftBanner>();
                // The text is not in this list but has its own field. A sprite added to this
                // template has to be listed here too, or the banner has no way to reach it with
                // the others.
                banner.SpriteRenderers = {&glowSprite, &ribbonSprite};
                banner.Text = &text;
                banner.GameplaySounds = dependencies.GameplaySounds;
                // Without a config the banner keeps the defaults of its own fields. The values are
                // copied each time a banner is built, so a later change to the config does not
                // reach one that already exists.
                if (const NoSpaceLeftBannerConfig* config = dependencies.NoSpaceLeftBannerConfig) {
                    banner.ShowDuration = config->ShowDuration;
                    banner.ShowAlphaValue = config->ShowAlphaValue;
                    banner.WaitDuration = config->WaitDuration;
                    banner.HideDuration = config->HideDuration;
                    banner.TextScaleFactor = config->TextScaleFactor;
                    banner.EaseType = config->EaseType;
                    banner.ObjectScaleFactor = config->ObjectScaleFactor;
                    banner.PunchVibrato = config->PunchVibrato;
                    banner.PunchElasticity = config->PunchElasticity;
                }
            }};
}

} // namespace

// Has to run before the first object is made from one of these names. Each builder takes its copy
// of the dependencies here, so changing the caller's struct afterwards has no effect on the
// templates already registered.
void RegisterAffirmationTemplates(const AffirmationDependencies& dependencies) {
    engine::Resources::Register(ScoreAffirmationTemplate(dependencies));
    engine::Resources::Register(TextAffirmationTemplate(dependencies));
    engine::Resources::Register(NumberAffirmationTemplate(dependencies));
    engine::Resources::Register(ComboFillBarTemplate(dependencies));
    engine::Resources::Register(HighScoreAffirmationTemplate(dependencies));
    engine::Resources::Register(ComboStreakTemplate(dependencies));
    engine::Resources::Register(NoSpaceLeftBannerTemplate(dependencies));
}

} // namespace tenfold
