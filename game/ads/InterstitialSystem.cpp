/*
 * Tracks whether one particular interstitial is on screen: AdShown copies its display result into
 * the flag and AdHidden clears it, both ignoring other senders, while Show finishes without
 * touching any of this.
 */
#include "game/ads/InterstitialSystem.h"

#include "game/ads/InterstitialAd.h"

namespace tenfold {

engine::Routine InterstitialSystem::Show(std::string placement) {
    (void)placement;
    co_return;
}

bool InterstitialSystem::IsOwnAd(const FullScreenAd& sender) const {
    // Compares addresses; with no interstitial bound, every sender counts as foreign.
    return InterstitialAd != nullptr && &sender == InterstitialAd;
}

void InterstitialSystem::AdShown(FullScreenAd& sender, bool result, const std::string& placement) {
    (void)placement;
    if (IsOwnAd(sender)) {
        _adVisible = result;
    }
}

void InterstitialSystem::AdHidden(FullScreenAd& sender, bool result, const std::string& placement) {
    (void)result;
    (void)placement;
    if (IsOwnAd(sender)) {
        _adVisible = false;
    }
}

void InterstitialSystem::OnAdLoaded(FullScreenAd& sender, bool result) {
    (void)sender;
    (void)result;
}

} // namespace tenfold
