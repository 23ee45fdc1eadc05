#pragma once

#include "game/ui/ButtonBinding.h"
#include "game/ui/UIView.h"

#include <string>

namespace engine {
class Button;
class TextRenderer;
} // namespace engine

namespace tenfold {

class GameStateInfo;
class Int;
class ILevelEndView;
class LevelEndScore;
class LevelEndSounds;

// The screen after a lost level: the best-score panel when the run equals the best, else the score panel,
// and a restart button. After a new best it reports itself under UINameBest.
class LevelEndView : public UIView {
public:
    static constexpr const char* DEFAULT_UI_NAME_BEST = "level_end_best_score";

    ILevelEndView* Listener = nullptr;
    std::string UINameBest = DEFAULT_UI_NAME_BEST;
    LevelEndScore* Scores = nullptr;
    LevelEndScore* HighScores = nullptr;
    tenfold::LevelEndSounds* LevelEndSounds = nullptr;
    tenfold::GameStateInfo* GameStateInfo = nullptr;
    engine::Button* RestartButton = nullptr;
    // Optional: "Level N" with the level that was played.
    engine::TextRenderer* LevelText = nullptr;
    const Int* GameLevel = nullptr;

    std::string GetUIName() const override;

    // The restart button.
    void Restart();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ButtonBinding _restart;
};

} // namespace tenfold
