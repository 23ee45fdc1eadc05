/*
 * Drives the screen shown after a won level. Enabling it fills in the score and the reached
 * number, binds the two buttons, then starts the count-up and the confetti; disabling it releases
 * the buttons and stops the count. Both ways onward end in NextLevel: the next button calls it
 * directly, while the ad button first goes through DoubleRewards and AdHidden, which adds the
 * score once more. Wired objects are checked for null before use, so a missing one drops its own
 * part of the screen.
 */
#include "game/ui/LevelCompleteView.h"

#include "engine/core/Log.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/ads/AdListenerRelay.h"
#include "game/ads/AdReward.h"
#include "game/ads/RewardedAd.h"
#include "game/board/BlockColorConfig.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/haptics/UIFeedbacks.h"
#include "game/sounds/LevelCompleteSounds.h"
#include "game/ui/ILevelCompleteView.h"

#include <cmath>
#include <string>

namespace tenfold {

void LevelCompleteView::OnEnable() {
    if (ScoreText != nullptr) {
        ScoreText->Text = std::to_string(GameStateInfo != nullptr ? GameStateInfo->Score : 0);
    }
    LogOwnInteraction(UIViewAction::open);
    if (LevelCompleteSounds != nullptr) {
        LevelCompleteSounds->PlayLevelCompleteSound(LevelCompleteSounds::LEVEL_COMPLETE_VOLUME);
    }
    _next.Bind(NextButton, [this] { NextLevel(); });
    _doubleRewards.Bind(DoubleRewardsButton, [this] { DoubleRewards(); });
    ShowReachedNumber();
    CountUp();
    DropConfetti();
}

// Stopping the count matters because its update callback holds raw pointers to the text and to
// _shownScore.
void LevelCompleteView::OnDisable() {
    _next.Unbind();
    _doubleRewards.Unbind();
    _countUp.Kill();
}

void LevelCompleteView::ShowReachedNumber() {
    // Numbers start at 1 and styles at 0, so reached 1 takes style 0 and reached 10 takes style 9.
    // Leaving below 1 keeps the index from going negative.
    if (GameStateInfo == nullptr || GameStateInfo->CurrentNumber < 1) {
        return;
    }
    const int reached = GameStateInfo->CurrentNumber;
    if (NumberText != nullptr) {
        NumberText->Text = std::to_string(reached);
    }
    if (NumberBlock != nullptr && BlockColorConfig != nullptr) {
        NumberBlock->Tint = BlockColorConfig->GetStyleForIndex(reached - 1).BlockColor;
    }
}

void LevelCompleteView::CountUp() {
    // The text holds the score from the first frame; the count replays it from 0 while the card is seen.
    const int score = GameStateInfo != nullptr ? GameStateInfo->Score : 0;
    // With a score of zero or less there is nothing to count, and the text set in OnEnable stays
    // as it is.
    if (ScoreText == nullptr || score <= 0) {
        return;
    }
    _shownScore = 0;
    engine::TextRenderer* text = ScoreText;
    const int* shown = &_shownScore;
    _countUp = engine::Tweens::To<int>(*this, _shownScore, score, COUNT_UP_SECONDS)
                   .SetEase(engine::Ease::OutCubic)
                   .OnUpdate([text, shown] { text->Text = std::to_string(*shown); });
}

void LevelCompleteView::DropConfetti() {
    if (Confetti == nullptr) {
        return;
    }
    // Every piece falls from where it was placed to below the card, turning, and fades at the end.
    for (size_t i = 0; i < Confetti->ChildCount(); ++i) {
        engine::Node& piece = Confetti->Child(i);
        const engine::Vec3 from = piece.LocalPosition;
        // The distance and drift depend on where the piece starts, so the pieces spread without
        // random numbers. A piece at x 200, y 100 falls 970 and ends at x 220.
        const float fall = 900.f + 0.35f * from.x;
        // The sine keeps the factor between 0.75 and 1, so a fall takes 1.65 to 2.2 seconds; a
        // piece at x 0 takes 1.65.
        const float seconds = CONFETTI_SECONDS * (0.75f + 0.25f * std::abs(std::sin(from.x)));
        engine::Tweens::Move(piece, {from.x + 0.2f * from.y, from.y + fall, from.z}, seconds)
            .SetEase(engine::Ease::InQuad);
        engine::Tweens::Rotate(piece, piece.LocalRotation + 540.f, seconds);
        if (auto* image = piece.GetComponent<engine::Image>()) {
            // The delay and the fade add up to the whole fall (0.6 + 0.4), so the piece turns
            // fully clear just as it lands.
            engine::Tweens::Fade(*image, 0.f, 0.4f * seconds).SetDelay(0.6f * seconds);
        }
    }
}

void LevelCompleteView::NextLevel() {
    if (Listener != nullptr) {
        Listener->Next();
    }
    UIFeedbacks::ButtonPressedMed();
    LogOwnInteraction(UIViewAction::button_press);
}

// Asks for the ad and returns; the score is not touched here but in AdHidden, once the ad reports
// its result.
void LevelCompleteView::DoubleRewards() {
    if (RewardedAd == nullptr) {
        engine::Log::Warning("[WARN][LevelCompleteView] No rewarded ad wired; the rewards cannot be doubled");
        return;
    }
    const AdReward reward(GetUIName(), RV_REWARD_NAME, RV_REWARD_TYPE, RV_REWARD_AMOUNT);
    RewardedAd->Show(reward, &AdListenerRelay<LevelCompleteView>::For(*this));
}

void LevelCompleteView::AdShown(FullScreenAd& sender, bool result, const std::string& placement) {
    (void)sender;
    (void)result;
    (void)placement;
}

void LevelCompleteView::AdHidden(FullScreenAd& sender, bool result, const std::string& placement) {
    (void)sender;
    (void)placement;
    if (result) {
        // What the button promised: the level's score once more.
        if (GameStateInfo != nullptr) {
            // The score has to grow before NextLevel tells the listener to move on. At 120 points
            // this adds another 120.
            GameStateInfo->AddScore(GameStateInfo->Score);
        }
        // Goes on exactly as a press would, including the haptic and the button_press log entry.
        // Without a reward the screen stays open with its buttons still bound.
        NextLevel();
    }
}

void LevelCompleteView::OnAdLoaded(FullScreenAd& sender, bool result) {
    (void)sender;
    (void)result;
}

} // namespace tenfold
