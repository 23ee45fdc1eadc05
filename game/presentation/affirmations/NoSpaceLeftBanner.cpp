#include "game/presentation/affirmations/NoSpaceLeftBanner.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace tenfold {

NoSpaceLeftBanner* NoSpaceLeftBanner::Create(engine::World* world) {
    if (world == nullptr) {
        engine::Log::Error("[NoSpaceLeftBanner] No world to show the banner in");
        return nullptr;
    }
    engine::Node& node = world->CreateNode(NAME);
    node.SetActive(false);
    return &node.AddComponent<NoSpaceLeftBanner>();
}

void NoSpaceLeftBanner::Show() {
    _shown = true;
    GetNode().SetActive(true);
}

void NoSpaceLeftBanner::Hide() {
    _shown = false;
    GetWorld().Destroy(GetNode());
}

} // namespace tenfold
