/*
 * Keeps scene definitions by build index and builds a chosen one step by step over several frames,
 * reporting progress through Loading. A world must be bound and the scene registered before a load
 * can succeed. The active scene is held weakly, so it drops out by itself once its node is gone,
 * and DefaultParent then falls back to the world's root.
 */
#include "game/app/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/core/GameContext.h"
#include "game/ui/Loading.h"

#include <map>
#include <utility>

namespace tenfold {

namespace {

struct SceneLoaderState {
    engine::World* World = nullptr;
    std::map<int, SceneDefinition> Scenes;
    engine::WeakRef<engine::Node> Active;
};

SceneLoaderState& GetState() {
    return GameContext::Current().Get<SceneLoaderState>();
}

} // namespace

void SceneLoader::Bind(engine::World* world) {
    GetState().World = world;
    // The old scene is forgotten on a new binding, while the registered definitions stay.
    GetState().Active.Reset();
}

void SceneLoader::Register(int buildIndex, SceneDefinition scene) {
    GetState().Scenes.insert_or_assign(buildIndex, std::move(scene));
}

void SceneLoader::Clear() {
    GetState().Scenes.clear();
    GetState().Active.Reset();
}

bool SceneLoader::IsRegistered(int buildIndex) {
    return GetState().Scenes.count(buildIndex) != 0;
}

engine::Node* SceneLoader::ActiveScene() {
    engine::Node* scene = GetState().Active.Get();
    return scene != nullptr && !scene->IsBeingDestroyed() ? scene : nullptr;
}

engine::Node* SceneLoader::DefaultParent() {
    if (engine::Node* scene = ActiveScene()) {
        return scene;
    }
    return GetState().World != nullptr ? &GetState().World->Root() : nullptr;
}

engine::Routine SceneLoader::Load(int scene) {
    // A progress of exactly 1 counts as loaded, so after one load another call returns at once
    // until the progress is changed.
    if (Loading::SceneProgress() == 1.f) {
        co_return;
    }
    engine::World* world = GetState().World;
    const auto found = GetState().Scenes.find(scene);
    if (world == nullptr || found == GetState().Scenes.end()) {
        engine::Log::Error(world == nullptr ? "[ERR][SceneLoader] No world bound; scene " +
                                                  std::to_string(scene) + " is not loaded"
                                            : "[ERR][SceneLoader] No scene with build index " +
                                                  std::to_string(scene) + "; nothing is loaded");
        // Failures also end at 1, so code waiting for full progress isn't left hanging.
        Loading::SetSceneProgress(1.f);
        co_return;
    }
    // A copy: the steps must survive a registry that changes while the load runs.
    const SceneDefinition definition = found->second;
    engine::Node& root = world->CreateNode(definition.Name);
    const engine::WeakRef<engine::Node> alive(root);
    const size_t total = definition.Steps.size();
    for (size_t done = 0; done < total; ++done) {
        // With four steps this reports 0, 0.25, 0.5 and 0.75, each before its step; with none the
        // loop, and so the division, is skipped.
        Loading::SetSceneProgress(static_cast<float>(done) / static_cast<float>(total));
        co_await engine::NextFrame();
        // IsAlive has to come first: root is a plain reference and may dangle if the node went
        // during the wait.
        if (!alive.IsAlive() || root.IsBeingDestroyed()) {
            engine::Log::Error("[ERR][SceneLoader] Scene \"" + definition.Name +
                               "\" was destroyed while loading");
            Loading::SetSceneProgress(1.f);
            co_return;
        }
        if (definition.Steps[done]) {
            definition.Steps[done](root);
        }
    }
    // Set only after the last step, so until then DefaultParent doesn't return the half-built
    // scene.
    GetState().Active = alive;
    Loading::SetSceneProgress(1.f);
}

} // namespace tenfold
