/*
 * Runs the screen shown after a lost level. Enabling it compares the run's score with the stored
 * best, shows one of two panels and hides the other, then logs the opening and binds the restart
 * button. Restart passes the press to the listener before giving sound and haptic feedback.
 */
#include "game/ui/LevelEndView.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/haptics/HapticsSystem.h"
#include "game/sounds/LevelEndSounds.h"
#include "game/ui/ILevelEndView.h"
#include "game/ui/LevelEndScore.h"
#include "game/variables/DBInt.h"
#include "game/variables/Int.h"

namespace tenfold {

// Follows the HasSetNewHighScore flag, not the score comparison in OnEnable. A run that merely
// ties the best shows the best-score panel but keeps the plain name unless the flag is set.
std::string LevelEndView::GetUIName() const {
    return GameStateInfo != nullptr && GameStateInfo->HasSetNewHighScore ? UINameBest : UIName;
}

void LevelEndView::OnEnable() {
    const int score = GameStateInfo != nullptr ? GameStateInfo->Score : 0;
    const int highScore = GameStateInfo != nullptr && GameStateInfo->LifetimeHighestScore != nullptr
                              ? GameStateInfo->LifetimeHighestScore->Value
                              : 0;
    // A score of 500 against a best of 500 picks HighScores, and 300 against 500 picks Scores.
    // Without a GameStateInfo both values are 0, so they count as equal and HighScores is shown.
    LevelEndScore* shown = score == highScore ? HighScores : Scores;
    LevelEndScore* hidden = score == highScore ? Scores : HighScores;
    if (hidden != nullptr) {
        hidden->GetNode().SetActive(false);
    }
    if (shown != nullptr) {
        // The panel is made active before Initialize starts its count-up, so the count begins on a
        // visible panel.
        shown->GetNode().SetActive(true);
        shown->Initialize(score, highScore);
    }
    if (LevelText != nullptr && GameLevel != nullptr) {
        LevelText->Text = "Level " + std::to_string(GameLevel->Value);
    }
    LogOwnInteraction(UIViewAction::open);
    _restart.Bind(RestartButton, [this] { Restart(); });
}

void LevelEndView::OnDisable() {
    _restart.Unbind();
}

void LevelEndView::Restart() {
    if (Listener != nullptr) {
        Listener->Restart();
    }
    if (LevelEndSounds != nullptr) {
        LevelEndSounds->PlayButtonClickSound();
    }
    HapticsSystem::PlaySelectionHaptic();
    LogOwnInteraction(UIViewAction::button_press);
}

} // namespace tenfold
