// The unattended player drives the whole game through the pointer: the tutorial, then real levels.
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/RandomService.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "game/app/Autoplay.h"
#include "game/app/GameApplication.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"

#include <gtest/gtest.h>

namespace tenfold {
namespace {

TEST(AutoplayFlow, FinishesTheTutorialAndPlaysOnThroughTheScreens) {
    engine::RandomService random(2);
    engine::Prefs prefs;
    engine::World world;
    {
        GameApplication game(world, prefs, random);
        world.CreateNode("Autoplay").AddComponent<Autoplay>();
        engine::HeadlessRunner runner(world);
        // Two game minutes: boot, both tutorial steps, and at least one real level played to an end.
        runner.RunFor(120.0);
        EXPECT_EQ(prefs.GetInt("IntroTutorialShown"), 1);
        EXPECT_GT(prefs.GetInt("LifetimeLinesCleared"), 30) << "chains were drawn on real boards";
        EXPECT_GE(prefs.GetInt("LifetimePlays"), 3) << "the tutorial's two steps and a real level";
        game.Shutdown();
    }
    GameplayTutorial::Index = 0;
}

} // namespace
} // namespace tenfold
