/*
 * Moves the header and footer in and out of view and passes merges and player requests on to other
 * objects. Show and Hide both end the running slides before they start new ones. The header's
 * slide-in runs as one sequence, while the footer's slide and those of Hide are separate tweens
 * kept in a list. A restart goes through a routine that can wait for an ad before it reaches the
 * listener.
 */
#include "game/ui/GameHud.h"

#include "engine/scene/World.h"
#include "game/ads/InterstitialSystem.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/haptics/UIFeedbacks.h"
#include "game/ui/HudWarningIndicator.h"
#include "game/ui/IGameHud.h"
#include "game/ui/PowerUpButton.h"
#include "game/ui/UIRect.h"

namespace tenfold {

void GameHud::Init() {
    Show(false);
    for (PowerUpButton* button : ButtonsList) {
        if (button != nullptr) {
            button->SetBoosterOverlay(BoosterOverlay);
        }
    }
}

float GameHud::FooterHalfHeight() const {
    return FooterRectTransform != nullptr ? 0.5f * FooterRectTransform->Size.y : 0.f;
}

void GameHud::KillSlides() {
    _hudAnimation.Kill();
    // A slide still running from the last show or hide would fight the new one.
    for (const engine::Tween& slide : _slides) {
        slide.Kill();
    }
    _slides.clear();
}

void GameHud::Show(bool animateScore) {
    (void)animateScore;
    // Must come before the jump below, or a slide still running would move the items away from
    // their hidden start.
    KillSlides();
    for (UIRect* item : HeaderItemsRectTransforms) {
        if (item != nullptr) {
            item->SetAnchoredPosition({0.f, HEADER_HIDDEN_Y});
        }
    }
    const float halfHeight = FooterHalfHeight();
    if (FooterRectTransform != nullptr) {
        // The footer moves by half its height either way: one 200 high starts at -100 and slides
        // to 100. Without a footer the half height is 0 and goes unused.
        FooterRectTransform->SetAnchoredY(-halfHeight);
    }
    // Leaves after the jump and before the slides, so all items rest out of view.
    if (GameplayTutorial::IsActive()) {
        return;
    }
    _hudAnimation = engine::Sequence(GetWorld().Tweens());
    for (UIRect* item : HeaderItemsRectTransforms) {
        if (item != nullptr) {
            _hudAnimation.Join(item->MoveAnchoredY(HEADER_SHOWN_Y, SLIDE_DURATION));
        }
    }
    _hudAnimation.SetLink(*this);
    if (FooterRectTransform != nullptr) {
        _slides.push_back(FooterRectTransform->MoveAnchoredY(halfHeight, SLIDE_DURATION));
    }
}

void GameHud::Hide(bool hideScore) {
    (void)hideScore;
    KillSlides();
    // These slides start from wherever the items stand, so hiding in mid-show does not jump.
    // IsAnimating asks the sequence alone and does not report them.
    for (UIRect* item : HeaderItemsRectTransforms) {
        if (item != nullptr) {
            _slides.push_back(item->MoveAnchoredY(HEADER_HIDDEN_Y, SLIDE_DURATION));
        }
    }
    if (FooterRectTransform != nullptr) {
        _slides.push_back(FooterRectTransform->MoveAnchoredY(-FooterHalfHeight(), SLIDE_DURATION));
    }
}

void GameHud::Merge(int possibleMatchesOnBoard) {
    if (HudWarningIndicator != nullptr) {
        HudWarningIndicator->Check(possibleMatchesOnBoard);
    }
}

void GameHud::Restart() {
    if (_restartStarted) {
        return;
    }
    // Set before the routine starts and not cleared again, so a second press during the ad starts
    // nothing.
    _restartStarted = true;
    _restartRoutine = StartRoutine(RestartRoutine());
}

engine::Routine GameHud::RestartRoutine() {
    if (InterstitialSystem != nullptr) {
        co_await InterstitialSystem->Show(RESTART_PLACEMENT);
    }
    // Read after the wait, so a listener set or cleared during the ad is respected.
    if (Listener != nullptr) {
        Listener->Restart();
    }
}

void GameHud::Abandon() {
    UIFeedbacks::ButtonPressedLow();
    if (Listener != nullptr) {
        Listener->Abandon();
    }
}

void GameHud::OnDisable() {
    _hudAnimation.Kill();
}

} // namespace tenfold
