#pragma once

#include "engine/backend/sdl/SdlHandles.h"
#include "engine/backend/sdl/SolidInset.h"
#include "engine/core/Vector.h"
#include "engine/render/SpriteRenderer.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

// The procedural shapes: one white texture generated once so that sprites of every shape draw in the same
// batch (an anti-aliased disc: circles, and the corners of rounded rectangles through its quadrants; its
// centre serves as the solid texel for rectangles and lines; and a soft radial glow), and shapes whose look
// depends on their proportions (rounded rectangles, rings, shadows) rasterised at the exact pixel size they
// are drawn at, kept while they are used and dropped some frames after.
class ShapeAtlas {
public:
    // A square area of the texture in texture coordinates [0, 1].
    struct Region {
        Vec2 Min;
        Vec2 Max;
        Vec2 Centre() const { return (Min + Max) * 0.5f; }
    };
    // A shape in texture pixels. Width and Height are the texture's; a shadow's include Blur on each side.
    struct Request {
        SpriteShape Shape = SpriteShape::RoundedRect;
        int Width = 0;
        int Height = 0;
        float Radius = 0.f;
        float Band = 0.f;
        float Blur = 0.f;
    };

    explicit ShapeAtlas(SDL_Renderer* renderer);
    ShapeAtlas(const ShapeAtlas&) = delete;
    ShapeAtlas& operator=(const ShapeAtlas&) = delete;
    ~ShapeAtlas();

    bool IsValid() const { return _texture != nullptr; }
    SDL_Texture* Texture() const { return _texture.get(); }
    const Region& Disc() const { return _disc; }
    const Region& Glow() const { return _glow; }
    Vec2 Solid() const { return _disc.Centre(); }

    // The texture of the shape (white, its coverage in alpha), made on first use; nullptr when it cannot be.
    SDL_Texture* Shape(const Request& request, SolidInset* inset = nullptr);
    // Generated textures are drawn 1:1 on the software renderer, so they need no filtering there.
    void SetScaleMode(SDL_ScaleMode mode) { _scaleMode = mode; }
    // Call once a frame: lets go of shapes unused for a while.
    void EndFrame();
    size_t ShapeCount() const { return _shapes.size(); }
    // Textures made since the start (the shape texture included).
    int64_t Uploads() const { return _uploads; }

private:
    struct Entry {
        TextureHandle Texture;
        SolidInset Solid;
        int64_t LastUsed = 0;
    };

    SDL_Renderer* _renderer;
    TextureHandle _texture;
    Region _disc;
    Region _glow;
    SDL_ScaleMode _scaleMode = SDL_ScaleModeLinear;
    std::unordered_map<uint64_t, Entry> _shapes;
    int64_t _frame = 0;
    int64_t _uploads = 0;
};

} // namespace engine
