#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHost.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace engine {
namespace {

Routine EveryFrame(int64_t* resumes) {
    while (true) {
        co_await NextFrame();
        ++*resumes;
    }
}

Routine LongWait() {
    while (true) {
        co_await Wait(3600.0);
    }
}

// The frame cost of resuming many routines that wait one frame each, all on one host.
void BM_RoutineResumeEveryFrame(benchmark::State& state) {
    const auto count = state.range(0);
    World world;
    RoutineHost host(&world.GetScheduler());
    int64_t resumes = 0;
    for (int64_t i = 0; i < count; ++i) {
        host.StartRoutine(EveryFrame(&resumes));
    }
    world.Frame(HeadlessRunner::FRAME_DT);
    resumes = 0;

    for (auto _ : state) {
        world.Frame(HeadlessRunner::FRAME_DT);
    }

    if (resumes != static_cast<int64_t>(state.iterations()) * count) {
        state.SkipWithError("not every routine resumed every frame");
    }
    state.SetItemsProcessed(resumes);
    host.StopAllRoutines();
}
BENCHMARK(BM_RoutineResumeEveryFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The frame cost of routines that wait but are not due: what every frame pays to check them.
void BM_RoutineCheckWaiting(benchmark::State& state) {
    const auto count = state.range(0);
    World world;
    RoutineHost host(&world.GetScheduler());
    for (int64_t i = 0; i < count; ++i) {
        host.StartRoutine(LongWait());
    }

    for (auto _ : state) {
        world.Frame(HeadlessRunner::FRAME_DT);
    }

    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
    host.StopAllRoutines();
}
BENCHMARK(BM_RoutineCheckWaiting)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Starting and then stopping many routines on one host, as a screen that is torn down does.
void BM_RoutineStartThenStopAll(benchmark::State& state) {
    const auto count = state.range(0);
    World world;
    RoutineHost host(&world.GetScheduler());
    int64_t resumes = 0;

    for (auto _ : state) {
        for (int64_t i = 0; i < count; ++i) {
            host.StartRoutine(EveryFrame(&resumes));
        }
        host.StopAllRoutines();
    }

    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_RoutineStartThenStopAll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace engine
