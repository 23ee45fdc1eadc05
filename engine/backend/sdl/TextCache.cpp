#include "engine/backend/sdl/TextCache.h"

#include "engine/backend/sdl/FontLocator.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// A run unused for this many frames is dropped; the sweep runs every SWEEP_FRAMES.
constexpr int64_t KEEP_FRAMES = 180;
constexpr int64_t SWEEP_FRAMES = 60;
// Sizes come in steps (see the renderer), so a handful of fonts per weight covers a session; past this many
// the least likely to be needed again (all of them) are closed.
constexpr size_t MAX_FONTS = 48;
// A font (its glyph cache and shaping tables, some 90 kB) unused for this many frames is closed: a size
// met only while something scales in is not needed again soon, and reopening one costs little.
constexpr int64_t FONT_KEEP_FRAMES = 120;
// Past this many bytes of runs the oldest go sooner: a counting score or a timer makes a run per value, each
// drawn for a few frames only, and these would otherwise pile up for KEEP_FRAMES. Well above what one screen
// draws, so that runs in steady use are never rendered again; trimmed to TRIM_BYTES so that the sort runs
// seldom.
constexpr size_t MAX_BYTES = size_t{3} << 19;
constexpr size_t TRIM_BYTES = MAX_BYTES * 3 / 4;

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

size_t Weight(bool bold) {
    return bold ? 1 : 0;
}

} // namespace

TextCache::TextCache(SDL_Renderer* renderer, const std::string& regularPath, const std::string& boldPath,
                     bool findFallback)
    : _renderer(renderer), _files{regularPath, boldPath} {
    if (findFallback && (!FileExists(_files[0]) || !FileExists(_files[1]))) {
        // Not where Debian puts them: fontconfig may know another copy or another sans-serif face.
        if (const std::optional<FontFiles> found = LocateFonts({regularPath, boldPath})) {
            Log::Warning("Renderer: fonts not found at " + regularPath + ", " + boldPath + "; using " +
                         found->Regular + ", " + found->Bold);
            _files = {found->Regular, found->Bold};
        }
    }
    for (size_t weight = 0; weight < 2; ++weight) {
        _paths[weight] = FileExists(_files[weight]) ? &_files[weight] : nullptr;
    }
    if (!IsAvailable()) {
        Log::Error("Renderer: font files not found: " + _files[0] + ", " + _files[1] +
                   "; no text will be drawn");
        return;
    }
    // A missing weight falls back on the other one.
    for (size_t weight = 0; weight < 2; ++weight) {
        if (_paths[weight] == nullptr) {
            _paths[weight] = _paths[1 - weight];
            Log::Error("Renderer: font file not found: " + _files[weight] + "; using " + *_paths[weight]);
        }
    }
    if (TTF_Init() != 0) {
        Log::Error(std::string("Renderer: cannot start SDL_ttf, so no text will be drawn: ") +
                   TTF_GetError());
        _paths = {};
        return;
    }
    _ttfStarted = true;
}

TextCache::~TextCache() {
    _entries.clear();
    for (auto& fonts : _fonts) {
        fonts.clear();
    }
    if (_ttfStarted) {
        TTF_Quit();
    }
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    const size_t weight = Weight(bold);
    if (_paths[weight] == nullptr) {
        return nullptr;
    }
    auto& fonts = _fonts[weight];
    if (const auto found = fonts.find(pixelSize); found != fonts.end()) {
        found->second.LastUsed = _frame;
        return found->second.Font.get();
    }
    if (fonts.size() >= MAX_FONTS) {
        fonts.clear();
    }
    FontHandle font(TTF_OpenFont(_paths[weight]->c_str(), pixelSize));
    if (!font) {
        Log::Error("Renderer: cannot open font " + *_paths[weight] + ": " + TTF_GetError());
        return nullptr;
    }
    return fonts.emplace(pixelSize, OpenFont{std::move(font), _frame}).first->second.Font.get();
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize, bool bold) {
    if (text.empty() || pixelSize <= 0) {
        return nullptr;
    }
    _key.assign(1, bold ? 'b' : 'r');
    _key.append(std::to_string(pixelSize));
    _key.push_back(':');
    _key.append(text);
    if (const auto found = _entries.find(_key); found != _entries.end()) {
        found->second.LastUsed = _frame;
        return found->second.Texture ? &found->second : nullptr;
    }
    Entry& entry = _entries[_key];
    entry.LastUsed = _frame;
    TTF_Font* font = Font(pixelSize, bold);
    if (font == nullptr) {
        return nullptr;
    }
    const SurfaceHandle surface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surface) {
        // Kept as an empty entry, so that text that cannot render is not tried again every frame.
        return nullptr;
    }
    entry.Texture.reset(SDL_CreateTextureFromSurface(_renderer, surface.get()));
    if (!entry.Texture) {
        return nullptr;
    }
    ++_uploads;
    SDL_SetTextureBlendMode(entry.Texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.Texture.get(), SDL_ScaleModeLinear);
    entry.Width = surface->w;
    entry.Height = surface->h;
    entry.Bytes = size_t{4} * static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h);
    _bytes += entry.Bytes;
    if (_bytes > MAX_BYTES) {
        TrimTo(TRIM_BYTES);
    }
    return &entry;
}

TextCache::Metrics TextCache::FontMetrics(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    if (font == nullptr) {
        return {};
    }
    return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

int TextCache::Advance(char32_t character, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    int advance = 0;
    if (font == nullptr ||
        TTF_GlyphMetrics32(font, character, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
        return 0;
    }
    return advance;
}

void TextCache::TrimTo(size_t bytes) {
    std::vector<std::unordered_map<std::string, Entry>::iterator> old;
    for (auto item = _entries.begin(); item != _entries.end(); ++item) {
        if (item->second.LastUsed < _frame && item->second.Bytes > 0) {
            old.push_back(item);
        }
    }
    std::sort(old.begin(), old.end(),
              [](const auto& a, const auto& b) { return a->second.LastUsed < b->second.LastUsed; });
    for (const auto& item : old) {
        if (_bytes <= bytes) {
            return;
        }
        _bytes -= item->second.Bytes;
        _entries.erase(item);
    }
}

void TextCache::EndFrame() {
    ++_frame;
    if (_frame % SWEEP_FRAMES != 0) {
        return;
    }
    std::erase_if(_entries, [this](const auto& item) {
        if (_frame - item.second.LastUsed <= KEEP_FRAMES) {
            return false;
        }
        _bytes -= item.second.Bytes;
        return true;
    });
    for (auto& fonts : _fonts) {
        std::erase_if(fonts,
                      [this](const auto& item) { return _frame - item.second.LastUsed > FONT_KEEP_FRAMES; });
    }
}

} // namespace engine
