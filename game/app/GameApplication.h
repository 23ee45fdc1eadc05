#pragma once

#include "engine/core/FrameSettings.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Resources.h"
#include "game/ads/AdRewardData.h"
#include "game/ads/AdSdkConfig.h"
#include "game/ads/BannerAd.h"
#include "game/ads/InterstitialAd.h"
#include "game/ads/InterstitialSystem.h"
#include "game/ads/RewardedAd.h"
#include "game/analytics/AnalyticsSystem.h"
#include "game/app/AppStateMachine.h"
#include "game/app/GameAssets.h"
#include "game/app/GameRestartState.h"
#include "game/app/GameState.h"
#include "game/app/LevelCompleteState.h"
#include "game/app/LevelEndState.h"
#include "game/app/MainMenuState.h"
#include "game/app/MilestoneCompletedState.h"
#include "game/app/SplashState.h"
#include "game/config/StoredLimits.h"
#include "game/debug/DebuggerOptions.h"
#include "game/leaderboard/LeaderboardTimer.h"
#include "game/sounds/BackgroundSounds.h"
#include "game/sounds/InGameSettingsSounds.h"
#include "game/sounds/LevelCompleteSounds.h"
#include "game/sounds/LevelEndSounds.h"
#include "game/sounds/MainMenuSounds.h"
#include "game/variables/Bool.h"
#include "game/variables/DBBool.h"
#include "game/variables/DBInt.h"
#include "game/variables/Int.h"
#include "game/variables/String.h"
#include "platform/ads/DemoAdNetwork.h"
#include "platform/attribution/DemoAttribution.h"
#include "platform/social/DemoSocialSdk.h"

namespace engine {
class Node;
class Prefs;
class RandomService;
class World;
} // namespace engine

namespace tenfold {

class ApplicationBase;
class Loading;
class MonetizationSdks;

// The whole game put together on a world: the level's assets, the services, the ads on the local demo
// network, the application states wired to each other, the object templates, and the two scenes. The boot
// scene (the application root that runs the state machine, the loading screen and the SDK start-up) is
// made at once; the game scene (camera rig with its shakes, board parent, HUD canvas, tap sparkles) is
// registered as build index 1 for the splash state to load. Frames then drive everything.
//
// Every random draw of the game comes from the run's random service, one stream per use, so a run seed
// replays the run. The world, the preferences and the random service must outlive it; it takes its scene
// objects down again when it goes.
class GameApplication {
public:
    static constexpr const char* BOOT_SCENE_NAME = "Boot";
    static constexpr const char* GAME_SCENE_NAME = "Game";
    // Booster counts a new player starts with.
    static constexpr int32_t STARTING_BOOSTERS = 1;
    // Where demo ads are drawn: above everything of the game's.
    static constexpr int AD_CANVAS_ORDER = 1000;
    // Above the HUD (10) and below the milestone screen (20): the goal and congratulations card.
    static constexpr int LEVEL_INFO_CANVAS_ORDER = 15;

    struct Options {
        platform::DemoAdNetwork::Settings AdNetwork = DefaultAdNetwork();
        double SocialDelaySeconds = platform::DemoSocialSdk::DEFAULT_DELAY_SECONDS;
        double AttributionDelaySeconds = platform::DemoAttribution::DEFAULT_DELAY_SECONDS;
    };
    static platform::DemoAdNetwork::Settings DefaultAdNetwork();

    GameApplication(engine::World& world, engine::Prefs& prefs, engine::RandomService& random);
    GameApplication(engine::World& world, engine::Prefs& prefs, engine::RandomService& random,
                    Options options);
    ~GameApplication();
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    // Stops the state machine and takes every scene object down (one frame of zero length flushes them),
    // so nothing in the world points into this object any more. The destructor does it when not done.
    void Shutdown();

    engine::World& World() const { return _world; }
    GameAssets& Assets() { return _assets; }
    AppStateMachine& Machine() { return _machine; }
    tenfold::SplashState& Splash() { return _splashState; }
    tenfold::GameState& Game() { return _gameState; }
    tenfold::MainMenuState& MainMenu() { return _mainMenuState; }
    tenfold::LevelCompleteState& LevelComplete() { return _levelCompleteState; }
    tenfold::LevelEndState& LevelEnd() { return _levelEndState; }
    tenfold::GameRestartState& GameRestart() { return _gameRestartState; }
    tenfold::MilestoneCompletedState& MilestoneCompleted() { return _milestoneCompletedState; }
    platform::DemoAdNetwork& AdNetwork() { return _adNetwork; }
    tenfold::RewardedAd& Rewarded() { return _rewardedAd; }
    tenfold::InterstitialSystem& Interstitials() { return _interstitialSystem; }
    tenfold::AnalyticsSystem& Analytics() { return _analytics; }
    DBBool& IntroTutorialShown() { return _introTutorialShown; }
    tenfold::BackgroundSounds& Music() { return _backgroundSounds; }
    tenfold::LevelCompleteSounds& LevelCompleteSoundSet() { return _levelCompleteSounds; }
    tenfold::InGameSettingsSounds& SettingsSoundSet() { return _inGameSettingsSounds; }

    engine::Node* BootScene() const { return _bootScene.Get(); }
    engine::Node* GameScene() const { return _gameScene.Get(); }
    ApplicationBase* Application() const { return _application.Get(); }
    // The pace the application root asked for when the boot scene was made: what the backend is to run at.
    engine::FrameSettings RequestedFrameSettings() const;
    // The loading screen until it has faded out and gone.
    Loading* LoadingScreen() const;
    MonetizationSdks* Sdks() const { return _sdks.Get(); }

private:
    void LoadVariables();
    void WireAds();
    void ApplySoundClips();
    void WireStates();
    void MakeTemplates();
    void RegisterScenes();
    void BuildBootScene();
    void BuildGameCamera(engine::Node& scene);
    void BuildGameLayers(engine::Node& scene);
    void BindFacades();
    void UnbindFacades();

    engine::World& _world;
    GameAssets _assets;

    // Persisted beside the level's variables, each under its own key.
    DBBool _introTutorialShown{"IntroTutorialShown"};
    DBInt _propellerCount{"PropellerCount", STARTING_BOOSTERS, true, StoredLimits::BOOSTER_COUNT};
    DBInt _hammerCount{"HammerCount", STARTING_BOOSTERS, true, StoredLimits::BOOSTER_COUNT};
    DBInt _swapCount{"SwapCount", STARTING_BOOSTERS, true, StoredLimits::BOOSTER_COUNT};
    DBBool _removeAds{"RemoveAds"};
    DBInt _minimumAttemptsForInter{"MinimumAttemptsForInter", 3, true, StoredLimits::THRESHOLD};
    // A wrapping clock reading: every value is a valid one.
    DBInt _lastAdShowTime{"LastAdShowTime"};
    // Shared for the run.
    Int _interstitialInterval{"InterstitialInterval"};
    Bool _skipAds{"SkipAds"};
    Bool _noAdsBoosterActive{"NoAdsBoosterActive"};
    String _adPlacement{"AdPlacement"};

    // The sound sets of the screens; the settings panel that plays the last one lands later.
    BackgroundSounds _backgroundSounds;
    MainMenuSounds _mainMenuSounds;
    LevelEndSounds _levelEndSounds;
    LevelCompleteSounds _levelCompleteSounds;
    InGameSettingsSounds _inGameSettingsSounds;
    // Services whose work lands later.
    AnalyticsSystem _analytics;
    DebuggerOptions _debuggerOptions;
    LeaderboardTimer _leaderboardTimer;

    // Ads on the local demo network. The network goes last: the ads subscribe to its events.
    AdSdkConfig _adConfig;
    platform::DemoAdNetwork _adNetwork;
    platform::DemoSocialSdk _socialSdk;
    platform::DemoAttribution _attribution;
    AdRewardData _adRewardData;
    tenfold::RewardedAd _rewardedAd;
    tenfold::InterstitialAd _interstitialAd;
    tenfold::BannerAd _bannerAd;
    tenfold::InterstitialSystem _interstitialSystem;

    // The application states.
    AppStateMachine _machine;
    tenfold::SplashState _splashState;
    tenfold::GameState _gameState;
    tenfold::MainMenuState _mainMenuState;
    tenfold::LevelCompleteState _levelCompleteState;
    tenfold::LevelEndState _levelEndState;
    tenfold::GameRestartState _gameRestartState;
    tenfold::MilestoneCompletedState _milestoneCompletedState;

    // Templates the states copy, kept here so their addresses are stable; registered under their names too.
    engine::ObjectTemplate _gameHudTemplate;
    engine::ObjectTemplate _milestoneViewTemplate;
    engine::ObjectTemplate _mainMenuViewTemplate;
    engine::ObjectTemplate _reviveViewTemplate;
    engine::ObjectTemplate _levelCompleteViewTemplate;
    engine::ObjectTemplate _levelEndViewTemplate;
    engine::ObjectTemplate _loadingTemplate;

    engine::WeakRef<engine::Node> _bootScene;
    engine::WeakRef<engine::Node> _gameScene;
    engine::WeakRef<ApplicationBase> _application;
    engine::WeakRef<MonetizationSdks> _sdks;
    engine::WeakRef<engine::Node> _adCanvas;
    bool _shutDown = false;
};

} // namespace tenfold
