#pragma once

#include "engine/scene/Component.h"

namespace tenfold {

class AppStateMachine;

// What the application asks of the frame loop; the backend that drives the world reads it.
struct FrameSettings {
    int TargetFrameRate = 0;
    // 0: frames are not tied to the display's refresh.
    int VSyncCount = 1;
    bool MultiTouchEnabled = true;
};

// The application's root component in the boot scene: it fixes the frame settings when it is made and
// runs the state machine's main loop on itself from its first frame, for the life of the process. Its
// scene is never unloaded, so the loop outlives every scene load.
class ApplicationBase : public engine::Component {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr int VSYNC_COUNT = 0;
    static constexpr bool MULTI_TOUCH_ENABLED = false;

    tenfold::AppStateMachine* AppStateMachine = nullptr;

    // What the last ApplicationBase made asked for (the defaults before any).
    static const FrameSettings& RequestedFrameSettings() { return _frameSettings; }
    bool IsMachineRunning() const;

protected:
    void Awake() override;
    void Start() override;

private:
    static FrameSettings _frameSettings;
    engine::RoutineId _machineRoutine = 0;
};

} // namespace tenfold
