/*
 * Drives a particle emitter frame by frame in a headless world and checks how a burst starts,
 * flies, ages and ends. The fixture wires one emitter to a seeded random stream and to a counter
 * of its stop reports. A test sets the emitter's fields, calls Play, advances the runner, then
 * reads the particles back. Play fills the burst at once, so its size and velocities can be
 * checked before a frame has run, while ageing and the natural end need steps of the runner.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/RandomGenerator.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

class ParticleEmitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        emitter.Random = &random;
        emitter.BurstCount = 20;
        emitter.Lifetime = 0.5f;
        emitter.Stopped.Add([this] { ++stops; });
    }

    // Declared before the world, so it is destroyed after it: the emitter on the world's node
    // holds a plain pointer to this stream.
    RandomGenerator random{5};
    World world;
    HeadlessRunner runner{world};
    Node& node = world.CreateNode("Emitter");
    ParticleEmitter& emitter = node.AddComponent<ParticleEmitter>();
    int stops = 0;
};

// Lifetime 0.5 s is 30 frames of game time: the burst dies in the 30th frame, at half speed in the 60th.
TEST_F(ParticleEmitterTest, BurstLivesItsLifetimeOnTheGameClockThenStopsOnce) {
    struct Case {
        float timeScale;
        int frames;
    };
    const Case cases[] = {{1.f, 30}, {0.5f, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        // Both cases share one emitter and one counter, so the count of the first case must not
        // leak into the second.
        stops = 0;
        world.GetClock().SetTimeScale(c.timeScale);
        emitter.Play();
        EXPECT_TRUE(emitter.IsPlaying());
        EXPECT_EQ(emitter.Particles().size(), 20u);
        // Stops one frame short of the end, 29 or 59 frames in, so that the single step after it
        // pins the exact frame of death.
        runner.Steps(c.frames - 1);
        EXPECT_EQ(emitter.Particles().size(), 20u);
        EXPECT_EQ(stops, 0);
        runner.Step();
        EXPECT_TRUE(emitter.Particles().empty());
        EXPECT_FALSE(emitter.IsPlaying());
        EXPECT_EQ(stops, 1);
        runner.Steps(5);
        EXPECT_EQ(stops, 1);
    }
}

TEST_F(ParticleEmitterTest, PausedClockFreezesTheBurst) {
    world.GetClock().SetTimeScale(0.f);
    emitter.Play();
    // At normal speed 100 frames would outlast the 30-frame lifetime more than three times.
    runner.Steps(100);
    EXPECT_EQ(emitter.Particles().size(), 20u);
    EXPECT_EQ(emitter.Particles().front().Age, 0.f);
    EXPECT_EQ(stops, 0);
}

TEST_F(ParticleEmitterTest, DirectionsStayInTheSpreadAndSpeedsInTheRange) {
    emitter.BurstCount = 200;
    emitter.Spread = 90.f;
    emitter.MinSpeed = 1.f;
    emitter.MaxSpeed = 3.f;
    emitter.Play();
    // Both start values lie outside the range of 1 to 3 on the far side, so the first particle
    // replaces them.
    float slowest = 10.f;
    float fastest = 0.f;
    for (const Particle& particle : emitter.Particles()) {
        const float speed = particle.Velocity.Length();
        slowest = std::min(slowest, speed);
        fastest = std::max(fastest, speed);
        // Within 45 degrees of +y.
        EXPECT_GE(particle.Velocity.y + 1e-5f, std::abs(particle.Velocity.x));
        EXPECT_EQ(particle.Position, Vec3());
    }
    // The first two checks bound the range; an emitter that gave every particle the middle speed 2
    // would pass them and fail the next two.
    EXPECT_GE(slowest, 1.f - 1e-5f);
    EXPECT_LE(fastest, 3.f + 1e-5f);
    EXPECT_LT(slowest, 1.2f); // the whole range is used
    EXPECT_GT(fastest, 2.8f);
}

// The same stream state gives the same burst; an emitter given no stream fans out evenly at the middle
// speed.
TEST_F(ParticleEmitterTest, ABurstFollowsItsStreamAndWithoutOneFansOutEvenly) {
    emitter.BurstCount = 3;
    emitter.Spread = 90.f;
    emitter.MinSpeed = 1.f;
    emitter.MaxSpeed = 3.f;
    emitter.Play();
    // A copy, since the second Play replaces the emitter's particles.
    const std::vector<Particle> first = emitter.Particles();
    // Returns the stream to the seed the fixture gave it, the state the first Play drew from.
    random.Seed(5);
    emitter.Play();
    ASSERT_EQ(emitter.Particles().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(emitter.Particles()[i].Velocity, first[i].Velocity) << i;
    }

    // Three particles split the 90 degrees into slices of 30 and fly along the slice centres, not
    // the edges. The speed is (1 + 3) / 2 = 2, which gives x = 2 sin 30° = 1 and y = 2 cos 30° =
    // √3.
    emitter.Random = nullptr;
    emitter.Play();
    // 30 degrees either side of +y and straight up, at speed 2.
    const Vec3 fan[] = {{1.f, std::sqrt(3.f), 0.f}, {0.f, 2.f, 0.f}, {-1.f, std::sqrt(3.f), 0.f}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(emitter.Particles().at(i).Velocity.x, fan[i].x, 1e-5f) << i;
        EXPECT_NEAR(emitter.Particles().at(i).Velocity.y, fan[i].y, 1e-5f) << i;
    }
}

TEST_F(ParticleEmitterTest, GravityBendsTheFlightAndParticlesFadeOut) {
    emitter.BurstCount = 1;
    emitter.Lifetime = 1.f;
    emitter.Spread = 0.f;
    emitter.MinSpeed = emitter.MaxSpeed = 2.f;
    emitter.Gravity = {0.f, -4.f, 0.f};
    emitter.StartColor = Color(1.f, 0.5f, 0.f, 0.8f);
    emitter.Play();
    // Half of the one-second lifetime, where the upward speed is used up and the alpha has fallen
    // from 0.8 to 0.4.
    runner.Steps(30);
    const Particle& particle = emitter.Particles().at(0);
    EXPECT_NEAR(particle.Velocity.y, 0.f, 1e-4f); // 2 - 4 x 0.5
    EXPECT_NEAR(particle.Position.x, 0.f, 1e-5f);
    // The exact arc gives 2 x 0.5 - 4 x 0.5² / 2 = 0.5; the wide tolerance leaves room for the
    // error of moving in whole frames.
    EXPECT_NEAR(particle.Position.y, 0.5f, 0.02f); // the top of the arc
    EXPECT_NEAR(particle.Tint.a, 0.4f, 1e-4f);
    EXPECT_EQ(particle.Tint.r, 1.f);
}

TEST_F(ParticleEmitterTest, PlayOnEnableBurstsAtEveryShowingAndHidingCutsItSilently) {
    emitter.PlayOnEnable = true;
    runner.Step();
    EXPECT_TRUE(emitter.IsPlaying());
    node.SetActive(false);
    EXPECT_FALSE(emitter.IsPlaying());
    EXPECT_TRUE(emitter.Particles().empty());
    // Longer than the 30-frame lifetime, so a burst that lived on while hidden would have ended
    // and been counted.
    runner.Steps(40);
    EXPECT_EQ(stops, 0);
    node.SetActive(true);
    runner.Step();
    EXPECT_TRUE(emitter.IsPlaying());
    EXPECT_EQ(emitter.Particles().size(), 20u);
}

TEST_F(ParticleEmitterTest, ReplayRestartsInsteadOfAddingAndAnEmptyBurstStopsAtTheNextUpdate) {
    emitter.Play();
    // Ages the first burst, so that an age of 0 after the replay proves the particles are new.
    runner.Steps(10);
    emitter.Play();
    EXPECT_EQ(emitter.Particles().size(), 20u);
    EXPECT_EQ(emitter.Particles().front().Age, 0.f);

    emitter.BurstCount = 0;
    emitter.Play();
    EXPECT_TRUE(emitter.IsPlaying());
    runner.Step();
    EXPECT_FALSE(emitter.IsPlaying());
    // One report in total: neither replay counted as a stop of the burst it replaced.
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleEmitterTest, StopDropsTheBurstAndReportsIt) {
    // Stopping an idle emitter reports nothing; stopping a playing one reports at once, with no
    // frame in between.
    emitter.Stop();
    EXPECT_EQ(stops, 0);
    emitter.Play();
    emitter.Stop();
    EXPECT_TRUE(emitter.Particles().empty());
    EXPECT_EQ(stops, 1);
}

} // namespace
} // namespace engine
