#pragma once

#include "engine/core/RandomGenerator.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHost.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Node.h"
#include "platform/ads/DemoAdCard.h"
#include "platform/ads/IAdSdk.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {
class World;
} // namespace engine

namespace platform {

// A local ad network that works without any server: initialisation and loads take a moment of game time,
// an ad is an in-game card (DemoAdCard) with a countdown, and a rewarded ad pays only when its countdown ran
// out before the card was closed. Fill rate and failures can be set, so tests choose what the network does.
// Every event is raised from the frame loop, never from inside the call that caused it. Whether a load
// fills is drawn from the generator it is given (the run's demo-ads stream). The world and the generator
// must outlive the network.
class DemoAdNetwork final : public IAdSdk {
public:
    static constexpr const char* NETWORK_NAME = "DemoNetwork";

    struct Settings {
        double InitSeconds = 0.5;
        double LoadSeconds = 1.0;
        double RewardedSeconds = 5.0;
        double InterstitialSeconds = 3.0;
        // A watched card closes by itself this long after its countdown, so unattended runs go on.
        bool AutoClose = true;
        double CloseDelaySeconds = 1.0;
        // Share of loads that find an ad, 0 to 1.
        double FillRate = 1.0;
        std::string CountryCode = "US";
        std::string RewardLabel = "reward";
        int32_t RewardAmount = 1;
        double RevenuePerImpression = 0.01;
    };

    DemoAdNetwork(engine::World& world, Settings settings, engine::RandomGenerator& random);
    ~DemoAdNetwork() override;
    DemoAdNetwork(const DemoAdNetwork&) = delete;
    DemoAdNetwork& operator=(const DemoAdNetwork&) = delete;

    void SetSdkKey(const std::string& sdkKey) override { _sdkKey = sdkKey; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }
    SdkConfiguration GetSdkConfiguration() const override;
    engine::Event<const SdkConfiguration&>& OnSdkInitialized() override { return _onInitialized; }

    void LoadInterstitial(const std::string& adUnitId) override { Load(adUnitId, Format::Interstitial); }
    bool IsInterstitialReady(const std::string& adUnitId) const override { return IsReady(adUnitId); }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override {
        Show(adUnitId, placement, Format::Interstitial);
    }
    FullScreenAdEvents& InterstitialEvents() override { return _interstitialEvents; }

    void LoadRewardedAd(const std::string& adUnitId) override { Load(adUnitId, Format::Rewarded); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return IsReady(adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override {
        Show(adUnitId, placement, Format::Rewarded);
    }
    RewardedAdEvents& RewardedEvents() override { return _rewardedEvents; }

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;
    BannerAdEvents& BannerEvents() override { return _bannerEvents; }

    void ShowMediationDebugger() override;

    // Tuning, read when each step starts.
    Settings& GetSettings() { return _settings; }
    // The next `count` loads fail with `code`, whatever the fill rate.
    void FailNextLoads(int count, AdErrorCode code = AdErrorCode::NoFill);
    // The next `count` shows of a ready ad fail to display (the ad is used up).
    void FailNextDisplays(int count) { _failDisplays = count; }
    // Where cards and banners are built; the world's root when unset or gone.
    void SetCanvas(engine::Node* canvas) { _canvas = engine::WeakRef<engine::Node>(canvas); }

    // What tests and the debugger screen read.
    DemoAdCard* ActiveCard() const { return _card.Get(); }
    bool IsLoading(const std::string& adUnitId) const;
    int LoadRequests(const std::string& adUnitId) const;
    int ShowRequests() const { return _showRequests; }
    bool HasBanner(const std::string& adUnitId) const { return _banners.count(adUnitId) != 0; }
    bool IsBannerVisible(const std::string& adUnitId) const;
    BannerPosition BannerPositionOf(const std::string& adUnitId) const;
    std::string BannerExtraParameter(const std::string& adUnitId, const std::string& key) const;
    engine::Color BannerBackgroundColor(const std::string& adUnitId) const;
    engine::Node* BannerNode(const std::string& adUnitId) const;
    std::string DebuggerReport() const;

private:
    enum class Format { Interstitial, Rewarded, Banner };

    struct Unit {
        Format Kind = Format::Interstitial;
        bool Loading = false;
        bool Ready = false;
        int LoadRequests = 0;
    };

    struct Banner {
        BannerPosition Position = BannerPosition::BottomCenter;
        std::map<std::string, std::string> ExtraParameters;
        engine::Color Background = engine::Color::White();
        bool Visible = false;
        engine::WeakRef<engine::Node> Node;
    };

    void Load(const std::string& adUnitId, Format format);
    bool IsReady(const std::string& adUnitId) const;
    void Show(const std::string& adUnitId, const std::string& placement, Format format);
    void PlayCard(const std::string& adUnitId, const std::string& placement, Format format);
    void RaiseNextFrame(std::function<void()> raise);
    void RaiseLoaded(const std::string& adUnitId, Format format);
    void RaiseLoadFailed(const std::string& adUnitId, Format format, const AdErrorInfo& error);
    void RaiseDisplayFailed(const std::string& adUnitId, const std::string& placement, Format format,
                            AdErrorCode code);
    FullScreenAdEvents& EventsOf(Format format);
    AdInfo InfoOf(const std::string& adUnitId, const std::string& placement, Format format) const;
    engine::Node& Canvas() const;
    void BuildBannerNode(const std::string& adUnitId, Banner& banner);

    engine::Routine InitRoutine();
    engine::Routine LoadRoutine(std::string adUnitId);
    engine::Routine NextFrameRoutine(std::function<void()> raise);

    engine::World& _world;
    Settings _settings;
    engine::RoutineHost _routines;
    engine::RandomGenerator& _random;
    std::string _sdkKey;
    bool _initializing = false;
    bool _initialized = false;
    engine::Event<const SdkConfiguration&> _onInitialized;
    FullScreenAdEvents _interstitialEvents;
    RewardedAdEvents _rewardedEvents;
    BannerAdEvents _bannerEvents;
    std::map<std::string, Unit> _units;
    std::map<std::string, Banner> _banners;
    int _failLoads = 0;
    AdErrorCode _failLoadCode = AdErrorCode::NoFill;
    int _failDisplays = 0;
    int _showRequests = 0;
    engine::WeakRef<DemoAdCard> _card;
    engine::WeakRef<DemoAdCard> _debugger;
    engine::WeakRef<engine::Node> _canvas;
};

} // namespace platform
