/*
 * Follows short effects that borrow a node, show it and give it back: touch sparkles, score hits
 * and block drop bursts. The tests create an effect, step the runner past its end and, to check
 * reuse, create it again and compare node pointers. Sparkles and score hits live in named
 * containers under the world root, drop bursts directly under it. The last two tests change the
 * bound world and the current run, because the pools belong to those and not to the process.
 */
#include "EffectsTestSupport.h"
#include "engine/input/Pointer.h"
#include "engine/render/ParticleEmitter.h"
#include "game/core/GameContext.h"
#include "game/gameplay/input/TouchFeedback.h"
#include "game/presentation/TouchFeedbackParticle.h"
#include "game/presentation/effects/BlockDropParticles.h"
#include "game/presentation/effects/ScoreHitParticle.h"
#include "game/presentation/effects/TouchSparkle.h"

#include <gtest/gtest.h>

namespace tenfold {
namespace {

using effectstest::ExpectNear;

class PooledBurstsTest : public effectstest::EffectsTest {
protected:
    // A missing container and an empty one both give an empty list. Hidden children are included,
    // so the size counts instances made, not instances showing.
    std::vector<engine::Node*> InContainer(std::string_view container) {
        const auto found = RootChildren(container);
        return found.empty() ? std::vector<engine::Node*>{} : Children(*found.front());
    }
    // TouchSparkle and TouchFeedbackParticle both put their instances in this container, so one
    // list covers both.
    std::vector<engine::Node*> Sparkles() { return InContainer("AffirmationPooler"); }
};

TEST_F(PooledBurstsTest, EveryTouchThatBeginsGetsItsOwnSparkleUnderTheFinger) {
    world.CreateNode("Input").AddComponent<TouchFeedback>();
    const engine::Vec2 fingers[] = {{100.f, 200.f}, {900.f, 1500.f}};
    for (const engine::Vec2 finger : fingers) {
        // Both touches are queued before the single step, so they begin in the same frame;
        // handling one touch per frame would leave only one sparkle.
        world.QueuePointer({engine::PointerPhase::Down, finger});
    }
    runner.Step();
    const std::vector<engine::Node*> sparkles = Sparkles();
    ASSERT_EQ(sparkles.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const engine::Vec3 expected = world.GetCamera().CanvasToWorld(fingers[i]);
        EXPECT_TRUE(sparkles[i]->ActiveSelf());
        // Only x and y follow the finger; the depth is fixed by the effect.
        ExpectNear(sparkles[i]->WorldPosition(), {expected.x, expected.y, TouchSparkle::Z});
    }
}

// Duration 1 s = 60 frames; the pool keeps the instances and hands them out again.
TEST_F(PooledBurstsTest, SparklesGoBackToThePoolAtRestScaleAndAreReused) {
    TouchSparkle::CreateAtWorld({1.f, 1.f, 0.f}, 0.3f);
    TouchFeedbackParticle::Create({540.f, 960.f});
    const std::vector<engine::Node*> made = Sparkles();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->LocalScale, engine::Vec3::One() * 0.3f);
    EXPECT_EQ(made[1]->LocalScale, engine::Vec3::One() * TouchSparkle::REST_SCALE);
    runner.Steps(59);
    EXPECT_TRUE(made[0]->ActiveSelf());
    runner.Step();
    for (engine::Node* sparkle : made) {
        EXPECT_FALSE(sparkle->ActiveSelf());
        // The first sparkle was made at scale 0.3. Unless the scale is reset on return, a later
        // default sparkle would come out of the pool too small.
        EXPECT_EQ(sparkle->LocalScale, engine::Vec3::One() * TouchSparkle::REST_SCALE);
    }
    TouchFeedbackParticle::Create({0.f, 0.f});
    TouchFeedbackParticle::Create({10.f, 10.f});
    EXPECT_EQ(Sparkles(), made);
}

// WaitDuration 0.6 s = 36 frames.
TEST_F(PooledBurstsTest, ScoreHitShowsInFrontOfTheHudForItsWaitAndIsReused) {
    ScoreHitParticle::Create({2.f, 3.f, -5.f});
    const std::vector<engine::Node*> made = InContainer("ScoreHitParticlesParent");
    ASSERT_EQ(made.size(), 1u);
    // The caller's depth of -5 is not used.
    ExpectNear(made[0]->WorldPosition(), {2.f, 3.f, ScoreHitParticle::Z});
    // This frame lets the emitter emit and counts towards the wait: 1 + 34 = 35 frames still
    // active, and the 36th hides the node.
    runner.Step();
    EXPECT_FALSE(made[0]->GetComponentInChildren<engine::ParticleEmitter>()->Particles().empty());
    runner.Steps(34);
    EXPECT_TRUE(made[0]->ActiveSelf());
    runner.Step();
    EXPECT_FALSE(made[0]->ActiveSelf());
    ScoreHitParticle::Create({0.f, 0.f, 0.f});
    EXPECT_EQ(InContainer("ScoreHitParticlesParent"), made);
    EXPECT_TRUE(made[0]->ActiveSelf());
}

TEST_F(PooledBurstsTest, DropBurstReturnsToThePoolWhenItsParticlesHaveStopped) {
    BlockDropParticles::ShowParticles({2.f, 1.f, 3.f});
    const std::vector<engine::Node*> made = RootChildren("BlockDropParticles");
    ASSERT_EQ(made.size(), 1u);
    engine::Node& drop = *made[0];
    ExpectNear(drop.WorldPosition(), {2.f, 1.f, 3.f});
    auto* main = drop.GetComponent<engine::ParticleEmitter>();
    EXPECT_TRUE(main->IsPlaying());
    EXPECT_TRUE(drop.Find("Dust")->GetComponent<engine::ParticleEmitter>()->IsPlaying());
    // There is no fixed frame count here, because the return depends on the emitter stopping. The
    // 2 s limit only keeps a burst that never ends from hanging the test.
    ASSERT_TRUE(runner.RunUntil([&] { return !main->IsPlaying(); }, 2.0));
    EXPECT_FALSE(drop.ActiveSelf());

    BlockDropParticles::ShowParticles({0.f, 0.f, 0.f});
    EXPECT_EQ(RootChildren("BlockDropParticles"), made);
    EXPECT_TRUE(drop.ActiveSelf());
    // A reused node must have its emitter started again; being active is not enough, since it came
    // back stopped.
    EXPECT_TRUE(main->IsPlaying());
}

TEST_F(PooledBurstsTest, BindingAnotherWorldLeavesTheOldInstancesBehind) {
    ScoreHitParticle::Create({});
    // Longer than the 0.6 s wait, so the first instance is already pooled when the world changes.
    runner.RunFor(1.0);
    engine::World other;
    EffectsContext::Bind(&other, &config);
    ScoreHitParticle::Create({});
    EXPECT_NE(other.Root().Find("ScoreHitParticlesParent"), nullptr);
    // InContainer reads the fixture's world, so one hidden child means the second Create neither
    // added to the old world nor woke its instance.
    EXPECT_EQ(InContainer("ScoreHitParticlesParent").size(), 1u);
    EXPECT_FALSE(InContainer("ScoreHitParticlesParent")[0]->ActiveSelf());
    // The other world is a local, so it is unbound before it is destroyed at the end of the test.
    EffectsContext::Bind(nullptr, nullptr);
    // Nothing bound: effects are skipped quietly.
    ScoreHitParticle::Create({});
    TouchFeedbackParticle::Create({});
    BlockDropParticles::ShowParticles({});
}

// Pools belong to their run: a second run in between neither hands out nor drops the first run's instances.
TEST_F(PooledBurstsTest, EachRunPoolsOnlyTheInstancesOfItsOwnWorld) {
    ScoreHitParticle::Create({});
    runner.RunFor(1.0);
    const std::vector<engine::Node*> made = InContainer("ScoreHitParticlesParent");
    ASSERT_EQ(made.size(), 1u);
    {
        // Becomes the current run for this block. It is declared before the other world, so it is
        // destroyed after it.
        const GameContext otherRun;
        engine::World other;
        ScoreHitParticle::Create({}); // this run has bound no world yet
        EXPECT_EQ(other.Root().Find("ScoreHitParticlesParent"), nullptr);
        EffectsContext::Bind(&other, &config);
        ScoreHitParticle::Create({});
        const engine::Node* container = other.Root().Find("ScoreHitParticlesParent");
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->ChildCount(), 1u);
        EXPECT_FALSE(made[0]->ActiveSelf());
    }
    // Nothing is bound again after the block: the first run's world and pool must be back by
    // themselves, and the hidden instance is lent out again.
    ScoreHitParticle::Create({});
    EXPECT_EQ(InContainer("ScoreHitParticlesParent"), made);
    EXPECT_TRUE(made[0]->ActiveSelf());
}

} // namespace
} // namespace tenfold
