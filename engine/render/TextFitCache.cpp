/*
 * Answers a fit from the stored result while the inputs equal those of the last miss, and
 * otherwise refits and stores the new inputs beside the result. The returned reference points into
 * the cache, so the next miss overwrites what it shows.
 */
#include "engine/render/TextFitCache.h"

namespace engine {

const FittedText& TextFitCache::Fit(std::string_view text, float size, bool bold, Vec2 box, TextFitMode mode,
                                    float minSize, const ITextMeasure& measure) {
    if (Holds(text, size, bold, box, mode, minSize, measure)) {
        return _fitted;
    }
    _fitted = TextFit::Fit(text, size, bold, box, mode, minSize, measure);
    _text.assign(text);
    _size = size;
    _bold = bold;
    _box = box;
    _mode = mode;
    _minSize = minSize;
    // Null until the first fit, so a fresh cache cannot match. The measure is compared by address,
    // not by the advances it returns.
    _measure = &measure;
    ++_misses;
    return _fitted;
}

bool TextFitCache::Holds(std::string_view text, float size, bool bold, Vec2 box, TextFitMode mode,
                         float minSize, const ITextMeasure& measure) const {
    // Exact comparisons on purpose: a tween that scales the size by a hair must refit.
    return _measure == &measure && _size == size && _bold == bold && _box.x == box.x && _box.y == box.y &&
           _mode == mode && _minSize == minSize && _text == text;
}

} // namespace engine
