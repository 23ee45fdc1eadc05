/*
 * Stacks three objects, each needing the one before: a surface in memory, an SDL software renderer
 * that draws into it, and the SdlRenderer that draws worlds and lists through that. The
 * constructor stops at the first failure and leaves the later handles null, and IsValid guards
 * drawing, reading and saving. Each Draw ends with a flush, so PixelAt and SavePng can read the
 * surface directly.
 */
#include "engine/backend/sdl/OffscreenRenderer.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

void OffscreenRenderer::Deleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

void OffscreenRenderer::Deleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

OffscreenRenderer::OffscreenRenderer(int width, int height, SdlRendererOptions options)
    : _width(width), _height(height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Offscreen renderer: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!_surface) {
        Log::Error(std::string("Offscreen renderer: cannot make the image: ") + SDL_GetError());
        return;
    }
    _renderer.reset(SDL_CreateSoftwareRenderer(_surface.get()));
    if (!_renderer) {
        Log::Error(std::string("Offscreen renderer: cannot make the software renderer: ") + SDL_GetError());
        return;
    }
    // Made as soon as _renderer exists, so IsValid, which looks only at _renderer, vouches for all
    // three handles.
    _sceneRenderer = std::make_unique<SdlRenderer>(_renderer.get(), std::move(options));
}

OffscreenRenderer::~OffscreenRenderer() {
    // The scene renderer's textures belong to the SDL renderer, which needs its surface.
    _sceneRenderer.reset();
    _renderer.reset();
    _surface.reset();
}

void OffscreenRenderer::Draw(World& world) {
    if (!IsValid()) {
        return;
    }
    _sceneRenderer->Draw(world);
    // SDL may hold render commands in a queue; without the flush the surface could lack the last
    // of them.
    SDL_RenderFlush(_renderer.get());
}

void OffscreenRenderer::Draw(const DrawList& list) {
    if (!IsValid()) {
        return;
    }
    _sceneRenderer->Draw(list);
    SDL_RenderFlush(_renderer.get());
}

Rgba8 OffscreenRenderer::PixelAt(int x, int y) const {
    if (!IsValid() || x < 0 || y < 0 || x >= _width || y >= _height) {
        return {};
    }
    // Rows are pitch bytes apart, which can be more than width * 4 when SDL pads them.
    const auto* row =
        static_cast<const Uint8*>(_surface->pixels) + static_cast<ptrdiff_t>(y) * _surface->pitch;
    Uint32 pixel = 0;
    // ARGB8888 is a packed 32-bit value whose byte order in memory depends on the machine, so it
    // is copied whole and split by SDL_GetRGBA through the surface's format.
    SDL_memcpy(&pixel, row + static_cast<ptrdiff_t>(x) * 4, sizeof(pixel));
    Rgba8 out;
    SDL_GetRGBA(pixel, _surface->format, &out.R, &out.G, &out.B, &out.A);
    return out;
}

bool OffscreenRenderer::SavePng(const std::string& path) const {
    if (!IsValid()) {
        Log::Error("Screenshot: nothing to write to " + path + ": the offscreen renderer could not be made");
        return false;
    }
    if (IMG_SavePNG(_surface.get(), path.c_str()) != 0) {
        Log::Error("Screenshot: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace engine
