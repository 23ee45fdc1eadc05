/*
 * Builds the propeller and the hammer out of plain tinted shapes and registers them as object
 * templates. Each template holds a Build function that runs later, on the node of a new copy,
 * adding child shapes and then the component that animates them. The moving parts hang under a
 * node of their own, Blades or Swing, which is handed to that component. Build functions capture
 * the config and sounds as bare pointers and use them at that later time.
 */
#include "game/presentation/boosters/BoosterTemplates.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/presentation/boosters/BoosterAnimationConfig.h"
#include "game/presentation/boosters/BoostersPropeller.h"
#include "game/presentation/boosters/HammerAnimation.h"

namespace tenfold {

namespace {

// Above every block and its stack bubbles.
constexpr int BOOSTER_SORTING_ORDER = 2000;
// Propellers take off below the board, above the booster buttons.
constexpr engine::Vec3 PROPELLER_START{0.f, -4.f, -1.f};
constexpr engine::Color PROPELLER_HUB = engine::Color::Hex(0xFFD54F);
constexpr engine::Color PROPELLER_BLADE = engine::Color::Hex(0xE0F2F1);
constexpr engine::Color HAMMER_HANDLE = engine::Color::Hex(0x8D6E63);
constexpr engine::Color HAMMER_HEAD = engine::Color::Hex(0x90A4AE);
// The grip sits below and right of the head; the swing turns about it.
constexpr engine::Vec3 HAMMER_GRIP_FROM_HEAD{0.9f, -0.6f, 0.f};
// Direction of the handle from grip to head, in degrees.
constexpr float HAMMER_HANDLE_ANGLE = 146.3f;

// Returns the sprite so that a caller can go on to its node and rotate it. The order offset layers
// shapes within one booster: the hub at 2001 draws over the blades at 2000.
engine::SpriteRenderer& AddShape(engine::Node& parent, const char* name, engine::SpriteShape shape,
                                 engine::Vec2 size, engine::Vec3 position, engine::Color tint,
                                 int orderOffset) {
    engine::Node& node = parent.GetWorld().CreateNode(name, &parent);
    node.LocalPosition = position;
    auto& sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite.Shape = shape;
    sprite.Size = size;
    sprite.Tint = tint;
    sprite.SortingOrder = BOOSTER_SORTING_ORDER + orderOffset;
    return sprite;
}

} // namespace

engine::ObjectTemplate BoosterTemplates::MakePropellerTemplate(const BoosterAnimationConfig* config,
                                                               GameplaySounds* sounds) {
    engine::ObjectTemplate propellerTemplate;
    propellerTemplate.Name = PROPELLER_NAME;
    propellerTemplate.Build = [config, sounds](engine::Node& node) {
        using engine::SpriteShape;
        node.LocalPosition = PROPELLER_START;
        // The blades share a parent so that one rotation turns both; the hub stays outside it and
        // does not spin.
        engine::Node& blades = node.GetWorld().CreateNode("Blades", &node);
        AddShape(blades, "BladeA", SpriteShape::RoundedRect, {1.2f, 0.22f}, {}, PROPELLER_BLADE, 0);
        AddShape(blades, "BladeB", SpriteShape::RoundedRect, {1.2f, 0.22f}, {}, PROPELLER_BLADE, 0)
            .GetNode()
            .LocalRotation = 90.f;
        AddShape(node, "Hub", SpriteShape::Circle, {0.32f, 0.32f}, {}, PROPELLER_HUB, 1);
        auto& propeller = node.AddComponent<BoostersPropeller>();
        propeller.Config = config;
        propeller.GameplaySounds = sounds;
        propeller.Blades = &blades;
    };
    return propellerTemplate;
}

engine::ObjectTemplate BoosterTemplates::MakeHammerTemplate(const BoosterAnimationConfig* config) {
    engine::ObjectTemplate hammerTemplate;
    hammerTemplate.Name = HammerAnimation::RESOURCE_NAME;
    hammerTemplate.Build = [config](engine::Node& node) {
        using engine::SpriteShape;
        // The hammer comes to rest HammerOffsetX left of its block's corner; its head lands on the face.
        const float offsetX = config != nullptr ? config->HammerOffsetX : 0.f;
        // With an offset of 0 the head is at (0.5, 0.5) and the swing node at (1.4, -0.1). That
        // node's origin is the grip, so rotating it swings the head around the grip.
        const engine::Vec3 head{offsetX + 0.5f, 0.5f, 0.f};
        engine::Node& swing = node.GetWorld().CreateNode("Swing", &node);
        swing.LocalPosition = head + HAMMER_GRIP_FROM_HEAD;
        const engine::Vec3 headFromGrip = HAMMER_GRIP_FROM_HEAD * -1.f;
        // The handle is centred halfway between grip and head, at (-0.45, 0.3) from the grip. Its
        // 1.1 length just spans the distance of about 1.08. The angle is the direction of (-0.9,
        // 0.6), so it has to change together with HAMMER_GRIP_FROM_HEAD.
        AddShape(swing, "Handle", SpriteShape::RoundedRect, {1.1f, 0.16f}, headFromGrip * 0.5f, HAMMER_HANDLE,
                 0)
            .GetNode()
            .LocalRotation = HAMMER_HANDLE_ANGLE;
        // The extra 90 degrees set the head's long side across the handle.
        AddShape(swing, "Head", SpriteShape::RoundedRect, {0.75f, 0.45f}, headFromGrip, HAMMER_HEAD, 1)
            .GetNode()
            .LocalRotation = HAMMER_HANDLE_ANGLE + 90.f;
        auto& hammer = node.AddComponent<HammerAnimation>();
        hammer.Animator = &swing;
        hammer.PowerUpProductionsConfig = config;
    };
    return hammerTemplate;
}

void BoosterTemplates::Register(const BoosterAnimationConfig* config, GameplaySounds* sounds) {
    engine::Resources::Register(MakePropellerTemplate(config, sounds));
    engine::Resources::Register(MakeHammerTemplate(config));
}

} // namespace tenfold
