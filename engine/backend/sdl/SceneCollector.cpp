/*
 * Turns a node tree into draw commands in one recursive walk. Collect resets the buffers and
 * starts Visit, which works out each node's transform, alpha and clip in a Context copied from its
 * parent's, hands the node's components to the Add methods and then goes on to the children. These
 * build commands and pass them to Emit, which files them under the world or under an open canvas.
 * Strip points and text glyphs go straight into the output list, and commands refer to them by
 * index and count. Only after the walk are the buckets sorted and moved out.
 */
#include "engine/backend/sdl/SceneCollector.h"

#include "engine/render/ClipRect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

Color Faded(Color color, float alpha) {
    color.a *= alpha;
    return color;
}

// The alpha a node passes to what is below it: its own CanvasGroups times its parent's.
float GroupAlpha(const Node& node, float parentAlpha) {
    // Groups on one node multiply too: a parent alpha of 0.5 and groups of 0.5 and 0.8 give 0.2.
    float alpha = parentAlpha;
    for (const auto& component : node.Components()) {
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            group != nullptr && group->IsActiveAndEnabled()) {
            alpha *= std::clamp(group->Alpha, 0.f, 1.f);
        }
    }
    return alpha;
}

// The first active canvas on the node wins, or null if it has none.
const Canvas* FindCanvas(const Node& node) {
    for (const auto& component : node.Components()) {
        if (const auto* canvas = dynamic_cast<const Canvas*>(component.get());
            canvas != nullptr && canvas->IsActiveAndEnabled()) {
            return canvas;
        }
    }
    return nullptr;
}

// Tint is copied unfaded; Emit applies the group alpha, so fading it here would count it twice.
DrawCommand SpriteCommand(const SpriteRenderer& sprite) {
    DrawCommand command;
    command.Kind = DrawKind::Shape;
    command.Shape = sprite.Shape;
    command.Name = sprite.Sprite;
    command.Size = sprite.Size;
    command.CornerRadius = sprite.CornerRadius;
    command.RingWidth = sprite.RingWidth;
    command.ShadowBlur = sprite.ShadowBlur;
    command.Tint = sprite.Tint;
    return command;
}

DrawCommand ImageCommand(const Image& image) {
    DrawCommand command;
    command.Kind = DrawKind::Image;
    command.Shape = image.Shape;
    command.Name = image.Sprite;
    command.Size = image.Size;
    command.CornerRadius = image.CornerRadius;
    command.RingWidth = image.RingWidth;
    command.ShadowBlur = image.ShadowBlur;
    command.Tint = image.Tint;
    command.Fill = image.Fill;
    // Fill amounts outside 0 to 1 are pulled in, so 1.3 draws as full.
    command.FillAmount = std::clamp(image.FillAmount, 0.f, 1.f);
    return command;
}

DrawCommand TextCommand(const TextRenderer& text, bool inCanvas) {
    DrawCommand command;
    command.Kind = DrawKind::Text;
    command.Name = text.Text;
    command.FontSize = text.FontSize;
    command.Tint = text.Tint;
    command.Align = text.Align;
    // World text is mostly short numbers on blocks, which read better heavy.
    command.Bold = !inCanvas;
    return command;
}

// Particles are drawn as round dots unless the emitter asks for a rectangle or a glow.
SpriteShape ParticleShape(SpriteShape shape) {
    return shape == SpriteShape::Rect || shape == SpriteShape::Glow ? shape : SpriteShape::Circle;
}

} // namespace

void SceneCollector::Collect(World& world, DrawList& out) {
    out.Clear();
    _points = &out.Points;
    _glyphs = &out.Glyphs;
    _view = Affine2::View(world.GetCamera());
    // Strip widths are not put through a transform, so AddLine and AddTrail need this scale to
    // turn them into pixels.
    _pixelsPerUnit = world.GetCamera().PixelsPerUnit();
    _world.clear();
    _keys.clear();
    // Empties the buckets the last call used, so it must run before the count is reset. The
    // buckets themselves stay, and OpenCanvas hands them out again.
    for (size_t i = 0; i < _canvasCount; ++i) {
        _canvases[i].Commands.clear();
    }
    _canvasCount = 0;

    Visit(world.Root(), Context{});

    // Sorts the small keys instead of the commands; Index still finds each command because _world
    // keeps its order. Layer decides first, so layer 0 order 5 comes before layer 1 order -3. Keys
    // were added in tree order, which the stable sort keeps for ties.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyed& a, const Keyed& b) {
        return a.Layer != b.Layer ? a.Layer < b.Layer : a.Order < b.Order;
    });
    for (const Keyed& key : _keys) {
        out.Commands.push_back(std::move(_world[key.Index]));
    }
    _canvasOrder.resize(_canvasCount);
    std::iota(_canvasOrder.begin(), _canvasOrder.end(), size_t{0});
    std::stable_sort(_canvasOrder.begin(), _canvasOrder.end(), [this](size_t a, size_t b) {
        return _canvases[a].SortingOrder < _canvases[b].SortingOrder;
    });
    for (const size_t index : _canvasOrder) {
        for (DrawCommand& command : _canvases[index].Commands) {
            out.Commands.push_back(std::move(command));
        }
    }
    // Both point into the caller's list, so they are valid only during this call.
    _points = nullptr;
    _glyphs = nullptr;
}

void SceneCollector::Visit(const Node& node, const Context& parent) {
    if (!node.ActiveSelf()) {
        return;
    }
    const float alpha = GroupAlpha(node, parent.Alpha);
    // Alpha only multiplies on the way down, so nothing below could become visible again and the
    // whole subtree is skipped.
    if (alpha <= 0.f) {
        return;
    }
    Context context = parent;
    // Only the outermost canvas opens a bucket. A canvas nested in another draws into that one,
    // and its own SortingOrder has no effect.
    if (context.Canvas == NO_CANVAS) {
        if (const Canvas* root = FindCanvas(node)) {
            context.Canvas = OpenCanvas(root->SortingOrder);
        }
    }
    context.World = parent.World.After(Affine2::Local(node));
    // Under a canvas, world units are canvas pixels already.
    context.ToCanvas = context.Canvas == NO_CANVAS ? _view.After(context.World) : context.World;
    context.Alpha = alpha;
    // Runs after ToCanvas is set, since it maps the clip's corners through it. The clip also
    // applies to the node's own components, not just its children.
    if (!ApplyClip(node, context)) {
        return;
    }
    for (const auto& component : node.Components()) {
        if (component->IsActiveAndEnabled()) {
            AddComponent(*component, context);
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Visit(node.Child(i), context);
    }
}

bool SceneCollector::ApplyClip(const Node& node, Context& context) {
    for (const auto& component : node.Components()) {
        const auto* clip = dynamic_cast<const ClipRect*>(component.get());
        if (clip == nullptr || !clip->IsActiveAndEnabled()) {
            continue;
        }
        // The upright box around the clip's corners on the canvas.
        const Vec2 half{std::abs(clip->Size.x) * 0.5f, std::abs(clip->Size.y) * 0.5f};
        Vec2 min{INFINITY, INFINITY};
        Vec2 max{-INFINITY, -INFINITY};
        // All four corners are needed because the node may be rotated: a 100 by 100 clip turned by
        // 45 degrees reaches about 70.7 to each side of its centre, so its box is larger than the
        // clip itself.
        for (const Vec2 corner :
             {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}}) {
            const Vec2 at = context.ToCanvas.Apply(corner);
            min = {std::min(min.x, at.x), std::min(min.y, at.y)};
            max = {std::max(max.x, at.x), std::max(max.y, at.y)};
        }
        // Intersects with the clip so far, including an earlier one on this same node: 0 to 100
        // with 60 to 200 leaves 60 to 100.
        if (context.Clipped) {
            min = {std::max(min.x, context.ClipMin.x), std::max(min.y, context.ClipMin.y)};
            max = {std::min(max.x, context.ClipMax.x), std::min(max.y, context.ClipMax.y)};
        }
        context.Clipped = true;
        context.ClipMin = min;
        context.ClipMax = max;
    }
    // Boxes that miss each other end with min above max, and ones that only touch have no width or
    // height; both count as empty.
    return !context.Clipped ||
           (context.ClipMin.x < context.ClipMax.x && context.ClipMin.y < context.ClipMax.y);
}

void SceneCollector::AddComponent(const Component& component, const Context& context) {
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&component)) {
        if (sprite->Visible && (sprite->Shape != SpriteShape::None || !sprite->Sprite.empty())) {
            Emit(SpriteCommand(*sprite), context, sprite->SortingLayer, sprite->SortingOrder);
        }
        return;
    }
    if (const auto* text = dynamic_cast<const TextRenderer*>(&component)) {
        if (!text->Text.empty()) {
            AddText(*text, context);
        }
        return;
    }
    if (const auto* image = dynamic_cast<const Image*>(&component)) {
        // Images carry no sorting values. Under a canvas Emit ignores them anyway; outside one,
        // the image sorts as layer 0, order 0.
        Emit(ImageCommand(*image), context, 0, 0);
        return;
    }
    if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(&component)) {
        AddParticles(*emitter, context);
        return;
    }
    if (const auto* line = dynamic_cast<const LineRenderer*>(&component)) {
        AddLine(*line, context);
        return;
    }
    if (const auto* trail = dynamic_cast<const TrailRenderer*>(&component)) {
        AddTrail(*trail, context);
    }
}

void SceneCollector::AddText(const TextRenderer& text, const Context& context) {
    DrawCommand command = TextCommand(text, context.Canvas != NO_CANVAS);
    if (!text.Glyphs.empty()) {
        // The start index must be read before the insert, as the list already holds the glyphs of
        // earlier texts.
        command.FirstGlyph = static_cast<uint32_t>(_glyphs->size());
        command.GlyphCount = static_cast<uint32_t>(text.Glyphs.size());
        _glyphs->insert(_glyphs->end(), text.Glyphs.begin(), text.Glyphs.end());
    }
    Emit(std::move(command), context, text.SortingLayer, text.SortingOrder);
}

void SceneCollector::AddParticles(const ParticleEmitter& emitter, const Context& context) {
    for (const Particle& particle : emitter.Particles()) {
        DrawCommand command;
        command.Kind = DrawKind::Shape;
        command.Shape = ParticleShape(emitter.Shape);
        command.Size = {particle.Size, particle.Size};
        command.Tint = particle.Tint;
        Context at = context;
        // Only the origin moves to the particle's position, which is in the node's local units;
        // the node's rotation and scale still apply to the dot.
        at.ToCanvas.Origin = context.ToCanvas.Apply({particle.Position.x, particle.Position.y});
        Emit(std::move(command), at, emitter.SortingLayer, emitter.SortingOrder);
    }
}

// Colours blend by distance along the line, which takes two passes because the total length is
// known only after the first. For points at (0,0), (30,0) and (30,10) on the canvas the lengths
// are 0, 30 and 40, giving blend factors 0, 0.75 and 1.
void SceneCollector::AddLine(const LineRenderer& line, const Context& context) {
    if (line.Points.size() < 2) {
        return;
    }
    const auto first = static_cast<uint32_t>(_points->size());
    float total = 0.f;
    for (size_t i = 0; i < line.Points.size(); ++i) {
        const Vec2 at = context.ToCanvas.Apply({line.Points[i].x, line.Points[i].y});
        // For the first point, back() would be the end of another strip or read an empty list.
        if (i > 0) {
            total += (at - _points->back().Position).Length();
        }
        // The length so far, turned into the blend factor below.
        _points->push_back({at, Color(total, 0.f, 0.f, 0.f)});
    }
    for (size_t i = first; i < _points->size(); ++i) {
        // When all points coincide the total is 0, and the whole line takes StartColor instead of
        // dividing by zero.
        const float t = total > 0.f ? (*_points)[i].Tint.r / total : 0.f;
        (*_points)[i].Tint = Faded(Color::Lerp(line.StartColor, line.EndColor, t), context.Alpha);
    }
    DrawCommand command;
    command.Kind = DrawKind::Strip;
    command.FirstPoint = first;
    command.PointCount = static_cast<uint32_t>(_points->size()) - first;
    command.Width = line.Width * (context.Canvas == NO_CANVAS ? _pixelsPerUnit : 1.f);
    Emit(std::move(command), context, line.SortingLayer, line.SortingOrder);
}

void SceneCollector::AddTrail(const TrailRenderer& trail, const Context& context) {
    const auto& points = trail.Points();
    if (points.size() < 2) {
        return;
    }
    // Trail points are in world units already, so the node's own transform is left out; under a
    // canvas they need no mapping at all.
    const Affine2& worldToCanvas = context.Canvas == NO_CANVAS ? _view : Affine2{};
    const auto first = static_cast<uint32_t>(_points->size());
    const float last = static_cast<float>(points.size() - 1);
    for (size_t i = 0; i < points.size(); ++i) {
        // Oldest first: the tail takes EndColor, the head StartColor.
        const float t = static_cast<float>(i) / last;
        const Vec2 at = worldToCanvas.Apply({points[i].Position.x, points[i].Position.y});
        _points->push_back({at, Faded(Color::Lerp(trail.EndColor, trail.StartColor, t), context.Alpha)});
    }
    DrawCommand command;
    command.Kind = DrawKind::Strip;
    command.FirstPoint = first;
    command.PointCount = static_cast<uint32_t>(points.size());
    command.Width = trail.Width * (context.Canvas == NO_CANVAS ? _pixelsPerUnit : 1.f);
    Emit(std::move(command), context, trail.SortingLayer, trail.SortingOrder);
}

void SceneCollector::Emit(DrawCommand command, const Context& context, int layer, int order) {
    // A strip's points already hold canvas positions and faded colours, so applying the transform
    // or alpha again would be wrong.
    if (command.Kind != DrawKind::Strip) {
        command.Tint.a *= context.Alpha;
        if (command.Tint.a <= 0.f) {
            return;
        }
        command.Transform = context.ToCanvas;
    }
    command.Clipped = context.Clipped;
    command.ClipMin = context.ClipMin;
    command.ClipMax = context.ClipMax;
    if (context.Canvas != NO_CANVAS) {
        _canvases[context.Canvas].Commands.push_back(std::move(command));
        return;
    }
    // The index is taken before the push, so it is the slot the command is about to fill.
    _keys.push_back({layer, order, static_cast<uint32_t>(_world.size())});
    _world.push_back(std::move(command));
}

// Returns an index, not a reference, because growing _canvases later in the walk can move the
// buckets.
size_t SceneCollector::OpenCanvas(int sortingOrder) {
    if (_canvasCount == _canvases.size()) {
        _canvases.emplace_back();
    }
    _canvases[_canvasCount].SortingOrder = sortingOrder;
    return _canvasCount++;
}

} // namespace engine
