#pragma once

#include "engine/core/WeakRef.h"
#include "game/ads/IFullScreenAd.h"
#include "game/core/GameContext.h"

#include <string>

namespace tenfold {

// Stands between an ad and the screen or button waiting on it; every scene object that asks for an ad
// passes its relay, never itself. The ad keeps a plain pointer to its listener until it reports back, and
// the object may be destroyed before that (its screen closes, the level is torn down); the relay lives in
// the run's context, which outlives every such object, so a late report finds nobody and is dropped
// instead of reaching freed memory.
template <class Screen> class AdListenerRelay final : public IFullScreenAd {
public:
    // One relay per listener type and run, aimed at the latest asker: an ad in progress has one listener,
    // and a new request replaces it anyway.
    static AdListenerRelay& For(Screen& screen) {
        AdListenerRelay& relay = GetState().Relay;
        relay._screen = engine::WeakRef<Screen>(screen);
        return relay;
    }

    void AdShown(FullScreenAd& sender, bool result, const std::string& placement) override {
        if (Screen* screen = Live()) {
            screen->AdShown(sender, result, placement);
        }
    }
    void AdHidden(FullScreenAd& sender, bool result, const std::string& placement) override {
        if (Screen* screen = Live()) {
            screen->AdHidden(sender, result, placement);
        }
    }
    void OnAdLoaded(FullScreenAd& sender, bool result) override {
        if (Screen* screen = Live()) {
            screen->OnAdLoaded(sender, result);
        }
    }

private:
    struct State;
    static State& GetState() { return GameContext::Current().Get<State>(); }

    AdListenerRelay() = default;

    Screen* Live() const {
        Screen* screen = _screen.Get();
        return screen != nullptr && !screen->IsBeingDestroyed() ? screen : nullptr;
    }

    engine::WeakRef<Screen> _screen;
};

// Nested, so it may make the relay, whose constructor is private; not an aggregate, so the context's
// value-initialisation goes through this constructor.
template <class Screen> struct AdListenerRelay<Screen>::State {
    State() = default;
    AdListenerRelay Relay;
};

} // namespace tenfold
