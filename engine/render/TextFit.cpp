/*
 * Measures text through an ITextMeasure and brings it to a box by shrinking it or by wrapping and
 * shrinking. Fit lays the text out at one size and hands it to Measured, which gets the width and
 * line count from Width and decides whether the box holds it. A failed try starts again from the
 * caller's text at a smaller size, so breaks made for a larger size are not carried over.
 */
#include "engine/render/TextFit.h"

#include "engine/render/TextLayout.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Each step down is this share of the last, so a fit costs a handful of measures.
constexpr float SHRINK_STEP = 0.94f;

// A '<' with a '>' later in the line is skipped through that '>' and adds no width; without one it
// is measured as an ordinary character.
float LineWidth(std::string_view line, float size, bool bold, const ITextMeasure& measure) {
    float width = 0.f;
    for (size_t at = 0; at < line.size();) {
        if (line[at] == '<') {
            const size_t close = line.find('>', at);
            if (close != std::string_view::npos) {
                at = close + 1;
                continue;
            }
        }
        width += measure.Advance(TextLayout::NextCodePoint(line, at), size, bold);
    }
    return width;
}

// Greedy word wrap at spaces; a word wider than the line stays whole on its own line.
std::string Wrap(std::string_view text, float size, bool bold, float maxWidth, const ITextMeasure& measure) {
    std::string out;
    std::string line;
    size_t at = 0;
    // The bound is <= so that text ending in a line break still yields its empty last line, as the
    // count in Width does. With characters 1 wide and maxWidth 5, "aa bb cc" breaks after "bb":
    // the first two words take exactly 5, all three take 8.
    while (at <= text.size()) {
        const size_t end = std::min(text.find_first_of(" \n", at), text.size());
        const std::string_view word = text.substr(at, end - at);
        const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && LineWidth(candidate, size, bold, measure) > maxWidth) {
            out += line + "\n";
            line = std::string(word);
        } else {
            line = candidate;
        }
        if (end < text.size() && text[end] == '\n') {
            out += line + "\n";
            line.clear();
        }
        at = end + 1;
    }
    return out + line;
}

FittedText Measured(std::string text, float size, bool bold, Vec2 box, const ITextMeasure& measure) {
    FittedText fitted;
    int lines = 1;
    fitted.Width = TextFit::Width(text, size, bold, measure, &lines);
    fitted.Height = static_cast<float>(lines) * size * TextFit::LINE_HEIGHT;
    fitted.Size = size;
    fitted.Text = std::move(text);
    // The small slack absorbs float rounding. A box with no height limits the width alone.
    fitted.Fits = fitted.Width <= box.x + 1e-3f && (box.y <= 0.f || fitted.Height <= box.y + 1e-3f);
    return fitted;
}

} // namespace

float TextFit::Width(std::string_view text, float size, bool bold, const ITextMeasure& measure, int* lines) {
    float widest = 0.f;
    int count = 0;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        widest = std::max(widest, LineWidth(text.substr(at, end - at), size, bold, measure));
        ++count;
        at = end + 1;
    }
    if (lines != nullptr) {
        *lines = count;
    }
    return widest;
}

FittedText TextFit::Fit(std::string_view text, float size, bool bold, Vec2 box, TextFitMode mode,
                        float minSize, const ITextMeasure& measure) {
    if (mode == TextFitMode::None || box.x <= 0.f) {
        return Measured(std::string(text), size, bold, {1e9f, 0.f}, measure);
    }
    // A minSize above size is lowered to size, which leaves a single try.
    const float floor = std::min(size, std::max(minSize, 0.f));
    // With size 10 and minSize 9 the tries are 10, 9.4 and 9: the next step would be 8.836 and is
    // raised to the floor, where the loop ends whether the text fits or not.
    for (float at = size;; at = std::max(floor, at * SHRINK_STEP)) {
        std::string laid =
            mode == TextFitMode::Wrap ? Wrap(text, at, bold, box.x, measure) : std::string(text);
        FittedText fitted = Measured(std::move(laid), at, bold, box, measure);
        if (fitted.Fits || at <= floor) {
            return fitted;
        }
    }
}

} // namespace engine
