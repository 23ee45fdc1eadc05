#include "engine/backend/sdl/SdlApplication.h"
#include "engine/core/Routine.h"
#include "engine/input/PointerTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace engine {
namespace {

// Runs under SDL's dummy video driver (CTest sets SDL_VIDEODRIVER=dummy): a real window and frame loop,
// no display.

// Takes every press on the canvas and notes where it landed.
class Recorder : public PointerTarget {
public:
    std::vector<PointerEvent> Seen;
    bool HitTest(const Camera&, Vec2) const override { return true; }
    int64_t PickOrder() const override { return 0; }
    void OnPointerDown(Vec2 p) override { Seen.push_back({PointerPhase::Down, p}); }
    void OnPointerUp(Vec2 p) override { Seen.push_back({PointerPhase::Up, p}); }
};

// Runs a hook from Update on a chosen frame.
class FrameHook : public Component {
public:
    std::function<void(int)> OnFrame;

protected:
    void Update() override {
        if (OnFrame) {
            OnFrame(++_frame);
        }
    }

private:
    int _frame = 0;
};

void PushMouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void PushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

class SdlApplicationTest : public ::testing::Test {
protected:
    static SdlApplicationOptions Options(int64_t frameLimit) {
        SdlApplicationOptions options;
        options.FrameLimit = frameLimit;
        options.IdleWaitMs = 20; // idle frames still come, only sooner
        return options;
    }

    World _world;
};

TEST_F(SdlApplicationTest, ClosingTheWindowCallsTheCloseCallbackAndReturnsZero) {
    SdlApplication app(Options(600));
    ASSERT_TRUE(app.Open());
    auto& hook = _world.CreateNode("Hook").AddComponent<FrameHook>();
    hook.OnFrame = [](int frame) {
        if (frame == 3) {
            PushQuit();
        }
    };
    int closes = 0;
    EXPECT_EQ(app.Run(_world, [&] { ++closes; }), 0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(app.GetStats().Frames, 3);
}

TEST_F(SdlApplicationTest, MouseButtonsReachTheWorldOnCanvasPoints) {
    SdlApplication app(Options(600)); // a 540 x 960 window: half the canvas
    ASSERT_TRUE(app.Open());
    auto& recorder = _world.CreateNode("Recorder").AddComponent<Recorder>();
    auto& hook = _world.CreateNode("Hook").AddComponent<FrameHook>();
    hook.OnFrame = [](int frame) {
        if (frame == 2) {
            PushMouseButton(SDL_MOUSEBUTTONDOWN, 270, 480);
        } else if (frame == 4) {
            PushMouseButton(SDL_MOUSEBUTTONUP, 54, 96);
        } else if (frame == 6) {
            PushQuit();
        }
    };
    EXPECT_EQ(app.Run(_world, {}), 0);
    ASSERT_EQ(recorder.Seen.size(), 2u);
    EXPECT_EQ(recorder.Seen[0].Phase, PointerPhase::Down);
    EXPECT_NEAR(recorder.Seen[0].Position.x, 540.f, 0.01f);
    EXPECT_NEAR(recorder.Seen[0].Position.y, 960.f, 0.01f);
    EXPECT_EQ(recorder.Seen[1].Phase, PointerPhase::Up);
    EXPECT_NEAR(recorder.Seen[1].Position.x, 108.f, 0.01f);
    EXPECT_NEAR(recorder.Seen[1].Position.y, 192.f, 0.01f);
}

TEST_F(SdlApplicationTest, AStillWorldIsDrawnOnceAndThenWaitsForEvents) {
    auto& sprite = _world.CreateNode("Still").AddComponent<SpriteRenderer>();
    sprite.Tint = Color(1.f, 0.f, 0.f);
    SdlApplication app(Options(4));
    EXPECT_EQ(app.Run(_world, {}), 0);
    EXPECT_EQ(app.GetStats().Frames, 4);
    EXPECT_EQ(app.GetStats().Presents, 1);
    EXPECT_EQ(app.GetStats().IdleWaits, 2); // after frames 2 and 3; the run ends at frame 4
}

TEST_F(SdlApplicationTest, AMovingWorldIsDrawnEveryFrameWithoutWaiting) {
    Node& node = _world.CreateNode("Mover");
    node.AddComponent<SpriteRenderer>();
    auto& hook = node.AddComponent<FrameHook>();
    hook.OnFrame = [&node](int frame) { node.LocalPosition.x = 0.1f * static_cast<float>(frame); };
    SdlApplication app(Options(5));
    EXPECT_EQ(app.Run(_world, {}), 0);
    EXPECT_EQ(app.GetStats().Presents, 5);
    EXPECT_EQ(app.GetStats().IdleWaits, 0);
    // Frame times are measured, never above the cap.
    EXPECT_GT(_world.GetClock().Time(), 0.0);
    EXPECT_LE(_world.GetClock().Time(), 5 * 0.05 + 1e-9);
}

// Waits, then says in which frame and at what game time it resumed, and closes the window.
Routine WaitThenClose(double seconds, const Clock* clock, int64_t* frame, double* time) {
    co_await Wait(seconds);
    *frame = clock->FrameCount();
    *time = clock->Time();
    PushQuit();
}

TEST_F(SdlApplicationTest, AWaitingWorldSleepsThroughTheWaitAndItsFrameStepsOverTheSleep) {
    auto& still = _world.CreateNode("Still").AddComponent<SpriteRenderer>();
    int64_t frame = 0;
    double time = 0.0;
    still.StartRoutine(WaitThenClose(0.3, &_world.GetClock(), &frame, &time));
    SdlApplicationOptions options = Options(600);
    options.IdleWaitMs = SdlApplicationOptions{}.IdleWaitMs;
    SdlApplication app(options);
    EXPECT_EQ(app.Run(_world, {}), 0);

    // The first frame draws, the second finds nothing changed and sleeps until the wait is due (a window
    // event may wake it once more on the way); the frame after the sleep ends the wait on time, never more
    // than one capped frame late. Stepping at the paced rate would have taken eighteen frames.
    EXPECT_LE(frame, 5);
    EXPECT_GE(app.GetStats().IdleWaits, 1);
    EXPECT_GE(time, 0.3 - 1e-7);
    EXPECT_LE(time, 0.3 + 0.05 + 1e-9);
}

TEST_F(SdlApplicationTest, FramesThatVsyncDoesNotPaceAreTimedAtTheTargetOrTheDefaultRate) {
    struct Case {
        const char* name;
        int targetFrameRate;
        int vsyncCount;
        int expectedRate;
    };
    const Case cases[] = {
        {"target 60, vsync off", 60, 0, 60},
        {"target 30, vsync off", 30, 0, 30},
        {"target 120, vsync off", 120, 0, 120},
        {"target 30 with vsync", 30, 1, 30},
        {"vsync without a target: the default rate", 0, 1, FrameSettings::DEFAULT_FRAME_RATE},
        {"neither: unpaced", 0, 0, 0},
        {"a negative target without vsync: unpaced", -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdlApplicationOptions options;
        options.Frame.TargetFrameRate = c.targetFrameRate;
        options.Frame.VSyncCount = c.vsyncCount;

        EXPECT_EQ(SdlApplication(options).PacedFrameRate(), c.expectedRate);
    }
}

TEST_F(SdlApplicationTest, VsyncAskedOfARendererWithoutItFallsBackToTheTimer) {
    SdlApplicationOptions options = Options(1);
    options.Frame.TargetFrameRate = 0;
    options.Frame.VSyncCount = 1;
    SdlApplication app(options);
    ASSERT_TRUE(app.Open()); // the dummy driver only has the software renderer, whose presents never wait

    EXPECT_FALSE(app.HasVSync());
    EXPECT_EQ(app.PacedFrameRate(), FrameSettings::DEFAULT_FRAME_RATE);
}

TEST_F(SdlApplicationTest, TheFirstFrameStandsForOnePeriodOfTheTargetRate) {
    SdlApplicationOptions options = Options(1);
    options.Frame.TargetFrameRate = 30;
    options.Frame.VSyncCount = 0;
    SdlApplication app(options);

    EXPECT_EQ(app.Run(_world, {}), 0);

    EXPECT_DOUBLE_EQ(_world.GetClock().Time(), 1.0 / 30.0);
}

} // namespace
} // namespace engine
