#include "engine/backend/sdl/TintCache.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace engine {

namespace {

// A copy unused for this many frames is dropped; the sweep runs every SWEEP_FRAMES.
constexpr int64_t KEEP_FRAMES = 90;
constexpr int64_t SWEEP_FRAMES = 30;
// Larger parts are drawn with the tint at draw time: a copy would cost more memory than it saves time.
constexpr int MAX_PIXELS = 160 * 160;
// Past this many bytes of copies the oldest go sooner: a fade makes a copy per alpha step, each drawn in one
// frame only, and these would otherwise pile up for KEEP_FRAMES. Well above what one frame draws, so that
// copies in steady use are never made again; trimmed to TRIM_BYTES so that the sort runs seldom.
constexpr size_t MAX_BYTES = size_t{2} << 20;
constexpr size_t TRIM_BYTES = MAX_BYTES * 3 / 4;

size_t Mix(size_t seed, uint64_t value) {
    return seed ^ (static_cast<size_t>(value) + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

} // namespace

size_t TintCache::KeyHash::operator()(const Key& key) const {
    size_t seed = Mix(0, key.Texture);
    for (const int value :
         {key.X, key.Y, key.SourceWidth, key.SourceHeight, key.Width, key.Height, key.Flip}) {
        seed = Mix(seed, static_cast<uint32_t>(value));
    }
    return Mix(seed, key.Color);
}

TintCache::TintCache(SDL_Renderer* renderer) : _renderer(renderer) {}

TintCache::~TintCache() = default;

uintptr_t TintCache::Serial(SDL_Texture* texture) {
    // A texture made at the address of one that was freed starts without user data.
    if (void* known = SDL_GetTextureUserData(texture)) {
        return std::bit_cast<uintptr_t>(known);
    }
    const uintptr_t serial = _nextSerial++;
    SDL_SetTextureUserData(texture, std::bit_cast<void*>(serial));
    return serial;
}

SDL_Texture* TintCache::Get(SDL_Texture* texture, const SDL_Rect& source, int width, int height, int flip,
                            SDL_Color color) {
    if (texture == nullptr || width <= 0 || height <= 0 || int64_t{width} * height > MAX_PIXELS) {
        return nullptr;
    }
    const Key key{Serial(texture),
                  source.x,
                  source.y,
                  source.w,
                  source.h,
                  width,
                  height,
                  flip,
                  (uint32_t{color.r} << 24) | (uint32_t{color.g} << 16) | (uint32_t{color.b} << 8) | color.a};
    auto found = _entries.find(key);
    if (found == _entries.end()) {
        TextureHandle made = Make(texture, source, width, height, flip, color);
        const size_t bytes = made ? size_t{4} * static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
        found = _entries.emplace(key, Entry{std::move(made), bytes, 0}).first;
        _bytes += bytes;
        if (_bytes > MAX_BYTES) {
            found->second.LastUsed = _frame;
            TrimTo(TRIM_BYTES);
        }
    }
    found->second.LastUsed = _frame;
    return found->second.Texture.get();
}

TextureHandle TintCache::Make(SDL_Texture* texture, const SDL_Rect& source, int width, int height, int flip,
                              SDL_Color color) {
    TextureHandle made(
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!made) {
        return made;
    }
    ++_uploads;
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(_renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE;
    SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(_renderer, &drawBlend);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_GetRenderDrawColor(_renderer, &r, &g, &b, &a);
    SDL_BlendMode textureBlend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &textureBlend);

    SDL_SetRenderTarget(_renderer, made.get());
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    if (flip != SDL_FLIP_NONE) {
        // A new texture starts transparent, and a plain copy writes all of it; a flipped one may go through a
        // turned image that leaves edge pixels alone.
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
    }
    // Written, not blended: the copy holds the tinted colour and alpha of the source.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    const SDL_Rect whole{0, 0, width, height};
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopy(_renderer, texture, &source, &whole);
    } else {
        SDL_RenderCopyEx(_renderer, texture, &source, &whole, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, textureBlend);

    SDL_SetRenderTarget(_renderer, target);
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, drawBlend);
    SDL_SetRenderDrawColor(_renderer, r, g, b, a);
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    return made;
}

void TintCache::TrimTo(size_t bytes) {
    std::vector<std::unordered_map<Key, Entry, KeyHash>::iterator> old;
    for (auto item = _entries.begin(); item != _entries.end(); ++item) {
        if (item->second.LastUsed < _frame) {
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

void TintCache::EndFrame() {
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
}

} // namespace engine
