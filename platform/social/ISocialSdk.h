#pragma once

#include <functional>

namespace platform {

// The social SDK: started once at boot; it reports through the callback when it is ready.
class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;

    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    // The app-activation event of the SDK's install tracking.
    virtual void ActivateApp() = 0;
};

} // namespace platform
