#pragma once

#include "engine/core/Vector.h"
#include "engine/render/TextFit.h"

#include <string>
#include <string_view>

namespace engine {

class ITextMeasure;

// The last fit of one text, kept so that a text drawn unchanged frame after frame is measured once: it is
// fitted again only when its text, size, weight, box, mode, smallest size or measure change.
class TextFitCache {
public:
    const FittedText& Fit(std::string_view text, float size, bool bold, Vec2 box, TextFitMode mode,
                          float minSize, const ITextMeasure& measure);
    // How many fits were measured (not answered from the cache), for tests and benchmarks.
    int Misses() const { return _misses; }

private:
    bool Holds(std::string_view text, float size, bool bold, Vec2 box, TextFitMode mode, float minSize,
               const ITextMeasure& measure) const;

    std::string _text;
    float _size = 0.f;
    bool _bold = false;
    Vec2 _box;
    TextFitMode _mode = TextFitMode::None;
    float _minSize = 0.f;
    const ITextMeasure* _measure = nullptr;
    FittedText _fitted;
    int _misses = 0;
};

} // namespace engine
