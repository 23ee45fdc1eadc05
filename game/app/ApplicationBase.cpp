/*
 * Records the requested frame settings in Awake, then starts the state machine's Tick as a routine
 * in Start and keeps its id for IsMachineRunning.
 */
#include "game/app/ApplicationBase.h"

#include "engine/core/Log.h"
#include "game/app/AppStateMachine.h"

namespace tenfold {

void ApplicationBase::Awake() {
    _frameSettings.TargetFrameRate = TARGET_FRAME_RATE;
    _frameSettings.VSyncCount = VSYNC_COUNT;
    _multiTouchEnabled = MULTI_TOUCH_ENABLED;
}

void ApplicationBase::Start() {
    if (AppStateMachine == nullptr) {
        engine::Log::Error("[ERR][APP] ApplicationBase has no AppStateMachine; nothing runs");
        return;
    }
    _machineRoutine = StartRoutine(AppStateMachine->Tick());
}

bool ApplicationBase::IsMachineRunning() const {
    // An id of 0 means the loop was not started.
    return _machineRoutine != 0 && IsRoutineRunning(_machineRoutine);
}

} // namespace tenfold
