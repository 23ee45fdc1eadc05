#pragma once

#include "engine/scene/Component.h"

namespace engine {
class World;
}

namespace tenfold {

// The banner shown when no merge is left. For now a bare scene object; its art and animation land with
// the affirmations work. Each showing is a new instance, destroyed by its owner through Hide.
class NoSpaceLeftBanner : public engine::Component {
public:
    static constexpr const char* NAME = "NoSpaceLeftBanner";

    // A new, hidden banner under the world's root; null, logged, when no world is given.
    static NoSpaceLeftBanner* Create(engine::World* world);

    void Show();
    // Destroys the banner (at the end of the frame).
    void Hide();
    bool IsShown() const { return _shown; }

private:
    bool _shown = false;
};

} // namespace tenfold
