#pragma once

#include "engine/render/ITextMeasure.h"

namespace engine {

// Advances close to those of a sans-serif font like DejaVu Sans, by kind of character (spaces and thin
// punctuation, digits, capitals, the rest), for runs without a font: headless play and tests. Within a
// few percent of the real widths for short words.
class EstimatedTextMeasure final : public ITextMeasure {
public:
    float Advance(char32_t character, float size, bool bold) const override;
};

} // namespace engine
