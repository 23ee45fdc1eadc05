#include "game/config/EffectsConfig.h"

#include "game/board/MergeAnimationConfig.h"
#include "game/presentation/effects/EffectParticleSettings.h"

namespace tenfold {

void ApplyEffectsConfig(MergeAnimationConfig& config, EffectParticleSettings& particles) {
    // Just above NextMoveWait (0.1): the longest way lands last, so the final stack grows block by block.
    config.MoveDuration = 0.11f;
    // Soft start and landing, so a flight across several cells reads as one glide.
    config.MoveEase = engine::Ease::InOutSine;
    // Faster than the blocks (0.11 per cell), so the glow runs ahead of them to the final block.
    config.TrailStep = 0.06f;
    // Lets the ribbon's 0.25 s tail mostly fade before the trail is hidden.
    config.TrailWait = 0.2f;
    // About seven frames per collect step: long enough to see, short next to the move itself.
    config.CollectDuration = 0.12f;
    // The asset's built-in 0.3 units per second would take over three seconds for one cell; five cells a
    // second makes a swap of neighbours a quick glide and one across the board still under a second.
    config.SwapSpeed = 5.f;

    // The HUD's score counts up when this particle lands, so every tenth of a second here is a tenth the
    // player waits for the points. With the InQuint ease most of the way is covered at the end: a short
    // hang, then a swoosh; 0.35 s keeps the swoosh and drops most of the hang.
    particles.MergeParticleMoveDuration = 0.35f;
    // It leaves while it fades in: waiting for the fade as well put 0.2 s more between release and score.
    particles.MergeParticleWaitBeforeMovement = 0.05f;
    // Outlives the burst's 0.45 s sparks so none is cut off when the instance is hidden.
    particles.ScoreHitWaitDuration = 0.6f;
    // Built-in sparkle time: the glow fades out over it.
    particles.TouchSparkleDuration = 1.f;
}

} // namespace tenfold
