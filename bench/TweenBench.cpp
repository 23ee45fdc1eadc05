#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int RUNNING_TWEENS = 1000;
constexpr double FRAME_DT = 1.0 / 60.0;

// One TweenManager::Update() with 1,000 move tweens running (endless yoyo loops, so none ends).
void BM_TweenUpdate1000Moves(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < RUNNING_TWEENS; ++i) {
        engine::Node& node = world.CreateNode("Moving " + std::to_string(i));
        engine::Tweens::Move(node, {static_cast<float>(i), 5.f, 0.f}, 0.5f + 0.001f * static_cast<float>(i))
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // One whole frame sets the clock's frame time and moves every tween into the running list.
    world.Frame(FRAME_DT);
    engine::TweenManager& tweens = world.Tweens();
    for (auto _ : state) {
        tweens.Update();
    }
    benchmark::DoNotOptimize(world.Root().Child(0).LocalPosition);
    state.SetItemsProcessed(state.iterations() * RUNNING_TWEENS);
    state.counters["active"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TweenUpdate1000Moves);

} // namespace
