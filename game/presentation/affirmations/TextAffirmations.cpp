/*
 * Shows a move's points as a short animation on a pooled text. Create takes an instance from the
 * pool and hands it to Begin, which sets the text and builds one sequence: an optional delay, the
 * pop-in with sound and haptic, a hold and a fade. The sequence ends in Finish, which returns the
 * instance to the pool and then starts the new-best celebration if one was due. An instance
 * without its config or text goes straight to Finish, so it is not lost to the pool.
 */
#include "game/presentation/affirmations/TextAffirmations.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameContext.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/haptics/HapticsSystem.h"
#include "game/presentation/affirmations/HighScoreAffirmation.h"
#include "game/presentation/affirmations/ScoreAffirmations.h"
#include "game/presentation/affirmations/ScoreAffirmationsConfig.h"
#include "game/presentation/affirmations/TextAffirmationsConfig.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/sounds/GameplaySounds.h"
#include "game/util/TextExtensions.h"

#include <cstring>

namespace tenfold {

namespace {

struct TextAffirmationsState {
    EffectPool<TextAffirmations> Pool{TextAffirmations::TEMPLATE_NAME, TextAffirmations::CONTAINER_NAME};
};

// Looked up in the current GameContext on each call, so Take and Return must run under the same
// context to meet the same pool.
EffectPool<TextAffirmations>& Pool() {
    return GameContext::Current().Get<TextAffirmationsState>().Pool;
}

} // namespace

void TextAffirmations::Create(engine::Vec3 position, const std::string& text, int linesCount, bool hasDelay) {
    TextAffirmations* affirmation = Pool().Take();
    if (affirmation == nullptr) {
        return;
    }
    engine::Node& node = affirmation->GetNode();
    node.SetWorldPosition(position);
    node.SetActive(false);
    affirmation->Begin(position, text, linesCount, hasDelay);
}

void TextAffirmations::PlayScoreFeedback() {
    if (GameplaySounds != nullptr) {
        GameplaySounds->PlayAffirmationSound();
    }
    HapticsSystem::PlaySelectionHaptic();
}

void TextAffirmations::Begin(engine::Vec3 position, const std::string& text, int linesCount, bool hasDelay) {
    if (Config == nullptr || Text == nullptr) {
        Finish(ScoreAffirmations::IsHighScoreDue(GameStateInfo));
        return;
    }
    engine::Node& node = GetNode();
    node.SetWorldPosition(Config->Place(position));
    Text->Text = "+" + text;
    node.LocalScale = engine::Vec3::One() * Config->StartScale;
    // Active but fully transparent: the text stays unseen through the start delay, until the first
    // callback raises its alpha.
    TextExtensions::SetAlpha(*Text, 0.f);
    node.SetActive(true);

    // The table is keyed by blocks merged, but a move hands its points here.
    const bool praised = ScoreConfig != nullptr && std::strlen(ScoreConfig->TextFor(linesCount)) > 0;
    const float endScale = praised ? PRAISED_END_SCALE : Config->EndScale;
    // Read once here and carried by value into the completion callback, so a change to the record
    // during the animation does not alter this showing.
    const bool highScoreDue = ScoreAffirmations::IsHighScoreDue(GameStateInfo);
    _animationSequence.Kill();
    engine::Sequence sequence(GetWorld().Tweens());
    if (hasDelay) {
        sequence.AppendInterval(Config->StartDelay);
    }
    sequence.AppendCallback([this] {
        TextExtensions::SetAlpha(*Text, 1.f);
        PlayScoreFeedback();
    });
    sequence.Append(
        engine::Tweens::Scale(node, endScale, Config->ScaleEnterDuration).SetEase(Config->ScaleEnterEase));
    sequence.AppendInterval(Config->StayDuration);
    sequence.Append(engine::Tweens::Fade(*Text, 0.f, Config->FadeOutDuration).SetEase(Config->FadeOutEase));
    sequence.OnComplete([this, highScoreDue] { Finish(highScoreDue); }).SetLink(*this);
    _animationSequence = sequence;
}

void TextAffirmations::Finish(bool highScoreDue) {
    GetNode().SetActive(false);
    Pool().Return(*this);
    if (highScoreDue) {
        HighScoreAffirmation::CreateFor(GameStateInfo);
    }
}

} // namespace tenfold
