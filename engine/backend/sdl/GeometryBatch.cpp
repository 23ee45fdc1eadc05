/*
 * Gathers triangles in shared buffers until a texture change, a full buffer or an explicit Flush
 * sends them to SDL. A shape calls Begin, then AddVertex, whose results feed AddTriangle; the
 * caller must Flush after the last shape or it stays undrawn.
 */
#include "engine/backend/sdl/GeometryBatch.h"

namespace engine {

namespace {

// Keeps one call's buffers at a size every renderer takes.
constexpr size_t MAX_VERTICES = 1u << 15;

} // namespace

void GeometryBatch::Begin(SDL_Texture* texture, size_t vertexCount) {
    // The flush comes before _texture is replaced, because the gathered triangles belong to the
    // old one.
    if (texture != _texture || _vertices.size() + vertexCount > MAX_VERTICES) {
        Flush();
    }
    _texture = texture;
}

int GeometryBatch::AddVertex(Vec2 position, SDL_Color color, Vec2 uv) {
    _vertices.push_back({{position.x, position.y}, color, {uv.x, uv.y}});
    return static_cast<int>(_vertices.size()) - 1;
}

void GeometryBatch::AddTriangle(int a, int b, int c) {
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
}

void GeometryBatch::Flush() {
    if (!_indices.empty()) {
        SDL_RenderGeometry(_renderer, _texture, _vertices.data(), static_cast<int>(_vertices.size()),
                           _indices.data(), static_cast<int>(_indices.size()));
        ++_drawCalls;
    }
    // Vertex indices restart at 0 from here, so those handed out before a flush must not be used
    // after it.
    _vertices.clear();
    _indices.clear();
}

} // namespace engine
