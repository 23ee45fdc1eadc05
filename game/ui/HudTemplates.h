#pragma once

#include "engine/scene/Resources.h"

#include <functional>

namespace tenfold {

class BlockColorConfig;
class GameStateInfo;
class GameplaySounds;
class GoalsTracker;
class Int;
class InterstitialSystem;
class RewardedAd;

// What the HUD's templates are wired with. Everything must outlive every copy; null pieces leave their
// part out (no goal counters without a tracker, no ad offers without a rewarded ad).
struct HudDependencies {
    tenfold::GameStateInfo* GameStateInfo = nullptr;
    const tenfold::BlockColorConfig* BlockColorConfig = nullptr;
    Int* GameLevel = nullptr;
    // The owned boosters of each kind; persisted integers, each under its own key.
    Int* PropellerCount = nullptr;
    Int* HammerCount = nullptr;
    Int* SwapCount = nullptr;
    tenfold::RewardedAd* RewardedAd = nullptr;
    tenfold::InterstitialSystem* InterstitialSystem = nullptr;
    tenfold::GoalsTracker* GoalsTracker = nullptr;
    tenfold::GameplaySounds* GameplaySounds = nullptr;
    // Shows the new-best celebration (the HUD's best-score display calls it once a level at most).
    std::function<void()> ShowHighScoreAffirmation;
};

// The HUD drawn with our own shapes on the 1080 x 1920 canvas: a header with the score (and the goal
// counters when there is a tracker) and the milestone badges at the top, a footer with the three booster
// buttons at the bottom, the one-move warning between board and footer, the booster overlay, and the
// milestone screen.
class HudTemplates {
public:
    static constexpr const char* GAME_HUD = "GameHud";
    static constexpr const char* MILESTONE_COMPLETED_VIEW = "MilestoneCompletedView";
    static constexpr const char* BOOSTER_OVERLAY = "BoosterOverlay";
    static constexpr const char* MILESTONE_BADGE = "GameHudMilestoneItem";

    // Canvas layers: the milestone screen covers the HUD.
    static constexpr int HUD_CANVAS_ORDER = 10;
    static constexpr int MILESTONE_VIEW_CANVAS_ORDER = 20;

    // Levels from which each booster works.
    static constexpr int PROPELLER_UNLOCK_LEVEL = 1;
    static constexpr int HAMMER_UNLOCK_LEVEL = 2;
    static constexpr int SWAP_UNLOCK_LEVEL = 3;
    static constexpr int MAX_MILESTONES = 5;
    // Frames between two looks of the best-score display at the record: a new best is celebrated within
    // half a second of being reached.
    static constexpr int SCORES_UPDATE_INTERVAL = 30;
    static constexpr const char* MILESTONE_VIEW_UI_NAME = "milestone_completed";

    static engine::ObjectTemplate MakeGameHudTemplate(const HudDependencies& dependencies);
    static engine::ObjectTemplate MakeMilestoneBadgeTemplate(const HudDependencies& dependencies);
    static engine::ObjectTemplate MakeBoosterOverlayTemplate();
    static engine::ObjectTemplate MakeMilestoneCompletedViewTemplate(const HudDependencies& dependencies);
    // Registers the four under their names.
    static void Register(const HudDependencies& dependencies);
};

} // namespace tenfold
