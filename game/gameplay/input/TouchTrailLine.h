#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class LineRenderer;
class World;
} // namespace engine

namespace tenfold {

// The line drawn through the chain while a finger is down. One for the whole run: made on first use from
// the "TouchTrailLine" object template under the bound world's root, then kept in the run's context. Draws
// through the node's LineRenderer (added when the template has none).
class TouchTrailLine : public engine::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "TouchTrailLine";
    // Lifts the line from the blocks' centres onto their faces.
    static constexpr engine::Vec3 POINT_OFFSET{0.5f, 0.5f, 0.f};

    // Where the trail is made; forgets any trail made before.
    static void Bind(engine::World* world);
    // The trail, made on first use; null when it cannot be made (warned about once).
    static TouchTrailLine* Acquire();
    // Hides the trail if it was made; never makes it.
    static void HideExisting();

    // Sets both end colours, `count` points, and the points at `positions` shifted by POINT_OFFSET.
    void AddPoint(int count, engine::Color color, const std::vector<engine::Vec3>& positions);
    // Hides the line: a single point at the origin.
    void HideLines();
    void EndedTouch() { HideLines(); }

private:
    engine::LineRenderer& Line();
};

} // namespace tenfold
