/*
 * Drives the demo ad network through a headless world and checks what it raises, when and in which
 * order. The fixture turns the network's events into text lines in one shared list; the tests
 * advance simulated time, drain that list and compare it whole, so an extra or misplaced event
 * fails as surely as a missing one. The usual path is to build, run past the initialisation, load,
 * show, step a frame and compare. Presses go in as pointer input by position, so the scene decides
 * which button receives them.
 */
#include "platform/ads/DemoAdNetwork.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/RandomGenerator.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "platform/ads/DemoAdCard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

using Events = std::vector<std::string>;

constexpr const char* REWARDED = "0000000000000001";
constexpr const char* INTER = "0000000000000002";
constexpr const char* BANNER = "0000000000000003";

// The demo network with every event written down as "<format> <event> <detail>".
class DemoAdNetworkTest : public ::testing::Test {
protected:
    // Short, distinct delays let a test stop just before or just after each one. AutoClose is off
    // so that a finished card stays up until a test presses its close button.
    static DemoAdNetwork::Settings Quick() {
        DemoAdNetwork::Settings settings;
        settings.InitSeconds = 0.25;
        settings.LoadSeconds = 1.0;
        settings.RewardedSeconds = 3.0;
        settings.InterstitialSeconds = 2.0;
        settings.AutoClose = false;
        settings.CountryCode = "JP";
        settings.RewardLabel = "coins";
        settings.RewardAmount = 5;
        return settings;
    }

    // Listeners are attached before InitializeSdk so that no event can slip past them. A second
    // call in one test builds the new network first and then destroys the old one, as assigning to
    // the unique_ptr does. Without a key the SDK is still asked to initialise, which is how the
    // refusal is tested.
    void Make(DemoAdNetwork::Settings settings = Quick(), bool withKey = true) {
        Network = std::make_unique<DemoAdNetwork>(World, std::move(settings), AdDraws);
        Listen("rewarded", Network->RewardedEvents());
        Listen("inter", Network->InterstitialEvents());
        Network->RewardedEvents().OnAdReceivedReward.Add(
            [this](const std::string&, const Reward& reward, const AdInfo& info) {
                Heard.push_back("rewarded reward " + reward.ToString() + " @" + info.Placement);
            });
        Network->BannerEvents().OnAdLoaded.Add(
            [this](const std::string& id, const AdInfo&) { Heard.push_back("banner loaded " + id); });
        Network->BannerEvents().OnAdClicked.Add(
            [this](const std::string& id, const AdInfo&) { Heard.push_back("banner clicked " + id); });
        Network->OnSdkInitialized().Add([this](const SdkConfiguration& configuration) {
            Heard.push_back("initialised " + configuration.CountryCode);
        });
        if (withKey) {
            Network->SetSdkKey("demo-key");
        }
        Network->InitializeSdk();
    }

    void Listen(const std::string& format, FullScreenAdEvents& events) {
        // The handlers keep their own copy of the format, since the reference ends with this call
        // while they run much later.
        events.OnAdLoaded.Add([this, format](const std::string& id, const AdInfo&) {
            Heard.push_back(format + " loaded " + id);
        });
        events.OnAdLoadFailed.Add([this, format](const std::string& id, const AdErrorInfo& error) {
            Heard.push_back(format + " load failed " + id + " " + std::string(ToString(error.Code)));
        });
        events.OnAdDisplayed.Add([this, format](const std::string&, const AdInfo& info) {
            Heard.push_back(format + " displayed @" + info.Placement + " by " + info.NetworkName);
        });
        events.OnAdDisplayFailed.Add(
            [this, format](const std::string&, const AdErrorInfo& error, const AdInfo&) {
                Heard.push_back(format + " display failed " + std::string(ToString(error.Code)));
            });
        events.OnAdClicked.Add(
            [this, format](const std::string&, const AdInfo&) { Heard.push_back(format + " clicked"); });
        events.OnAdHidden.Add([this, format](const std::string&, const AdInfo& info) {
            Heard.push_back(format + " hidden @" + info.Placement);
        });
        events.OnAdRevenuePaid.Add([this, format](const std::string&, const AdInfo& info) {
            Heard.push_back(format + " revenue " + std::to_string(info.Revenue > 0.0));
        });
    }

    Events Take() {
        Events taken;
        taken.swap(Heard);
        return taken;
    }

    // Runs until both ads are ready, giving up after 3 seconds, and then drops the load events so
    // that callers see just what follows. A failed assertion here leaves this helper but not the
    // test that called it.
    void LoadBoth() {
        Network->LoadRewardedAd(REWARDED);
        Network->LoadInterstitial(INTER);
        ASSERT_TRUE(Runner.RunUntil(
            [this] { return Network->IsRewardedAdReady(REWARDED) && Network->IsInterstitialReady(INTER); },
            3.0));
        Take();
    }

    // Down and up are queued at one spot and handled in the same frame, which makes a full click.
    // The button supplies a position and nothing else, so whatever lies on top there gets the
    // press.
    void Press(const engine::Button& button) {
        const engine::Vec3 at = button.GetNode().WorldPosition();
        World.QueuePointer({engine::PointerPhase::Down, {at.x, at.y}});
        World.QueuePointer({engine::PointerPhase::Up, {at.x, at.y}});
        Runner.Step();
    }

    engine::World World;
    engine::HeadlessRunner Runner{World};
    engine::RandomGenerator AdDraws{1};
    std::unique_ptr<DemoAdNetwork> Network;
    Events Heard;
};

TEST_F(DemoAdNetworkTest, InitialisesAfterItsDelayAndReportsTheCountry) {
    Make();
    EXPECT_FALSE(Network->IsInitialized());
    Runner.RunFor(0.2);
    EXPECT_TRUE(Heard.empty());
    // After 0.2 seconds the 0.25-second delay is still running; the further 0.1 makes 0.3 and
    // passes it.
    Runner.RunFor(0.1);
    EXPECT_EQ(Take(), Events{"initialised JP"});
    EXPECT_EQ(Network->GetSdkConfiguration().CountryCode, "JP");
}

TEST_F(DemoAdNetworkTest, WithoutKeyItNeverInitialisesAndSaysWhy) {
    std::vector<std::string> errors;
    // The sink is swapped just around Make, where the error is logged, and restored at once
    // because the temporary one writes into a local vector.
    auto previous = engine::Log::SetSink([&errors](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    Make(Quick(), false);
    engine::Log::SetSink(std::move(previous));
    Network->LoadRewardedAd(REWARDED);
    // Five seconds would cover the 0.25-second initialisation and the 1-second load several times
    // over, so an ad still missing is not merely late.
    Runner.RunFor(5.0);
    EXPECT_FALSE(Network->IsInitialized());
    EXPECT_FALSE(Network->IsRewardedAdReady(REWARDED)) << "loads wait for the initialisation";
    EXPECT_EQ(errors, std::vector<std::string>{"[DemoAds] No SDK key set; the ad SDK stays uninitialised"});
}

TEST_F(DemoAdNetworkTest, LoadTakesItsMomentAndFollowsTheFailuresSet) {
    Make();
    Runner.RunFor(0.5);
    Take();
    Network->LoadRewardedAd(REWARDED);
    Runner.RunFor(0.9);
    EXPECT_FALSE(Network->IsRewardedAdReady(REWARDED));
    EXPECT_TRUE(Network->IsLoading(REWARDED));
    Runner.RunFor(0.2);
    EXPECT_TRUE(Network->IsRewardedAdReady(REWARDED));
    EXPECT_EQ(Take(), Events{std::string("rewarded loaded ") + REWARDED});

    Network->FailNextLoads(1, AdErrorCode::NetworkTimeout);
    Network->LoadInterstitial(INTER);
    Runner.RunFor(1.1);
    // The one forced failure was used up by the load before, so this one is decided by the fill
    // rate. Changing it on the live network works because GetSettings gives access to the settings
    // in use, not to a copy.
    Network->GetSettings().FillRate = 0.0;
    Network->LoadInterstitial(INTER);
    Runner.RunFor(1.1);
    EXPECT_EQ(Take(), (Events{std::string("inter load failed ") + INTER + " NetworkTimeout",
                              std::string("inter load failed ") + INTER + " NoFill"}));
    EXPECT_FALSE(Network->IsInterstitialReady(INTER));
}

TEST_F(DemoAdNetworkTest, RewardedCardPaysOnlyWhenWatchedToTheEnd) {
    // The watched pass runs 3.5 seconds into a 3-second ad, the other closes after about 1.5. Both
    // end with a press on the close button, so the reward line is the one difference between them.
    for (const bool watch : {true, false}) {
        SCOPED_TRACE(watch ? "watched" : "closed early");
        Heard.clear();
        Make();
        Runner.RunFor(0.5);
        LoadBoth();
        Network->ShowRewardedAd(REWARDED, "game_revive");
        EXPECT_TRUE(Heard.empty()) << "nothing is raised inside the show call";
        DemoAdCard* card = Network->ActiveCard();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->TitleText->Text, "Ad");
        EXPECT_EQ(card->CountdownText->Text, "3");
        EXPECT_FALSE(Network->IsRewardedAdReady(REWARDED)) << "a shown ad is used up";
        Runner.Step();
        EXPECT_EQ(Take(), (Events{"rewarded displayed @game_revive by DemoNetwork", "rewarded revenue 1"}));
        Runner.RunFor(1.5);
        // Slightly less than 1.5 of the 3 seconds remain, because of the extra frame, and yet 2 is
        // shown: the countdown rounds up.
        EXPECT_EQ(card->CountdownText->Text, "2");
        if (watch) {
            Runner.RunFor(2.0);
            EXPECT_EQ(Take(), Events{"rewarded reward Reward: 5 coins @game_revive"});
        }
        Press(*card->CloseButton);
        EXPECT_EQ(Network->ActiveCard(), nullptr);
        // Running well past the ad's full length shows that closing early cancels the reward
        // instead of delaying it.
        Runner.RunFor(5.0);
        EXPECT_EQ(Take(), Events{"rewarded hidden @game_revive"});
    }
}

TEST_F(DemoAdNetworkTest, WatchedCardClosesByItselfWhenAutoCloseIsOn) {
    DemoAdNetwork::Settings settings = Quick();
    settings.AutoClose = true;
    settings.CloseDelaySeconds = 0.5;
    Make(settings);
    Runner.RunFor(0.5);
    LoadBoth();
    Network->ShowInterstitial(INTER, "level_end");
    // The 2-second ad plus the 0.5-second close delay make 2.5, within the 3-second limit.
    ASSERT_TRUE(Runner.RunUntil([this] { return Network->ActiveCard() == nullptr; }, 3.0));
    EXPECT_EQ(Take(), (Events{"inter displayed @level_end by DemoNetwork", "inter revenue 1",
                              "inter hidden @level_end"}))
        << "an interstitial pays no reward";
}

TEST_F(DemoAdNetworkTest, ShowFailuresComeOnTheNextFrame) {
    Make();
    Runner.RunFor(0.5);
    Take();
    Network->ShowRewardedAd(REWARDED, "p");
    EXPECT_TRUE(Heard.empty());
    Runner.Step();
    EXPECT_EQ(Take(), Events{"rewarded display failed FullscreenAdNotReady"});

    LoadBoth();
    // A forced failure uses up the loaded ad, unlike the refusal further down, which leaves it
    // ready.
    Network->FailNextDisplays(1);
    Network->ShowRewardedAd(REWARDED, "p");
    Runner.Step();
    EXPECT_EQ(Take(), Events{"rewarded display failed AdDisplayFailed"});
    EXPECT_FALSE(Network->IsRewardedAdReady(REWARDED));

    // The interstitial from LoadBoth is still unused. It does not close by itself, so after 1.1
    // seconds, when the rewarded ad has loaded behind it, it still blocks the next show.
    Network->ShowInterstitial(INTER, "q");
    Network->LoadRewardedAd(REWARDED);
    Runner.RunFor(1.1);
    Take();
    Network->ShowRewardedAd(REWARDED, "p");
    Runner.Step();
    EXPECT_EQ(Take(), Events{"rewarded display failed FullscreenAdAlreadyShowing"});
    EXPECT_TRUE(Network->IsRewardedAdReady(REWARDED)) << "a refused show keeps the ad";
}

TEST_F(DemoAdNetworkTest, CardSwallowsPressesAndReportsClicks) {
    Make();
    Runner.RunFor(0.5);
    LoadBoth();
    engine::Node& beneath = World.CreateNode("GameButton");
    // Half of the 1920-pixel height puts the button under the ad card, so the press aims at a spot
    // both of them cover.
    beneath.LocalPosition = {540.f, 960.f, 0.f};
    auto& gameButton = beneath.AddComponent<engine::Button>();
    int gamePresses = 0;
    gameButton.OnClick.Add([&gamePresses] { ++gamePresses; });

    Network->ShowInterstitial(INTER, "level_end");
    Runner.Step();
    Take();
    Press(gameButton);
    EXPECT_EQ(gamePresses, 0);
    EXPECT_EQ(Take(), Events{"inter clicked"});
}

TEST_F(DemoAdNetworkTest, BannerCalls) {
    Make();
    Runner.RunFor(0.5);
    Take();
    // Creating a banner also starts its load; the loaded event comes without a separate call.
    Network->CreateBanner(BANNER, BannerPosition::BottomCenter);
    Network->SetBannerExtraParameter(BANNER, "adaptive_banner", "true");
    Network->SetBannerBackgroundColor(BANNER, engine::Color::Clear());
    Runner.RunFor(1.1);
    EXPECT_EQ(Take(), Events{std::string("banner loaded ") + BANNER});
    EXPECT_EQ(Network->BannerExtraParameter(BANNER, "adaptive_banner"), "true");

    Network->ShowBanner(BANNER);
    engine::Node* node = Network->BannerNode(BANNER);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->ActiveInHierarchy());
    // World y grows downwards here, so the bottom has the large values.
    EXPECT_GT(node->WorldPosition().y, 1700.f) << "bottom of the 1920-pixel canvas";
    Press(*node->GetComponent<engine::Button>());
    EXPECT_EQ(Take(), Events{std::string("banner clicked ") + BANNER});

    // Hiding deactivates the node but keeps it, so the pointer can still be read. After
    // DestroyBanner it must not be used, and the lookup by id returns null instead.
    Network->HideBanner(BANNER);
    EXPECT_FALSE(Network->IsBannerVisible(BANNER));
    EXPECT_FALSE(node->ActiveInHierarchy());
    Network->DestroyBanner(BANNER);
    Runner.Step();
    EXPECT_FALSE(Network->HasBanner(BANNER));
    EXPECT_EQ(Network->BannerNode(BANNER), nullptr);
}

TEST_F(DemoAdNetworkTest, DebuggerScreenListsTheUnits) {
    Make();
    Runner.RunFor(0.5);
    LoadBoth();
    Network->ShowMediationDebugger();
    const std::string report = Network->DebuggerReport();
    EXPECT_NE(report.find(std::string(REWARDED) + " (rewarded): ready"), std::string::npos) << report;
    EXPECT_NE(report.find("Country = JP"), std::string::npos) << report;
    EXPECT_EQ(Network->ActiveCard(), nullptr) << "the debugger is no ad";
}

TEST_F(DemoAdNetworkTest, DestroyingTheNetworkTakesItsCardAlongSilently) {
    Make();
    Runner.RunFor(0.5);
    LoadBoth();
    Network->ShowRewardedAd(REWARDED, "p");
    // A weak reference is needed because the card is gone by the time of the check. No frame has
    // run since the show call, so the displayed event is still pending, and destroying the network
    // drops it too.
    engine::WeakRef<DemoAdCard> card(Network->ActiveCard());
    Network.reset();
    Runner.Step();
    EXPECT_FALSE(card.IsAlive());
    EXPECT_TRUE(Heard.empty());
}

} // namespace
} // namespace platform
