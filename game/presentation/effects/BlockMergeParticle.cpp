/*
 * Flies a glowing drop from a merge to the score along a Bézier curve. Create takes an instance
 * from the pool and places it, and Show resets and tints it, then builds one sequence of delay,
 * fade-in, pause and flight. Arrive ends the sequence: it reports the points, spawns the hit
 * burst, hides the drop and hands it back to the pool. A counter in the game context numbers the
 * showings and picks the side each flight bows to.
 */
#include "game/presentation/effects/BlockMergeParticle.h"

#include "engine/core/RandomGenerator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameContext.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/effects/ScoreHitParticle.h"

#include <utility>

namespace tenfold {

namespace {

constexpr float START_LIFT = 0.5f;
constexpr float START_Z = 10.f;
constexpr float FADE_IN_ALPHA = 0.7f;
constexpr float FADE_IN_DURATION = 0.3f;
// How far the first control point swings sideways per unit of the random reach.
constexpr float BOW_WIDTH = 1.5f;

struct BlockMergeParticleState {
    EffectPool<BlockMergeParticle> Pool{"MergeDissolveParticles", "BlockMergeParticlePooler"};
    int DirectionIndex = 0;
};

BlockMergeParticleState& GetState() {
    return GameContext::Current().Get<BlockMergeParticleState>();
}

// The tween's path is given in the mover's parent space, so world points are converted first;
// without a parent the two spaces are the same.
engine::Vec3 InParentSpace(const engine::Node& node, engine::Vec3 world) {
    return node.Parent() != nullptr ? node.Parent()->InverseTransformPoint(world) : world;
}

} // namespace

int BlockMergeParticle::DirectionIndex() {
    return GetState().DirectionIndex;
}

void BlockMergeParticle::Create(engine::Vec3 position, engine::Vec3 scorePosition,
                                const BlockStyleInfo& blockStyleInfo, float delay, float direction,
                                std::function<void()> callback) {
    if (GameplayTutorial::IsActive()) {
        return;
    }
    const engine::Vec3 start = direction > 0.f ? engine::Vec3(position.x + START_LIFT, position.y, START_Z)
                                               : engine::Vec3(position.x, position.y + START_LIFT, START_Z);
    BlockMergeParticle* particle = GetState().Pool.Take();
    if (particle == nullptr) {
        // Nothing to show, but the points still count.
        if (callback) {
            callback();
        }
        return;
    }
    engine::Node& node = particle->GetNode();
    node.SetWorldPosition(start);
    node.LocalRotation = direction;
    node.SetActive(false);
    particle->Show(scorePosition, blockStyleInfo, delay, std::move(callback));
}

void BlockMergeParticle::Show(engine::Vec3 scorePosition, const BlockStyleInfo& blockStyleInfo, float delay,
                              std::function<void()> callback) {
    // Only the image child flies when there is one, so the rest of the container, such as the
    // dissolve puff, stays where the block was.
    engine::Node& mover = BlockImageObject != nullptr ? *BlockImageObject : GetNode();
    if (BlockImageObject != nullptr) {
        // Undoes the previous flight; a reused drop would otherwise start from where its image
        // last arrived.
        BlockImageObject->LocalPosition = {};
    }
    // Must come before FlightPath, which reads the counter: the first drop gets 1, is odd and bows
    // right.
    ++GetState().DirectionIndex;
    _delay = delay;
    if (Container != nullptr) {
        // Hidden before the node is switched on, so nothing in the container shows until FadeIn,
        // after the delay.
        Container->SetActive(false);
    }
    GetNode().SetActive(true);
    Tint(blockStyleInfo.GlowColor);

    engine::Tween flight = engine::Tweens::MoveBezier(mover, FlightPath(mover, scorePosition), MoveDuration)
                               .SetEase(engine::Ease::InQuint);
    const auto fadeIn = [this] { FadeIn(); };
    engine::Node* moving = &mover;
    const auto arrive = [this, moving, callback = std::move(callback)] { Arrive(*moving, callback); };
    _flight = engine::Sequence(GetWorld().Tweens());
    // With a delay of 0.2, no pause and a 0.5 s flight, the drop arrives after 0.7 s. The fade
    // runs outside this sequence and overlaps the flight.
    _flight.AppendInterval(_delay).AppendCallback(fadeIn).AppendInterval(WaitBeforeMovement).Append(flight);
    _flight.SetLink(*this).OnComplete(arrive);
}

void BlockMergeParticle::Tint(engine::Color glow) {
    for (engine::ParticleEmitter* bubbles : BubbleParticles) {
        bubbles->StartColor = glow;
    }
    for (engine::SpriteRenderer* sprite : MergeSprites) {
        sprite->Tint = glow;
    }
    engine::Color clear = glow;
    clear.a = 0.f;
    for (engine::TrailRenderer* trail : TrailRenderers) {
        trail->StartColor = glow;
        trail->EndColor = clear;
    }
}

void BlockMergeParticle::FadeIn() {
    if (BlockSpriteRenderer != nullptr) {
        // Cleared before the container appears, so a reused sprite does not flash with its old
        // alpha.
        BlockSpriteRenderer->Tint.a = 0.f;
    }
    if (Container != nullptr) {
        Container->SetActive(true);
    }
    if (BlockSpriteRenderer != nullptr) {
        engine::Tweens::Fade(*BlockSpriteRenderer, FADE_IN_ALPHA, FADE_IN_DURATION);
    }
}

// A cubic Bézier from the mover to the score: the first control point swings to one side and down, the
// second sits on the start, so the drop bows out before it is pulled up to the track.
std::vector<engine::Vec3> BlockMergeParticle::FlightPath(const engine::Node& mover,
                                                         engine::Vec3 scorePosition) const {
    const engine::Vec3 origin = GetNode().WorldPosition();
    const float side = DirectionIndex() % 2 == 1 ? 1.f : -1.f;
    const int reach = Random != nullptr ? Random->Range(1, 3) : 1;
    const int drop = Random != nullptr ? -Random->Range(1, 3) : -1;
    // Without Random, an origin of (2, 5) gives a bow point of (3.5, 4) for an odd drop and (0.5,
    // 4) for an even one.
    const engine::Vec3 bow{origin.x + side * static_cast<float>(reach) * BOW_WIDTH,
                           origin.y + static_cast<float>(drop), origin.z};
    return {InParentSpace(mover, bow), InParentSpace(mover, origin), InParentSpace(mover, scorePosition)};
}

// The return to the pool comes last, so a callback that creates another drop cannot be handed this
// one while it is still arriving.
void BlockMergeParticle::Arrive(engine::Node& mover, const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
    ScoreHitParticle::Create(mover.WorldPosition());
    GetNode().SetActive(false);
    if (Container != nullptr) {
        Container->SetActive(false);
    }
    GetState().Pool.Return(*this);
}

void BlockMergeParticle::OnDisable() {
    _flight.Kill();
}

} // namespace tenfold
