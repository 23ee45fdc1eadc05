#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

struct FontFiles {
    std::string Regular;
    std::string Bold;
};

// Names the font file fontconfig picks for a pattern; empty when it has none (or is not installed).
using FontMatcher = std::function<std::string(const std::string& pattern)>;

// Where the text fonts are: the preferred files when they open, else the files fontconfig names for
// DejaVu Sans, then for any sans-serif face; a weight that cannot be found takes the other one. Nothing
// when no font at all can be opened, and `lookedFor` then lists what was tried, for the caller's one line.
std::optional<FontFiles> LocateFonts(const FontFiles& preferred, std::string* lookedFor = nullptr,
                                     const FontMatcher& match = {});

// fontconfig's answer through `fc-match`, for the fixed patterns above (never outside input).
std::string FontconfigMatch(const std::string& pattern);

} // namespace engine
