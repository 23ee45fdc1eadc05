#pragma once

#include "engine/backend/sdl/Affine2.h"
#include "engine/backend/sdl/DrawList.h"

#include <cstdint>
#include <vector>

namespace engine {

class Component;
class LineRenderer;
class Node;
class ParticleEmitter;
class TextRenderer;
class TrailRenderer;
class World;

// Walks a world's tree and writes what it shows, back to front, into a draw list: first the world objects
// (through the camera, sorted by sorting layer and order, ties in tree order), then each canvas (sorted by
// its SortingOrder) with its elements in tree order. CanvasGroup alpha multiplies everything below it; a
// ClipRect clips everything below it (nested clips intersect).
// Keeps its buffers between frames.
class SceneCollector {
public:
    void Collect(World& world, DrawList& out);

private:
    struct Keyed {
        int Layer = 0;
        int Order = 0;
        uint32_t Index = 0;
    };
    struct CanvasBucket {
        int SortingOrder = 0;
        std::vector<DrawCommand> Commands;
    };
    struct Context {
        Affine2 World;    // the node's local units to world units (canvas pixels under a canvas)
        Affine2 ToCanvas; // the node's local units to canvas pixels
        float Alpha = 1.f;
        // The canvas the node is under, or NO_CANVAS for world objects.
        size_t Canvas = NO_CANVAS;
        // The clip of the nodes above, in canvas pixels.
        bool Clipped = false;
        Vec2 ClipMin;
        Vec2 ClipMax;
    };
    static constexpr size_t NO_CANVAS = static_cast<size_t>(-1);

    void Visit(const Node& node, const Context& parent);
    // False when the node's clip leaves nothing to draw.
    static bool ApplyClip(const Node& node, Context& context);
    void AddComponent(const Component& component, const Context& context);
    void AddParticles(const ParticleEmitter& emitter, const Context& context);
    void AddLine(const LineRenderer& line, const Context& context);
    void AddTrail(const TrailRenderer& trail, const Context& context);
    void AddText(const TextRenderer& text, const Context& context);
    void Emit(DrawCommand command, const Context& context, int layer, int order);
    size_t OpenCanvas(int sortingOrder);

    Affine2 _view;
    float _pixelsPerUnit = 1.f;
    std::vector<DrawCommand> _world;
    std::vector<Keyed> _keys;
    std::vector<CanvasBucket> _canvases;
    size_t _canvasCount = 0;
    std::vector<size_t> _canvasOrder;
    std::vector<StripPoint>* _points = nullptr;
    std::vector<GlyphPlacement>* _glyphs = nullptr;
};

} // namespace engine
