#pragma once

#include "engine/render/TextRenderer.h"

namespace tenfold {

// The alpha of a text; its colour is kept. SetOpacity is the same for texts drawn per character, which are
// the same renderer here.
class TextExtensions {
public:
    static void SetAlpha(engine::TextRenderer& text, float alpha) { text.Tint.a = alpha; }
    static void SetOpacity(engine::TextRenderer& text, float alpha) { SetAlpha(text, alpha); }
};

} // namespace tenfold
