#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/board/BlockStyleInfo.h"

#include <functional>
#include <vector>

namespace engine {
class Node;
class ParticleEmitter;
class RandomGenerator;
class SpriteRenderer;
class TrailRenderer;
} // namespace engine

namespace tenfold {

// The glowing drop that carries a merge's points from the board to the milestone track and bursts there.
// Pooled under "BlockMergeParticlePooler". Consecutive particles bow to alternate sides.
class BlockMergeParticle : public engine::Component {
public:
    // Flight time, and the pause between fading in and leaving.
    float MoveDuration = 0.5f;
    float WaitBeforeMovement = 0.f;
    // Holds the burst and the moving child; shown once the delay is over.
    engine::Node* Container = nullptr;
    engine::Node* BlockImageObject = nullptr;
    engine::SpriteRenderer* BlockSpriteRenderer = nullptr;
    // Tinted with the style's glow colour at every showing.
    std::vector<engine::ParticleEmitter*> BubbleParticles;
    std::vector<engine::SpriteRenderer*> MergeSprites;
    std::vector<engine::TrailRenderer*> TrailRenderers;
    // The run's effects stream, for the bow of each flight; unset, every flight takes the smallest bow.
    engine::RandomGenerator* Random = nullptr;

    // Starts at `position` lifted half a unit (along x when direction > 0, else along y) at z 10, waits
    // `delay`, fades in, waits WaitBeforeMovement and flies to `scorePosition` in MoveDuration; on arrival
    // `callback` runs and a score-hit burst shows there. While the tutorial runs nothing happens at all.
    static void Create(engine::Vec3 position, engine::Vec3 scorePosition,
                       const BlockStyleInfo& blockStyleInfo, float delay, float direction,
                       std::function<void()> callback);
    // How many particles were shown in this run; odd ones bow right.
    static int DirectionIndex();

protected:
    void OnDisable() override;

private:
    void Show(engine::Vec3 scorePosition, const BlockStyleInfo& blockStyleInfo, float delay,
              std::function<void()> callback);
    void Tint(engine::Color glow);
    void FadeIn();
    std::vector<engine::Vec3> FlightPath(const engine::Node& mover, engine::Vec3 scorePosition) const;
    void Arrive(engine::Node& mover, const std::function<void()>& callback);

    float _delay = 0.1f;
    engine::Sequence _flight;
};

} // namespace tenfold
