#pragma once

#include "engine/core/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class World;
} // namespace engine

namespace tenfold {

// A scene the game can load by build index: its name (that of its root node) and the steps that make its
// objects under that root. A load runs one step per frame, so a long scene fills the loading bar gradually.
struct SceneDefinition {
    std::string Name;
    std::vector<std::function<void(engine::Node& sceneRoot)>> Steps;
};

// Loads scenes additively (what is already there stays) into the bound world and keeps the active scene,
// where objects made without a parent of their own go. The registry and the active scene belong to the
// run's context; the composition root binds the world and registers the scenes.
class SceneLoader {
public:
    SceneLoader() = delete;

    static void Bind(engine::World* world);
    static void Register(int buildIndex, SceneDefinition scene);
    // Forgets every scene and the active one.
    static void Clear();

    // Ends at once when the loading screen's scene progress is already full. Otherwise builds the scene
    // step by step, one step a frame, copying its progress into Loading::SceneProgress; when the last step
    // is done the scene becomes the active one and the progress is 1. An unknown build index is logged and
    // counts as loaded, so the boot is not held forever.
    static engine::Routine Load(int scene);

    // The active scene's root, or null before any load.
    static engine::Node* ActiveScene();
    // Where objects go that have no parent of their own: the active scene, else the world's root; null
    // without a world.
    static engine::Node* DefaultParent();
    static bool IsRegistered(int buildIndex);
};

} // namespace tenfold
