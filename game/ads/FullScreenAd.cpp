/*
 * Holds what full-screen ads share: reports to the listener, the skip path, reloading after a
 * failure and the time of the last ad. The On methods react to ad events, and AdShown carries the
 * outcome to _listener with the current placement. The skip path makes the same listener calls
 * without an ad. The placement, skip flag, timer and listener may each be null, and the step that
 * needs them is then left out.
 */
#include "game/ads/FullScreenAd.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "game/ads/IFullScreenAd.h"
#include "game/variables/Bool.h"
#include "game/variables/Int.h"
#include "game/variables/String.h"

namespace tenfold {

void FullScreenAd::BindScheduler(engine::Scheduler* scheduler) {
    // Stopping comes first, so a skip in progress is abandoned and its listener hears nothing more
    // from it.
    _routines.StopAllRoutines();
    _routines.SetScheduler(scheduler);
}

int32_t FullScreenAd::Now32() const {
    const int64_t now = UnixNow ? UnixNow() : SystemUnixSeconds();
    // Keeps the low 32 bits instead of clamping: 2147483648 becomes -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(now)));
}

std::string FullScreenAd::CurrentPlacement() const {
    return AdPlacement != nullptr ? AdPlacement->Value : std::string();
}

void FullScreenAd::SetPlacement(const std::string& placement) {
    if (AdPlacement != nullptr) {
        AdPlacement->SetValue(placement);
    }
}

void FullScreenAd::ClearListener(IFullScreenAd* expected) {
    if (_listener == expected) {
        _listener = nullptr;
    }
}

bool FullScreenAd::CanSkipAds() const {
    return SkipAds != nullptr && SkipAds->Value;
}

void FullScreenAd::ResetAdTimer() {
    if (_lastAdShowTime != nullptr) {
        _lastAdShowTime->SetValue(Now32());
    }
}

void FullScreenAd::SkipShowAd() {
    _routines.StartRoutine(SkipAdRoutine());
}

engine::Routine FullScreenAd::SkipAdRoutine() {
    // Waiting a frame keeps AdShown out of the SkipShowAd call, so the caller finishes its own
    // work first.
    co_await engine::NextFrame();
    if (_listener != nullptr) {
        _listener->AdShown(*this, true, CurrentPlacement());
    }
    co_await engine::NextFrame();
    // Read again, because AdShown or the frame in between may have replaced or cleared the
    // listener.
    if (_listener != nullptr) {
        _listener->AdHidden(*this, true, CurrentPlacement());
    }
    _listener = nullptr;
}

void FullScreenAd::OnDisplayed(const std::string& adUnitId, const platform::AdInfo& adInfo) {
    (void)adUnitId;
    (void)adInfo;
    if (_listener != nullptr) {
        _listener->AdShown(*this, true, CurrentPlacement());
    }
}

void FullScreenAd::OnAdLoaded(const std::string& adUnitId, const platform::AdInfo& adInfo) {
    (void)adUnitId;
    (void)adInfo;
}

void FullScreenAd::OnFailedToDisplay(const std::string& adUnitId, const platform::AdErrorInfo& errorInfo,
                                     const platform::AdInfo& adInfo) {
    (void)adInfo;
    Load();
    // Remembered before the call, since AdShown may lead to a request with another listener;
    // ClearListener then leaves the new one in place.
    IFullScreenAd* listener = _listener;
    if (listener != nullptr) {
        listener->AdShown(*this, false, CurrentPlacement());
    }
    ClearListener(listener);
    engine::Log::Error("[ERROR][ADS] Failed To Display Ad :: Error = " +
                       std::string(ToString(errorInfo.Code)) + " :: Ad Unit ID = " + adUnitId);
}

void FullScreenAd::OnAdLoadFailed(const std::string& adUnitId, const platform::AdErrorInfo& errorInfo) {
    (void)adUnitId;
    (void)errorInfo;
    const engine::Scheduler* scheduler = _routines.GetScheduler();
    const auto unscaledTime =
        scheduler != nullptr ? static_cast<float>(scheduler->GetClock().UnscaledTime()) : 0.f;
    // The field holds the time until which failures are ignored, not an elapsed time. With
    // LoadingDelaySeconds at 5, a failure that reloads at 100 stores 105; one at 105 returns here,
    // one at 106 loads again.
    if (unscaledTime <= _timeElapsedSinceLastAdRequested) {
        // The next readiness check asks again.
        return;
    }
    // Stored before Load, so a failure reported from inside that call meets the new limit and
    // cannot recurse without end.
    _timeElapsedSinceLastAdRequested = unscaledTime + static_cast<float>(LoadingDelaySeconds);
    Load();
}

void FullScreenAd::OnHidden(const std::string& adUnitId, const platform::AdInfo& adInfo) {
    (void)adInfo;
    ResetAdTimer();
    engine::Log::Info("[INFO][ADS] Closed Ad :: Ad Unit ID = " + adUnitId);
}

void FullScreenAd::OnReceivedReward(const std::string& adUnitId, const platform::Reward& reward,
                                    const platform::AdInfo& adInfo) {
    (void)adInfo;
    // The timer restarts here as well as in OnHidden, so the later of the two sets the time.
    ResetAdTimer();
    engine::Log::Info("[INFO][ADS] Received Reward :: Reward = " + reward.ToString() +
                      " :: Ad Unit ID = " + adUnitId);
}

} // namespace tenfold
