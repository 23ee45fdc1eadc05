/*
 * Splits marked-up text into lines of spans, each span with one size and one weight. Feed gathers
 * plain characters in _pending and hands what stands in angle brackets to Tag; before a style or
 * line changes, FlushSpan stores the gathered text under the old style. What Tag refuses stays in
 * the text as written. Sizes nest on a stack, while bold is a single flag.
 */
#include "engine/backend/sdl/RichText.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace engine {

namespace {

// Reads N or N% of <size=...>; nothing when it is not a positive number.
std::optional<float> ParseSize(std::string_view value, float baseSize) {
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) {
        value.remove_suffix(1);
    }
    float number = 0.f;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    // Comparing stop with end rejects trailing text such as "12px", and the negated comparison
    // rejects NaN along with zero and negative numbers.
    if (value.empty() || error != std::errc() || stop != end || !(number > 0.f)) {
        return std::nullopt;
    }
    return percent ? baseSize * number / 100.f : number;
}

// _sizes and _lines are never empty while parsing, which the back() calls rely on: the constructor
// fills both and a closing size tag leaves the base size in place. Take moves the lines out, so it
// comes last.
class Parser {
public:
    Parser(float baseSize, bool baseBold) : _baseSize(baseSize), _baseBold(baseBold) {
        _sizes.push_back(baseSize);
        _lines.emplace_back();
        _lines.back().Size = baseSize;
    }

    void Feed(std::string_view text) {
        size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == '\n') {
                Break();
                ++i;
                continue;
            }
            if (c == '<') {
                const size_t close = text.find('>', i);
                if (close != std::string_view::npos && Tag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // Also takes a '<' that opens no known tag; just that one character is kept, and the
            // scan resumes right after it.
            _pending.push_back(c);
            ++i;
        }
        FlushSpan();
    }

    std::vector<TextLine> Take() { return std::move(_lines); }

private:
    bool Tag(std::string_view tag) {
        constexpr std::string_view SIZE_PREFIX = "size=";
        if (tag.starts_with(SIZE_PREFIX)) {
            // Percentages refer to the base size, not the enclosing one: with a base of 40, 50%
            // inside 200% gives 20, not 40.
            const auto size = ParseSize(tag.substr(SIZE_PREFIX.size()), _baseSize);
            if (!size) {
                return false;
            }
            FlushSpan();
            _sizes.push_back(*size);
            // The line keeps the largest size opened on it, even when the tag closes again without
            // any text.
            _lines.back().Size = std::max(_lines.back().Size, *size);
            return true;
        }
        if (tag == "/size") {
            FlushSpan();
            if (_sizes.size() > 1) {
                _sizes.pop_back();
            }
            return true;
        }
        if (tag == "b" || tag == "/b") {
            FlushSpan();
            // Closing returns to the base weight, so nested bold tags end at the first close, and
            // in text that is bold by default the close changes nothing.
            _bold = tag == "b" ? true : _baseBold;
            return true;
        }
        return false;
    }

    void FlushSpan() {
        if (_pending.empty()) {
            return;
        }
        _lines.back().Spans.push_back({std::move(_pending), _sizes.back(), _bold});
        // A moved-from string has unspecified contents, so it is emptied explicitly.
        _pending.clear();
    }

    void Break() {
        FlushSpan();
        _lines.emplace_back();
        // An open size carries over to the new line, so a line left empty still has a size.
        _lines.back().Size = _sizes.back();
    }

    float _baseSize;
    bool _baseBold;
    bool _bold = _baseBold;
    std::vector<float> _sizes;
    std::vector<TextLine> _lines;
    std::string _pending;
};

} // namespace

std::vector<TextLine> ParseRichText(std::string_view text, float baseSize, bool baseBold) {
    Parser parser(baseSize, baseBold);
    parser.Feed(text);
    return parser.Take();
}

} // namespace engine
