/*
 * Plays the part of an ad SDK inside the game, with a small state record for each ad unit. Load
 * starts a routine that waits for initialisation and the load time, then marks the unit ready or
 * reports a failure. Show uses up a ready unit and hands the ad to a DemoAdCard, whose callbacks
 * are turned into SDK events. Banners keep a second record of their own, with the node built at
 * the first show. The waits run in one routine host, which the destructor stops before it takes
 * down cards and banners.
 */
#include "platform/ads/DemoAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <utility>

namespace platform {

namespace {

constexpr const char* LOG_TAG = "[DemoAds] ";
constexpr float BANNER_HEIGHT = 168.f;
constexpr float BANNER_FONT_SIZE = 56.f;
constexpr engine::Color BANNER_TEXT_TINT = engine::Color::Hex(0xB0B4C8);

const char* FormatName(bool rewarded) {
    return rewarded ? "REWARDED" : "INTER";
}

// Centre height on a canvas whose y grows downwards: a banner 168 high at the top gets 84 and so
// covers 0 to 168.
float BannerCentreY(BannerPosition position) {
    switch (position) {
    case BannerPosition::TopCenter:
        return BANNER_HEIGHT * 0.5f;
    case BannerPosition::Centered:
        return engine::Camera::CANVAS_HEIGHT * 0.5f;
    case BannerPosition::BottomCenter:
        return engine::Camera::CANVAS_HEIGHT - BANNER_HEIGHT * 0.5f;
    }
    return engine::Camera::CANVAS_HEIGHT - BANNER_HEIGHT * 0.5f;
}

} // namespace

DemoAdNetwork::DemoAdNetwork(engine::World& world, Settings settings, engine::RandomGenerator& random)
    : _world(world), _settings(std::move(settings)), _routines(&world.GetScheduler()), _random(random) {}

DemoAdNetwork::~DemoAdNetwork() {
    // Comes first, so no waiting routine resumes with a network that is gone.
    _routines.StopAllRoutines();
    for (DemoAdCard* card : {_card.Get(), _debugger.Get()}) {
        if (card != nullptr) {
            // Detached before closing, so the ad card raises no OnAdHidden while the network is
            // being destroyed.
            card->Detach();
            card->PressClose();
        }
    }
    for (auto& [id, banner] : _banners) {
        // The banner's click handler captures this network, so its node must not stay behind in
        // the world.
        if (engine::Node* node = banner.Node.Get()) {
            _world.Destroy(*node);
        }
    }
}

void DemoAdNetwork::InitializeSdk() {
    if (_initializing || _initialized) {
        return;
    }
    // Checked before _initializing is set, so a caller may set a key and call again.
    if (_sdkKey.empty()) {
        engine::Log::Error(std::string(LOG_TAG) + "No SDK key set; the ad SDK stays uninitialised");
        return;
    }
    _initializing = true;
    _routines.StartRoutine(InitRoutine());
}

engine::Routine DemoAdNetwork::InitRoutine() {
    co_await engine::Wait(_settings.InitSeconds);
    // Both flags change before the event, so a listener already finds the SDK initialised; loads
    // waiting on _initialized are released by the same change.
    _initializing = false;
    _initialized = true;
    const SdkConfiguration configuration = GetSdkConfiguration();
    _onInitialized.Invoke(configuration);
}

SdkConfiguration DemoAdNetwork::GetSdkConfiguration() const {
    SdkConfiguration configuration;
    configuration.IsInitialized = _initialized;
    configuration.CountryCode = _initialized ? _settings.CountryCode : std::string();
    return configuration;
}

// Replaces what is left of an earlier count. The count is spent when a load finishes its wait, not
// when it is asked for, so loads already under way can fail too, banner loads included.
void DemoAdNetwork::FailNextLoads(int count, AdErrorCode code) {
    _failLoads = count;
    _failLoadCode = code;
}

bool DemoAdNetwork::IsLoading(const std::string& adUnitId) const {
    const auto it = _units.find(adUnitId);
    return it != _units.end() && it->second.Loading;
}

int DemoAdNetwork::LoadRequests(const std::string& adUnitId) const {
    const auto it = _units.find(adUnitId);
    return it == _units.end() ? 0 : it->second.LoadRequests;
}

bool DemoAdNetwork::IsReady(const std::string& adUnitId) const {
    const auto it = _units.find(adUnitId);
    return it != _units.end() && it->second.Ready;
}

void DemoAdNetwork::Load(const std::string& adUnitId, Format format) {
    Unit& unit = _units[adUnitId];
    unit.Kind = format;
    // Counted before the check below, so ignored requests count as well.
    ++unit.LoadRequests;
    // One ad per unit: a unit that holds or fetches one ignores the request.
    if (unit.Loading || unit.Ready) {
        return;
    }
    unit.Loading = true;
    _routines.StartRoutine(LoadRoutine(adUnitId));
}

// Takes the id by value: the routine outlives the call to Load, whose argument may be gone when it
// resumes.
engine::Routine DemoAdNetwork::LoadRoutine(std::string adUnitId) {
    // Requests made before initialisation wait for it, as the SDK queues them.
    const auto initialized = [this] { return _initialized; };
    co_await engine::WaitUntil(initialized);
    // The load time starts after initialisation: with the default settings, a load asked for
    // together with InitializeSdk ends after about 0.5 + 1.0 = 1.5 seconds.
    co_await engine::Wait(_settings.LoadSeconds);
    Unit& unit = _units[adUnitId];
    // Cleared before any event, so a listener told of a failure can call Load again at once
    // without being ignored.
    unit.Loading = false;
    if (_failLoads > 0) {
        --_failLoads;
        RaiseLoadFailed(adUnitId, unit.Kind, {_failLoadCode, "Demo network: load failure set for testing"});
        co_return;
    }
    // With a fill rate of 0.25, a draw of 0.10 fills and one of 0.30 does not. Forced failures
    // return above without drawing, so they leave the generator's sequence untouched.
    if (_random.NextDouble() >= _settings.FillRate) {
        RaiseLoadFailed(adUnitId, unit.Kind, {AdErrorCode::NoFill, "Demo network: no fill"});
        co_return;
    }
    unit.Ready = true;
    RaiseLoaded(adUnitId, unit.Kind);
}

// Meant for the full-screen formats; a banner would land in the interstitial events, so
// RaiseLoaded and RaiseLoadFailed branch off before they call it.
FullScreenAdEvents& DemoAdNetwork::EventsOf(Format format) {
    if (format == Format::Rewarded) {
        return _rewardedEvents;
    }
    return _interstitialEvents;
}

AdInfo DemoAdNetwork::InfoOf(const std::string& adUnitId, const std::string& placement, Format format) const {
    AdInfo info;
    info.AdUnitIdentifier = adUnitId;
    info.Format = format == Format::Banner ? "BANNER" : FormatName(format == Format::Rewarded);
    info.NetworkName = NETWORK_NAME;
    info.Placement = placement;
    info.Revenue = _settings.RevenuePerImpression;
    return info;
}

void DemoAdNetwork::RaiseLoaded(const std::string& adUnitId, Format format) {
    const AdInfo info = InfoOf(adUnitId, {}, format);
    if (format == Format::Banner) {
        _bannerEvents.OnAdLoaded.Invoke(adUnitId, info);
        return;
    }
    EventsOf(format).OnAdLoaded.Invoke(adUnitId, info);
}

void DemoAdNetwork::RaiseLoadFailed(const std::string& adUnitId, Format format, const AdErrorInfo& error) {
    if (format == Format::Banner) {
        _bannerEvents.OnAdLoadFailed.Invoke(adUnitId, error);
        return;
    }
    EventsOf(format).OnAdLoadFailed.Invoke(adUnitId, error);
}

void DemoAdNetwork::RaiseDisplayFailed(const std::string& adUnitId, const std::string& placement,
                                       Format format, AdErrorCode code) {
    AdErrorInfo error{code, std::string("Demo network: ") + std::string(ToString(code))};
    const AdInfo info = InfoOf(adUnitId, placement, format);
    // Show calls this directly, so the event waits a frame; what it needs is copied into the
    // closure, as the caller's strings may be gone by then.
    RaiseNextFrame([this, adUnitId, format, error = std::move(error), info] {
        EventsOf(format).OnAdDisplayFailed.Invoke(adUnitId, error, info);
    });
}

void DemoAdNetwork::Show(const std::string& adUnitId, const std::string& placement, Format format) {
    ++_showRequests;
    // Checked before the unit is touched, so an ad refused because another is on screen stays
    // ready. The debugger's card is held apart and does not block a show.
    if (_card.Get() != nullptr) {
        RaiseDisplayFailed(adUnitId, placement, format, AdErrorCode::FullscreenAdAlreadyShowing);
        return;
    }
    const auto it = _units.find(adUnitId);
    if (it == _units.end() || !it->second.Ready) {
        RaiseDisplayFailed(adUnitId, placement, format, AdErrorCode::FullscreenAdNotReady);
        return;
    }
    // A shown ad is used up, whether it plays or not.
    it->second.Ready = false;
    if (_failDisplays > 0) {
        --_failDisplays;
        RaiseDisplayFailed(adUnitId, placement, format, AdErrorCode::AdDisplayFailed);
        return;
    }
    PlayCard(adUnitId, placement, format);
}

void DemoAdNetwork::PlayCard(const std::string& adUnitId, const std::string& placement, Format format) {
    const bool rewarded = format == Format::Rewarded;
    // Fixed when the ad starts, so the events of this showing carry the same placement and revenue
    // even if the settings change; the reward below is read when it is earned.
    const AdInfo info = InfoOf(adUnitId, placement, format);
    DemoAdCard::Callbacks callbacks;
    callbacks.Displayed = [this, adUnitId, format, info] {
        FullScreenAdEvents& events = EventsOf(format);
        events.OnAdDisplayed.Invoke(adUnitId, info);
        events.OnAdRevenuePaid.Invoke(adUnitId, info);
    };
    // The card calls Watched when the countdown ends, so closing a rewarded ad early leads to
    // OnAdHidden with no reward before it.
    if (rewarded) {
        callbacks.Watched = [this, adUnitId, info] {
            const Reward reward{_settings.RewardLabel, _settings.RewardAmount};
            _rewardedEvents.OnAdReceivedReward.Invoke(adUnitId, reward, info);
        };
    }
    callbacks.Clicked = [this, adUnitId, format, info] {
        EventsOf(format).OnAdClicked.Invoke(adUnitId, info);
    };
    callbacks.Closed = [this, adUnitId, format, info](bool) {
        // Free before telling anyone, so a listener may ask for the next ad at once.
        _card.Reset();
        EventsOf(format).OnAdHidden.Invoke(adUnitId, info);
    };
    DemoAdCard& card = DemoAdCard::Create(Canvas(), "Ad");
    _card = engine::WeakRef<DemoAdCard>(card);
    const double seconds = rewarded ? _settings.RewardedSeconds : _settings.InterstitialSeconds;
    card.Play(seconds, _settings.AutoClose, _settings.CloseDelaySeconds, rewarded ? "Reward earned" : "",
              std::move(callbacks));
}

void DemoAdNetwork::RaiseNextFrame(std::function<void()> raise) {
    _routines.StartRoutine(NextFrameRoutine(std::move(raise)));
}

engine::Routine DemoAdNetwork::NextFrameRoutine(std::function<void()> raise) {
    co_await engine::NextFrame();
    raise();
}

engine::Node& DemoAdNetwork::Canvas() const {
    engine::Node* canvas = _canvas.Get();
    // A canvas that is being destroyed may still be reachable through the weak reference, so it is
    // treated as gone.
    return canvas != nullptr && !canvas->IsBeingDestroyed() ? *canvas : _world.Root();
}

// Creates the record and starts a load, but no node: that waits for ShowBanner. Creating the same
// unit again keeps its colour and extra parameters, and Load ignores the request while the unit is
// loading or ready.
void DemoAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    Banner& banner = _banners[adUnitId];
    banner.Position = position;
    Load(adUnitId, Format::Banner);
}

void DemoAdNetwork::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                            const std::string& value) {
    const auto it = _banners.find(adUnitId);
    if (it == _banners.end()) {
        engine::Log::Warning(std::string(LOG_TAG) +
                             "Extra parameter for a banner never created: " + adUnitId);
        return;
    }
    it->second.ExtraParameters[key] = value;
}

void DemoAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
    const auto it = _banners.find(adUnitId);
    if (it == _banners.end()) {
        engine::Log::Warning(std::string(LOG_TAG) +
                             "Background colour for a banner never created: " + adUnitId);
        return;
    }
    // Stored as well as applied, since the node may not exist yet; BuildBannerNode reads the
    // stored colour.
    it->second.Background = color;
    if (engine::Node* node = it->second.Node.Get()) {
        if (auto* image = node->GetComponent<engine::Image>()) {
            image->Tint = color;
        }
    }
}

void DemoAdNetwork::ShowBanner(const std::string& adUnitId) {
    const auto it = _banners.find(adUnitId);
    if (it == _banners.end()) {
        engine::Log::Warning(std::string(LOG_TAG) + "Show for a banner never created: " + adUnitId);
        return;
    }
    Banner& banner = it->second;
    banner.Visible = true;
    // Empty before the first show, or if the node was destroyed from elsewhere; it is then built
    // anew from the record.
    if (banner.Node.Get() == nullptr) {
        BuildBannerNode(adUnitId, banner);
    }
    banner.Node->SetActive(true);
}

void DemoAdNetwork::BuildBannerNode(const std::string& adUnitId, Banner& banner) {
    engine::Node& node = _world.CreateNode("DemoBanner", &Canvas());
    node.LocalPosition = {engine::Camera::CANVAS_WIDTH * 0.5f, BannerCentreY(banner.Position), 0.f};
    node.SetAsLastSibling();
    const engine::Vec2 size{engine::Camera::CANVAS_WIDTH, BANNER_HEIGHT};
    auto& image = node.AddComponent<engine::Image>();
    image.Size = size;
    image.Tint = banner.Background;
    auto& button = node.AddComponent<engine::Button>();
    button.Size = size;
    // One below the ad card's scrim, 99999 against 100000, so a full-screen ad takes the presses
    // over a banner.
    button.SortingOrder = DemoAdCard::SORTING_ORDER - 1;
    const AdInfo info = InfoOf(adUnitId, {}, Format::Banner);
    button.OnClick.Add([this, adUnitId, info] { _bannerEvents.OnAdClicked.Invoke(adUnitId, info); });
    engine::Node& label = _world.CreateNode("Label", &node);
    auto& text = label.AddComponent<engine::TextRenderer>();
    text.FontSize = BANNER_FONT_SIZE;
    text.Tint = BANNER_TEXT_TINT;
    text.Text = "Ad";
    banner.Node = engine::WeakRef<engine::Node>(node);
}

// Keeps the node and the record, so a later ShowBanner can just switch the node on again.
void DemoAdNetwork::HideBanner(const std::string& adUnitId) {
    const auto it = _banners.find(adUnitId);
    if (it == _banners.end()) {
        return;
    }
    it->second.Visible = false;
    if (engine::Node* node = it->second.Node.Get()) {
        node->SetActive(false);
    }
}

void DemoAdNetwork::DestroyBanner(const std::string& adUnitId) {
    const auto it = _banners.find(adUnitId);
    if (it == _banners.end()) {
        return;
    }
    if (engine::Node* node = it->second.Node.Get()) {
        _world.Destroy(*node);
    }
    _banners.erase(it);
    if (const auto unit = _units.find(adUnitId); unit != _units.end()) {
        // A unit left ready would make Load ignore the next CreateBanner for the same id. The unit
        // itself stays, with its request count.
        unit->second.Ready = false;
    }
}

bool DemoAdNetwork::IsBannerVisible(const std::string& adUnitId) const {
    const auto it = _banners.find(adUnitId);
    return it != _banners.end() && it->second.Visible;
}

BannerPosition DemoAdNetwork::BannerPositionOf(const std::string& adUnitId) const {
    const auto it = _banners.find(adUnitId);
    return it == _banners.end() ? BannerPosition::BottomCenter : it->second.Position;
}

std::string DemoAdNetwork::BannerExtraParameter(const std::string& adUnitId, const std::string& key) const {
    const auto it = _banners.find(adUnitId);
    if (it == _banners.end()) {
        return {};
    }
    const auto parameter = it->second.ExtraParameters.find(key);
    return parameter == it->second.ExtraParameters.end() ? std::string() : parameter->second;
}

engine::Color DemoAdNetwork::BannerBackgroundColor(const std::string& adUnitId) const {
    const auto it = _banners.find(adUnitId);
    return it == _banners.end() ? engine::Color::White() : it->second.Background;
}

engine::Node* DemoAdNetwork::BannerNode(const std::string& adUnitId) const {
    const auto it = _banners.find(adUnitId);
    return it == _banners.end() ? nullptr : it->second.Node.Get();
}

// Gives a header line and then a line per unit in id order, such as "Demo ad network ::
// initialised :: Country = US" followed by "level_end (rewarded): ready".
std::string DemoAdNetwork::DebuggerReport() const {
    std::string report =
        std::string("Demo ad network :: ") + (_initialized ? "initialised" : "not initialised");
    report += " :: Country = " + (_initialized ? _settings.CountryCode : std::string("?"));
    for (const auto& [id, unit] : _units) {
        const char* kind = unit.Kind == Format::Rewarded       ? "rewarded"
                           : unit.Kind == Format::Interstitial ? "interstitial"
                                                               : "banner";
        const char* state = unit.Ready ? "ready" : unit.Loading ? "loading" : "empty";
        report += "\n" + id + " (" + kind + "): " + state;
    }
    return report;
}

void DemoAdNetwork::ShowMediationDebugger() {
    const std::string report = DebuggerReport();
    engine::Log::Info(std::string(LOG_TAG) + report);
    // An open debugger card is given the fresh text instead of a second card on top. A closed one
    // may still be reachable here, hence the test of IsClosed.
    if (DemoAdCard* open = _debugger.Get(); open != nullptr && !open->IsClosed()) {
        open->ShowMessage(report, {});
        return;
    }
    DemoAdCard& card = DemoAdCard::Create(Canvas(), "Ad debugger");
    card.ShowMessage(report, {});
    _debugger = engine::WeakRef<DemoAdCard>(card);
}

} // namespace platform
