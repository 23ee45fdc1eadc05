#pragma once

#include "engine/backend/sdl/SdlHandles.h"
#include "engine/core/Vector.h"

namespace engine {

// The procedural shapes, generated once into one white texture so that sprites of every shape draw in the
// same batch: an anti-aliased disc (circles, and the corners of rounded rectangles through its quadrants;
// its centre serves as the solid texel for rectangles and lines) and a soft radial glow.
class ShapeAtlas {
public:
    // A square area of the texture in texture coordinates [0, 1].
    struct Region {
        Vec2 Min;
        Vec2 Max;
        Vec2 Centre() const { return (Min + Max) * 0.5f; }
    };

    explicit ShapeAtlas(SDL_Renderer* renderer);

    bool IsValid() const { return _texture != nullptr; }
    SDL_Texture* Texture() const { return _texture.get(); }
    const Region& Disc() const { return _disc; }
    const Region& Glow() const { return _glow; }
    Vec2 Solid() const { return _disc.Centre(); }

private:
    TextureHandle _texture;
    Region _disc;
    Region _glow;
};

} // namespace engine
