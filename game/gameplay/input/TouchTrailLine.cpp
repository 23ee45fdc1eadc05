/*
 * Draws the chain's trail and its total chip with child nodes that are made on demand and then
 * reused. Acquire finds or makes the one trail under the world given to Bind. AddPoint stores
 * colour and points in a LineRenderer that stays disabled, and Redraw copies them into pools of
 * joints and segments, a wider edge set beneath a core set. ShowTotal positions the chip from the
 * last point AddPoint stored, so it has to follow AddPoint. HideLines reduces the line to one
 * point, which Redraw treats as nothing to draw.
 */
#include "game/gameplay/input/TouchTrailLine.h"

#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/config/Look.h"
#include "game/core/GameContext.h"

#include <algorithm>
#include <cmath>

namespace tenfold {

namespace {

struct TouchTrailLineState {
    engine::World* World = nullptr;
    engine::WeakRef<TouchTrailLine> Instance;
    bool Warned = false;
};

TouchTrailLineState& GetState() {
    return GameContext::Current().Get<TouchTrailLineState>();
}

// The chip, board units: a pill with the total, and a small block of the coming number beside it.
constexpr float CHIP_HEIGHT = 0.34f;
constexpr float CHIP_PADDING = 0.12f;
constexpr float CHIP_FONT = 0.22f;
// Bold digits and the slash of the chip's face, about this wide each.
constexpr float CHIP_CHAR_WIDTH = 0.125f;
constexpr float BECOMES_SIZE = 0.26f;
constexpr float BECOMES_GAP = 0.08f;
constexpr float BECOMES_FONT = 0.18f;
// Above the trail and the digits the chain lifts over it.
constexpr int CHIP_ORDER_ABOVE_CORE = 20;
constexpr float EDGE_ALPHA = 0.9f;

// Undoes the sRGB transfer curve for a channel from 0 to 1: a straight piece near black, a power
// curve above it.
float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

// WCAG relative luminance: 0 for black, 1 for white. Alpha plays no part.
float Luminance(engine::Color color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

// The lighter colour goes on top, so argument order does not matter. The result runs from 1 for
// equal luminance to 21 for black and white, (1 + 0.05) / (0 + 0.05).
float Contrast(engine::Color a, engine::Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::SpriteRenderer& AddShape(engine::Node& parent, const char* name, engine::SpriteShape shape) {
    engine::Node& node = parent.GetWorld().CreateNode(name, &parent);
    auto& sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite.Shape = shape;
    return sprite;
}

engine::TextRenderer& AddText(engine::Node& parent, const char* name, float size) {
    engine::Node& node = parent.GetWorld().CreateNode(name, &parent);
    auto& text = node.AddComponent<engine::TextRenderer>();
    text.FontSize = size;
    return text;
}

} // namespace

void TouchTrailLine::Bind(engine::World* world) {
    // Drops the reference without destroying the earlier trail's node, and rearms the warning so
    // that a failure in the new world is logged again.
    TouchTrailLineState& state = GetState();
    state.World = world;
    state.Instance.Reset();
    state.Warned = false;
}

TouchTrailLine* TouchTrailLine::Acquire() {
    TouchTrailLineState& state = GetState();
    // A trail that is already being destroyed can still be found through the weak reference, so it
    // counts as gone and a new one is made.
    if (TouchTrailLine* trail = state.Instance.Get(); trail != nullptr && !trail->IsBeingDestroyed()) {
        return trail;
    }
    state.Instance.Reset();
    const engine::ObjectTemplate* objectTemplate = engine::Resources::Load(TEMPLATE_NAME);
    if (state.World == nullptr || objectTemplate == nullptr) {
        // A failure is not final: each later call tries again, but only the first one after Bind
        // is logged.
        if (!state.Warned) {
            state.Warned = true;
            engine::Log::Warning(
                state.World == nullptr
                    ? "[WARN][Input] No world bound for the touch trail; it is not drawn"
                    : "[WARN][Input] No \"TouchTrailLine\" template; the touch trail is not drawn");
        }
        return nullptr;
    }
    engine::Node& node = engine::Instantiate(*objectTemplate, state.World->Root());
    // The template may carry the component on a child node; when it has none, one is added to the
    // instance's top node.
    TouchTrailLine* trail = node.GetComponentInChildren<TouchTrailLine>();
    if (trail == nullptr) {
        trail = &node.AddComponent<TouchTrailLine>();
    }
    state.Instance = engine::WeakRef<TouchTrailLine>(trail);
    return trail;
}

void TouchTrailLine::HideExisting() {
    if (TouchTrailLine* trail = GetState().Instance.Get(); trail != nullptr && !trail->IsBeingDestroyed()) {
        trail->EndedTouch();
    }
}

void TouchTrailLine::AddPoint(int count, engine::Color color, const std::vector<engine::Vec3>& positions) {
    engine::LineRenderer& line = Line();
    line.StartColor = color;
    line.EndColor = color;
    line.SetPositionCount(count);
    // The copy stops at the shorter of the two, so a count that differs from the number of
    // positions cannot run past either vector.
    const size_t filled = std::min(line.Points.size(), positions.size());
    for (size_t i = 0; i < filled; ++i) {
        line.Points[i] = positions[i] + POINT_OFFSET;
    }
    if (!line.Points.empty()) {
        // Stored with POINT_OFFSET already added, for ShowTotal to place the chip.
        _lastPoint = line.Points.back();
    }
    engine::Color edgeColor = InkOn(color);
    edgeColor.a = EDGE_ALPHA;
    Redraw(edgeColor);
}

void TouchTrailLine::ShowTotal(const ChainTotal& total) {
    BuildChip();
    const bool upgrades = total.Becomes > 0;
    _chipText->Text = TotalText(total.Total, total.Target);
    // The width is estimated from the character count, not measured. "7/10" takes 4 * 0.125 = 0.5,
    // which with padding gives a chip 0.74 wide, or 1.08 when the upgrade block adds 0.34.
    const float textWidth = CHIP_CHAR_WIDTH * static_cast<float>(_chipText->Text.size());
    const float extra = upgrades ? BECOMES_GAP + BECOMES_SIZE : 0.f;
    const float width = textWidth + extra + 2.f * CHIP_PADDING;
    _chipFace->Size = {width, CHIP_HEIGHT};
    _chipFace->CornerRadius = 0.5f * CHIP_HEIGHT;
    // A chain that will upgrade says so in its own colour.
    _chipFace->Tint = upgrades ? total.Face : Look::Palette::SURFACE;
    _chipText->Tint = upgrades ? InkOn(total.Face) : Look::Palette::TEXT;
    // Moved left by half the space the upgrade block takes, so the text stays centred in what
    // remains of the chip.
    _chipText->GetNode().LocalPosition = {-0.5f * extra, 0.f, 0.f};
    _becomes->SetActive(upgrades);
    if (upgrades) {
        // Puts the block's right side one padding in from the chip's right end. For "10/10" the
        // chip is 1.205 wide, so the centre is 0.6025 - 0.12 - 0.13 = 0.3525, leaving the 0.08 gap
        // to the text.
        _becomes->LocalPosition = {0.5f * width - CHIP_PADDING - 0.5f * BECOMES_SIZE, 0.f, 0.f};
        _becomesFace->Tint = total.BecomesFace;
        _becomesText->Text = std::to_string(total.Becomes);
        _becomesText->Tint = InkOn(total.BecomesFace);
    }
    // For a last block at (2, 3) the stored point is (2.5, 3.5), so the chip is centred at y 2.86,
    // or at 4.14 when Above is set.
    const float offsetY = total.Above ? CHIP_OFFSET_Y : -CHIP_OFFSET_Y;
    _chip->LocalPosition = _lastPoint + engine::Vec3{0.f, offsetY, 0.f};
    _chip->SetActive(true);
}

void TouchTrailLine::HideLines() {
    engine::LineRenderer& line = Line();
    line.SetPositionCount(1);
    line.Points[0] = engine::Vec3{};
    // The colour is irrelevant here: with a single point, Redraw only switches pooled nodes off.
    Redraw({});
    if (_chip != nullptr) {
        _chip->SetActive(false);
    }
}

std::string TouchTrailLine::TotalText(int total, int target) {
    return std::to_string(total) + "/" + std::to_string(target);
}

engine::Color TouchTrailLine::InkOn(engine::Color face) {
    const engine::Color white = engine::Color::White();
    const engine::Color ink = Look::Palette::INK;
    // A tie goes to white.
    return Contrast(face, white) >= Contrast(face, ink) ? white : ink;
}

engine::LineRenderer& TouchTrailLine::Line() {
    if (auto* line = GetNode().GetComponent<engine::LineRenderer>()) {
        return *line;
    }
    return GetNode().AddComponent<engine::LineRenderer>();
}

void TouchTrailLine::Redraw(engine::Color edgeColor) {
    engine::LineRenderer& core = Line();
    // Repeated on every redraw because Line may have just added the renderer, or the template may
    // have brought it enabled.
    core.SetEnabled(false);
    // A single point is the hidden line: nothing to draw.
    const size_t points = core.Points.size() > 1 ? core.Points.size() : 0;
    const size_t segments = points > 0 ? points - 1 : 0;
    // The edge is wider than the core by EDGE_WIDTH on both sides and sorts one order lower, so
    // only its rim shows.
    for (const bool edge : {true, false}) {
        const float width = edge ? core.Width + 2.f * EDGE_WIDTH : core.Width;
        const engine::Color tint = edge ? edgeColor : core.StartColor;
        const int order = edge ? core.SortingOrder - 1 : core.SortingOrder;
        // Runs to the larger of the points needed and the joints pooled: missing joints are made,
        // surplus ones switched off. When a chain shrinks from 4 points to 2, joints 2 and 3 are
        // hidden and kept for later. The segment loop below works the same way.
        for (size_t i = 0; i < std::max(points, (edge ? _edgeJoints : _coreJoints).size()); ++i) {
            engine::SpriteRenderer& joint = Joint(i, edge);
            joint.GetNode().SetActive(i < points);
            if (i >= points) {
                continue;
            }
            joint.GetNode().LocalPosition = core.Points[i];
            joint.Size = {width, width};
            joint.Tint = tint;
            joint.SortingLayer = core.SortingLayer;
            joint.SortingOrder = order;
        }
        for (size_t i = 0; i < std::max(segments, (edge ? _edgeSegments : _coreSegments).size()); ++i) {
            engine::LineRenderer& segment = Segment(i, edge);
            segment.GetNode().SetActive(i < segments);
            if (i >= segments) {
                continue;
            }
            segment.Points = {core.Points[i], core.Points[i + 1]};
            segment.Width = width;
            segment.StartColor = tint;
            segment.EndColor = tint;
            segment.SortingLayer = core.SortingLayer;
            segment.SortingOrder = order;
        }
    }
    // Counts places on the line, not nodes: 3 points give 3 joints and 2 segments, although edge
    // and core each have their own set.
    _visibleJoints = static_cast<int>(points);
    _visibleSegments = static_cast<int>(segments);
}

engine::SpriteRenderer& TouchTrailLine::Joint(size_t index, bool edge) {
    std::vector<engine::SpriteRenderer*>& joints = edge ? _edgeJoints : _coreJoints;
    // Grows the pool up to the index. The vector holds plain pointers to components on child
    // nodes, so its growth does not move a joint handed out earlier.
    while (joints.size() <= index) {
        joints.push_back(&AddShape(GetNode(), edge ? "EdgeJoint" : "Joint", engine::SpriteShape::Circle));
    }
    return *joints[index];
}

engine::LineRenderer& TouchTrailLine::Segment(size_t index, bool edge) {
    std::vector<engine::LineRenderer*>& segments = edge ? _edgeSegments : _coreSegments;
    while (segments.size() <= index) {
        engine::Node& node = GetWorld().CreateNode(edge ? "EdgeSegment" : "Segment", &GetNode());
        segments.push_back(&node.AddComponent<engine::LineRenderer>());
    }
    return *segments[index];
}

void TouchTrailLine::BuildChip() {
    if (_chip != nullptr) {
        return;
    }
    // Read once, when the chip is built; a later change to the line's order does not move the
    // chip. The chip's face is at +20, its text and the small block at +21, and the block's number
    // at +22.
    const int order = Line().SortingOrder + CHIP_ORDER_ABOVE_CORE;
    _chip = &GetWorld().CreateNode("Chip", &GetNode());
    _chipFace = &AddShape(*_chip, "Face", engine::SpriteShape::RoundedRect);
    _chipFace->SortingOrder = order;
    _chipText = &AddText(*_chip, "Total", CHIP_FONT);
    _chipText->SortingOrder = order + 1;
    _becomes = &GetWorld().CreateNode("Becomes", _chip);
    _becomesFace = &AddShape(*_becomes, "Face", engine::SpriteShape::RoundedRect);
    _becomesFace->Size = {BECOMES_SIZE, BECOMES_SIZE};
    // Scales the board block's corner radius by the ratio of the face sizes, so the small block
    // keeps the same shape.
    _becomesFace->CornerRadius = Look::Block::FACE_RADIUS * BECOMES_SIZE / Look::Block::FACE_SIZE;
    _becomesFace->SortingOrder = order + 1;
    _becomesText = &AddText(*_becomes, "Number", BECOMES_FONT);
    _becomesText->SortingOrder = order + 2;
}

} // namespace tenfold
