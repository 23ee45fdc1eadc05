/*
 * Turns ad error codes and rewards into text; the names are views of string literals, so callers
 * may keep them without copying.
 */
#include "platform/ads/AdSdkTypes.h"

namespace platform {

std::string_view ToString(AdErrorCode code) {
    switch (code) {
    case AdErrorCode::Unknown:
        return "Unknown";
    case AdErrorCode::NoFill:
        return "NoFill";
    case AdErrorCode::AdLoadFailed:
        return "AdLoadFailed";
    case AdErrorCode::AdDisplayFailed:
        return "AdDisplayFailed";
    case AdErrorCode::NetworkError:
        return "NetworkError";
    case AdErrorCode::NetworkTimeout:
        return "NetworkTimeout";
    case AdErrorCode::NoNetwork:
        return "NoNetwork";
    case AdErrorCode::FullscreenAdAlreadyShowing:
        return "FullscreenAdAlreadyShowing";
    case AdErrorCode::FullscreenAdNotReady:
        return "FullscreenAdNotReady";
    case AdErrorCode::SdkNotInitialized:
        return "SdkNotInitialized";
    }
    // Reached just by a value outside the enumerators; with no default label, compilers can warn
    // when a new code lacks its case.
    return "Unknown";
}

std::string Reward::ToString() const {
    return "Reward: " + std::to_string(Amount) + " " + Label;
}

} // namespace platform
