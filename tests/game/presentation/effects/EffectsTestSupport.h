/*
 * Gives the effect tests a common fixture: a headless world with its runner, known timings, and
 * helpers that find effects as nodes in the scene tree. SetUp fills in the timings, registers the
 * templates and only then binds the world. TearDown resets the feedback pointer and the tutorial
 * index, which are global and would otherwise reach the next test.
 */
#pragma once

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/RandomGenerator.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/board/MergeAnimationConfig.h"
#include "game/core/GameplayFeedback.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/presentation/PresentationFeedback.h"
#include "game/presentation/effects/EffectParticleSettings.h"
#include "game/presentation/effects/EffectTemplates.h"
#include "game/presentation/effects/EffectsContext.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace tenfold::effectstest {

// A world bound to the effects, with templates registered from round timings so that waits are whole
// frames at 60 fps.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameplayTutorial::SetIndex(0);
        config.MoveDuration = 0.1f;
        config.MoveEase = engine::Ease::Linear;
        config.NextMoveWait = 0.25f;
        config.TrailStep = 0.1f;
        config.TrailWait = 0.2f;
        settings.MergeParticleMoveDuration = 0.5f;
        settings.MergeParticleWaitBeforeMovement = 0.25f;
        settings.ScoreHitWaitDuration = 0.6f;
        settings.TouchSparkleDuration = 1.f;
        // Comes after the timings above so that the templates are registered with them: 0.25 s is
        // 15 frames, 0.6 s is 36.
        RegisterEffectTemplates(settings, effectsRandom);
        EffectsContext::Bind(&world, &config);
        GameplayFeedback::Set(&feedback);
    }
    void TearDown() override {
        // The feedback object is a member of this fixture, so the global pointer must be cleared
        // before it is destroyed.
        GameplayFeedback::Set(nullptr);
        GameplayTutorial::SetIndex(0);
    }

    PresentationFeedback feedback;

    // Direct children of the world root with this name (the containers and the container-less effects).
    std::vector<engine::Node*> RootChildren(std::string_view name) {
        // Hidden nodes are included, so pooled instances count as well as visible ones.
        std::vector<engine::Node*> found;
        for (size_t i = 0; i < world.Root().ChildCount(); ++i) {
            if (world.Root().Child(i).Name == name) {
                found.push_back(&world.Root().Child(i));
            }
        }
        return found;
    }

    static std::vector<engine::Node*> Children(const engine::Node& parent) {
        std::vector<engine::Node*> children;
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            children.push_back(&parent.Child(i));
        }
        return children;
    }

    // Declared before the world: the effects made in it draw from it.
    engine::RandomGenerator effectsRandom{11};
    engine::World world;
    // Built on the world, so it is declared after it and destroyed before it.
    engine::HeadlessRunner runner{world};
    MergeAnimationConfig config;
    EffectParticleSettings settings;
};

// The tolerance applies to each component separately, not to the distance.
inline void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace tenfold::effectstest
