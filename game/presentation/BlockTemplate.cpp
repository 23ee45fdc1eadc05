#include "game/presentation/BlockTemplate.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/board/Block.h"
#include "game/board/BlockStackItem.h"
#include "game/gameplay/input/BlocksInputHandler.h"
#include "game/presentation/effects/BlockMergeAnimation.h"

namespace tenfold {

namespace {

// Layer geometry in the body's units (the body is scaled by Constants::BlockScale, so 2 units make a face
// just under one cell wide).
constexpr engine::Vec3 FACE_CENTRE{0.5f, 0.5f, 0.f};

engine::SpriteRenderer& AddLayer(engine::Node& parent, const char* name, engine::SpriteShape shape,
                                 engine::Vec2 size, engine::Vec3 offset, int orderOffset) {
    engine::Node& node = parent.GetWorld().CreateNode(name, &parent);
    node.LocalPosition = offset;
    auto& sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite.Shape = shape;
    sprite.Size = size;
    sprite.CornerRadius = 0.36f;
    sprite.SortingOrder = orderOffset;
    return sprite;
}

} // namespace

engine::ObjectTemplate MakeBlockTemplate(const MergeAnimationConfig* config, GridSystem* grid) {
    engine::ObjectTemplate blockTemplate;
    blockTemplate.Name = "Block";
    blockTemplate.Build = [config, grid](engine::Node& node) {
        engine::World& world = node.GetWorld();
        using engine::SpriteShape;
        using engine::Vec2;
        using engine::Vec3;

        auto& glowBg = AddLayer(node, "GlowBg", SpriteShape::RoundedRect, {1.08f, 1.08f}, FACE_CENTRE, -2);
        auto& glow = AddLayer(node, "Glow", SpriteShape::Glow, {1.4f, 1.4f}, FACE_CENTRE, -3);
        // The body: the depth layer carries the face and its details, so scaling it shows or hides all.
        auto& depth = AddLayer(node, "Depth", SpriteShape::RoundedRect, {2.f, 2.f}, FACE_CENTRE, -1);
        engine::Node& body = depth.GetNode();
        auto& shadow =
            AddLayer(body, "Shadow", SpriteShape::RoundedRect, {1.9f, 1.9f}, {0.f, -0.16f, 0.f}, 0);
        auto& main = AddLayer(body, "Main", SpriteShape::RoundedRect, {1.84f, 1.76f}, {0.f, 0.1f, 0.f}, 1);
        auto& highlight =
            AddLayer(body, "Highlight", SpriteShape::RoundedRect, {1.5f, 0.5f}, {0.f, 0.62f, 0.f}, 2);
        highlight.Tint = engine::Color(1.f, 1.f, 1.f, 0.22f);
        auto& ghost = AddLayer(body, "Ghost", SpriteShape::RoundedRect, {1.84f, 1.76f}, {0.f, 0.1f, 0.f}, 3);

        engine::Node& numberNode = world.CreateNode("Number", &main.GetNode());
        auto& number = numberNode.AddComponent<engine::TextRenderer>();
        number.FontSize = 1.f;
        number.SortingOrder = 4;

        // Bubbles rise from the top edge of the face.
        engine::Node& stack = world.CreateNode("Stack", &node);
        stack.LocalPosition = {0.5f, 0.98f, 0.f};
        engine::Node& bubbleNode = world.CreateNode("StackItem", &stack);
        auto& bubbleSprite = bubbleNode.AddComponent<engine::SpriteRenderer>();
        bubbleSprite.Shape = SpriteShape::Circle;
        bubbleSprite.Size = Vec2(0.22f, 0.22f);
        bubbleSprite.Tint = engine::Color(1.f, 1.f, 1.f, 0.9f);
        auto& bubble = bubbleNode.AddComponent<BlockStackItem>();
        bubble.SpriteRenderer = &bubbleSprite;
        bubble.Config = config;
        bubbleNode.SetActive(false);

        // Awake runs before the layers are wired, so the template sets them up once wired.
        auto& added = node.AddComponent<Block>();
        added.DepthRenderer = &depth;
        added.MainRenderer = &main;
        added.ShadowRenderer = &shadow;
        added.GlowRenderer = &glow;
        added.GlowBgRenderer = &glowBg;
        added.GhostRenderer = &ghost;
        added.HighlightRenderer = &highlight;
        added.NumberText = &number;
        added.StackItem = &bubble;
        added.Config = config;
        added.Grid = grid;
        added.Input = &BlocksInputHandler::BlockInput();
        added.InitialiseLayers();
        AttachMergeAnimation(node, config);
    };
    return blockTemplate;
}

} // namespace tenfold
