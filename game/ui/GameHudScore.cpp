/*
 * Keeps the HUD's score text and combo highlights in step with the game record while enabled.
 * OnEnable takes the score as it stands and subscribes to the placed and merged events; OnDisable
 * drops both and stops the count-up. A merge counts _previousScore up to the record's score, and a
 * placement plays highlights when the combo changes or a streak is on.
 */
#include "game/ui/GameHudScore.h"

#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/presentation/GameplayProduction.h"
#include "game/ui/ScoreBoardAnimator.h"
#include "game/ui/Scores.h"

#include <string>

namespace tenfold {

int GameHudScore::CurrentScore() const {
    return GameStateInfo != nullptr ? GameStateInfo->Score : 0;
}

void GameHudScore::OnEnable() {
    _previousScore = CurrentScore();
    _previousCombo = 0;
    if (ScoreText != nullptr) {
        ScoreText->Text = std::to_string(_previousScore);
    }
    GameHudScore* self = this;
    _placedToken =
        GameplayProduction::TilePlacedEvent().Add([self](int combo) { self->OnBlockPlaced(combo); });
    _mergedToken =
        GameplayProduction::BlocksMergedEvent().Add([self](int count) { self->OnBlocksMerged(count); });
}

void GameHudScore::ShowCurrentScore() {
    // A count-up still running would write over the score set here.
    _scoreTween.Kill();
    _previousScore = CurrentScore();
    if (ScoreText != nullptr) {
        ScoreText->Text = Scores::CheckForScore(_previousScore);
    }
}

void GameHudScore::OnDisable() {
    GameplayProduction::TilePlacedEvent().Remove(_placedToken);
    GameplayProduction::BlocksMergedEvent().Remove(_mergedToken);
    _placedToken = 0;
    _mergedToken = 0;
    _scoreTween.Kill();
}

void GameHudScore::OnBlocksMerged(int blocksCount) {
    _scoreTween.Kill();
    engine::TextRenderer* text = ScoreText;
    // The tween moves this member, so the callback reads it through a pointer; a copy would freeze
    // the text at the starting score. A merge during a count-up starts from the value reached so
    // far. At 0.3 seconds per block, four blocks count for 1.2 seconds.
    const int* shown = &_previousScore;
    _scoreTween = engine::Tweens::To<int>(*this, _previousScore, CurrentScore(),
                                          AnimationDuration * static_cast<float>(blocksCount))
                      .SetEase(AnimationEase)
                      .OnUpdate([text, shown] {
                          if (text != nullptr) {
                              text->Text = Scores::CheckForScore(*shown);
                          }
                      });
}

void GameHudScore::OnBlockPlaced(int comboCount) {
    const int streak = GameStateInfo != nullptr ? GameStateInfo->Streak : 0;
    // Comes before the unchanged-combo check, so a streak highlight plays even when the combo
    // count repeats.
    if (comboCount > 0 && ScoreBoardAnimator != nullptr) {
        if (streak == 2) {
            ScoreBoardAnimator->Play(ScoreBoardAnimator::HIGHLIGHT_SLOW);
        } else if (streak == 1) {
            ScoreBoardAnimator->Play(ScoreBoardAnimator::HIGHLIGHT_SLOW2);
        }
    }
    if (comboCount == _previousCombo) {
        return;
    }
    const char* state = ScoreBoardAnimator::HIGHLIGHT_COMBO;
    int newCombo = comboCount;
    // The end highlight plays once, when a running combo stops. Counts of 2, 2, 0, 0 play the
    // combo highlight, nothing, the end highlight, nothing.
    if (comboCount <= 0) {
        if (_previousCombo == 0) {
            return;
        }
        state = ScoreBoardAnimator::HIGHLIGHT_END;
        newCombo = 0;
    } else if (ComboText != nullptr) {
        const int combo = GameStateInfo != nullptr ? GameStateInfo->CurrentCombo : comboCount;
        ComboText->Text = "Combo x" + std::to_string(combo);
    }
    if (ScoreBoardAnimator != nullptr) {
        ScoreBoardAnimator->SetEnabled(true);
        ScoreBoardAnimator->Play(state);
    }
    _previousCombo = newCombo;
}

} // namespace tenfold
