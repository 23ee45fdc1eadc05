/*
 * Checks the trail that runs along a merged chain. Create shifts the caller's points, returns the
 * trail step at once and sends a node along the path; after a pause the node is hidden and can be
 * lent again. Instances sit directly under the world root, so Trails finds running and pooled ones
 * alike.
 */
#include "game/presentation/effects/MergeTrailParticle.h"

#include "EffectsTestSupport.h"

#include <gtest/gtest.h>

namespace tenfold {
namespace {

using effectstest::ExpectNear;

class MergeTrailParticleTest : public effectstest::EffectsTest {
protected:
    // Returned by value because Create writes into the vector it is given; each call in these
    // tests needs its own copy.
    std::vector<engine::Vec3> Chain() const { return {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {1.f, 1.f, 0.f}}; }
    std::vector<engine::Node*> Trails() { return RootChildren("MergeTrailParticles"); }
};

TEST_F(MergeTrailParticleTest, ShiftsTheCallersPointsInPlaceAndReturnsTrailStep) {
    std::vector<engine::Vec3> points = Chain();
    EXPECT_FLOAT_EQ(MergeTrailParticle::Create(points, engine::Color::Black()), config.TrailStep);
    // Each point moves by 0.5 in x and y and goes to depth 10: (1, 1, 0) becomes (1.5, 1.5, 10).
    const std::vector<engine::Vec3> shifted{{0.5f, 0.5f, 10.f}, {1.5f, 0.5f, 10.f}, {1.5f, 1.5f, 10.f}};
    EXPECT_EQ(points, shifted);
    ASSERT_EQ(Trails().size(), 1u);
    EXPECT_TRUE(Trails()[0]->ActiveSelf());
    EXPECT_EQ(Trails()[0]->WorldPosition(), shifted.front());
}

// The path follows game time (3 points x 0.1 s at half speed: 36 frames); the pause before pooling
// ignores the time scale (0.2 s: 12 frames, counted from the frame after the path ended).
TEST_F(MergeTrailParticleTest, RunsThePathOnGameTimeThenPoolsAfterAnUnscaledWait) {
    world.GetClock().SetTimeScale(0.5f);
    std::vector<engine::Vec3> points = Chain();
    MergeTrailParticle::Create(points, engine::Color::White());
    engine::Node& trail = *Trails().at(0);
    // After 35 frames at half speed only 0.292 s of the 0.3 s path has passed.
    runner.Steps(35);
    EXPECT_NE(trail.WorldPosition(), points.back());
    runner.Step();
    ExpectNear(trail.WorldPosition(), points.back());
    // If the pause followed the time scale it would take 24 frames, not 12, and the node would
    // still be active at the end.
    runner.Steps(11);
    EXPECT_TRUE(trail.ActiveSelf());
    runner.Step();
    EXPECT_FALSE(trail.ActiveSelf());
}

TEST_F(MergeTrailParticleTest, TrailsInFlightAtOnceEachGetAnInstanceAndThePoolReusesThem) {
    std::vector<engine::Vec3> first = Chain();
    std::vector<engine::Vec3> second = Chain();
    MergeTrailParticle::Create(first, engine::Color::White());
    MergeTrailParticle::Create(second, engine::Color::White());
    const std::vector<engine::Node*> made = Trails();
    ASSERT_EQ(made.size(), 2u);
    runner.RunFor(1.0);
    EXPECT_FALSE(made[0]->ActiveSelf());
    EXPECT_FALSE(made[1]->ActiveSelf());

    std::vector<engine::Vec3> third = Chain();
    std::vector<engine::Vec3> fourth = Chain();
    MergeTrailParticle::Create(third, engine::Color::White());
    MergeTrailParticle::Create(fourth, engine::Color::White());
    // Comparing the node pointers shows both reuse and that no third node was added.
    EXPECT_EQ(Trails(), made);
    EXPECT_TRUE(made[0]->ActiveSelf());
    EXPECT_TRUE(made[1]->ActiveSelf());
}

TEST_F(MergeTrailParticleTest, AnEmptyChainShowsNothing) {
    std::vector<engine::Vec3> points;
    // The step is returned even for no points, so a caller that waits for it needs no special
    // case.
    EXPECT_FLOAT_EQ(MergeTrailParticle::Create(points, engine::Color::White()), config.TrailStep);
    EXPECT_TRUE(Trails().empty());
}

} // namespace
} // namespace tenfold
