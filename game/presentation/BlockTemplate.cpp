#include "game/presentation/BlockTemplate.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/board/Block.h"
#include "game/board/BlockStackItem.h"
#include "game/config/Look.h"
#include "game/core/Constants.h"
#include "game/gameplay/input/BlocksInputHandler.h"
#include "game/presentation/effects/BlockMergeAnimation.h"

namespace tenfold {

namespace {

using engine::SpriteShape;
using engine::Vec2;
using engine::Vec3;
using BlockLook = Look::Block;

// The body is scaled by Constants::BlockScale; Look gives board units, so the body's layers divide by it.
constexpr float BODY = Constants::BlockScale;
constexpr Vec3 FACE_CENTRE{0.5f, 0.5f, 0.f};
constexpr float FACE = BlockLook::FACE_SIZE / BODY;
constexpr float RADIUS = BlockLook::FACE_RADIUS / BODY;
// The face sits on a slightly darker copy of itself; the lip shows under it.
constexpr float LIP = Look::Shadow::BLOCK_OFFSET_Y / BODY;
constexpr float MAIN_OFFSET_Y = LIP * 0.5f;
// The pips' column: a child of the face, scaled so that the stack spacing of its local units lays nine
// pips along the face's left edge. The first pip (stack index 2) lands on PIP_COLUMN_Y.
constexpr float PIP_SCALE = BlockLook::PIP_COLUMN_SCALE / BODY;
constexpr float PIP_SIZE = BlockLook::PIP_DIAMETER / BlockLook::PIP_COLUMN_SCALE;
constexpr Vec3 PIP_COLUMN_ORIGIN{
    (BlockLook::PIP_COLUMN_X - 0.5f) / BODY,
    (BlockLook::PIP_COLUMN_Y -
     Constants::StackOffsetY * (BlockStackItem::FIRST_INDEX - 1) * BlockLook::PIP_COLUMN_SCALE - 0.5f) /
            BODY -
        MAIN_OFFSET_Y,
    0.f};

// Drawing orders around the face (the block adds its grid order): glow, shadow and depth under it; the
// second cue, the pips and the digit over it.
constexpr int GLOW_ORDER = -4;
constexpr int GLOW_BG_ORDER = -3;
constexpr int SHADOW_ORDER = -2;
constexpr int DEPTH_ORDER = -1;
constexpr int MAIN_ORDER = 0;
constexpr int CUE_RING_ORDER = 1;
constexpr int CUE_FILL_ORDER = 2;
constexpr int CUE_DOT_ORDER = 3;
constexpr int HIGHLIGHT_ORDER = 4;
constexpr int GHOST_ORDER = 5;
constexpr int NUMBER_ORDER = Block::PIP_ORDER_OFFSET + 9;

engine::SpriteRenderer& AddLayer(engine::Node& parent, const char* name, SpriteShape shape, Vec2 size,
                                 Vec3 offset, int order, float radius = RADIUS) {
    engine::Node& node = parent.GetWorld().CreateNode(name, &parent);
    node.LocalPosition = offset;
    auto& sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite.Shape = shape;
    sprite.Size = size;
    sprite.CornerRadius = radius;
    sprite.SortingOrder = order;
    return sprite;
}

// The second cue's layers, hidden until a style asks for them (Block::SetColor sizes and shows them).
void AddCue(Block& block, engine::Node& face) {
    block.CueRingRenderer =
        &AddLayer(face, "CueRing", SpriteShape::RoundedRect, {FACE, FACE}, {}, CUE_RING_ORDER);
    block.CueFillRenderer =
        &AddLayer(face, "CueFill", SpriteShape::RoundedRect, {FACE, FACE}, {}, CUE_FILL_ORDER);
    const float dot = BlockLook::CUE_DOT_DIAMETER / BODY;
    const float x = FACE * 0.5f - BlockLook::CUE_DOT_INSET / BODY;
    const float y = (FACE - LIP) * 0.5f - BlockLook::CUE_DOT_INSET / BODY;
    block.CueDotRenderers[0] =
        &AddLayer(face, "CueDotTop", SpriteShape::Circle, {dot, dot}, {x, y, 0.f}, CUE_DOT_ORDER);
    block.CueDotRenderers[1] =
        &AddLayer(face, "CueDotBottom", SpriteShape::Circle, {dot, dot}, {x, -y, 0.f}, CUE_DOT_ORDER);
    for (engine::SpriteRenderer* layer :
         {block.CueRingRenderer, block.CueFillRenderer, block.CueDotRenderers[0], block.CueDotRenderers[1]}) {
        layer->GetNode().SetActive(false);
    }
}

} // namespace

engine::ObjectTemplate MakeBlockTemplate(const MergeAnimationConfig* config, GridSystem* grid) {
    engine::ObjectTemplate blockTemplate;
    blockTemplate.Name = "Block";
    blockTemplate.Build = [config, grid](engine::Node& node) {
        engine::World& world = node.GetWorld();

        auto& glowBg = AddLayer(node, "GlowBg", SpriteShape::RoundedRect, {1.02f, 1.02f}, FACE_CENTRE,
                                GLOW_BG_ORDER, BlockLook::FACE_RADIUS + 0.04f);
        auto& glow = AddLayer(node, "Glow", SpriteShape::Glow, {1.4f, 1.4f}, FACE_CENTRE, GLOW_ORDER);
        // The body: the depth layer carries the face and its details, so scaling it shows or hides all
        // (the pips included: they shrink, fall and die with the face).
        auto& depth =
            AddLayer(node, "Depth", SpriteShape::RoundedRect, {FACE, FACE}, FACE_CENTRE, DEPTH_ORDER);
        engine::Node& body = depth.GetNode();
        auto& shadow = AddLayer(body, "Shadow", SpriteShape::RoundedRect, {FACE, FACE},
                                {0.f, -LIP * 1.5f, 0.f}, SHADOW_ORDER);
        auto& main = AddLayer(body, "Main", SpriteShape::RoundedRect, {FACE, FACE - LIP},
                              {0.f, MAIN_OFFSET_Y, 0.f}, MAIN_ORDER);
        // Flat faces: the highlight and the ghost stay for the effects that use them, off at rest.
        auto& highlight = AddLayer(body, "Highlight", SpriteShape::RoundedRect, {FACE * 0.8f, FACE * 0.26f},
                                   {0.f, FACE * 0.32f, 0.f}, HIGHLIGHT_ORDER);
        highlight.Tint = engine::Color(1.f, 1.f, 1.f, 0.f);
        highlight.Visible = false;
        auto& ghost = AddLayer(body, "Ghost", SpriteShape::RoundedRect, {FACE, FACE - LIP},
                               {0.f, MAIN_OFFSET_Y, 0.f}, GHOST_ORDER);

        engine::Node& numberNode = world.CreateNode("Number", &main.GetNode());
        auto& number = numberNode.AddComponent<engine::TextRenderer>();
        number.FontSize = BlockLook::DIGIT_SIZE / BODY;
        number.SortingOrder = NUMBER_ORDER;

        engine::Node& stack = world.CreateNode("Stack", &main.GetNode());
        stack.LocalPosition = PIP_COLUMN_ORIGIN;
        stack.LocalScale = {PIP_SCALE, PIP_SCALE, 1.f};
        engine::Node& bubbleNode = world.CreateNode("StackItem", &stack);
        auto& bubbleSprite = bubbleNode.AddComponent<engine::SpriteRenderer>();
        bubbleSprite.Shape = SpriteShape::Circle;
        bubbleSprite.Size = Vec2(PIP_SIZE, PIP_SIZE);
        bubbleSprite.Tint = engine::Color(1.f, 1.f, 1.f, Look::Palette::PIP_ALPHA);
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
        AddCue(added, main.GetNode());
        added.InitialiseLayers();
        AttachMergeAnimation(node, config);
    };
    return blockTemplate;
}

} // namespace tenfold
