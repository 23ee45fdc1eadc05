#pragma once

#include <string>
#include <vector>

namespace tenfold {

// The keys of the advertising and attribution SDKs: settings of the build, fixed once made. The values
// live in game/config (AdSettings).
struct AdSdkConfig {
    // 86 letters, digits and hyphens.
    std::string SDK_KEY;
    // 16 lowercase hexadecimal digits each.
    std::string REWARDED_AD_ID;
    std::string INTER_AD_ID;
    // 16 characters; no part of the game shows this format.
    std::string APPOPEN_AD_ID;
    std::string BANNER_AD_ID;
    // 12 lowercase letters and digits.
    std::string ATTRIBUTION_APP_TOKEN;

    // One line per malformed setting, naming it and what is wrong; empty when all are well-formed.
    std::vector<std::string> Problems() const;
};

} // namespace tenfold
