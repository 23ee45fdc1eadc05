#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class TextRenderer;
}

namespace tenfold {

struct TextAffirmationsConfig;

// The upgrade preview beside the finger while a chain is drawn: "+n", the stacks the upgraded block will
// end with, once the chain holds enough stacks to upgrade. One shared instance of the "NumberAffirmation"
// template, made on first use and then only shown and hidden.
class NumberAffirmation : public engine::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "NumberAffirmation";

    engine::TextRenderer* Text = nullptr;
    const TextAffirmationsConfig* Config = nullptr;

    // `position` is the chain's last block, `count` the chain's stack sum; below the stacks an upgrade
    // takes the preview stays hidden.
    static void Create(engine::Vec3 position, int count);
    static void Hide();

    // The text the preview shows for a chain of `count` stacks: "+" and the stacks the upgraded block keeps.
    static int PreviewValue(int count);

private:
    void Show(engine::Vec3 position, int count);
};

} // namespace tenfold
