/*
 * Checks how often touches produce a particle, by replaying scripted taps frame by frame in a
 * headless world. A subclass overrides the spawn hook and records the frame and the canvas point
 * of each particle, so nothing has to be drawn. Each case builds its own world, so neither the
 * clock nor the time of the last particle carries over to the next case.
 */
#include "game/gameplay/input/TouchFeedback.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tenfold::inputtest {
namespace {

struct Spawn {
    int64_t frame;
    engine::Vec2 at;
};

class RecordingTouchFeedback : public TouchFeedback {
public:
    explicit RecordingTouchFeedback(std::vector<Spawn>* spawns) : _spawns(spawns) {}

protected:
    void SpawnParticle(engine::Vec2 canvasPosition) override {
        _spawns->push_back({GetWorld().GetClock().FrameCount(), canvasPosition});
    }

private:
    // Not owned; the vector has to outlive the component that writes to it.
    std::vector<Spawn>* _spawns;
};

TEST(TouchFeedbackTest, SparklesOnlyWhenMoreThanThresholdGameSecondsPassedSinceTheLast) {
    struct Tap {
        int64_t frame;
        int touches; // that begin in this frame
    };
    struct Case {
        const char* what;
        float threshold;
        float timeScale;
        // In ascending frame order, because the replay can only step forward to the next tap.
        std::vector<Tap> taps;
        std::vector<int64_t> sparkled; // frame of each particle
    };
    // A gap of 69 frames has to exceed one second and one of 58 must not. At half speed 69 frames
    // count as 34.5, so the tap at frame 70 is refused, while the 129 frames up to frame 130 count
    // as 64.5 and pass.
    const Case cases[] = {
        {"first tap always", 1.f, 1.f, {{1, 1}}, {1}},
        {"within a second", 1.f, 1.f, {{1, 1}, {31, 1}, {59, 1}}, {1}},
        // Counted from the last particle, not from the last (refused) tap.
        {"after a second", 1.f, 1.f, {{1, 1}, {50, 1}, {70, 1}, {100, 1}, {140, 1}}, {1, 70, 140}},
        {"every touch of the frame", 1.f, 1.f, {{5, 2}}, {5, 5}},
        {"game time, slowed", 1.f, 0.5f, {{1, 1}, {70, 1}, {130, 1}}, {1, 130}},
        {"shorter threshold", 0.25f, 1.f, {{1, 1}, {10, 1}, {20, 1}}, {1, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the world, so it is destroyed after the component that holds its
        // address.
        std::vector<Spawn> spawns;
        engine::World world;
        engine::HeadlessRunner runner(world);
        world.GetClock().SetTimeScale(c.timeScale);
        world.CreateNode("TouchFeedback").AddComponent<RecordingTouchFeedback>(&spawns).Threshold =
            c.threshold;

        for (const Tap& tap : c.taps) {
            // Stops one frame short, so that the step after queueing is the tap's own frame. For a
            // first tap at frame 5 this runs 4 steps and the fifth delivers the touches.
            runner.Steps(tap.frame - 1 - world.GetClock().FrameCount());
            for (int i = 0; i < tap.touches; ++i) {
                // The y coordinate carries the frame number, which lets the check below tell which
                // tap a particle came from.
                const engine::Vec2 at{100.f + static_cast<float>(i), static_cast<float>(tap.frame)};
                world.QueuePointer({engine::PointerPhase::Down, at});
                world.QueuePointer({engine::PointerPhase::Up, at});
            }
            runner.Step();
        }
        runner.Steps(5); // nothing more without touches

        std::vector<int64_t> frames;
        for (const Spawn& spawn : spawns) {
            frames.push_back(spawn.frame);
            EXPECT_EQ(spawn.at.y, static_cast<float>(spawn.frame)); // where that frame's touch began
        }
        EXPECT_EQ(frames, c.sparkled);
    }
}

} // namespace
} // namespace tenfold::inputtest
