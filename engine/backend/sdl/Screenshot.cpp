/*
 * Renders the world once off screen and saves the result, stopping before any drawing if the
 * renderer is not valid.
 */
#include "engine/backend/sdl/Screenshot.h"

#include "engine/backend/sdl/OffscreenRenderer.h"

namespace engine {

bool Screenshot(World& world, const std::string& path, int width, int height) {
    OffscreenRenderer renderer(width, height);
    if (!renderer.IsValid()) {
        return false;
    }
    renderer.Draw(world);
    return renderer.SavePng(path);
}

} // namespace engine
