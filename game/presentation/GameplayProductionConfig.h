#pragma once

namespace tenfold {

// Timings of the production sequencer, in seconds. The three values without a built-in default start at
// zero here; the game's own choices are made in game/config/ProductionConfig.
class GameplayProductionConfig {
public:
    float InitialWaitForLevelStart = 0.2f;
    float RowSpawnDelay = 0.08f;
    float WaitBeforeDestruction = 0.5f;
    float WaitBeforeDestructionBoardClear = 0.2f;
    float BlockScaleUpDuration = 0.3f;
    float BlockScaleDownDuration = 0.3f;
    float BoardOutlineShowAlpha = 1.f;
    float BoardOutlineHideAlpha = 0.f;
    float BoardOutlineDuration = 0.5f;
    int BoardOutlineAnimationLoops = 5;
    float DecayDelta = 0.f;
    float WaitDelta = 0.f;
};

} // namespace tenfold
