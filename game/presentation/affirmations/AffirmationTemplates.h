#pragma once

namespace engine {
class RandomGenerator;
}

namespace tenfold {

class GameStateInfo;
class GameplaySounds;
class Int;
struct ComboStreakConfig;
struct NoSpaceLeftBannerConfig;
struct ScoreAffirmationsConfig;
struct TextAffirmationsConfig;

// What the affirmations' templates are wired with; everything must outlive every instance made from them.
struct AffirmationDependencies {
    const ScoreAffirmationsConfig* ScoreConfig = nullptr;
    const TextAffirmationsConfig* TextConfig = nullptr;
    const tenfold::ComboStreakConfig* ComboStreakConfig = nullptr;
    const tenfold::NoSpaceLeftBannerConfig* NoSpaceLeftBannerConfig = nullptr;
    tenfold::GameplaySounds* GameplaySounds = nullptr;
    tenfold::GameStateInfo* GameStateInfo = nullptr;
    // The chain length a merge takes, below which the fill bar stays empty.
    Int* MinBlocksCountToMerge = nullptr;
    // The run's effects stream, for the stars and sparkles.
    engine::RandomGenerator* Random = nullptr;
};

// Registers the affirmations' object templates with engine::Resources, drawn from procedural shapes and
// DejaVu text: "ScoreAffirmation", "TextAffirmation", "NumberAffirmation", "ComboFillBar",
// "HighScoreAffirmation", "ComboStreakBanner" and "NoSpaceLeftBanner". Registering again replaces them.
void RegisterAffirmationTemplates(const AffirmationDependencies& dependencies);

} // namespace tenfold
