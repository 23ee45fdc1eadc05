#include "engine/backend/sdl/ShapeAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

namespace {

constexpr int CELL = 256;
constexpr int ATLAS_WIDTH = CELL * 2;
constexpr int ATLAS_HEIGHT = CELL;
// Room around each shape so that filtering never reads the neighbour.
constexpr int PADDING = 8;
constexpr float RADIUS = static_cast<float>(CELL / 2 - PADDING);

// Coverage of a pixel by the disc, with a one-pixel soft edge.
float DiscAlpha(float distance) {
    return std::clamp(RADIUS - distance + 0.5f, 0.f, 1.f);
}

// Bright in the middle, fading smoothly to nothing at the rim, with a broad shoulder so that a glow peeking
// out behind a block is still seen.
float GlowAlpha(float distance) {
    const float t = std::min(distance / RADIUS, 1.f);
    const float fade = 1.f - t * t;
    return fade * fade;
}

template <class AlphaOf> void PaintCell(SDL_Surface& surface, int cellX, AlphaOf alphaOf) {
    const float centre = static_cast<float>(CELL) * 0.5f;
    for (int y = 0; y < CELL; ++y) {
        auto* row = static_cast<uint32_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * (surface.pitch / 4);
        for (int x = 0; x < CELL; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre;
            const float dy = static_cast<float>(y) + 0.5f - centre;
            const float alpha = alphaOf(std::sqrt(dx * dx + dy * dy));
            const auto a = static_cast<uint32_t>(std::lround(alpha * 255.f));
            row[cellX + x] = (a << 24) | 0x00FFFFFFu;
        }
    }
}

ShapeAtlas::Region CellRegion(int cellX) {
    const float left = static_cast<float>(cellX) + static_cast<float>(CELL) * 0.5f - RADIUS;
    const float top = static_cast<float>(CELL) * 0.5f - RADIUS;
    const float side = RADIUS * 2.f;
    return {{left / ATLAS_WIDTH, top / ATLAS_HEIGHT},
            {(left + side) / ATLAS_WIDTH, (top + side) / ATLAS_HEIGHT}};
}

} // namespace

ShapeAtlas::ShapeAtlas(SDL_Renderer* renderer) : _disc(CellRegion(0)), _glow(CellRegion(CELL)) {
    SurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, ATLAS_WIDTH, ATLAS_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        Log::Error(std::string("Renderer: cannot make the shape texture: ") + SDL_GetError());
        return;
    }
    PaintCell(*surface, 0, DiscAlpha);
    PaintCell(*surface, CELL, GlowAlpha);
    _texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!_texture) {
        Log::Error(std::string("Renderer: cannot make the shape texture: ") + SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(_texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_texture.get(), SDL_ScaleModeLinear);
}

} // namespace engine
