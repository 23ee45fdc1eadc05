#pragma once

#include "engine/core/FrameSettings.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <functional>

namespace engine {

// Drives a world without a window: every frame is exactly one period of the target frame rate (1/60 s
// unless another rate is asked for), so tests and tools count frames and game seconds instead of waiting.
class HeadlessRunner {
public:
    // The step without a target rate.
    static constexpr double FRAME_DT = 1.0 / FrameSettings::DEFAULT_FRAME_RATE;

    explicit HeadlessRunner(World& world, const FrameSettings& frame = {})
        : _world(world), _frameDt(frame.StepSeconds()) {}

    void Step() { _world.Frame(_frameDt); }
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
    const double _frameDt;
};

} // namespace engine
