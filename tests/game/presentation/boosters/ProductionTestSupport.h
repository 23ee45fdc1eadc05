#pragma once

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/RoutineHost.h"
#include "engine/fx/Shaker.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/board/Block.h"
#include "game/board/BlockColorConfig.h"
#include "game/board/GridSystem.h"
#include "game/board/MergeAnimationConfig.h"
#include "game/config/AffirmationsConfig.h"
#include "game/core/Constants.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/presentation/BlockTemplate.h"
#include "game/presentation/CameraShaker.h"
#include "game/presentation/affirmations/AffirmationTemplates.h"
#include "game/presentation/effects/EffectTemplates.h"
#include "game/presentation/effects/EffectsContext.h"
#include "game/sounds/GameplaySounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tenfold::prodtest {

// Remembers every sound asked for, in order.
class RecordingSounds : public GameplaySounds {
public:
    std::vector<std::string> Played;

    void PlayMergeSound(int stackCount) override { Played.push_back("merge " + std::to_string(stackCount)); }
    void PlayLevelStartSound() override { Played.emplace_back("level start"); }
    void PlayTileFallReversedSound() override { Played.emplace_back("tile fall reversed"); }
    void PlayLinesClearedSound(int index) override { Played.push_back("lines " + std::to_string(index)); }
    void PlayPropellerMoveSound() override { Played.emplace_back("propeller move"); }
    void PlayPropellerReachedSound() override { Played.emplace_back("propeller reached"); }
    void PlayPopUpSound() override { Played.emplace_back("pop up"); }
    void PlayAffirmationSound() override { Played.emplace_back("affirmation"); }
    void PlayNewHighScoreSound() override { Played.emplace_back("new high score"); }
    void PlayLevelFailBannerSound() override { Played.emplace_back("level fail banner"); }
};

// Whole frames a wait of this many seconds lasts at 60 fps (a wait of zero or less lasts one frame).
inline int FramesFor(double seconds) {
    return std::max(1, static_cast<int>(std::ceil(seconds * 60.0 - 1e-3)));
}

// A world with a board of real blocks, the effect pools bound to it and a camera that can shake.
class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameplayTutorial::SetIndex(0);
        for (int i = 0; i < 16; ++i) {
            BlockStyleInfo style;
            style.BlockColor = engine::Color(0.f, static_cast<float>(i) / 16.f, 0.f);
            style.GlowColor = engine::Color(static_cast<float>(i) / 16.f, 0.f, 1.f);
            colors.BlockInfos.push_back(style);
        }
        mergeConfig.ColorConfig = &colors;
        EffectsContext::Bind(&world, &mergeConfig);
        RegisterEffectTemplates(EffectParticleSettings{}, effectsRandom);
        AffirmationDependencies affirmations;
        affirmations.ScoreConfig = &scoreAffirmations;
        affirmations.TextConfig = &textAffirmations;
        affirmations.ComboStreakConfig = &comboStreak;
        affirmations.NoSpaceLeftBannerConfig = &noSpaceBanner;
        affirmations.GameplaySounds = &sounds;
        affirmations.Random = &effectsRandom;
        RegisterAffirmationTemplates(affirmations);
        cameraShakes = &camera.AddComponent<engine::PositionShaker>();
        CameraShaker::Bind(&world);
        grid.Init(&blocksParent, 0);
        blockTemplate = MakeBlockTemplate(&mergeConfig, &grid);
    }

    void TearDown() override { GameplayTutorial::SetIndex(0); }

    // A block of this number with exactly `stacks` units, in its cell.
    Block& Place(int row, int col, int colorIndex, int stacks = 1) {
        engine::Node& node = engine::Instantiate(blockTemplate, blocksParent);
        auto* block = node.GetComponent<Block>();
        block->Spawn({row, col}, colorIndex, colors.GetStyleForIndex(colorIndex));
        block->ClearStack();
        block->AddToStack(stacks - 1);
        grid.AddToGrid(row, col, block);
        return *block;
    }

    void FillBoard(int colorIndex) {
        for (int row = 0; row < Constants::Rows; ++row) {
            for (int col = 0; col < Constants::Columns; ++col) {
                Place(row, col, colorIndex);
            }
        }
    }

    // Steps until the routine has ended; returns how many frames that took (limit + 1 when it never ends).
    int FramesUntilDone(const engine::RoutineHost& host, engine::RoutineId id, int limit = 3000) {
        int frames = 0;
        while (host.IsRoutineRunning(id)) {
            if (frames > limit) {
                return limit + 1;
            }
            runner.Step();
            ++frames;
        }
        return frames;
    }

    int CountEmptyCells() const {
        int empty = 0;
        for (int row = 0; row < Constants::Rows; ++row) {
            for (int col = 0; col < Constants::Columns; ++col) {
                empty += grid.GetBlockAtIndex(row, col) == nullptr ? 1 : 0;
            }
        }
        return empty;
    }

    // Declared before the world: the effects made in it draw from it.
    engine::RandomGenerator effectsRandom{11};
    engine::World world;
    engine::HeadlessRunner runner{world};
    engine::Node& camera = world.CreateNode("Camera");
    engine::Node& blocksParent = world.CreateNode("Blocks");
    engine::PositionShaker* cameraShakes = nullptr;
    GridSystem grid;
    MergeAnimationConfig mergeConfig;
    BlockColorConfig colors;
    RecordingSounds sounds;
    engine::ObjectTemplate blockTemplate;
    // The game's own affirmations, so that merges and banners show what they show in the game.
    ScoreAffirmationsConfig scoreAffirmations = MakeScoreAffirmationsConfig();
    TextAffirmationsConfig textAffirmations = MakeTextAffirmationsConfig();
    ComboStreakConfig comboStreak = MakeComboStreakConfig();
    NoSpaceLeftBannerConfig noSpaceBanner = MakeNoSpaceLeftBannerConfig();
};

} // namespace tenfold::prodtest
