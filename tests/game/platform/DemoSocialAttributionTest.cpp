/*
 * Runs the demo social SDK and the demo attribution client against a headless world whose
 * scheduler supplies their delays. Answers go into local counters or lists, and simulated time is
 * run to either side of a delay to show when they arrive.
 */
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "platform/attribution/DemoAttribution.h"
#include "platform/social/DemoSocialSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(DemoSocialSdkTest, AnswersAfterItsDelayAndCountsActivationsOnceReady) {
    engine::World world;
    engine::HeadlessRunner runner(world);
    DemoSocialSdk social(world.GetScheduler(), 0.5);
    int answered = 0;
    social.Initialize([&answered] { ++answered; });
    // Calls made while the SDK is still starting are queued, not merged: both callbacks have run
    // once 0.4 and 0.2 seconds add up to more than the 0.5-second delay.
    social.Initialize([&answered] { ++answered; });
    social.ActivateApp();
    runner.RunFor(0.4);
    EXPECT_EQ(answered, 0);
    EXPECT_FALSE(social.IsInitialized());
    runner.RunFor(0.2);
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(social.ActivationCount(), 0) << "the activation before it was ready is dropped";
    social.ActivateApp();
    EXPECT_EQ(social.ActivationCount(), 1);

    // Once the SDK is ready the answer still waits for the next frame, so a caller can finish its
    // own work before the callback runs.
    social.Initialize([&answered] { ++answered; });
    EXPECT_EQ(answered, 2) << "never from inside the call";
    runner.Step();
    EXPECT_EQ(answered, 3);
}

TEST(DemoAttributionTest, ReportsAnOrganicInstallAfterItsDelay) {
    engine::World world;
    engine::HeadlessRunner runner(world);
    DemoAttribution attribution(world.GetScheduler(), 1.0);
    std::vector<std::string> reports;
    AttributionConfig config("tenfolddemo1", AttributionEnvironment::Production);
    config.AttributionChanged = [&reports](const AttributionData& data) {
        reports.push_back(data.TrackerName);
    };
    attribution.Start(std::move(config));
    EXPECT_TRUE(attribution.IsStarted());
    runner.RunFor(0.9);
    EXPECT_TRUE(reports.empty());
    runner.RunFor(0.2);
    EXPECT_EQ(reports, std::vector<std::string>{"Organic"});

    // The environment differs from the first start on purpose, as it shows which of the two
    // configurations is kept.
    AttributionConfig again("tenfolddemo1", AttributionEnvironment::Sandbox);
    attribution.Start(std::move(again));
    EXPECT_EQ(attribution.Config().Environment, AttributionEnvironment::Production)
        << "a second start is ignored";
}

TEST(DemoAttributionTest, RefusesToStartWithoutAppToken) {
    engine::World world;
    DemoAttribution attribution(world.GetScheduler());
    std::vector<std::string> errors;
    // The message is logged inside Start, so no time has to pass. The sink is restored straight
    // after, as it writes into a local vector.
    auto previous = engine::Log::SetSink([&errors](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    attribution.Start(AttributionConfig{});
    engine::Log::SetSink(std::move(previous));
    EXPECT_FALSE(attribution.IsStarted());
    EXPECT_EQ(errors, std::vector<std::string>{"[DemoAttribution] No app token; attribution is not started"});
}

} // namespace
} // namespace platform
