/*
 * Scales a character's advance, kept per weight at one reference size, to the size asked for, or
 * uses the estimate when the text cache has no fonts.
 */
#include "engine/backend/sdl/SdlTextMeasure.h"

#include "engine/backend/sdl/TextCache.h"
#include "engine/render/EstimatedTextMeasure.h"

namespace engine {

namespace {

// Large enough that hinting rounds advances by well under one percent.
constexpr int REFERENCE_PIXELS = 128;

} // namespace

float SdlTextMeasure::Advance(char32_t character, float size, bool bold) const {
    if (!_cache.IsAvailable()) {
        return EstimatedTextMeasure().Advance(character, size, bold);
    }
    auto& known = _advances[bold ? 1 : 0];
    auto found = known.find(character);
    if (found == known.end()) {
        found = known.emplace(character, _cache.Advance(character, REFERENCE_PIXELS, bold)).first;
    }
    // A reference advance of 80 gives 80 * 24 / 128 = 15 at size 24.
    return static_cast<float>(found->second) * size / static_cast<float>(REFERENCE_PIXELS);
}

} // namespace engine
