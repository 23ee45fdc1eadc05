/*
 * Checks that the static camera shake calls find the shaker components in the bound world, start
 * the right one and leave the camera at its rest value. Merged drives the position shaker and
 * BlockPlaced the scale shaker. The binding outlives a single test, so each test sets it before
 * making a call.
 */
#include "game/presentation/CameraShaker.h"

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/fx/Shaker.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace tenfold {
namespace {

class CameraShakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A rest position away from the origin shows that the shake returns to this value and not
        // to zero.
        camera.LocalPosition = {1.f, 2.f, -10.f};
        position = &camera.AddComponent<engine::PositionShaker>();
        scale = &camera.AddComponent<engine::ScaleShaker>();
        CameraShaker::Bind(&world);
        runner.Step(); // Start
    }

    engine::World world;
    engine::HeadlessRunner runner{world};
    engine::Node& camera = world.CreateNode("Camera");
    engine::PositionShaker* position = nullptr;
    engine::ScaleShaker* scale = nullptr;
};

TEST_F(CameraShakerTest, MergedShakesPositionAndPutsItBack) {
    CameraShaker::Merged();
    EXPECT_TRUE(position->IsShaking());
    EXPECT_FALSE(scale->IsShaking());
    runner.Step();
    EXPECT_NE(camera.LocalPosition, engine::Vec3(1.f, 2.f, -10.f));
    runner.RunFor(position->Duration + 0.05);
    EXPECT_FALSE(position->IsShaking());
    EXPECT_EQ(camera.LocalPosition, engine::Vec3(1.f, 2.f, -10.f));
}

TEST_F(CameraShakerTest, BlockPlacedPulsesScaleAndRestartingKeepsTheRestValue) {
    CameraShaker::BlockPlaced();
    runner.Steps(3);
    CameraShaker::BlockPlaced(); // mid-shake: must not take the shaken scale as the new rest
    runner.RunFor(scale->Duration + 0.05);
    EXPECT_EQ(camera.LocalScale, engine::Vec3::One());
}

TEST_F(CameraShakerTest, FindsANewShakerAfterTheOldOneWasDestroyed) {
    CameraShaker::Merged();
    // After the next step the fixture's camera, position and scale refer to destroyed objects and
    // must not be touched.
    world.Destroy(camera);
    runner.Step();
    engine::Node& other = world.CreateNode("Camera2");
    auto& replacement = other.AddComponent<engine::PositionShaker>();
    runner.Step();
    CameraShaker::Merged();
    EXPECT_TRUE(replacement.IsShaking());
}

TEST(CameraShakerUnbound, DoesNothingWithoutAWorldOrShaker) {
    CameraShaker::Bind(nullptr);
    CameraShaker::Merged();
    CameraShaker::BlockPlaced();
    engine::World empty;
    CameraShaker::Bind(&empty);
    CameraShaker::Merged();
    // Unbinds before the local world goes out of scope, as the static binding would otherwise
    // point at a dead world.
    CameraShaker::Bind(nullptr);
}

} // namespace
} // namespace tenfold
