#pragma once

#include "engine/scene/Component.h"

namespace engine {
class TextRenderer;
}

namespace tenfold {

// Keeps a shadow text in step with the text it shades: the same characters, size and bend, at a share of
// its alpha. The animations only ever touch the text itself.
class TextShadow : public engine::Component {
public:
    engine::TextRenderer* Source = nullptr;
    engine::TextRenderer* Shadow = nullptr;
    // The shadow's alpha as a share of the text's.
    float Opacity = 0.6f;

protected:
    void Update() override;
    // Until the shadow has caught up with the text's last change.
    bool WantsNextFrame() const override;
};

} // namespace tenfold
