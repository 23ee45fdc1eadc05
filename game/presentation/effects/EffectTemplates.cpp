/*
 * Builds the object templates of the merge drop, merge trail, score hit, touch sparkle and block
 * drop, and registers them as resources. Each pairs a name with a function that fills a node with
 * children, renderers, emitters and the effect's component, and wires the component's pointers to
 * those parts. The names are the lookup keys, so a pool must ask for exactly the same string. The
 * functions hold the settings by value but the random generator by pointer, so the generator must
 * outlive the templates and the instances made from them.
 */
#include "game/presentation/effects/EffectTemplates.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/presentation/effects/BlockDropParticles.h"
#include "game/presentation/effects/BlockMergeParticle.h"
#include "game/presentation/effects/MergeTrailParticle.h"
#include "game/presentation/effects/ScoreHitParticle.h"
#include "game/presentation/effects/TouchSparkle.h"

#include <algorithm>

namespace tenfold {

namespace {

using engine::Color;
using engine::Node;
using engine::SpriteShape;
using engine::Vec2;
using engine::Vec3;

// Above every block and stack bubble of the board.
constexpr int EFFECTS_SORTING_ORDER = 1000;
constexpr Color WARM_WHITE{1.f, 0.95f, 0.8f, 0.9f};

// The look of one emitter burst. Callers name only the fields that differ from these defaults, in
// the order declared here, as designated initializers require. Order is relative to
// EFFECTS_SORTING_ORDER.
struct Burst {
    int Count = 10;
    float Lifetime = 0.4f;
    float MinSpeed = 1.f;
    float MaxSpeed = 2.f;
    float Spread = 360.f;
    float Size = 0.12f;
    Color Tint = Color::White();
    Vec3 Gravity{0.f, 0.f, 0.f};
    int Order = 0;
};

Node& Child(Node& parent, const char* name) {
    return parent.GetWorld().CreateNode(name, &parent);
}

engine::SpriteRenderer& AddSprite(Node& node, SpriteShape shape, Vec2 size, Color tint, int order) {
    auto& sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite.Shape = shape;
    sprite.Size = size;
    sprite.Tint = tint;
    sprite.SortingOrder = EFFECTS_SORTING_ORDER + order;
    return sprite;
}

// With playOnEnable the burst starts when its object is switched on, which replays it for a reused
// instance; without it, the effect's component has to call Play.
engine::ParticleEmitter& AddEmitter(Node& node, const Burst& burst, bool playOnEnable,
                                    engine::RandomGenerator* random) {
    auto& emitter = node.AddComponent<engine::ParticleEmitter>();
    emitter.Random = random;
    emitter.BurstCount = burst.Count;
    emitter.Lifetime = burst.Lifetime;
    emitter.MinSpeed = burst.MinSpeed;
    emitter.MaxSpeed = burst.MaxSpeed;
    emitter.Spread = burst.Spread;
    emitter.StartSize = burst.Size;
    emitter.StartColor = burst.Tint;
    emitter.Gravity = burst.Gravity;
    emitter.SortingOrder = EFFECTS_SORTING_ORDER + burst.Order;
    emitter.PlayOnEnable = playOnEnable;
    return emitter;
}

engine::TrailRenderer& AddTrail(Node& node, float lifetime, float width, Color head, int order) {
    auto& trail = node.AddComponent<engine::TrailRenderer>();
    trail.Lifetime = lifetime;
    trail.Width = width;
    trail.StartColor = head;
    // The tail keeps the head's colour and loses only its alpha, so the ribbon fades out without
    // shifting towards black.
    trail.EndColor = Color(head.r, head.g, head.b, 0.f);
    trail.SortingOrder = EFFECTS_SORTING_ORDER + order;
    return trail;
}

// The drop: a dissolve puff where the block was, and the glowing core that flies, with its halo, trail
// and a few bubbles around it. The container stays hidden until the particle's delay is over.
engine::ObjectTemplate MergeDissolveTemplate(EffectParticleSettings settings,
                                             engine::RandomGenerator* random) {
    return {
        "MergeDissolveParticles", [settings, random](Node& node) {
            Node& container = Child(node, "Container");
            Node& dissolve = Child(container, "Dissolve");
            // The image is a sibling of the dissolve puff and the parent of halo and bubbles:
            // moving it carries those two and the trail along, while the puff stays behind.
            Node& image = Child(container, "BlockImage");
            Node& halo = Child(image, "Halo");
            Node& bubbles = Child(image, "Bubbles");
            auto& puff = AddEmitter(
                dissolve, {.Count = 14, .Lifetime = 0.4f, .MinSpeed = 0.8f, .MaxSpeed = 2.2f}, true, random);
            auto& orbit = AddEmitter(
                bubbles,
                {.Count = 6, .Lifetime = 0.5f, .MinSpeed = 0.2f, .MaxSpeed = 0.6f, .Size = 0.08f, .Order = 1},
                true, random);
            // Sorting puts the core at 1003, over the halo at 1002, the bubbles at 1001 and the
            // trail at 1000.
            auto& core = AddSprite(image, SpriteShape::Circle, {0.42f, 0.42f}, Color::White(), 3);
            auto& glow = AddSprite(halo, SpriteShape::Glow, {1.2f, 1.2f}, Color::White(), 2);
            auto& trail = AddTrail(image, 0.22f, 0.3f, Color::White(), 0);
            // Both emitters sit below the container and play on enable, so their bursts wait until
            // FadeIn shows it.
            container.SetActive(false);

            auto& particle = node.AddComponent<BlockMergeParticle>();
            particle.MoveDuration = settings.MergeParticleMoveDuration;
            particle.WaitBeforeMovement = settings.MergeParticleWaitBeforeMovement;
            particle.Container = &container;
            particle.BlockImageObject = &image;
            // The core is the sprite that fades in. It is not listed in MergeSprites, so it stays
            // white while the halo takes the glow colour.
            particle.BlockSpriteRenderer = &core;
            // The white given to the emitters, halo and trail above is only a placeholder, since
            // Tint overwrites it at each showing.
            particle.BubbleParticles = {&puff, &orbit};
            particle.MergeSprites = {&glow};
            particle.TrailRenderers = {&trail};
            particle.Random = random;
        }};
}

// A bright head with a fading ribbon and a few sparks, in fixed warm colours.
engine::ObjectTemplate MergeTrailTemplate(engine::RandomGenerator* random) {
    return {"MergeTrailParticles", [random](Node& node) {
                AddTrail(node, 0.25f, 0.35f, WARM_WHITE, 0);
                Node& head = Child(node, "Head");
                AddSprite(head, SpriteShape::Glow, {0.9f, 0.9f}, WARM_WHITE, 1);
                Node& sparks = Child(node, "Sparks");
                AddEmitter(sparks,
                           {.Count = 8,
                            .Lifetime = 0.35f,
                            .MinSpeed = 0.4f,
                            .MaxSpeed = 1.2f,
                            .Size = 0.07f,
                            .Tint = WARM_WHITE,
                            .Order = 2},
                           true, random);
                node.AddComponent<MergeTrailParticle>();
            }};
}

// A flash with sparks that fall away; the sparks die before the burst goes back to the pool.
engine::ObjectTemplate ScoreHitTemplate(EffectParticleSettings settings, engine::RandomGenerator* random) {
    return {"ScoreHitParticle", [settings, random](Node& node) {
                Node& flash = Child(node, "Flash");
                AddSprite(flash, SpriteShape::Glow, {1.6f, 1.6f}, WARM_WHITE, 0);
                Node& sparks = Child(node, "Sparks");
                // Caps the sparks at the burst's own wait: a wait of 0.5 leaves them 0.45 s, a
                // wait of 0.3 cuts them to 0.3 s.
                const float lifetime = std::min(0.45f, settings.ScoreHitWaitDuration);
                AddEmitter(sparks,
                           {.Count = 18,
                            .Lifetime = lifetime,
                            .MinSpeed = 1.5f,
                            .MaxSpeed = 3.5f,
                            .Size = 0.14f,
                            .Tint = WARM_WHITE,
                            .Gravity = {0.f, -3.f, 0.f},
                            .Order = 1},
                           true, random);
                auto& hit = node.AddComponent<ScoreHitParticle>();
                hit.WaitDuration = settings.ScoreHitWaitDuration;
            }};
}

// Drawn at the pool's rest scale, so its sizes and speeds are in units of 1 / REST_SCALE.
engine::ObjectTemplate TouchSparkleTemplate(EffectParticleSettings settings,
                                            engine::RandomGenerator* random) {
    return {"TouchFeedbackParticle", [settings, random](Node& node) {
                // The children inherit this scale, which is why the glow is 6 units wide and the
                // sparks move at 8 to 16. Changing REST_SCALE resizes the whole effect.
                node.LocalScale = Vec3::One() * TouchSparkle::REST_SCALE;
                Node& glowNode = Child(node, "Glow");
                auto& glow = AddSprite(glowNode, SpriteShape::Glow, {6.f, 6.f}, Color::White(), 0);
                Node& sparks = Child(node, "Sparks");
                // The same cap as for the score hit: a duration of 1 leaves the sparks 0.4 s, a
                // duration of 0.25 shortens them to 0.25 s.
                const float lifetime = std::min(0.4f, settings.TouchSparkleDuration);
                AddEmitter(sparks,
                           {.Count = 8,
                            .Lifetime = lifetime,
                            .MinSpeed = 8.f,
                            .MaxSpeed = 16.f,
                            .Size = 0.6f,
                            .Order = 1},
                           true, random);
                auto& sparkle = node.AddComponent<TouchSparkle>();
                sparkle.Duration = settings.TouchSparkleDuration;
                // Gives the component direct access to the glow sprite; the sparks need no
                // reference, as they start when enabled.
                sparkle.Glow = &glow;
            }};
}

// Debris thrown up and falling back, over a short dust puff that ends first.
engine::ObjectTemplate BlockDropTemplate(engine::RandomGenerator* random) {
    return {"BlockDropParticles", [random](Node& node) {
                // Neither emitter here plays on enable, because BlockDropParticles starts them
                // itself once the node is placed. A piece thrown straight up at 2.5 slows under
                // the gravity of 9, turns after about 0.28 s and is falling when its 0.5 s end.
                auto& debris = AddEmitter(node,
                                          {.Count = 10,
                                           .Lifetime = 0.5f,
                                           .MinSpeed = 1.f,
                                           .MaxSpeed = 2.5f,
                                           .Spread = 120.f,
                                           .Tint = Color(0.9f, 0.9f, 0.9f, 1.f),
                                           .Gravity = {0.f, -9.f, 0.f}},
                                          false, random);
                Node& dust = Child(node, "Dust");
                // Order -1 sorts the dust at 999, just behind the debris at 1000.
                AddEmitter(dust,
                           {.Count = 6,
                            .Lifetime = 0.35f,
                            .MinSpeed = 0.3f,
                            .MaxSpeed = 0.8f,
                            .Size = 0.2f,
                            .Tint = Color(1.f, 1.f, 1.f, 0.5f),
                            .Order = -1},
                           false, random);
                auto& drop = node.AddComponent<BlockDropParticles>();
                // This emitter's stop event sends the instance back to the pool and switches it
                // off, so it has to be the longest one. The dust lasts 0.35 s against 0.5 s here;
                // a longer dust would be cut short.
                drop.ParticleSystem = &debris;
            }};
}

} // namespace

// Register before an effect is first shown, or its pool finds no template. A pool that has already
// loaded one keeps its copy until the effects context is bound again, so new settings reach it
// only then, and only in instances made afterwards.
void RegisterEffectTemplates(const EffectParticleSettings& settings, engine::RandomGenerator& random) {
    engine::Resources::Register(MergeDissolveTemplate(settings, &random));
    engine::Resources::Register(MergeTrailTemplate(&random));
    engine::Resources::Register(ScoreHitTemplate(settings, &random));
    engine::Resources::Register(TouchSparkleTemplate(settings, &random));
    engine::Resources::Register(BlockDropTemplate(&random));
}

} // namespace tenfold
