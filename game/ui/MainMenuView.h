#pragma once

#include "game/ui/ButtonBinding.h"
#include "game/ui/UIView.h"

#include <string>

namespace engine {
class Button;
class TextRenderer;
} // namespace engine

namespace tenfold {

class IMainMenuView;
class Int;
class MainMenuSounds;

// The main menu screen: the stored level number and the play button.
class MainMenuView : public UIView {
public:
    static std::string LevelTextFor(int level) { return "LEVEL " + std::to_string(level); }

    engine::TextRenderer* LevelText = nullptr;
    Int* GameLevel = nullptr;
    IMainMenuView* Listener = nullptr;
    tenfold::MainMenuSounds* MainMenuSounds = nullptr;
    engine::Button* PlayButton = nullptr;

    // The play button.
    void Play();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ButtonBinding _play;
};

} // namespace tenfold
