#pragma once

#include "engine/backend/sdl/SdlHandles.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

// Fonts by pixel size and textures of rendered runs of text (white; the tint is applied when drawn), kept
// while they are used and dropped some seconds after they were last drawn.
class TextCache {
public:
    struct Metrics {
        int Ascent = 0;
        int Descent = 0; // below the baseline, positive
        int LineSkip = 0;
    };
    struct Entry {
        TextureHandle Texture;
        int Width = 0;
        int Height = 0;
        size_t Bytes = 0;
        int64_t LastUsed = 0;
    };

    // Looks for both font files now; a missing one is logged once by path, and with neither no text is drawn.
    TextCache(SDL_Renderer* renderer, const std::string& regularPath, const std::string& boldPath,
              bool findFallback = true);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    bool IsAvailable() const { return _paths[0] != nullptr || _paths[1] != nullptr; }
    // The run at the pixel size, or nullptr when there is nothing to draw or it cannot be rendered.
    const Entry* Get(const std::string& text, int pixelSize, bool bold);
    Metrics FontMetrics(int pixelSize, bool bold);
    // How far the pen moves past one character at the pixel size; 0 when there is no font or no glyph.
    int Advance(char32_t character, int pixelSize, bool bold);
    // Call once a frame: counts frames and lets go of runs unused for a while.
    void EndFrame();
    size_t EntryCount() const { return _entries.size(); }
    // Runs rendered into textures since the start.
    int64_t Uploads() const { return _uploads; }
    // Bytes of pixels the runs hold.
    size_t Bytes() const { return _bytes; }

private:
    TTF_Font* Font(int pixelSize, bool bold);
    // Lets go of the least recently drawn runs not drawn this frame until at most bytes are held.
    void TrimTo(size_t bytes);

    SDL_Renderer* _renderer;
    bool _ttfStarted = false;
    std::array<std::string, 2> _files;
    // The file each weight uses (the other weight's when its own is missing), or nullptr.
    std::array<const std::string*, 2> _paths{};
    struct OpenFont {
        FontHandle Font;
        int64_t LastUsed = 0;
    };

    std::array<std::unordered_map<int, OpenFont>, 2> _fonts;
    std::unordered_map<std::string, Entry> _entries;
    size_t _bytes = 0;
    std::string _key;
    int64_t _frame = 0;
    int64_t _uploads = 0;
};

} // namespace engine
