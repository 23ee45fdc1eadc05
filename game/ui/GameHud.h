#pragma once

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/tutorial/ITutorialHud.h"

#include <vector>

namespace tenfold {

class BoosterOverlay;
class HudWarningIndicator;
class IGameHud;
class InterstitialSystem;
class PowerUpButton;
class UIRect;

// The layer over the board during one level: the header (score, goals, milestones) slides in from the
// top, the footer with the booster buttons from the bottom. It relays the one-move-left warning and the
// player's restart and abandon requests to the game state. One HUD per level; a restart is asked for at
// most once per HUD. The tutorial finds it in the scene to keep it out of view.
class GameHud : public engine::Component, public ITutorialHud {
public:
    // Anchored y of the header items out of view and in view, and the slide time.
    static constexpr float HEADER_HIDDEN_Y = 400.f;
    static constexpr float HEADER_SHOWN_Y = -60.f;
    static constexpr float SLIDE_DURATION = 0.3f;
    static constexpr const char* RESTART_PLACEMENT = "level_restart";

    IGameHud* Listener = nullptr;
    // Anchored to the top edge of the canvas.
    std::vector<UIRect*> HeaderItemsRectTransforms;
    // Anchored to the bottom edge of the canvas; in view at +h/2, hidden at -h/2.
    UIRect* FooterRectTransform = nullptr;
    tenfold::InterstitialSystem* InterstitialSystem = nullptr;
    tenfold::HudWarningIndicator* HudWarningIndicator = nullptr;
    tenfold::BoosterOverlay* BoosterOverlay = nullptr;
    std::vector<PowerUpButton*> ButtonsList;

    // Slides in and hands the overlay to every booster button.
    void Init();
    // Slide-in: header and footer jump out of view and slide in; during the tutorial they stay out.
    // The argument is not used.
    void Show(bool animateScore);
    // Slide-out. The argument is not used.
    void Hide(bool hideScore) override;
    // The loop's count of merges still possible.
    void Merge(int possibleMatchesOnBoard);
    // Waits for the restart interstitial, then asks the listener; only the first request counts.
    void Restart();
    void Abandon();

    bool HasRestartStarted() const { return _restartStarted; }
    bool IsAnimating() const { return _hudAnimation.IsActive(); }

protected:
    void OnDisable() override;

private:
    engine::Routine RestartRoutine();
    void KillSlides();
    float FooterHalfHeight() const;

    engine::Sequence _hudAnimation;
    // The slides that are not part of the sequence (the footer's, and every slide-out).
    std::vector<engine::Tween> _slides;
    bool _restartStarted = false;
    engine::RoutineId _restartRoutine = 0;
};

} // namespace tenfold
