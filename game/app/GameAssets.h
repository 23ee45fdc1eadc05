#pragma once

#include "engine/scene/Resources.h"
#include "game/board/BlockColorConfig.h"
#include "game/board/GridSystem.h"
#include "game/board/MergeAnimationConfig.h"
#include "game/config/StoredLimits.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/gameplay/goals/GoalsSystem.h"
#include "game/gameplay/resume/LevelResume.h"
#include "game/gameplay/spawning/BlockSpawning.h"
#include "game/presentation/GameplayProductionConfig.h"
#include "game/presentation/PresentationFeedback.h"
#include "game/presentation/affirmations/ComboStreakConfig.h"
#include "game/presentation/affirmations/NoSpaceLeftBannerConfig.h"
#include "game/presentation/affirmations/ScoreAffirmationsConfig.h"
#include "game/presentation/affirmations/TextAffirmationsConfig.h"
#include "game/presentation/boosters/BoosterAnimationConfig.h"
#include "game/presentation/effects/EffectParticleSettings.h"
#include "game/presentation/tutorial/TutorialGuide.h"
#include "game/sounds/GameplaySounds.h"
#include "game/sounds/SelectionSounds.h"
#include "game/variables/Bool.h"
#include "game/variables/DBBool.h"
#include "game/variables/DBInt.h"
#include "game/variables/Database.h"
#include "game/variables/Int.h"

#include <cstdint>

namespace engine {
class Prefs;
class RandomService;
class World;
} // namespace engine

namespace tenfold {

// Every configuration asset a level needs, built once and wired together: the shared and persisted
// variables, the live record, the board, the spawner, the goals, the timing and style tables, and the
// object templates ("Block", "TouchTrailLine", "LevelInfo", the game loop, the pooled effects and the
// affirmations). It also
// binds the process-wide facades (store gateway, trail, level card, camera shakes, effect pools) to the
// world, and hands the spawner, the blocks, the effects and the production their random streams. Lives
// for the whole run (tests make one per case); the world, the preferences and the random service must
// outlive it.
class GameAssets {
public:
    static constexpr const char* GAME_LOOP_TEMPLATE = "GameLoop";
    static constexpr const char* LEVEL_INFO_TEMPLATE = "LevelInfo";
    static constexpr const char* TOUCH_TRAIL_TEMPLATE = "TouchTrailLine";

    // Our picks for the values the rules leave to configuration.
    static constexpr int32_t BLOCKS_COUNT_TO_MERGE = 3;
    static constexpr bool ALLOW_DIAGONAL_MERGE = false;
    static constexpr int32_t MINIMUM_ATTEMPTS_FOR_REVIVE = 2;
    static constexpr int32_t MINIMUM_SCORE_FOR_REVIVE = 300;

    GameAssets(engine::World& world, engine::Prefs& prefs, engine::RandomService& random);
    ~GameAssets();
    GameAssets(const GameAssets&) = delete;
    GameAssets& operator=(const GameAssets&) = delete;

private:
    // First in, last out: the persisted variables below read and write through it.
    Database _database;
    engine::World& _world;
    engine::RandomService& _random;

public:
    // Persisted, each under its own stable key and within its range (game/config/StoredLimits.h).
    DBInt GameLevel{"GameLevel", 1, true, StoredLimits::LEVEL};
    DBInt LifetimePlays{"LifetimePlays", 0, true, StoredLimits::LIFETIME_COUNT};
    DBInt LifetimePiecePlaced{"LifetimePiecePlaced", 0, true, StoredLimits::LIFETIME_COUNT};
    DBInt LifetimeLinesCleared{"LifetimeLinesCleared", 0, true, StoredLimits::LIFETIME_COUNT};
    DBInt LifetimeBestScoreBeatCount{"LifetimeBestScoreBeatCount", 0, true, StoredLimits::LIFETIME_COUNT};
    DBInt LifetimeHighestCombo{"LifetimeHighestCombo", 0, true, StoredLimits::LIFETIME_COUNT};
    DBInt LifetimeHighestScore{"LifetimeHighestScore", 0, true, StoredLimits::LIFETIME_COUNT};
    DBInt MinimumAttemptsForRevive{"MinimumAttemptsForRevive", MINIMUM_ATTEMPTS_FOR_REVIVE, true,
                                   StoredLimits::THRESHOLD};
    DBInt MinimumScoreForRevive{"MinimumScoreForRevive", MINIMUM_SCORE_FOR_REVIVE, true,
                                StoredLimits::THRESHOLD};
    DBBool HasClaimedExtraRocket{"HasClaimedExtraRocket"};
    DBBool AffirmationSoundsEnabled{"AffirmationSoundsEnabled", true};

    // Shared for the run, not stored.
    Int BlocksCountToMerge{"BlocksCountToMerge", BLOCKS_COUNT_TO_MERGE};
    Bool AllowDiagonalMerge{"AllowDiagonalMerge", ALLOW_DIAGONAL_MERGE};
    Int StackToMerge{"StackToMerge", 10};

    // Style and timing tables.
    tenfold::BlockColorConfig BlockColorConfig;
    tenfold::MergeAnimationConfig MergeAnimationConfig;
    EffectParticleSettings EffectParticles;
    GameplayProductionConfig ProductionConfig;
    BoosterAnimationConfig BoosterAnimation;
    // The praise table and the affirmations' looks.
    tenfold::ScoreAffirmationsConfig ScoreAffirmationsConfig;
    tenfold::TextAffirmationsConfig TextAffirmationsConfig;
    tenfold::ComboStreakConfig ComboStreakConfig;
    tenfold::NoSpaceLeftBannerConfig NoSpaceLeftBannerConfig;
    GameplaySounds Sounds;
    // The chain's step and merge sounds, played through the one-call feedbacks.
    tenfold::SelectionSounds SelectionSounds;
    // What the board and the rules report reaches the presentation through this.
    PresentationFeedback Feedback;
    // The tutorial's hand and text.
    tenfold::TutorialGuide TutorialGuide;

    // The rules' shared objects.
    tenfold::GameStateInfo GameStateInfo;
    GridSystem Grid;
    tenfold::BlockSpawning BlockSpawning;
    tenfold::GoalsSystem GoalsSystem;
    // The level in play in the store; the application wires the booster counts.
    LevelResume Resume{&_database};
    // Whether the game loops made from the template keep and continue the level in play (the program
    // does; tools and most tests play levels that start fresh).
    bool ResumeLevels = false;

    // Registered under their names as well; kept here so their address is stable.
    engine::ObjectTemplate BlockTemplate;
    engine::ObjectTemplate TouchTrailTemplate;
    engine::ObjectTemplate LevelInfoTemplate;
    engine::ObjectTemplate GameLoopTemplate;

    engine::World& World() const { return _world; }

private:
    void LoadVariables();
    void WireRecordAndBoard();
    void MakeTemplates();
    void BindFacades();
};

} // namespace tenfold
