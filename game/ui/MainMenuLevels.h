#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class TextRenderer;
}

namespace tenfold {

class DBInt;

// The strip of level numbers on the main menu around the stored level: entry i shows level + i - 1, and
// its holder (the text's parent object) is hidden when that number is below 1. So the first entry is the
// previous level and the second the current one.
class MainMenuLevels : public engine::Component {
public:
    std::vector<engine::TextRenderer*> LevelNumberTexts;
    DBInt* GameLevel = nullptr;

    void SetupUI();

protected:
    void OnEnable() override { SetupUI(); }
};

} // namespace tenfold
