#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class TextRenderer;
}

namespace tenfold {

class GameStateInfo;
class ScoreBoardAnimator;

// The running score of the HUD. It counts up when a merge's points land (the blocks-merged event), over
// a time that grows with the number of merged blocks, and highlights the board while a combo runs.
class GameHudScore : public engine::Component {
public:
    static constexpr float DEFAULT_ANIMATION_DURATION = 0.3f;

    tenfold::ScoreBoardAnimator* ScoreBoardAnimator = nullptr;
    engine::TextRenderer* ComboText = nullptr;
    engine::TextRenderer* ScoreText = nullptr;
    tenfold::GameStateInfo* GameStateInfo = nullptr;
    // Seconds of count-up per merged block.
    float AnimationDuration = DEFAULT_ANIMATION_DURATION;
    engine::Ease AnimationEase = engine::Ease::OutCubic;

    void OnBlocksMerged(int blocksCount);
    // Shows the record's score as it is now, without counting up (a level put back from the store).
    void ShowCurrentScore();
    void OnBlockPlaced(int comboCount);

    // The value the score text shows (or is counting through).
    int ShownScore() const { return _previousScore; }
    int ShownCombo() const { return _previousCombo; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int CurrentScore() const;

    int _previousCombo = 0;
    int _previousScore = 0;
    engine::Tween _scoreTween;
    engine::EventToken _mergedToken = 0;
    engine::EventToken _placedToken = 0;
};

} // namespace tenfold
