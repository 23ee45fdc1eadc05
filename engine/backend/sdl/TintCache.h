#pragma once

#include "engine/backend/sdl/SdlHandles.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

// Copies of texture parts already tinted, turned the right way and at the size they are drawn: the software
// renderer blits those 1:1 through its fast alpha-blending path, where a tint or a scale at draw time goes
// through its generic per-pixel path at several times the cost. Kept while drawn, dropped some seconds after.
class TintCache {
public:
    explicit TintCache(SDL_Renderer* renderer);
    TintCache(const TintCache&) = delete;
    TintCache& operator=(const TintCache&) = delete;
    ~TintCache();

    // The source part of the texture, flipped (SDL_RendererFlip), scaled to width x height and multiplied by
    // the colour (alpha too), made once; nullptr when it cannot be made. Keeps the renderer's target, clip
    // and drawing state as they were.
    SDL_Texture* Get(SDL_Texture* texture, const SDL_Rect& source, int width, int height, int flip,
                     SDL_Color color);
    // Call once a frame: counts frames and lets go of copies unused for a while.
    void EndFrame();
    size_t EntryCount() const { return _entries.size(); }
    // Copies made since the start.
    int64_t Uploads() const { return _uploads; }
    // Bytes of pixels the copies hold.
    size_t Bytes() const { return _bytes; }

private:
    struct Key {
        uintptr_t Texture = 0;
        int X = 0;
        int Y = 0;
        int SourceWidth = 0;
        int SourceHeight = 0;
        int Width = 0;
        int Height = 0;
        int Flip = 0;
        uint32_t Color = 0;

        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        TextureHandle Texture;
        size_t Bytes = 0;
        int64_t LastUsed = 0;
    };

    // A number for the texture that no later texture at the same address shares.
    uintptr_t Serial(SDL_Texture* texture);
    TextureHandle Make(SDL_Texture* texture, const SDL_Rect& source, int width, int height, int flip,
                       SDL_Color color);

    // Lets go of the least recently drawn copies not drawn this frame until at most bytes are held.
    void TrimTo(size_t bytes);

    SDL_Renderer* _renderer;
    std::unordered_map<Key, Entry, KeyHash> _entries;
    size_t _bytes = 0;
    uintptr_t _nextSerial = 1;
    int64_t _frame = 0;
    int64_t _uploads = 0;
};

} // namespace engine
