/*
 * Checks that the system tracks the visibility of the one interstitial assigned to it, and that a
 * routine waiting on its Show is never held up. Events are fed in by calling AdShown and AdHidden
 * directly, so no SDK is needed.
 */
#include "game/ads/InterstitialSystem.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/RoutineHost.h"
#include "engine/scene/World.h"
#include "game/ads/AdsTestSupport.h"
#include "game/ads/InterstitialAd.h"
#include "game/ads/RewardedAd.h"

#include <gtest/gtest.h>

#include <string>

namespace tenfold::test {
namespace {

// Sets the flag only once the wait has returned. The coroutine keeps plain pointers, so both
// targets must outlive it.
engine::Routine WaitOnShow(InterstitialSystem* system, bool* continued) {
    co_await system->Show("level_end");
    *continued = true;
}

TEST(InterstitialSystemTest, FlowsGoOnAtOnceAfterWaitingOnShow) {
    engine::World world;
    engine::RoutineHost host(&world.GetScheduler());
    InterstitialAd interstitial;
    InterstitialSystem system;
    system.InterstitialAd = &interstitial;
    // The visible pass comes last because nothing hides the ad again.
    for (const bool visible : {false, true}) {
        if (visible) {
            system.AdShown(interstitial, true, "level_end");
        }
        bool continued = false;
        host.StartRoutine(WaitOnShow(&system, &continued));
        // No frame runs between start and check, so the routine must have finished inside
        // StartRoutine.
        EXPECT_TRUE(continued) << (visible ? "while an interstitial is visible" : "with none visible");
        EXPECT_EQ(host.RunningRoutineCount(), 0u);
    }
}

TEST(InterstitialSystemTest, FollowsOnlyItsOwnInterstitial) {
    InterstitialAd interstitial;
    RewardedAd rewarded;
    InterstitialSystem system;
    system.InterstitialAd = &interstitial;

    system.AdShown(rewarded, true, "game_revive");
    EXPECT_FALSE(system.IsAdVisible());
    system.AdShown(interstitial, true, "level_end");
    EXPECT_TRUE(system.IsAdVisible());
    EXPECT_FALSE(system.IsAdNotVisible());
    system.AdHidden(rewarded, true, "game_revive");
    EXPECT_TRUE(system.IsAdVisible());
    system.AdHidden(interstitial, true, "level_end");
    EXPECT_FALSE(system.IsAdVisible());
    // A display reported as failed does not count as visible.
    system.AdShown(interstitial, false, "level_end");
    EXPECT_FALSE(system.IsAdVisible());
}

} // namespace
} // namespace tenfold::test
