#pragma once

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/ads/FullScreenAd.h"
#include "game/ads/IFullScreenAd.h"
#include "platform/ads/IAdSdk.h"
#include "platform/attribution/IAttributionSdk.h"
#include "platform/social/ISocialSdk.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tenfold::test {

// Every log line while alive, with its level.
class LogCapture {
public:
    LogCapture() {
        // The new sink keeps lines to itself and does not forward them to the previous one. It
        // captures this, so the object has to stay where it is until the destructor puts the old
        // sink back.
        _previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            // The line arrives as a view, so it is copied into a string that outlasts the call.
            Lines.emplace_back(line);
            Levels.push_back(level);
        });
    }
    // Nested captures must end in reverse order of creation, or a sink pointing at a destroyed
    // capture would be put back.
    ~LogCapture() { engine::Log::SetSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines that carry the ad tags, in order.
    std::vector<std::string> AdLines() const {
        std::vector<std::string> ads;
        for (const std::string& line : Lines) {
            // The leading bracket means another tag must stand directly before [ADS]: "[X][ADS] a"
            // matches, while "[ADS] a" does not. Lines of RewardedAd count only with the [ERR] tag
            // right before it.
            if (line.find("][ADS]") != std::string::npos ||
                line.find("[ERR][RewardedAd]") != std::string::npos) {
                ads.push_back(line);
            }
        }
        return ads;
    }
    // Compares whole lines and gives the level of the first match. A line that was not logged also
    // yields Info, so Info alone does not prove that it was there.
    engine::LogLevel LevelOf(const std::string& line) const {
        const auto it = std::find(Lines.begin(), Lines.end(), line);
        return it == Lines.end() ? engine::LogLevel::Info : Levels[static_cast<size_t>(it - Lines.begin())];
    }

    std::vector<std::string> Lines;
    std::vector<engine::LogLevel> Levels;

private:
    engine::Log::Sink _previous;
};

// What a screen waiting on an ad heard: "shown true game_revive", "hidden false game_revive", with frames.
class RecordingListener : public IFullScreenAd {
public:
    explicit RecordingListener(const engine::Clock* clock = nullptr) : _clock(clock) {}

    void AdShown(FullScreenAd& sender, bool result, const std::string& placement) override {
        Record(sender, "shown", result, placement);
    }
    void AdHidden(FullScreenAd& sender, bool result, const std::string& placement) override {
        Record(sender, "hidden", result, placement);
        // Thrown after the entry is recorded, so a test finds the "hidden" entry even when the
        // caller receives the exception.
        if (ThrowOnHidden) {
            throw std::runtime_error(ThrowOnHidden);
        }
    }
    void OnAdLoaded(FullScreenAd&, bool) override {}

    // Frame of the first identical entry; -1 means either no such entry or no clock given.
    int64_t FrameOf(const std::string& entry) const {
        const auto it = std::find(Entries.begin(), Entries.end(), entry);
        return it == Entries.end() ? -1 : Frames[static_cast<size_t>(it - Entries.begin())];
    }

    std::vector<std::string> Entries;
    std::vector<int64_t> Frames;
    // Not owned; they show which ad made each call.
    std::vector<FullScreenAd*> Senders;
    const char* ThrowOnHidden = nullptr;

private:
    void Record(FullScreenAd& sender, const char* what, bool result, const std::string& placement) {
        Entries.push_back(std::string(what) + (result ? " true " : " false ") + placement);
        Frames.push_back(_clock != nullptr ? _clock->FrameCount() : -1);
        Senders.push_back(&sender);
    }

    const engine::Clock* _clock;
};

// A Unix clock the test sets by hand.
struct ManualUnixClock {
    int64_t Now = 1'700'000'000;
    UnixTimeSource Source() {
        // The lambda reads Now at each call, so a change reaches sources already handed out. It
        // holds this, so the clock must outlive them and not be moved.
        return [this] { return Now; };
    }
};

// Calls written into one shared journal, so the order across the three SDKs shows.
using Journal = std::vector<std::string>;

// An ad SDK that does nothing by itself: it writes what it was asked, holds the ready flags the test sets,
// and lets the test raise its events.
class RecordingAdSdk final : public platform::IAdSdk {
public:
    explicit RecordingAdSdk(Journal& journal) : _journal(journal) {}

    void SetSdkKey(const std::string& sdkKey) override { _journal.push_back("ad.SetSdkKey " + sdkKey); }
    void InitializeSdk() override { _journal.push_back("ad.InitializeSdk"); }
    bool IsInitialized() const override { return Initialized; }
    platform::SdkConfiguration GetSdkConfiguration() const override {
        _journal.push_back("ad.GetSdkConfiguration");
        // Until the SDK is initialized the country is empty, even though CountryCode already has a
        // value.
        return {Initialized, Initialized ? CountryCode : std::string()};
    }
    engine::Event<const platform::SdkConfiguration&>& OnSdkInitialized() override { return Initialised; }
    // What the SDK does when it has started.
    void ReportInitialised() {
        // Set before the event, so a handler that asks IsInitialized or GetSdkConfiguration
        // already sees the started state.
        Initialized = true;
        Initialised.Invoke({true, CountryCode});
    }

    void LoadInterstitial(const std::string& id) override { Write("ad.LoadInterstitial ", id); }
    // An id missing from the map is not ready; testing count first keeps at from throwing. Loading
    // and showing leave the flag alone, and rewarded ads read the same map, so the two kinds need
    // different ids to differ.
    bool IsInterstitialReady(const std::string& id) const override { return Ready.count(id) && Ready.at(id); }
    void ShowInterstitial(const std::string& id, const std::string& placement) override {
        Write("ad.ShowInterstitial ", id + " " + placement);
    }
    platform::FullScreenAdEvents& InterstitialEvents() override { return Interstitial; }

    void LoadRewardedAd(const std::string& id) override { Write("ad.LoadRewardedAd ", id); }
    bool IsRewardedAdReady(const std::string& id) const override { return Ready.count(id) && Ready.at(id); }
    void ShowRewardedAd(const std::string& id, const std::string& placement) override {
        Write("ad.ShowRewardedAd ", id + " " + placement);
    }
    platform::RewardedAdEvents& RewardedEvents() override { return Rewarded; }

    void CreateBanner(const std::string& id, platform::BannerPosition position) override {
        Write("ad.CreateBanner ",
              id + (position == platform::BannerPosition::BottomCenter ? " bottom-centre" : " other"));
    }
    void SetBannerExtraParameter(const std::string& id, const std::string& key,
                                 const std::string& value) override {
        Write("ad.SetBannerExtraParameter ", id + " " + key + "=" + value);
    }
    void SetBannerBackgroundColor(const std::string& id, engine::Color color) override {
        // Only a colour with all four components zero is written as "clear"; a half-transparent
        // one would read "opaque".
        Write("ad.SetBannerBackgroundColor ",
              id + (color == engine::Color(0.f, 0.f, 0.f, 0.f) ? " clear" : " opaque"));
    }
    void ShowBanner(const std::string& id) override { Write("ad.ShowBanner ", id); }
    void HideBanner(const std::string& id) override { Write("ad.HideBanner ", id); }
    void DestroyBanner(const std::string& id) override { Write("ad.DestroyBanner ", id); }
    platform::BannerAdEvents& BannerEvents() override { return Banner; }
    void ShowMediationDebugger() override { _journal.push_back("ad.ShowMediationDebugger"); }

    // Counts exact entries, ids and placements included, so "ad.LoadInterstitial " without its id
    // matches nothing.
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(_journal.begin(), _journal.end(), entry));
    }

    bool Initialized = false;
    std::string CountryCode = "FR";
    std::map<std::string, bool> Ready;
    // The event, one letter away from the Initialized flag above; invoking it directly leaves that
    // flag unchanged.
    engine::Event<const platform::SdkConfiguration&> Initialised;
    platform::FullScreenAdEvents Interstitial;
    platform::RewardedAdEvents Rewarded;
    platform::BannerAdEvents Banner;

private:
    void Write(const char* call, const std::string& what) { _journal.push_back(call + what); }

    Journal& _journal;
};

class RecordingSocialSdk final : public platform::ISocialSdk {
public:
    explicit RecordingSocialSdk(Journal& journal) : _journal(journal) {}

    void Initialize(std::function<void()> onInitialized) override {
        _journal.push_back("social.Initialize");
        // Held until Complete, so a test can look at the state between the request and its answer.
        // A second Initialize replaces the callback.
        Pending = std::move(onInitialized);
    }
    bool IsInitialized() const override { return Initialized; }
    void ActivateApp() override { _journal.push_back("social.ActivateApp"); }
    // Raises the flag before running the callback. The callback is kept, so a second call runs it
    // again.
    void Complete() {
        Initialized = true;
        if (Pending) {
            Pending();
        }
    }

    bool Initialized = false;
    std::function<void()> Pending;

private:
    Journal& _journal;
};

class RecordingAttribution final : public platform::IAttributionSdk {
public:
    explicit RecordingAttribution(Journal& journal) : _journal(journal) {}

    void Start(platform::AttributionConfig config) override {
        const bool production = config.Environment == platform::AttributionEnvironment::Production;
        const bool verbose = config.LogLevel == platform::AttributionLogLevel::Verbose;
        // Written before the move below, which may empty the strings. Token "abc" in production,
        // verbose, with object "Obj" gives "attribution.Start abc production verbose Obj".
        _journal.push_back("attribution.Start " + config.AppToken +
                           (production ? " production" : " sandbox") + (verbose ? " verbose " : " quiet ") +
                           config.CallbackObjectName);
        Config = std::move(config);
        Started = true;
    }
    bool IsStarted() const override { return Started; }
    void ReportAttribution() {
        // Without a callback in the config, as before Start, nothing is reported.
        if (Config.AttributionChanged) {
            Config.AttributionChanged({"Organic", "Organic", ""});
        }
    }

    bool Started = false;
    platform::AttributionConfig Config;

private:
    Journal& _journal;
};

} // namespace tenfold::test
