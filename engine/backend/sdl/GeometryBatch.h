#pragma once

#include "engine/backend/sdl/SdlHandles.h"
#include "engine/core/Vector.h"

#include <vector>

namespace engine {

// Collects textured, vertex-coloured triangles and hands them to SDL_RenderGeometry in one call per run of
// the same texture, so that a frame of sprites costs a few calls instead of one per sprite.
class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : _renderer(renderer) {}

    // Starts a shape of up to vertexCount vertices drawn with the texture; draws what was gathered first
    // when the texture changes or the buffers would grow too large. Indices count from the shape's batch.
    void Begin(SDL_Texture* texture, size_t vertexCount);
    int AddVertex(Vec2 position, SDL_Color color, Vec2 uv);
    void AddTriangle(int a, int b, int c);
    void AddQuad(int a, int b, int c, int d) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
    void Flush();
    int DrawCalls() const { return _drawCalls; }
    void ResetCounters() { _drawCalls = 0; }

private:
    SDL_Renderer* _renderer;
    SDL_Texture* _texture = nullptr;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    int _drawCalls = 0;
};

} // namespace engine
