#pragma once

#include "engine/render/ITextMeasure.h"

#include <array>
#include <unordered_map>

namespace engine {

class TextCache;

// The fonts' own advances, read once per character at a large reference size and scaled, so that they do
// not depend on the pixel size text happens to be drawn at. The renderer places characters one by one with
// these, so game code that lays text out with them sees where each character is drawn. Without fonts it
// falls back on the estimate.
class SdlTextMeasure final : public ITextMeasure {
public:
    explicit SdlTextMeasure(TextCache& cache) : _cache(cache) {}

    float Advance(char32_t character, float size, bool bold) const override;

private:
    TextCache& _cache;
    // Advances at the reference size, per weight; filled as characters are first asked for.
    mutable std::array<std::unordered_map<char32_t, int>, 2> _advances;
};

} // namespace engine
