/*
 * Builds the game's services, ads and states as members, then connects them in a fixed sequence:
 * variables are enabled, ads and sounds configured, object templates made, states pointed at each
 * other and at the templates, and finally the boot scene is created on the world. The wiring is
 * mostly raw pointers to members, so scene objects must not outlast this object. The game scene is
 * only registered at construction; when its steps run, the camera and layers are made and the
 * states receive their parent nodes. Shutdown removes the scene objects while the members they
 * point to still exist.
 */
#include "game/app/GameApplication.h"

#include "engine/core/RandomService.h"
#include "engine/fx/Shaker.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/ads/MonetizationSdks.h"
#include "game/app/ApplicationBase.h"
#include "game/app/CameraRig.h"
#include "game/app/RandomStreams.h"
#include "game/app/SceneLoader.h"
#include "game/config/AdSettings.h"
#include "game/config/SoundClips.h"
#include "game/gameplay/input/TouchFeedback.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/presentation/affirmations/HighScoreAffirmation.h"
#include "game/ui/HudTemplates.h"
#include "game/ui/Loading.h"
#include "game/ui/MilestoneCompletedView.h"
#include "game/ui/SaveStatusBanner.h"
#include "game/ui/ScreenTemplates.h"

#include <utility>

namespace tenfold {

namespace {

// The layers of the game scene, bottom to top.
constexpr const char* CAMERA_NODE = "Main Camera";
constexpr const char* BOARD_NODE = "Board";
constexpr const char* HUD_NODE = "HudCanvas";
constexpr const char* SCREENS_NODE = "Screens";
constexpr const char* TOUCH_FEEDBACK_NODE = "TouchFeedback";
constexpr const char* AD_CANVAS_NODE = "AdCanvas";

} // namespace

platform::DemoAdNetwork::Settings GameApplication::DefaultAdNetwork() {
    return AdSettings::DemoNetwork();
}

GameApplication::GameApplication(engine::World& world, engine::Prefs& prefs, engine::RandomService& random)
    : GameApplication(world, prefs, random, Options{}) {}

GameApplication::GameApplication(engine::World& world, engine::Prefs& prefs, engine::RandomService& random,
                                 Options options)
    : _world(world), _assets(world, prefs, random), _adConfig(AdSettings::SdkConfig()),
      _adNetwork(world, options.AdNetwork, random.Stream(RandomStreams::DEMO_ADS)),
      _socialSdk(world.GetScheduler(), options.SocialDelaySeconds),
      _attribution(world.GetScheduler(), options.AttributionDelaySeconds) {
    // Process-wide state of an earlier run in this process must not leak into this one.
    GameplayTutorial::SetIndex(0);
    // The step order matters: BuildBootScene instantiates the loading template that MakeTemplates
    // fills in, and points the components it creates at ads that WireAds has already configured.
    LoadVariables();
    WireAds();
    ApplySoundClips();
    MakeTemplates();
    WireStates();
    BindFacades();
    RegisterScenes();
    BuildBootScene();
}

GameApplication::~GameApplication() {
    // Runs before the members are destroyed, so components that point at the ads, the machine or
    // the configuration go first.
    Shutdown();
}

void GameApplication::LoadVariables() {
    for (DBInt* variable :
         {&_propellerCount, &_hammerCount, &_swapCount, &_minimumAttemptsForInter, &_lastAdShowTime}) {
        variable->OnEnable();
    }
    _introTutorialShown.OnEnable();
    _removeAds.OnEnable();
    // The booster counts get their defaults as constructor arguments; this default is set here,
    // before OnEnable.
    _interstitialInterval.SetDefaultValue(AdSettings::INTERSTITIAL_INTERVAL_SECONDS);
    _interstitialInterval.OnEnable();
    _skipAds.OnEnable();
    // The level in play is continued at the next start, with the booster counts it had.
    _assets.ResumeLevels = true;
    _assets.Resume.PropellerCount = &_propellerCount;
    _assets.Resume.HammerCount = &_hammerCount;
    _assets.Resume.SwapCount = &_swapCount;
    _assets.Resume.MaxBoosterCount = StoredLimits::MAX_BOOSTERS;
    _noAdsBoosterActive.OnEnable();
    _adPlacement.OnEnable();
}

void GameApplication::WireAds() {
    // The casts give both entries one pointer type, which the braced list needs to be looped over.
    // Both ads share the scheduler, the network and the last-show variable.
    for (FullScreenAd* ad :
         {static_cast<FullScreenAd*>(&_rewardedAd), static_cast<FullScreenAd*>(&_interstitialAd)}) {
        ad->LoadingDelaySeconds = AdSettings::LOADING_DELAY_SECONDS;
        ad->SkipAds = &_skipAds;
        ad->AdPlacement = &_adPlacement;
        ad->Sdk = &_adNetwork;
        ad->BindAdTimer(&_lastAdShowTime);
        ad->BindScheduler(&_world.GetScheduler());
    }
    // The rewarded ad gets neither RemoveAds nor NoAdsBoosterActive; those two are wired to the
    // interstitial and the banner.
    _rewardedAd.AdUnitId = _adConfig.REWARDED_AD_ID;
    _rewardedAd.AdRewardData = &_adRewardData;
    _interstitialAd.AdUnitId = _adConfig.INTER_AD_ID;
    _interstitialAd.RemoveAds = &_removeAds;
    _interstitialAd.InterstitialInterval = &_interstitialInterval;
    _interstitialAd.NoAdsBoosterActive = &_noAdsBoosterActive;
    _bannerAd.AdUnitId = _adConfig.BANNER_AD_ID;
    _bannerAd.RemoveAds = &_removeAds;
    _bannerAd.NoAdsBoosterActive = &_noAdsBoosterActive;
    _bannerAd.Sdk = &_adNetwork;
    _interstitialSystem.InterstitialAd = &_interstitialAd;
    _interstitialSystem.MinimumAttemptsForInter = &_minimumAttemptsForInter;
    _interstitialSystem.LifetimePlays = &_assets.LifetimePlays;
}

void GameApplication::ApplySoundClips() {
    SoundClips::ApplyTo(_backgroundSounds);
    SoundClips::ApplyTo(_mainMenuSounds);
    SoundClips::ApplyTo(_levelEndSounds);
    SoundClips::ApplyTo(_levelCompleteSounds);
    SoundClips::ApplyTo(_inGameSettingsSounds);
}

// The two dependency bundles are locals holding addresses of members, so whatever is built from
// them depends on this object staying alive.
void GameApplication::MakeTemplates() {
    HudDependencies hud;
    hud.GameStateInfo = &_assets.GameStateInfo;
    hud.BlockColorConfig = &_assets.BlockColorConfig;
    hud.GameLevel = &_assets.GameLevel;
    hud.PropellerCount = &_propellerCount;
    hud.HammerCount = &_hammerCount;
    hud.SwapCount = &_swapCount;
    hud.RewardedAd = &_rewardedAd;
    hud.InterstitialSystem = &_interstitialSystem;
    hud.GameplaySounds = &_assets.Sounds;
    hud.ShowHighScoreAffirmation = [] { HighScoreAffirmation::Create(); };
    HudTemplates::Register(hud);
    _gameHudTemplate = HudTemplates::MakeGameHudTemplate(hud);
    _milestoneViewTemplate = HudTemplates::MakeMilestoneCompletedViewTemplate(hud);

    ScreenDependencies screens;
    screens.GameStateInfo = &_assets.GameStateInfo;
    screens.GameLevel = &_assets.GameLevel;
    screens.RewardedAd = &_rewardedAd;
    screens.GameplaySounds = &_assets.Sounds;
    screens.MainMenuSounds = &_mainMenuSounds;
    screens.LevelEndSounds = &_levelEndSounds;
    screens.LevelCompleteSounds = &_levelCompleteSounds;
    screens.BlockColorConfig = &_assets.BlockColorConfig;
    ScreenTemplates::Register(screens);
    _mainMenuViewTemplate = ScreenTemplates::MakeMainMenuViewTemplate(screens);
    _reviveViewTemplate = ScreenTemplates::MakeGameReviveViewTemplate(screens);
    _levelCompleteViewTemplate = ScreenTemplates::MakeLevelCompleteViewTemplate(screens);
    _levelEndViewTemplate = ScreenTemplates::MakeLevelEndViewTemplate(screens);
    _loadingTemplate = ScreenTemplates::MakeLoadingTemplate();

    // The level card is laid out in canvas pixels: give it a canvas of its own, between the HUD and the
    // milestone screen.
    engine::ObjectTemplate card = _assets.LevelInfoTemplate;
    // The original builder is captured by value, so the wrapper calls that one and not itself, and
    // the template in _assets stays as it was. An empty builder is skipped, leaving a node with
    // just the canvas.
    card.Build = [build = _assets.LevelInfoTemplate.Build](engine::Node& node) {
        if (build) {
            build(node);
        }
        node.AddComponent<engine::Canvas>().SortingOrder = LEVEL_INFO_CANVAS_ORDER;
    };
    engine::Resources::Register(std::move(card));
}

// Links the states by address into a cycle: the menu, level end and level complete states point
// back to the game state, which in turn points to them. The parent nodes are not set here because
// they belong to the game scene; BuildGameLayers fills them in.
void GameApplication::WireStates() {
    _machine.BootState = &_splashState;

    _splashState.GameState = &_gameState;
    _splashState.LeaderboardTimer = &_leaderboardTimer;
    _splashState.BackgroundSounds = &_backgroundSounds;
    _splashState.DebuggerOptions = &_debuggerOptions;
    _splashState.AnalyticsSystem = &_analytics;
    _splashState.IntroTutorialShown = &_introTutorialShown;

    _gameState.GameLoopTemplate = &_assets.GameLoopTemplate;
    _gameState.GameHudTemplate = &_gameHudTemplate;
    _gameState.LevelEndState = &_levelEndState;
    _gameState.LevelCompleteState = &_levelCompleteState;
    _gameState.MilestoneCompletedState = &_milestoneCompletedState;
    _gameState.MainMenuState = &_mainMenuState;
    _gameState.GameStateInfo = &_assets.GameStateInfo;
    _gameState.ReviveViewTemplate = &_reviveViewTemplate;
    _gameState.Resume = &_assets.Resume;

    _mainMenuState.GameState = &_gameState;
    _mainMenuState.MainMenuViewTemplate = &_mainMenuViewTemplate;
    _mainMenuState.BackgroundSounds = &_backgroundSounds;

    _levelCompleteState.GameState = &_gameState;
    _levelCompleteState.LevelCompleteViewTemplate = &_levelCompleteViewTemplate;
    _levelCompleteState.InterstitialSystem = &_interstitialSystem;

    _levelEndState.GameState = &_gameState;
    _levelEndState.LevelEndViewTemplate = &_levelEndViewTemplate;
    _levelEndState.InterstitialSystem = &_interstitialSystem;

    _gameRestartState.GameState = &_gameState;
    _gameRestartState.InterstitialSystem = &_interstitialSystem;

    _milestoneCompletedState.MilestoneCompletedView = &_milestoneViewTemplate;
}

void GameApplication::BindFacades() {
    SceneLoader::Bind(&_world);
    MilestoneCompletedView::Bind(&_world);
}

void GameApplication::UnbindFacades() {
    SceneLoader::Clear();
    SceneLoader::Bind(nullptr);
    MilestoneCompletedView::Bind(nullptr);
}

void GameApplication::RegisterScenes() {
    SceneDefinition game;
    game.Name = GAME_SCENE_NAME;
    // Both steps capture this and run when the scene is loaded, not now, so they must not be
    // called after this object is gone. The camera step is added first, then the layers.
    game.Steps.push_back([this](engine::Node& scene) {
        // Held weakly, so GameScene returns null once the world has destroyed the node.
        _gameScene = engine::WeakRef<engine::Node>(scene);
        BuildGameCamera(scene);
    });
    game.Steps.push_back([this](engine::Node& scene) { BuildGameLayers(scene); });
    SceneLoader::Register(SplashState::GAME_SCENE_BUILD_INDEX, std::move(game));
}

void GameApplication::BuildBootScene() {
    engine::Node& boot = _world.CreateNode(BOOT_SCENE_NAME);
    _bootScene = engine::WeakRef<engine::Node>(boot);

    engine::Node& root = _world.CreateNode("Application", &boot);
    auto& application = root.AddComponent<ApplicationBase>();
    // Start reads this pointer on the component's first frame; left null, it logs an error and the
    // state machine does not run.
    application.AppStateMachine = &_machine;
    _application = engine::WeakRef<ApplicationBase>(application);

    // Placed under the boot node because LoadingScreen searches that subtree for it.
    engine::Instantiate(_loadingTemplate, boot);

    engine::Node& sdksNode = _world.CreateNode("MonetizationSdks", &boot);
    auto& sdks = sdksNode.AddComponent<MonetizationSdks>();
    sdks.RewardedAd = &_rewardedAd;
    sdks.BannerAd = &_bannerAd;
    sdks.InterstitialAd = &_interstitialAd;
    sdks.AdSdk = &_adNetwork;
    sdks.SocialSdk = &_socialSdk;
    sdks.AttributionSdk = &_attribution;
    sdks.Config = &_adConfig;
    sdks.OnSdkProgress = [](float progress) { Loading::SetSdkProgress(progress); };
    _sdks = engine::WeakRef<MonetizationSdks>(sdks);

    // Says so while progress is not reaching the disk, whatever screen is up.
    SaveStatusBanner::Create(boot);

    // Demo ads draw over everything the game shows.
    engine::Node& adCanvas = _world.CreateNode(AD_CANVAS_NODE, &boot);
    adCanvas.AddComponent<engine::Canvas>().SortingOrder = AD_CANVAS_ORDER;
    _adCanvas = engine::WeakRef<engine::Node>(adCanvas);
    // The network was constructed before the boot scene existed, so it gets its canvas here.
    _adNetwork.SetCanvas(&adCanvas);
}

void GameApplication::BuildGameCamera(engine::Node& scene) {
    engine::Node& camera = _world.CreateNode(CAMERA_NODE, &scene);
    camera.AddComponent<engine::PositionShaker>();
    camera.AddComponent<engine::ScaleShaker>();
    auto& rig = camera.AddComponent<CameraRig>();
    // The rest view is whatever the world's camera shows at this moment, read before the new rig
    // starts writing to it. If the half height is 5 now, the rig gives back 5 at scale 1.
    rig.RestCenter = _world.GetCamera().Center;
    rig.RestHalfHeight = _world.GetCamera().HalfHeight;
}

void GameApplication::BuildGameLayers(engine::Node& scene) {
    engine::Node& board = _world.CreateNode(BOARD_NODE, &scene);
    engine::Node& hud = _world.CreateNode(HUD_NODE, &scene);
    engine::Node& screens = _world.CreateNode(SCREENS_NODE, &scene);
    engine::Node& touches = _world.CreateNode(TOUCH_FEEDBACK_NODE, &scene);
    touches.AddComponent<TouchFeedback>();

    // These nodes exist only once the scene step runs, so a state that puts views under them needs
    // the game scene loaded first. Five states share the one screens parent.
    _gameState.BoardParent = &board;
    _gameState.HudParent = &hud;
    _gameState.ScreenParent = &screens;
    _mainMenuState.ScreenParent = &screens;
    _levelCompleteState.ScreenParent = &screens;
    _levelEndState.ScreenParent = &screens;
    _milestoneCompletedState.ScreenParent = &screens;
}

engine::FrameSettings GameApplication::RequestedFrameSettings() const {
    const ApplicationBase* application = _application.Get();
    // Once the application root is gone, default settings are returned in place of the ones it
    // asked for.
    return application != nullptr ? application->RequestedFrameSettings() : engine::FrameSettings{};
}

Loading* GameApplication::LoadingScreen() const {
    engine::Node* boot = _bootScene.Get();
    Loading* loading = boot != nullptr ? boot->GetComponentInChildren<Loading>() : nullptr;
    // A loading screen marked for destruction can still be found in the tree, so it is filtered
    // out here and reported as null.
    return loading != nullptr && !loading->IsBeingDestroyed() ? loading : nullptr;
}

void GameApplication::Shutdown() {
    if (_shutDown) {
        return;
    }
    // Set before the work begins, so the destructor's call after an explicit one does nothing.
    _shutDown = true;
    if (ApplicationBase* application = _application.Get()) {
        // Stopped first, so that the state machine does not advance during the flush frame below.
        application->StopAllRoutines();
    }
    // Everything under the root was made for this game (scenes, shared cards, effect pools, ad cards).
    engine::Node& root = _world.Root();
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        // Destruction waits for the next frame, and the index loop relies on that: children
        // removed at once would shift the rest down and some would be skipped.
        _world.Destroy(root.Child(i));
    }
    // Carries out the destruction while the members and the bound facades still exist, so teardown
    // code can reach them; the facades are unbound only afterwards.
    _world.Frame(0.0);
    _gameState.BoardParent = nullptr;
    _gameState.HudParent = nullptr;
    _gameState.ScreenParent = nullptr;
    UnbindFacades();
}

} // namespace tenfold
