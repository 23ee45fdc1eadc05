#pragma once

#include "engine/scene/World.h"

#include <cstdint>
#include <functional>

namespace engine {

// Drives a world without a window: every frame is exactly 1/60 s, so tests and tools count frames and game
// seconds instead of waiting.
class HeadlessRunner {
public:
    static constexpr double FRAME_DT = 1.0 / 60.0;

    explicit HeadlessRunner(World& world) : _world(world) {}

    void Step() { _world.Frame(FRAME_DT); }
    void Steps(int64_t frames) {
        for (int64_t i = 0; i < frames; ++i) {
            Step();
        }
    }
    // Runs the frames that make up this many seconds of frame time (rounded to the nearest frame).
    void RunFor(double seconds);
    // Steps until the predicate holds, checking before each frame; false when the limit (seconds of frame
    // time) ran out first.
    bool RunUntil(const std::function<bool()>& predicate, double limitSeconds);

    World& GetWorld() { return _world; }

private:
    World& _world;
};

} // namespace engine
