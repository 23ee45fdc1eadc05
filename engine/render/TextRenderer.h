#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {

enum class TextAlign { Left, Center, Right };

// World or canvas text; the text may carry <size=N> tags that change the size of what follows.
class TextRenderer : public Component {
public:
    std::string Text;
    float FontSize = 0.5f;
    Color Tint = Color::White();
    TextAlign Align = TextAlign::Center;
    int SortingLayer = 0;
    int SortingOrder = 0;
};

} // namespace engine
