/*
 * Flies merge particles through a headless world at 60 fps and checks them by reading the scene
 * tree. Create puts each particle under a root node named BlockMergeParticlePooler. After the
 * delay its Container is shown, the BlockImage inside flies to the score, and on arrival a burst
 * appears under ScoreHitParticlesParent, the callback runs and the particle is hidden for reuse.
 * Two tests take the paths that show no particle, a running tutorial and a missing template, which
 * differ in whether the callback still runs.
 */
#include "game/presentation/effects/BlockMergeParticle.h"

#include "EffectsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace tenfold {
namespace {

using effectstest::ExpectNear;

class BlockMergeParticleTest : public effectstest::EffectsTest {
protected:
    // Null until the first particle has been made in this world, which the tutorial test uses as
    // proof that nothing was created.
    engine::Node* Pooler() {
        const auto found = RootChildren("BlockMergeParticlePooler");
        return found.empty() ? nullptr : found.front();
    }
    engine::Node* ScoreHits() {
        const auto found = RootChildren("ScoreHitParticlesParent");
        return found.empty() ? nullptr : found.front();
    }
    // The node whose position, tint and trail the tests follow in flight. Both lookups are
    // dereferenced unchecked, so the template must keep this path.
    static engine::Node& Mover(engine::Node& particle) { return *particle.Find("Container/BlockImage"); }

    BlockStyleInfo style;
};

// Delay 0.2 + WaitBeforeMovement 0.25 + MoveDuration 0.5 = 0.95 s = 57 frames.
TEST_F(BlockMergeParticleTest, ArrivesAfterDelayWaitAndFlightThenBurstsThereAndIsPooled) {
    const engine::Vec3 score{4.f, 7.f, 0.f};
    int calls = 0;
    BlockMergeParticle::Create({1.f, 2.f, 0.f}, score, style, 0.2f, 0.f, [&] { ++calls; });
    ASSERT_NE(Pooler(), nullptr);
    engine::Node& particle = *Children(*Pooler()).front();
    // With direction 0 the start is lifted by 0.5 along y, from 2 to 2.5, and the depth goes from
    // 0 to 10.
    ExpectNear(particle.WorldPosition(), {1.f, 2.5f, 10.f});

    // 56 frames are 0.933 s, just short of 0.95 s. The next one completes the time, so callback,
    // hiding and burst must all fall in that single frame.
    runner.Steps(56);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(particle.ActiveSelf());
    runner.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(particle.ActiveSelf());
    EXPECT_FALSE(particle.Find("Container")->ActiveSelf());
    ASSERT_NE(ScoreHits(), nullptr);
    ASSERT_EQ(ScoreHits()->ChildCount(), 1u);
    engine::Node& burst = ScoreHits()->Child(0);
    EXPECT_TRUE(burst.ActiveSelf());
    ExpectNear(burst.WorldPosition(), {score.x, score.y, 100.f});

    // The second call must take the hidden particle instead of adding a child, with its BlockImage
    // back at local zero, or the new flight would begin where the last one ended.
    BlockMergeParticle::Create({0.f, 0.f, 0.f}, score, style, 0.2f, 0.f, nullptr);
    EXPECT_EQ(Pooler()->ChildCount(), 1u);
    EXPECT_TRUE(particle.ActiveSelf());
    ExpectNear(Mover(particle).LocalPosition, {});
}

TEST_F(BlockMergeParticleTest, StaysHiddenDuringTheDelayThenFadesInTheGlowColour) {
    style.GlowColor = engine::Color(0.9f, 0.3f, 0.1f, 1.f);
    BlockMergeParticle::Create({}, {0.f, 5.f, 0.f}, style, 0.2f, 0.f, nullptr);
    engine::Node& particle = *Children(*Pooler()).front();
    engine::Node& container = *particle.Find("Container");
    auto& trail = *Mover(particle).GetComponent<engine::TrailRenderer>();
    EXPECT_EQ(trail.StartColor, style.GlowColor);
    // The tail keeps the glow's red, green and blue and drops only alpha to 0, so the trail fades
    // out without changing hue.
    EXPECT_EQ(trail.EndColor, engine::Color(0.9f, 0.3f, 0.1f, 0.f));
    EXPECT_EQ(Mover(particle).Find("Halo")->GetComponent<engine::SpriteRenderer>()->Tint, style.GlowColor);

    // The 0.2 s delay is 12 frames: hidden through the 11th, shown on the 12th.
    runner.Steps(11);
    EXPECT_FALSE(container.ActiveSelf());
    runner.Step();
    EXPECT_TRUE(container.ActiveSelf());
    runner.RunFor(0.35);
    EXPECT_NEAR(Mover(particle).GetComponent<engine::SpriteRenderer>()->Tint.a, 0.7f, 1e-4f);
}

// With the score straight above the start, the only sideways pull is the first control point's.
TEST_F(BlockMergeParticleTest, ConsecutiveParticlesBowToAlternateSidesOddIndexRight) {
    const engine::Vec3 starts[] = {{-3.f, 0.f, 0.f}, {3.f, 0.f, 0.f}};
    int sides[2] = {};
    for (int i = 0; i < 2; ++i) {
        const engine::Vec3 start = starts[i];
        BlockMergeParticle::Create(start, {start.x, 8.f, 10.f}, style, 0.2f, 0.f, nullptr);
        // The index is static and outlives a test, so its starting parity is not fixed. The
        // expected side is therefore worked out from the parity after each Create: odd gives 1,
        // even gives -1.
        sides[i] = BlockMergeParticle::DirectionIndex() % 2 == 1 ? 1 : -1;
    }
    EXPECT_EQ(sides[0], -sides[1]);
    runner.RunFor(0.2 + 0.25 + 0.4); // 80 % of the flight time
    const std::vector<engine::Node*> particles = Children(*Pooler());
    ASSERT_EQ(particles.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const float offset = Mover(*particles[static_cast<size_t>(i)]).WorldPosition().x - starts[i].x;
        // Multiplying by the expected side makes a correct bow positive either way: an offset of
        // -0.3 on side -1 gives 0.3. A straight flight gives 0 and fails.
        EXPECT_GT(offset * static_cast<float>(sides[i]), 0.1f) << "particle " << i;
    }
}

TEST_F(BlockMergeParticleTest, ShowsNothingAndNeverCallsBackWhileTheTutorialRuns) {
    GameplayTutorial::SetIndex(1);
    const int directionIndex = BlockMergeParticle::DirectionIndex();
    int calls = 0;
    BlockMergeParticle::Create({}, {0.f, 5.f, 0.f}, style, 0.2f, 0.f, [&] { ++calls; });
    runner.RunFor(3.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Pooler(), nullptr);
    // A skipped call must not use up a turn, or the next particle would bow to the wrong side.
    EXPECT_EQ(BlockMergeParticle::DirectionIndex(), directionIndex);
}

TEST_F(BlockMergeParticleTest, PositiveDirectionLiftsAlongXAndTurnsTheParticle) {
    BlockMergeParticle::Create({1.f, 2.f, 0.f}, {0.f, 5.f, 0.f}, style, 0.2f, 90.f, nullptr);
    engine::Node& particle = *Children(*Pooler()).front();
    // At 90 degrees the same 0.5 lift falls on x, from 1 to 1.5, while y stays 2.
    ExpectNear(particle.WorldPosition(), {1.5f, 2.f, 10.f});
    EXPECT_EQ(particle.LocalRotation, 90.f);
    runner.RunFor(0.95);
    ExpectNear(ScoreHits()->Child(0).WorldPosition(), {0.f, 5.f, 100.f});
}

TEST_F(BlockMergeParticleTest, WithoutItsTemplateTheCallbackStillRunsAndTheGapIsLogged) {
    engine::Resources::Register({"MergeDissolveParticles", nullptr});
    EffectsContext::Bind(&world, &config);
    std::string logged;
    // The sink captures a local string by reference, so the previous sink has to be put back
    // before the test ends.
    const engine::Log::Sink previous =
        engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) {
                logged += line;
            }
        });
    int calls = 0;
    BlockMergeParticle::Create({}, {0.f, 5.f, 0.f}, style, 0.2f, 0.f, [&] { ++calls; });
    engine::Log::SetSink(previous);
    // No frame has been stepped, so the callback must have run inside Create itself.
    EXPECT_EQ(calls, 1);
    EXPECT_NE(logged.find("MergeDissolveParticles"), std::string::npos);
}

} // namespace
} // namespace tenfold
