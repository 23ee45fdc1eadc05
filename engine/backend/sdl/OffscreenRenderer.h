#pragma once

#include "engine/backend/sdl/SdlRenderer.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class World;

struct Rgba8 {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    uint8_t A = 0;

    constexpr bool operator==(const Rgba8&) const = default;
};

// Draws a world with SDL's software renderer into an image in memory: no window, no display, no video
// subsystem. For screenshots, tests and measurements.
class OffscreenRenderer {
public:
    OffscreenRenderer(int width, int height, SdlRendererOptions options = {});
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;
    ~OffscreenRenderer();

    // False (the reason logged) when the image or its renderer could not be made.
    bool IsValid() const { return _renderer != nullptr; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    SdlRenderer& Renderer() { return *_sceneRenderer; }

    // Draws the world as it is now, finished when this returns.
    void Draw(World& world);
    void Draw(const DrawList& list);
    // A pixel of the last drawing; transparent black outside the image.
    Rgba8 PixelAt(int x, int y) const;
    // False, with the reason logged, when the file cannot be written.
    bool SavePng(const std::string& path) const;

private:
    struct Deleter {
        void operator()(SDL_Surface* surface) const;
        void operator()(SDL_Renderer* renderer) const;
    };

    int _width;
    int _height;
    std::unique_ptr<SDL_Surface, Deleter> _surface;
    std::unique_ptr<SDL_Renderer, Deleter> _renderer;
    std::unique_ptr<SdlRenderer> _sceneRenderer;
};

} // namespace engine
