#pragma once

#include "engine/backend/sdl/OffscreenRenderer.h"

#include <string>
#include <vector>

namespace engine {

// An RGBA picture in memory, row by row from the top: what the offscreen renderer drew, or a PNG read back,
// for comparing pictures pixel by pixel.
struct PngImage {
    int Width = 0;
    int Height = 0;
    std::vector<Rgba8> Pixels;

    bool Empty() const { return Pixels.empty(); }
    const Rgba8& At(int x, int y) const {
        return Pixels[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)];
    }
    Rgba8& At(int x, int y) {
        return Pixels[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)];
    }

    // The offscreen renderer's last drawing as a screen shows it: opaque. (Blending leaves the image's own
    // alpha a step or two under full at some text edges; no display uses it.)
    static PngImage Capture(const OffscreenRenderer& renderer);
    // An empty image, and the reason in `error`, when the file cannot be read as a picture.
    static PngImage Load(const std::string& path, std::string* error = nullptr);
    // False, and the reason in `error`, when the file cannot be written.
    bool Save(const std::string& path, std::string* error = nullptr) const;
};

} // namespace engine
