/*
 * Builds the game HUD in a test world with no board behind it. SetUp fills the game record and
 * registers the HUD templates with pointers to the fixture's counters, ads and record, and MakeHud
 * then instantiates the registered template, so it works only after SetUp. The HUD's restart and
 * abandon requests end in a listener that counts them, and a test can hang its own action on a
 * restart.
 */
#pragma once

#include "UiTestSupport.h"

#include "game/ads/InterstitialSystem.h"
#include "game/ads/RewardedAd.h"
#include "game/ui/GameHud.h"
#include "game/ui/HudTemplates.h"
#include "game/ui/IGameHud.h"
#include "game/variables/Bool.h"
#include "game/variables/DBInt.h"
#include "game/variables/Int.h"

#include <gtest/gtest.h>

#include <functional>

namespace tenfold::uitest {

class RecordingHudListener : public IGameHud {
public:
    int Restarts = 0;
    int Abandons = 0;
    std::function<void()> OnRestart;

    void Restart() override {
        ++Restarts;
        // The hook is optional and runs after the count is raised, so it already sees the new
        // total.
        if (OnRestart) {
            OnRestart();
        }
    }
    void Abandon() override { ++Abandons; }
};

// The HUD's templates registered with a plain record (no board): level 3 of 2..9 (ranks), every booster
// unlocked, a rewarded ad that is skipped (pays at once) when SkipAds is set.
class HudFixture : public UiWorldTest {
protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        _record.MilestoneStartNumber = 3;
        _record.TargetNumber = 10;
        _record.CurrentNumber = 2;
        _record.HasClaimedExtraRocket = &_extraRocket;
        _gameLevel.SetValue(HudTemplates::SWAP_UNLOCK_LEVEL);
        _rewardedAd.SkipAds = &_skipAds;
        _rewardedAd.BindScheduler(&World().GetScheduler());
        HudTemplates::Register(Dependencies());
    }
    void TearDown() override {
        // The ad is a fixture member and outlives this call, while the scheduler belongs to the
        // world; the link is cut before the base class tears down.
        _rewardedAd.BindScheduler(nullptr);
        UiWorldTest::TearDown();
    }

    HudDependencies Dependencies() {
        HudDependencies dependencies;
        dependencies.GameStateInfo = &_record;
        dependencies.BlockColorConfig = &_colors;
        dependencies.GameLevel = &_gameLevel;
        dependencies.PropellerCount = &_propellers;
        dependencies.HammerCount = &_hammers;
        dependencies.SwapCount = &_swaps;
        dependencies.RewardedAd = &_rewardedAd;
        dependencies.InterstitialSystem = &_interstitial;
        return dependencies;
    }

    // A HUD as the game state makes one: from its template, with its listener, initialised.
    GameHud& MakeHud() {
        // The node hangs under the world's root, so the caller gets a reference and owns nothing.
        engine::Node& node =
            engine::Instantiate(*engine::Resources::Load(HudTemplates::GAME_HUD), World().Root());
        GameHud* hud = node.GetComponent<GameHud>();
        EXPECT_NE(hud, nullptr);
        hud->Listener = &_listener;
        hud->Init();
        return *hud;
    }

    Int _gameLevel{"GameLevel", 1};
    DBInt _propellers{"TestPropellerCount", 3};
    DBInt _hammers{"TestHammerCount", 3};
    DBInt _swaps{"TestSwapCount", 3};
    Bool _extraRocket{"HasClaimedExtraRocket"};
    Bool _skipAds{"SkipAds", true};
    RewardedAd _rewardedAd;
    InterstitialSystem _interstitial;
    RecordingHudListener _listener;
};

} // namespace tenfold::uitest
