#pragma once

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/RandomGenerator.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/board/MergeAnimationConfig.h"
#include "game/config/AffirmationsConfig.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/presentation/affirmations/AffirmationTemplates.h"
#include "game/presentation/boosters/ProductionTestSupport.h"
#include "game/presentation/effects/EffectsContext.h"
#include "game/variables/DBInt.h"
#include "game/variables/Int.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace tenfold::affirmtest {

// A world bound to the effects with the affirmations' templates, wired to a record, a sound recorder and
// configs a test may change before the first instance is made (templates read them when instances show).
class AffirmationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        record.LifetimeHighestScore = &best;
        EffectsContext::Bind(&world, &mergeConfig);
        AffirmationDependencies dependencies;
        dependencies.ScoreConfig = &scoreConfig;
        dependencies.TextConfig = &textConfig;
        dependencies.ComboStreakConfig = &comboConfig;
        dependencies.NoSpaceLeftBannerConfig = &bannerConfig;
        dependencies.GameplaySounds = &sounds;
        dependencies.GameStateInfo = &record;
        dependencies.MinBlocksCountToMerge = &minBlocks;
        dependencies.Random = &random;
        RegisterAffirmationTemplates(dependencies);
    }
    void TearDown() override { engine::Resources::Clear(); }

    // The components of this kind anywhere in the world.
    template <class T> std::vector<T*> All() {
        std::vector<T*> found;
        world.Root().GetComponentsInChildren(found);
        return found;
    }
    template <class T> std::vector<T*> Showing() {
        std::vector<T*> showing;
        for (T* item : All<T>()) {
            if (item->GetNode().ActiveInHierarchy()) {
                showing.push_back(item);
            }
        }
        return showing;
    }
    int Count(std::string_view sound) const {
        int count = 0;
        for (const std::string& played : sounds.Played) {
            count += played == sound ? 1 : 0;
        }
        return count;
    }
    static int Frames(double seconds) { return prodtest::FramesFor(seconds); }

    // Declared before the world: the effects made in it draw from it.
    engine::RandomGenerator random{3};
    engine::World world;
    engine::HeadlessRunner runner{world};
    MergeAnimationConfig mergeConfig;
    ScoreAffirmationsConfig scoreConfig = MakeScoreAffirmationsConfig();
    TextAffirmationsConfig textConfig = MakeTextAffirmationsConfig();
    ComboStreakConfig comboConfig = MakeComboStreakConfig();
    NoSpaceLeftBannerConfig bannerConfig = MakeNoSpaceLeftBannerConfig();
    prodtest::RecordingSounds sounds;
    GameStateInfo record;
    DBInt best{"TestLifetimeHighestScore"};
    Int minBlocks{"TestBlocksCountToMerge", 3};
};

} // namespace tenfold::affirmtest
