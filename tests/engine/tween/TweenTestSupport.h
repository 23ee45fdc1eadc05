/*
 * Gives the tween tests a stepped world, frame-stamped journal entries and a catcher for error
 * lines. TweenFixture builds the world first, since its runner and node depend on it. ErrorLog
 * takes over the global log sink while it lives, then puts the previous one back.
 */
#pragma once

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::tweentest {

using Journal = std::vector<std::string>;

inline constexpr float NEAR = 1e-4f;

// A world with one node, stepped at 60 fps.
class TweenFixture : public ::testing::Test {
protected:
    int64_t Frame() const { return _world.GetClock().FrameCount(); }
    TweenManager& Manager() { return _world.Tweens(); }
    // Frame counter as text, for journals.
    std::string At(std::string_view what) const { return std::string(what) + "@" + std::to_string(Frame()); }

    // Must stay above the runner and the node: members are built in this order and destroyed in
    // reverse.
    World _world;
    HeadlessRunner _runner{_world};
    Node& _node = _world.CreateNode("Target");
};

// Collects error lines for one test.
class ErrorLog {
public:
    ErrorLog()
        : _previous(Log::SetSink([this](LogLevel level, std::string_view line) {
              if (level == LogLevel::Error) {
                  _lines.emplace_back(line);
              }
          })) {}
    // The sink holds this object's address, so a copy would not receive lines.
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;
    ~ErrorLog() { Log::SetSink(_previous); }

    const std::vector<std::string>& Lines() const { return _lines; }

private:
    std::vector<std::string> _lines;
    Log::Sink _previous;
};

} // namespace engine::tweentest
