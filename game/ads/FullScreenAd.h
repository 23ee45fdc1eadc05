#pragma once

#include "engine/core/Routine.h"
#include "engine/core/RoutineHost.h"
#include "game/ads/UnixTimeSource.h"
#include "platform/ads/AdSdkTypes.h"

#include <cstdint>
#include <string>

namespace engine {
class Scheduler;
} // namespace engine

namespace platform {
class IAdSdk;
} // namespace platform

namespace tenfold {

class Bool;
class IFullScreenAd;
class Int;
class String;

// What the interstitial and the rewarded ad share: the listener of the ad in progress, the placement of the
// latest request, the ad timer, the reload throttle after failed loads, and the developer switch that
// pretends every ad was watched. It turns the SDK's events into "shown" and "hidden" calls on the listener.
class FullScreenAd {
public:
    FullScreenAd() = default;
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // Configuration.
    int32_t LoadingDelaySeconds = 15;
    Bool* SkipAds = nullptr;
    String* AdPlacement = nullptr;
    platform::IAdSdk* Sdk = nullptr;
    std::string AdUnitId;
    UnixTimeSource UnixNow = SystemUnixSeconds;
    // The ad timer: Unix seconds of the last reset. Unassigned, the time gates always pass.
    void BindAdTimer(Int* lastAdShowTime) { _lastAdShowTime = lastAdShowTime; }
    Int* AdTimer() const { return _lastAdShowTime; }
    // The frame loop: runs the skip routine and gives the unscaled time of the reload throttle.
    void BindScheduler(engine::Scheduler* scheduler);

    virtual bool Show(const std::string& placement, IFullScreenAd* listener) = 0;
    virtual void Load() = 0;
    virtual bool IsAdLoaded() = 0;

    // Handlers of the SDK's events; the first argument is the ad unit the SDK reports.
    virtual void OnDisplayed(const std::string& adUnitId, const platform::AdInfo& adInfo);
    virtual void OnAdLoaded(const std::string& adUnitId, const platform::AdInfo& adInfo);
    virtual void OnFailedToDisplay(const std::string& adUnitId, const platform::AdErrorInfo& errorInfo,
                                   const platform::AdInfo& adInfo);
    virtual void OnAdLoadFailed(const std::string& adUnitId, const platform::AdErrorInfo& errorInfo);
    virtual void OnHidden(const std::string& adUnitId, const platform::AdInfo& adInfo);
    virtual void OnReceivedReward(const std::string& adUnitId, const platform::Reward& reward,
                                  const platform::AdInfo& adInfo);

    bool AdShowing() const { return _listener != nullptr; }
    bool CanSkipAds() const;
    void ResetAdTimer();
    // Plays "shown" and then "hidden" with success to the listener, one frame apart, without the SDK.
    void SkipShowAd();
    engine::Routine SkipAdRoutine();

    IFullScreenAd* Listener() const { return _listener; }
    // When the next failed load may reload again (unscaled seconds).
    float ReloadDeadline() const { return _timeElapsedSinceLastAdRequested; }

protected:
    // Now, cut to 32 bits as the ad timer stores it.
    int32_t Now32() const;
    std::string CurrentPlacement() const;
    void SetPlacement(const std::string& placement);
    void SetListener(IFullScreenAd* listener) { _listener = listener; }
    // Clears the listener unless a new request put another one in meanwhile.
    void ClearListener(IFullScreenAd* expected);
    void ClearListener() { _listener = nullptr; }

    // Despite its name, a deadline: a failed load before it is not retried.
    float _timeElapsedSinceLastAdRequested = 0.f;
    Int* _lastAdShowTime = nullptr;
    IFullScreenAd* _listener = nullptr;

private:
    engine::RoutineHost _routines;
};

} // namespace tenfold
