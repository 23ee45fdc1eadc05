#pragma once

#include <functional>
#include <string>
#include <utility>

namespace platform {

enum class AttributionEnvironment { Sandbox, Production };

// From most to least talkative.
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

// Where the install came from, as far as the attribution SDK knows.
struct AttributionData {
    std::string TrackerName;
    std::string Network;
    std::string Campaign;
};

// Everything the attribution SDK is started with.
struct AttributionConfig {
    // The name of the scene object that receives the SDK's callbacks, when the game sets none of its own.
    static constexpr const char* DEFAULT_CALLBACK_OBJECT = "Attribution";

    AttributionConfig() = default;
    AttributionConfig(std::string appToken, AttributionEnvironment environment)
        : AppToken(std::move(appToken)), Environment(environment) {}

    std::string AppToken;
    AttributionEnvironment Environment = AttributionEnvironment::Sandbox;
    AttributionLogLevel LogLevel = AttributionLogLevel::Info;
    std::function<void(const AttributionData&)> AttributionChanged;
    std::string CallbackObjectName;
};

// The attribution SDK: started once at boot; it reports the install's attribution through the
// configuration's callback, whenever it learns it.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;

    virtual void Start(AttributionConfig config) = 0;
    virtual bool IsStarted() const = 0;
};

} // namespace platform
