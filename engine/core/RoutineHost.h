#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

#include <vector>

namespace engine {

// Owner of started routines. Stopping the host (or destroying it) ends every routine it runs; a routine
// that stops its own host ends at its next suspension.
class RoutineHost {
public:
    explicit RoutineHost(Scheduler* scheduler = nullptr) : _scheduler(scheduler) {}
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;
    virtual ~RoutineHost();

    // Runs the routine at once up to its first suspension. Returns 0 when it could not be started.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;
    size_t RunningRoutineCount() const { return _routines.size(); }

    Scheduler* GetScheduler() const { return _scheduler; }
    void SetScheduler(Scheduler* scheduler) { _scheduler = scheduler; }

private:
    friend class Scheduler;
    void Forget(const RoutineState& state);

    Scheduler* _scheduler = nullptr;
    std::vector<RoutineState*> _routines;
};

} // namespace engine
