#include "game/presentation/tutorial/TutorialTemplates.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"
#include "game/config/Look.h"
#include "game/presentation/tutorial/HandAnimation.h"
#include "game/presentation/tutorial/TutorialAffirmationText.h"
#include "game/ui/LookText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tenfold {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// The hand, in world units with the fingertip at the origin and the finger pointing up; the whole hand
// leans a little so that it comes in from the lower right, clear of the chain it points along.
constexpr float HAND_TILT = 16.f;
constexpr float OUTLINE = 0.045f;
constexpr Vec3 SHADOW_OFFSET{0.09f, -0.11f, 0.f};
constexpr Color GLOVE = Color::Hex(0xFFFFFF);
constexpr Color CUFF = Color::Hex(0x6EC6FF);
constexpr Color INK = Color::Hex(0x1D2233);
constexpr Color SHADOW = Color(0.f, 0.f, 0.f, 0.35f);

struct HandPart {
    const char* Name;
    Vec2 Size;
    Vec3 Centre;
    float Rotation;
    Color Fill;
    // Drawing order of the outline and of the fill above HAND_SORTING_ORDER: the outlines of the hand's
    // silhouette go under every fill; the folded fingers are outlined over the palm.
    int OutlineOrder;
    int FillOrder;
};

constexpr std::array<HandPart, 6> HAND_PARTS = {{
    {"Finger", {0.25f, 0.66f}, {0.f, -0.31f, 0.f}, 0.f, GLOVE, 1, 3},
    {"Palm", {0.66f, 0.6f}, {0.17f, -0.86f, 0.f}, 0.f, GLOVE, 1, 3},
    {"Thumb", {0.2f, 0.42f}, {-0.15f, -0.82f, 0.f}, 35.f, GLOVE, 1, 3},
    {"Cuff", {0.6f, 0.2f}, {0.17f, -1.2f, 0.f}, 0.f, CUFF, 1, 3},
    {"MiddleFinger", {0.21f, 0.34f}, {0.21f, -0.71f, 0.f}, 0.f, GLOVE, 4, 5},
    {"RingFinger", {0.21f, 0.3f}, {0.39f, -0.76f, 0.f}, 0.f, GLOVE, 4, 5},
}};

engine::SpriteRenderer& AddShape(engine::Node& parent, const char* name, const HandPart& part, Vec2 grow,
                                 Color tint, int order) {
    engine::Node& node = parent.GetWorld().CreateNode(name, &parent);
    node.LocalPosition = part.Centre;
    node.LocalRotation = part.Rotation;
    auto& sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite.Shape = engine::SpriteShape::RoundedRect;
    sprite.Size = part.Size + grow;
    // Rounded to the full half width: every part is a pill or a rounded block.
    sprite.CornerRadius = 0.5f * std::min(sprite.Size.x, sprite.Size.y);
    sprite.Tint = tint;
    sprite.SortingOrder = TutorialTemplates::HAND_SORTING_ORDER + order;
    return sprite;
}

void BuildHand(engine::Node& node) {
    engine::World& world = node.GetWorld();
    const Vec2 outline{2.f * OUTLINE, 2.f * OUTLINE};
    engine::Node& shadow = world.CreateNode("Shadow", &node);
    shadow.LocalPosition = SHADOW_OFFSET;
    shadow.LocalRotation = HAND_TILT;
    engine::Node& art = world.CreateNode("Art", &node);
    art.LocalRotation = HAND_TILT;
    for (const HandPart& part : HAND_PARTS) {
        AddShape(shadow, part.Name, part, outline, SHADOW, 0);
        engine::Node& piece = world.CreateNode(part.Name, &art);
        const HandPart inPiece{part.Name, part.Size, {}, 0.f, part.Fill, part.OutlineOrder, part.FillOrder};
        piece.LocalPosition = part.Centre;
        piece.LocalRotation = part.Rotation;
        AddShape(piece, "Outline", inPiece, outline, INK, part.OutlineOrder);
        AddShape(piece, "Fill", inPiece, {}, part.Fill, part.FillOrder);
    }
    node.AddComponent<HandAnimation>();
    node.SetActive(false);
}

// The text, in canvas pixels: above the board, where the HUD's header sits outside the tutorial.
constexpr Vec3 TEXT_CENTRE{540.f, 250.f, 0.f};
constexpr Vec3 AFFIRMATION_OFFSET{0.f, 0.f, 0.f};
constexpr Vec3 SHADOW_TEXT_OFFSET{0.f, 5.f, 0.f};
constexpr Vec3 DESC_OFFSET{0.f, 90.f, 0.f};
constexpr float AFFIRMATION_SIZE = 56.f;
constexpr float DESC_SIZE = 44.f;
constexpr float DESC_WIDTH = 960.f;
constexpr Color AFFIRMATION_TINT = Color::Hex(0xFFFFFF);
constexpr Color SHADOW_TEXT_TINT = Color::Hex(0x0B0E16, 0.8f);
constexpr Color DESC_TINT = Color::Hex(0xC9D1E8);

void BuildText(engine::Node& node, const TutorialTextTable& texts) {
    node.AddComponent<engine::Canvas>().SortingOrder = TutorialTemplates::TEXT_CANVAS_ORDER;
    engine::Node& content = engine::AddUiNode(node, "Content", TEXT_CENTRE);
    engine::TextRenderer& shadow = engine::AddUiText(content, "AffirmationShadow", SHADOW_TEXT_OFFSET,
                                                     AFFIRMATION_SIZE, {}, SHADOW_TEXT_TINT);
    engine::TextRenderer& affirmation =
        engine::AddUiText(content, "Affirmation", AFFIRMATION_OFFSET, AFFIRMATION_SIZE, {}, AFFIRMATION_TINT);
    engine::TextRenderer& desc =
        engine::AddUiText(content, "Description", DESC_OFFSET, DESC_SIZE, {}, DESC_TINT);
    LookText::Bold(shadow);
    LookText::Bold(affirmation);
    // The step's explanation wraps into two lines across the board's width rather than running off it.
    LookText::Box(desc, {DESC_WIDTH, 2.f * DESC_SIZE * Look::Type::LINE_HEIGHT}, engine::TextFitMode::Wrap);
    auto& text = node.AddComponent<TutorialAffirmationText>();
    text.AffirmationText = &affirmation;
    text.AffirmationShadowText = &shadow;
    text.DescText = &desc;
    text.Content = &content;
    text.AffirmationTexts = texts.AffirmationTexts;
    text.DescTexts = texts.DescTexts;
    content.SetActive(false);
}

} // namespace

engine::ObjectTemplate TutorialTemplates::MakeHandTemplate() {
    engine::ObjectTemplate hand;
    hand.Name = HandAnimation::TEMPLATE_NAME;
    hand.Build = BuildHand;
    return hand;
}

engine::ObjectTemplate TutorialTemplates::MakeTextTemplate(TutorialTextTable texts) {
    engine::ObjectTemplate text;
    text.Name = TutorialAffirmationText::TEMPLATE_NAME;
    text.Build = [texts = std::move(texts)](engine::Node& node) { BuildText(node, texts); };
    return text;
}

void TutorialTemplates::Register(TutorialTextTable texts) {
    engine::Resources::Register(MakeHandTemplate());
    engine::Resources::Register(MakeTextTemplate(std::move(texts)));
}

} // namespace tenfold
