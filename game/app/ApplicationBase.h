#pragma once

#include "engine/core/FrameSettings.h"
#include "engine/scene/Component.h"

namespace tenfold {

class AppStateMachine;

// The application's root component in the boot scene: it fixes the frame settings when it is made and
// runs the state machine's main loop on itself from its first frame, for the life of the process. Its
// scene is never unloaded, so the loop outlives every scene load. The composition root hands the frame
// settings to the backend that drives the world.
class ApplicationBase : public engine::Component {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr int VSYNC_COUNT = 0;
    static constexpr bool MULTI_TOUCH_ENABLED = false;

    tenfold::AppStateMachine* AppStateMachine = nullptr;

    // What this application asked of the frame loop when it was made.
    const engine::FrameSettings& RequestedFrameSettings() const { return _frameSettings; }
    // Asked off; the engine's pointer follows only the first finger down, so the backends need not be told.
    bool MultiTouchEnabled() const { return _multiTouchEnabled; }
    bool IsMachineRunning() const;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::FrameSettings _frameSettings;
    bool _multiTouchEnabled = true;
    engine::RoutineId _machineRoutine = 0;
};

} // namespace tenfold
