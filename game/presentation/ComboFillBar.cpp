/*
 * Drives one shared bar from a single static call. Show finds the instance and passes the value to
 * Fill, which turns it into a ratio, sets the full flag, starts or stops the border emitters and
 * animates the images and the group. The full flag is also read by the listeners added in Start,
 * which use it to decide whether a burst runs again.
 */
#include "game/presentation/ComboFillBar.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/Constants.h"
#include "game/core/GameContext.h"
#include "game/presentation/effects/SharedEffect.h"
#include "game/variables/Int.h"

#include <algorithm>

namespace tenfold {

namespace {

struct ComboFillBarState {
    SharedEffect<ComboFillBar> Shared{ComboFillBar::TEMPLATE_NAME};
};

} // namespace

float ComboFillBar::FillRatio(float value, int full) {
    if (full <= 0) {
        return value > 0.f ? 1.f : 0.f;
    }
    const float fullValue = static_cast<float>(full);
    // The full value is above 0 here, so the clamp bounds are in order and the division is
    // defined: with full 10, a value of 7 gives 0.7 and 12 gives 1.
    return std::clamp(value, 0.f, fullValue) / fullValue;
}

void ComboFillBar::Show(float value, engine::Color color) {
    if (ComboFillBar* bar = GameContext::Current().Get<ComboFillBarState>().Shared.Get()) {
        bar->Fill(value, color);
    }
}

void ComboFillBar::Start() {
    // A burst that ends while the bar is still full starts again, so the border keeps sparkling.
    for (engine::ParticleEmitter* emitter : BorderParticles) {
        emitter->Stopped.Add([this, emitter] {
            if (_full && emitter->IsActiveAndEnabled()) {
                emitter->Play();
            }
        });
    }
}

void ComboFillBar::Fill(float value, engine::Color color) {
    const int minimum = MinBlocksCountToMerge != nullptr ? MinBlocksCountToMerge->Value : 0;
    // With a minimum of 3, a value of 2 counts as 0, so the bar empties.
    const float counted = value < static_cast<float>(minimum) ? 0.f : value;
    const float ratio = FillRatio(counted, Constants::StackToMerge());
    // Set before RefreshParticles, so that an emitter stopped there is not started again by its
    // listener.
    _full = ratio >= 1.f;
    RefreshParticles();

    // The previous fill may still be running and would pull the same images towards its old ratio.
    _animationSequence.Kill();
    engine::Sequence sequence(GetWorld().Tweens());
    for (engine::Image* image : FillImages) {
        image->Tint = color;
        sequence.Join(engine::Tweens::Fill(*image, ratio * FULL_FILL_AMOUNT, FILL_DURATION));
    }
    if (Group != nullptr) {
        sequence.Join(engine::Tweens::Fade(*Group, ratio > 0.f ? 1.f : 0.f, FILL_DURATION));
    }
    sequence.OnComplete([this] { _animationSequence = {}; }).SetLink(*this);
    _animationSequence = sequence;
}

void ComboFillBar::RefreshParticles() {
    for (engine::ParticleEmitter* emitter : BorderParticles) {
        if (_full && !emitter->IsPlaying()) {
            emitter->Play();
        } else if (!_full && emitter->IsPlaying()) {
            emitter->Stop();
        }
    }
}

} // namespace tenfold
