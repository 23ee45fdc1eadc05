/*
 * Shows a pooled praise word for a move's score and then any new-best celebration that is due.
 * Create takes an instance and hands it to Begin, which fills it from the config and runs a
 * sequence of optional delay, pop, stay and fade. Both a completed sequence and a score with no
 * word end in Finish, which returns the instance and starts the celebration.
 */
#include "game/presentation/affirmations/ScoreAffirmations.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameContext.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/presentation/affirmations/HighScoreAffirmation.h"
#include "game/presentation/affirmations/ScoreAffirmationsConfig.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/sounds/GameplaySounds.h"
#include "game/util/TextExtensions.h"
#include "game/variables/DBInt.h"

namespace tenfold {

namespace {

struct ScoreAffirmationsState {
    EffectPool<ScoreAffirmations> Pool{ScoreAffirmations::TEMPLATE_NAME, ScoreAffirmations::CONTAINER_NAME};
};

EffectPool<ScoreAffirmations>& Pool() {
    return GameContext::Current().Get<ScoreAffirmationsState>().Pool;
}

} // namespace

// Needs the stored best to equal the current score, a running combo and the flag still set. A best
// of 500 with a score of 500 and a combo of 2 is due; the same with a combo of 0 is not.
bool ScoreAffirmations::IsHighScoreDue(const tenfold::GameStateInfo* record) {
    return record != nullptr && record->LifetimeHighestScore != nullptr &&
           record->LifetimeHighestScore->Value == record->Score && record->CurrentCombo > 0 &&
           record->HasSetNewHighScore;
}

void ScoreAffirmations::Create(engine::Vec3 position, int score, bool hasDelay) {
    ScoreAffirmations* affirmation = Pool().Take();
    if (affirmation == nullptr) {
        return;
    }
    engine::Node& node = affirmation->GetNode();
    node.SetWorldPosition(position);
    node.SetActive(false);
    affirmation->Begin(position, score, hasDelay);
}

void ScoreAffirmations::Begin(engine::Vec3 position, int score, bool hasDelay) {
    // The null checks come first because Shows is called on Config. A score without a word still
    // goes through Finish, so its celebration is not lost.
    if (Config == nullptr || Text == nullptr || !Config->Shows(score)) {
        Finish(IsHighScoreDue(GameStateInfo));
        return;
    }
    engine::Node& node = GetNode();
    // Replaces the raw position set by Create with the one the config works out from it.
    node.SetWorldPosition(Config->Place(position));
    const int row = Config->RowFor(score);
    Text->Text = Config->TextFor(score);
    node.LocalScale = engine::Vec3::One() * Config->StartScale;
    // The node is active during the start delay, so the text is kept transparent until the
    // callback below reveals it.
    TextExtensions::SetAlpha(*Text, 0.f);
    node.SetActive(true);

    // Decided now and carried to the end, because the score and combo may have changed by the time
    // the animation finishes.
    const bool highScoreDue = IsHighScoreDue(GameStateInfo);
    _animationSequence.Kill();
    engine::Sequence sequence(GetWorld().Tweens());
    if (hasDelay) {
        sequence.AppendInterval(Config->StartDelay);
    }
    // The sound, the text and the stars start together after the delay; the praise row also
    // selects which sound plays.
    sequence.AppendCallback([this, row] {
        if (GameplaySounds != nullptr) {
            GameplaySounds->PlayLinesClearedSound(row);
        }
        TextExtensions::SetAlpha(*Text, 1.f);
        if (StarParticles != nullptr) {
            StarParticles->SetActive(true);
        }
    });
    sequence.Append(engine::Tweens::Scale(node, Config->EndScale, Config->ScaleEnterDuration)
                        .SetEase(Config->ScaleEnterEase));
    sequence.AppendInterval(Config->StayDuration);
    sequence.Append(engine::Tweens::Fade(*Text, 0.f, Config->FadeOutDuration).SetEase(Config->FadeOutEase));
    // The callback holds a raw pointer to this component, hence the link to it.
    sequence.OnComplete([this, highScoreDue] { Finish(highScoreDue); }).SetLink(*this);
    _animationSequence = sequence;
}

// The stars are switched off here so that the next showing does not start with them already on.
// The celebration is a separate instance, so the word can go back to the pool before it starts.
void ScoreAffirmations::Finish(bool highScoreDue) {
    if (StarParticles != nullptr) {
        StarParticles->SetActive(false);
    }
    GetNode().SetActive(false);
    Pool().Return(*this);
    if (highScoreDue) {
        HighScoreAffirmation::CreateFor(GameStateInfo);
    }
}

} // namespace tenfold
