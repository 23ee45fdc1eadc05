/*
 * Makes white textures that carry a shape's coverage in alpha, so that a tint can give them their
 * colour. The constructor paints a disc and a glow side by side into one shared texture. Shape
 * rasterises the other shapes at the requested pixel size from a signed distance, and keeps each
 * texture under a packed key with its opaque middle and the frame of its last use. EndFrame
 * advances the frame count and may drop old entries, so a pointer from Shape should not be held
 * past it.
 */
#include "engine/backend/sdl/ShapeAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace engine {

namespace {

constexpr int CELL = 256;
constexpr int ATLAS_WIDTH = CELL * 2;
constexpr int ATLAS_HEIGHT = CELL;
// Room around each shape so that filtering never reads the neighbour.
constexpr int PADDING = 8;
// 256 / 2 - 8 = 120 pixels.
constexpr float RADIUS = static_cast<float>(CELL / 2 - PADDING);

// Coverage of a pixel by the disc, with a one-pixel soft edge.
float DiscAlpha(float distance) {
    // Full up to 119.5 pixels from the centre, half at 120, nothing from 120.5.
    return std::clamp(RADIUS - distance + 0.5f, 0.f, 1.f);
}

// Bright in the middle, fading smoothly to nothing at the rim, with a broad shoulder so that a glow peeking
// out behind a block is still seen.
float GlowAlpha(float distance) {
    // Without the cap, squaring the negative fade beyond the rim would light the cell's corners
    // again: t = 1.2 would give (1 - 1.44) squared, about 0.19.
    const float t = std::min(distance / RADIUS, 1.f);
    const float fade = 1.f - t * t;
    return fade * fade;
}

// Fills one cell from a function of the distance to its centre. That function must stay within 0
// to 1, or the alpha would not fit its 8 bits.
template <class AlphaOf> void PaintCell(SDL_Surface& surface, int cellX, AlphaOf alphaOf) {
    const float centre = static_cast<float>(CELL) * 0.5f;
    for (int y = 0; y < CELL; ++y) {
        // The pitch is in bytes and a pixel takes 4 of them.
        auto* row = static_cast<uint32_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * (surface.pitch / 4);
        for (int x = 0; x < CELL; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre;
            const float dy = static_cast<float>(y) + 0.5f - centre;
            const float alpha = alphaOf(std::sqrt(dx * dx + dy * dy));
            const auto a = static_cast<uint32_t>(std::lround(alpha * 255.f));
            // Clear pixels are white as well, so that linear filtering at a rim does not mix in a
            // dark colour.
            row[cellX + x] = (a << 24) | 0x00FFFFFFu;
        }
    }
}

// For the disc's cell the sides lie at pixels 8 and 248, so u runs from 8 / 512 to 248 / 512 and v
// from 8 / 256 to 248 / 256.
ShapeAtlas::Region CellRegion(int cellX) {
    const float left = static_cast<float>(cellX) + static_cast<float>(CELL) * 0.5f - RADIUS;
    const float top = static_cast<float>(CELL) * 0.5f - RADIUS;
    const float side = RADIUS * 2.f;
    return {{left / ATLAS_WIDTH, top / ATLAS_HEIGHT},
            {(left + side) / ATLAS_WIDTH, (top + side) / ATLAS_HEIGHT}};
}

// Generated shapes unused for this many frames are let go once there are more than KEPT_SHAPES of them.
constexpr int64_t SHAPE_FRAMES = 120;
constexpr size_t KEPT_SHAPES = 96;
// The largest side that fits the 12 bits ShapeKey gives it.
constexpr int MAX_SHAPE_PIXELS = 4095;

// Sizes in quarter pixels, so that shapes that would look the same share a texture.
uint64_t Quarter(float value, int bits) {
    // 2.5 and 2.6 both become 10 quarters. Negative values count as 0, and large ones stop at the
    // field's maximum so that they cannot spill into the neighbouring bits of the key.
    const auto quarters = static_cast<uint64_t>(std::lround(std::max(value, 0.f) * 4.f));
    return std::min(quarters, (uint64_t{1} << bits) - 1);
}

// 4 bits of shape and five fields of 12 fill the 64 bits exactly. Width and Height go in unmasked,
// so Shape checks their range before it asks for a key.
uint64_t ShapeKey(const ShapeAtlas::Request& request) {
    uint64_t key = static_cast<uint64_t>(request.Shape) & 0xFu;
    key = (key << 12) | static_cast<uint64_t>(request.Width);
    key = (key << 12) | static_cast<uint64_t>(request.Height);
    key = (key << 12) | Quarter(request.Radius, 12);
    key = (key << 12) | Quarter(request.Band, 12);
    return (key << 12) | Quarter(request.Blur, 12);
}

// Signed distance from a point to a rounded rectangle centred on the origin (negative inside).
float RoundedBoxDistance(float x, float y, float halfX, float halfY, float radius) {
    // The radius must not exceed either half side, which the callers ensure. With half sides of 10
    // and a radius of 4, the point (10, 0) gives 4 + 0 - 4 = 0, on the edge, and the centre gives
    // 0 - 6 - 4 = -10.
    const float qx = std::abs(x) - (halfX - radius);
    const float qy = std::abs(y) - (halfY - radius);
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

float ShapeAlpha(const ShapeAtlas::Request& request, float x, float y) {
    const float halfX = static_cast<float>(request.Width) * 0.5f;
    const float halfY = static_cast<float>(request.Height) * 0.5f;
    switch (request.Shape) {
    case SpriteShape::Ring: {
        const float radius = std::min(halfX, halfY);
        const float distance = RoundedBoxDistance(x, y, halfX, halfY, radius);
        // The first factor fades the outer edge, the second the inner one. With a Band of 4 the
        // ring is full from distance -0.5 to -3.5, half covered at 0 and -4, and clear from -4.5
        // inwards.
        return Coverage(distance) * std::clamp(0.5f + distance + request.Band, 0.f, 1.f);
    }
    case SpriteShape::Shadow: {
        // The size includes the blur, so the solid rectangle is smaller by Blur on each side: a
        // Width of 40 with a Blur of 8 leaves a half width of 12.
        const float innerX = std::max(halfX - request.Blur, 0.f);
        const float innerY = std::max(halfY - request.Blur, 0.f);
        const float distance = RoundedBoxDistance(x, y, innerX, innerY,
                                                  std::clamp(request.Radius, 0.f, std::min(innerX, innerY)));
        // Also keeps the division below from having a zero divisor.
        if (request.Blur <= 0.f) {
            return Coverage(distance);
        }
        // Smooth from full at the rectangle's edge to nothing at the blur's.
        const float t = std::clamp(distance / request.Blur, 0.f, 1.f);
        return 1.f - t * t * (3.f - 2.f * t);
    }
    default:
        // A radius beyond half the shorter side is cut to it, which gives fully round ends.
        return Coverage(
            RoundedBoxDistance(x, y, halfX, halfY, std::clamp(request.Radius, 0.f, std::min(halfX, halfY))));
    }
}

uint32_t AlphaAt(const SDL_Surface& surface, int x, int y) {
    return static_cast<const uint32_t*>(
               surface.pixels)[static_cast<ptrdiff_t>(y) * (surface.pitch / 4) + x] >>
           24;
}

// The shapes are convex and fade outward, so their opaque pixels form a convex set: the middle rectangle is
// opaque when its corner pixels are. Its sides come from the first opaque pixel of the middle row and
// column, moved in until its corners are opaque too.
SolidInset FindSolidInset(const SDL_Surface& surface) {
    const int width = surface.w;
    const int height = surface.h;
    // A ring with a clear centre ends here. For the rest, this opaque pixel is what stops the two
    // scans below inside the surface.
    if (AlphaAt(surface, width / 2, height / 2) != 255) {
        return {};
    }
    int x = 0;
    while (AlphaAt(surface, x, height / 2) != 255) {
        ++x;
    }
    int y = 0;
    while (AlphaAt(surface, width / 2, y) != 255) {
        ++y;
    }
    const auto cornersSolid = [&] {
        return AlphaAt(surface, x, y) == 255 && AlphaAt(surface, width - 1 - x, y) == 255 &&
               AlphaAt(surface, x, height - 1 - y) == 255 &&
               AlphaAt(surface, width - 1 - x, height - 1 - y) == 255;
    };
    // A 20 by 20 rounded rectangle with radius 4 starts at (0, 0), since its edge pixels are
    // opaque in the middle row and column, and moves in to (2, 2), leaving a 16 by 16 middle.
    while (!cornersSolid()) {
        x = std::min(x + 1, width / 2);
        y = std::min(y + 1, height / 2);
        if (x == width / 2 && y == height / 2) {
            return {};
        }
    }
    // One side can reach its middle before the other, and with an even size nothing is left
    // between the two insets then.
    if (width - 2 * x <= 0 || height - 2 * y <= 0) {
        return {};
    }
    return {x, y};
}

} // namespace

ShapeAtlas::ShapeAtlas(SDL_Renderer* renderer)
    : _renderer(renderer), _disc(CellRegion(0)), _glow(CellRegion(CELL)) {
    SurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, ATLAS_WIDTH, ATLAS_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888));
    // A failure here or below leaves _texture empty, which IsValid reports; Shape does not depend
    // on it.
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
    ++_uploads;
    SDL_SetTextureBlendMode(_texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_texture.get(), SDL_ScaleModeLinear);
}

ShapeAtlas::~ShapeAtlas() = default;

SDL_Texture* ShapeAtlas::Shape(const Request& request, SolidInset* inset) {
    if (request.Width <= 0 || request.Height <= 0 || request.Width > MAX_SHAPE_PIXELS ||
        request.Height > MAX_SHAPE_PIXELS) {
        return nullptr;
    }
    const uint64_t key = ShapeKey(request);
    if (const auto found = _shapes.find(key); found != _shapes.end()) {
        // A hit counts as use, which keeps the entry from ageing out in EndFrame.
        found->second.LastUsed = _frame;
        if (inset != nullptr) {
            *inset = found->second.Solid;
        }
        return found->second.Texture.get();
    }
    SurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, request.Width, request.Height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return nullptr;
    }
    const float halfX = static_cast<float>(request.Width) * 0.5f;
    const float halfY = static_cast<float>(request.Height) * 0.5f;
    for (int y = 0; y < request.Height; ++y) {
        auto* row =
            static_cast<uint32_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * (surface->pitch / 4);
        for (int x = 0; x < request.Width; ++x) {
            // Sampled at pixel centres relative to the shape's middle: in a width of 4 the columns
            // lie at -1.5, -0.5, 0.5 and 1.5.
            const float alpha = ShapeAlpha(request, static_cast<float>(x) + 0.5f - halfX,
                                           static_cast<float>(y) + 0.5f - halfY);
            row[x] = (static_cast<uint32_t>(std::lround(alpha * 255.f)) << 24) | 0x00FFFFFFu;
        }
    }
    TextureHandle texture(SDL_CreateTextureFromSurface(_renderer, surface.get()));
    if (!texture) {
        Log::Error(std::string("Renderer: cannot make a shape texture: ") + SDL_GetError());
        return nullptr;
    }
    ++_uploads;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Applied only when a texture is made, so a later SetScaleMode leaves the ones already kept as
    // they are.
    SDL_SetTextureScaleMode(texture.get(), _scaleMode);
    // The entry is added only once the texture exists, so a failed attempt leaves nothing behind
    // and the next request tries again.
    Entry& entry = _shapes[key];
    entry.Texture = std::move(texture);
    // Read from the surface, whose pixels are still at hand here.
    entry.Solid = FindSolidInset(*surface);
    entry.LastUsed = _frame;
    if (inset != nullptr) {
        *inset = entry.Solid;
    }
    return entry.Texture.get();
}

void ShapeAtlas::EndFrame() {
    ++_frame;
    // Up to this count even long unused shapes stay, ready for reuse.
    if (_shapes.size() <= KEPT_SHAPES) {
        return;
    }
    // A shape last used in frame 10 is still kept at 130 and goes at 131.
    std::erase_if(_shapes, [this](const auto& item) { return _frame - item.second.LastUsed > SHAPE_FRAMES; });
}

} // namespace engine
