#pragma once

#include "engine/render/SpriteRenderer.h"

namespace tenfold {

// The alpha of a sprite; its colour is kept.
class SpriteRendererUtils {
public:
    static void SetAlpha(engine::SpriteRenderer& renderer, float alpha) { renderer.Tint.a = alpha; }
};

} // namespace tenfold
