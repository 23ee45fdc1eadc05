#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Why a load or a show went wrong, as the ad SDK reports it.
enum class AdErrorCode {
    Unknown,
    NoFill,
    AdLoadFailed,
    AdDisplayFailed,
    NetworkError,
    NetworkTimeout,
    NoNetwork,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
    SdkNotInitialized,
};

// The code's name in the SDK's list ("NoFill", "AdDisplayFailed", ...).
std::string_view ToString(AdErrorCode code);

struct AdErrorInfo {
    AdErrorCode Code = AdErrorCode::Unknown;
    std::string Message;
};

// What the SDK tells about one ad with its events.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string Format;
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0.0;
};

// What a rewarded ad unit pays, as set up for the unit on the network's side.
struct Reward {
    std::string Label;
    int32_t Amount = 0;

    // The SDK's text form: "Reward: <amount> <label>".
    std::string ToString() const;
};

// Handed out with the initialised event and readable afterwards.
struct SdkConfiguration {
    bool IsInitialized = false;
    // Two-letter code of the device's country, upper case ("US").
    std::string CountryCode;
};

enum class BannerPosition { TopCenter, Centered, BottomCenter };

} // namespace platform
