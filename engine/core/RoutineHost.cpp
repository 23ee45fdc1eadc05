#include "engine/core/RoutineHost.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

RoutineHost::~RoutineHost() {
    StopAllRoutines();
    // A routine still on the stack outlives its host until it suspends; it must not report back here.
    for (RoutineState* state : _routines) {
        state->host = nullptr;
    }
}

RoutineId RoutineHost::StartRoutine(Routine routine) {
    if (!routine.IsValid() || routine.IsDone()) {
        return 0;
    }
    if (_scheduler == nullptr) {
        Log::Error("StartRoutine on a host that is not attached to a frame loop");
        return 0;
    }
    RoutineState& state = _scheduler->Adopt(*this, routine.Release());
    _routines.push_back(&state);
    const RoutineId id = state.id;
    _scheduler->Run(state, state.root);
    return id;
}

void RoutineHost::StopRoutine(RoutineId id) {
    const auto it = std::find_if(_routines.begin(), _routines.end(),
                                 [id](const RoutineState* state) { return state->id == id; });
    if (it != _routines.end() && _scheduler != nullptr) {
        _scheduler->Stop(**it);
    }
}

void RoutineHost::StopAllRoutines() {
    if (_scheduler == nullptr) {
        return;
    }
    // Take the list whole so each stop is O(1). Stopping may destroy frames whose destructors stop other
    // routines (of this host or not), so each one is looked up by id before it is touched; routines whose
    // code is on the stack stay listed until they suspend.
    while (!_routines.empty()) {
        std::vector<RoutineId> ids;
        ids.reserve(_routines.size());
        for (const RoutineState* state : _routines) {
            ids.push_back(state->id);
        }
        std::vector<RoutineState*> onStack;
        _routines.clear();
        for (const RoutineId id : ids) {
            RoutineState* state = _scheduler->Find(id);
            if (state == nullptr || state->host != this) {
                continue;
            }
            if (state->executing > 0) {
                state->stopRequested = true;
                onStack.push_back(state);
                continue;
            }
            _scheduler->Stop(*state);
        }
        if (!onStack.empty()) {
            _routines.insert(_routines.end(), onStack.begin(), onStack.end());
            return;
        }
    }
}

bool RoutineHost::IsRoutineRunning(RoutineId id) const {
    return std::any_of(_routines.begin(), _routines.end(),
                       [id](const RoutineState* state) { return state->id == id && !state->stopRequested; });
}

void RoutineHost::Forget(const RoutineState& state) {
    std::erase(_routines, &state);
}

} // namespace engine
