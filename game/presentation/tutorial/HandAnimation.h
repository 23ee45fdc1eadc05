#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class World;
}

namespace tenfold {

// The pointing hand of the tutorial. One for the whole run: made on first use from the "HandAnimation"
// object template under the bound world's root, then kept in the run's context. Its node's origin is the
// fingertip.
class HandAnimation : public engine::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "HandAnimation";

    // Where the hand is made; forgets a hand made before.
    static void Bind(engine::World* world);
    // Shows the hand at the first point and moves it through the others in a straight line from point to
    // point, at constant speed, over `duration` seconds; at the end it hides itself.
    static void Create(std::vector<engine::Vec3> path, float duration);
    // Stops the hand and hides it; nothing before the first Create.
    static void Kill();
    // The hand, null until first made (or after its world went).
    static HandAnimation* Instance();

    bool IsShowing() const;

private:
    static HandAnimation* MakeInstance();
    void Play(std::vector<engine::Vec3> path, float duration);
    void Stop();

    engine::Tween _move;
};

} // namespace tenfold
