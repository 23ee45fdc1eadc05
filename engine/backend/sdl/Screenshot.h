#pragma once

#include "engine/render/Camera.h"

#include <string>

namespace engine {

class World;

// Draws the world as its last frame left it into an image of the given size (the canvas letterboxed into it)
// and writes it as a PNG. Uses SDL's software renderer on a surface, so it works with no display at all.
// False, with the reason logged, when the image cannot be made or written.
bool Screenshot(World& world, const std::string& path, int width = static_cast<int>(Camera::CANVAS_WIDTH),
                int height = static_cast<int>(Camera::CANVAS_HEIGHT));

} // namespace engine
