#include "game/ui/MainMenuLevels.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "game/variables/DBInt.h"

#include <cstdint>
#include <string>

namespace tenfold {

void MainMenuLevels::SetupUI() {
    const int level = GameLevel != nullptr ? GameLevel->Value : 1;
    for (size_t i = 0; i < LevelNumberTexts.size(); ++i) {
        engine::TextRenderer* text = LevelNumberTexts[i];
        if (text == nullptr) {
            continue;
        }
        // 64-bit: a level at the end of the integer range must not overflow its neighbours.
        const int64_t number = int64_t{level} + static_cast<int64_t>(i) - 1;
        engine::Node& textNode = text->GetNode();
        engine::Node& holder = textNode.Parent() != nullptr ? *textNode.Parent() : textNode;
        holder.SetActive(number >= 1);
        text->Text = std::to_string(number);
    }
}

} // namespace tenfold
