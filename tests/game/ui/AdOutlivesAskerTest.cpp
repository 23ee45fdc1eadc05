// A rewarded ad on the demo network that pays after the button or screen that asked for it is gone: the
// report reaches nobody and nothing is granted. The same asks with the asker kept show the reward path.
#include "HudFixture.h"

#include "engine/core/RandomGenerator.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "game/ui/MilestoneCompletedView.h"
#include "game/ui/PowerUpButton.h"
#include "platform/ads/DemoAdNetwork.h"

#include "support/FeedbackRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace tenfold::uitest {
namespace {

constexpr const char* REWARDED_UNIT = "rewarded";

enum class Asker { BoosterButton, MilestoneWatchButton };

// One asker with one of two fates. The kept and gone cases of an asker use the same ad and differ
// in GoneWhileTheAdPlays alone, so a grant seen in the first and missing in the second comes down
// to the asker's absence.
struct AskerCase {
    const char* Name;
    Asker Who;
    bool GoneWhileTheAdPlays;
};

void PrintTo(const AskerCase& c, std::ostream* out) {
    *out << c.Name;
}

class AdOutlivesAskerTest : public HudFixture, public ::testing::WithParamInterface<AskerCase> {
protected:
    // With _skipAds off an ask goes to the demo network instead of being paid without one. The
    // events are connected before the SDK is initialised, and the set-up ends only once the unit
    // is ready: the settings add up to 0.3 s of start and load, against a limit of 2 s. An ask
    // made before that would find no ad to show.
    void SetUp() override {
        HudFixture::SetUp();
        _feedback.emplace(World());
        MilestoneCompletedView::Bind(&World());
        platform::DemoAdNetwork::Settings settings;
        settings.InitSeconds = 0.1;
        settings.LoadSeconds = 0.2;
        settings.RewardedSeconds = 1.0;
        settings.CloseDelaySeconds = 0.2;
        _network = std::make_unique<platform::DemoAdNetwork>(World(), settings, _adDraws);
        ConnectRewardedEvents();
        _skipAds.SetValue(false);
        _rewardedAd.Sdk = _network.get();
        _rewardedAd.AdUnitId = REWARDED_UNIT;
        _network->SetSdkKey("demo");
        _network->InitializeSdk();
        _rewardedAd.Load();
        ASSERT_TRUE(_runner->RunUntil([this] { return _network->IsRewardedAdReady(REWARDED_UNIT); }, 2.0));
    }
    // _rewardedAd belongs to the base fixture and outlives the network, so its Sdk pointer is
    // cleared before the network is destroyed. The network was built on World() and therefore goes
    // before the base tears down.
    void TearDown() override {
        _rewardedAd.Sdk = nullptr;
        _network.reset();
        MilestoneCompletedView::Bind(nullptr);
        HudFixture::TearDown();
    }

    // As the SDK start-up connects them.
    void ConnectRewardedEvents() {
        platform::RewardedAdEvents& events = _network->RewardedEvents();
        RewardedAd* ad = &_rewardedAd;
        events.OnAdDisplayed.Add(
            [ad](const std::string& id, const platform::AdInfo& info) { ad->OnDisplayed(id, info); });
        events.OnAdHidden.Add(
            [ad](const std::string& id, const platform::AdInfo& info) { ad->OnHidden(id, info); });
        events.OnAdReceivedReward.Add(
            [this, ad](const std::string& id, const platform::Reward& reward, const platform::AdInfo& info) {
                // Counted before the report is passed on, so the test can tell a network that did
                // not pay from a reward that found no asker.
                ++_rewards;
                ad->OnReceivedReward(id, reward, info);
            });
    }

    // Presses the asker's watch button; returns the object whose going takes the asker with it.
    engine::Node& Ask(Asker who) {
        if (who == Asker::BoosterButton) {
            // Starting from none, the count at the end is the grant alone.
            _propellers.SetValue(0);
            GameHud& hud = MakeHud();
            Step(20); // slid in
            Tap(hud.ButtonsList[static_cast<size_t>(PowerUpType::Propeller)]->GetNode());
            return hud.GetNode();
        }
        MilestoneCompletedView::Create([this] { ++_resumed; });
        MilestoneCompletedView* view = MilestoneCompletedView::Instance();
        EXPECT_NE(view, nullptr);
        Step();
        Tap(view->RVButton->GetNode());
        return view->GetNode();
    }

    engine::RandomGenerator _adDraws{7};
    std::unique_ptr<platform::DemoAdNetwork> _network;
    std::optional<harness::FeedbackRecorder> _feedback;
    int _rewards = 0;
    int _resumed = 0;
};

// Asks, waits for the ad's card, takes the asker away in the gone cases, then lets the ad run to
// its reward. The kept cases prove that the same path does pay, without which the zeros of the
// gone cases would mean nothing.
TEST_P(AdOutlivesAskerTest, TheRewardReachesOnlyAnAskerThatIsStillThere) {
    const AskerCase& c = GetParam();
    engine::Node& asker = Ask(c.Who);
    ASSERT_TRUE(_runner->RunUntil([this] { return _network->ActiveCard() != nullptr; }, 1.0));
    // Taken while the node still exists. The Step after Destroy gives the removal a frame to take
    // effect, and the check on this reference makes sure of it before the ad goes on.
    const engine::WeakRef<engine::Node> alive(asker);
    if (c.GoneWhileTheAdPlays) {
        World().Destroy(asker);
        Step();
        ASSERT_FALSE(alive.IsAlive());
    }
    // Losing the asker must not end the ad: it still counts as showing in both kinds of case.
    ASSERT_TRUE(_rewardedAd.AdShowing());
    ASSERT_TRUE(_runner->RunUntil([this] { return !_rewardedAd.AdShowing(); }, 5.0));

    ASSERT_EQ(_rewards, 1); // watched to its end: the network paid
    const bool gone = c.GoneWhileTheAdPlays;
    if (c.Who == Asker::BoosterButton) {
        EXPECT_EQ(_propellers.Value, gone ? 0 : PowerUpButton::REWARD_COUNT);
        EXPECT_EQ(_feedback->MedCount(), gone ? 0 : 1);
    } else {
        EXPECT_EQ(_extraRocket.Value, !gone);
        EXPECT_EQ(_resumed, gone ? 0 : 1);
    }
    // The card closes by itself afterwards; that report finds no listener either.
    ASSERT_TRUE(_runner->RunUntil([this] { return _network->ActiveCard() == nullptr; }, 2.0));
    // Nothing is checked after these frames; they let work left over from the card's closing run
    // while the world still exists.
    Step(2);
}

INSTANTIATE_TEST_SUITE_P(
    Askers, AdOutlivesAskerTest,
    ::testing::Values(AskerCase{"BoosterButtonKept", Asker::BoosterButton, false},
                      AskerCase{"BoosterButtonGone", Asker::BoosterButton, true},
                      AskerCase{"MilestoneScreenKept", Asker::MilestoneWatchButton, false},
                      AskerCase{"MilestoneScreenGone", Asker::MilestoneWatchButton, true}),
    [](const ::testing::TestParamInfo<AskerCase>& param) { return std::string(param.param.Name); });

} // namespace
} // namespace tenfold::uitest
