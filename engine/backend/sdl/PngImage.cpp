/*
 * Moves pictures between the offscreen renderer, PNG files and a plain array of RGBA pixels.
 * Capture and Load fill an image; Save copies one into a temporary SDL surface and writes that.
 * Failures come back as an empty image or false, and the reason goes only to the caller's error
 * string, not to the log. SDL surfaces sit in owning handles, so the early returns free them too.
 */
#include "engine/backend/sdl/PngImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A null error means the caller does not want the reason.
void SetError(std::string* error, const std::string& text) {
    if (error != nullptr) {
        *error = text;
    }
}

} // namespace

PngImage PngImage::Capture(const OffscreenRenderer& renderer) {
    PngImage image;
    // An invalid renderer still reports the size it was asked for, so this returns before copying
    // it; the image stays empty and Save will refuse it.
    if (!renderer.IsValid()) {
        return image;
    }
    image.Width = renderer.Width();
    image.Height = renderer.Height();
    // Widened before multiplying, so that the pixel count is not worked out in int.
    image.Pixels.resize(static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height));
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            Rgba8 pixel = renderer.PixelAt(x, y);
            pixel.A = 255;
            image.At(x, y) = pixel;
        }
    }
    return image;
}

PngImage PngImage::Load(const std::string& path, std::string* error) {
    const SurfaceHandle loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        SetError(error, "cannot read " + path + ": " + IMG_GetError());
        return {};
    }
    // One known layout, whatever the file's own (palette, RGB, RGBA).
    const SurfaceHandle rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        SetError(error, "cannot convert " + path + ": " + SDL_GetError());
        return {};
    }
    PngImage image;
    image.Width = rgba->w;
    image.Height = rgba->h;
    image.Pixels.resize(static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height));
    for (int y = 0; y < image.Height; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < image.Width; ++x) {
            // RGBA32 names a byte order rather than a packed value, so the bytes are red, green,
            // blue, alpha on every machine and can be read one by one.
            const Uint8* pixel = row + static_cast<ptrdiff_t>(x) * 4;
            image.At(x, y) = {pixel[0], pixel[1], pixel[2], pixel[3]};
        }
    }
    return image;
}

bool PngImage::Save(const std::string& path, std::string* error) const {
    if (Empty()) {
        SetError(error, "nothing to write to " + path + ": the image is empty");
        return false;
    }
    // An opaque picture is written without its alpha channel: a quarter fewer bytes to store.
    const bool opaque =
        std::all_of(Pixels.begin(), Pixels.end(), [](const Rgba8& pixel) { return pixel.A == 255; });
    // Sets both the surface's depth and the step between pixels: the pixel at x = 10 starts at
    // byte 30 of its row when opaque, at byte 40 otherwise. One pixel with alpha below 255 is
    // enough to choose 4.
    const int bytes = opaque ? 3 : 4;
    const SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(
        0, Width, Height, bytes * 8, opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        SetError(error, std::string("cannot make an image for ") + path + ": " + SDL_GetError());
        return false;
    }
    for (int y = 0; y < Height; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < Width; ++x) {
            const Rgba8& pixel = At(x, y);
            Uint8* out = row + static_cast<ptrdiff_t>(x) * bytes;
            out[0] = pixel.R;
            out[1] = pixel.G;
            out[2] = pixel.B;
            // With 3 bytes per pixel, out[3] is already the next pixel's red, or lies beyond the
            // last pixel of the row.
            if (!opaque) {
                out[3] = pixel.A;
            }
        }
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        SetError(error, "cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace engine
