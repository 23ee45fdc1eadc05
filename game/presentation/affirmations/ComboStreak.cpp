/*
 * Runs one combo banner from pop-in to its return to the pool. Init places it, fills the digit
 * slots and builds a tween sequence, and the end of that sequence calls Finish, which spawns the
 * points text, hides the node and releases the banner. If a required part is missing, Init goes
 * straight to Finish, so the banner still goes back to the pool. Instances are reused, so each
 * showing resets the scales, the slots and the previous sequence.
 */
#include "game/presentation/affirmations/ComboStreak.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/presentation/affirmations/AffirmationLook.h"
#include "game/presentation/affirmations/ComboStreakConfig.h"
#include "game/presentation/affirmations/ComboStreakFactory.h"
#include "game/presentation/affirmations/TextAffirmations.h"

#include <algorithm>
#include <string>

namespace tenfold {

namespace {

// What the banner shrinks to before it hands over to the points.
constexpr float HIDDEN_SCALE = 0.3f;

} // namespace

// With 10 drawings digit 7 takes index 7; with 5 it takes 4, the last one. No drawings gives 0,
// which is not a valid index then, so the caller must check the result against the count.
size_t ComboStreak::SpriteIndex(int digit, size_t spriteCount) {
    if (spriteCount == 0) {
        return 0;
    }
    return static_cast<size_t>(std::clamp(digit, 0, static_cast<int>(spriteCount) - 1));
}

void ComboStreak::Init(engine::Vec3 position, int comboCount, int score) {
    if (Config == nullptr || ComboImage == nullptr || NumbersContainerTransform == nullptr) {
        Finish(score);
        return;
    }
    _comboCount = comboCount;
    // Only x and y are clamped; z is replaced by the affirmations' own depth. With bounds of -2 to
    // 2, an x of 3.5 becomes 2.
    _spawnPosition = {std::max(Config->MinBounds.x, std::min(position.x, Config->MaxBounds.x)),
                      std::max(Config->MinBounds.y, std::min(position.y, Config->MaxBounds.y)),
                      AffirmationLook::Z};
    engine::Node& node = GetNode();
    node.SetWorldPosition(_spawnPosition);
    ShowDigits(comboCount);
    // Both parts are scaled to nothing before the node is activated, so the banner never appears
    // at full size ahead of its pop-in.
    ComboImage->LocalScale = engine::Vec3{};
    NumbersContainerTransform->LocalScale = engine::Vec3{};
    node.SetActive(true);

    // A sequence left from an earlier showing would call Finish with the old score, so it is
    // stopped first.
    _spawnAnimation.Kill();
    engine::Sequence sequence(GetWorld().Tweens());
    engine::Node* particles = ParticlesObject;
    sequence.Append(engine::Tweens::Scale(*ComboImage, 1.f, Config->ComboShowDuration)
                        .SetEase(Config->ComboEase)
                        .OnComplete([particles, comboCount] {
                            if (particles != nullptr) {
                                particles->SetActive(comboCount > 1);
                            }
                        }));
    sequence.Join(engine::Tweens::Scale(*NumbersContainerTransform, 1.f, Config->NumberShowDuration)
                      .SetEase(Config->NumberEase));
    // The digits' own show time is added to the hold: a hold of 0.5 and a show time of 0.2 wait
    // 0.7 seconds before shrinking.
    sequence.AppendInterval(Config->AnimationHoldDuration + Config->NumberShowDuration);
    sequence.Append(engine::Tweens::Scale(*ComboImage, HIDDEN_SCALE, Config->ComboHideDuration)
                        .SetEase(Config->ComboHideEase));
    sequence.Join(engine::Tweens::Scale(*NumbersContainerTransform, HIDDEN_SCALE, Config->NumberHideDuration)
                      .SetEase(Config->NumberHideEase));
    sequence.OnComplete([this, score] { Finish(score); }).SetLink(*this);
    _spawnAnimation = sequence;
}

void ComboStreak::ShowDigits(int comboCount) {
    // Every slot is cleared first, otherwise a reused banner that last showed 12 would keep its
    // second digit when it shows 5.
    for (engine::TextRenderer* slot : NumberImages) {
        slot->GetNode().SetActive(false);
    }
    if (comboCount < 2) {
        return; // a combo of 1 is the word alone
    }
    const std::string digits = std::to_string(comboCount);
    for (size_t i = 0; i < digits.size() && i < NumberImages.size(); ++i) {
        const size_t sprite = SpriteIndex(digits[i] - '0', NumberSprites.size());
        // Without drawings the index 0 is not below the count of 0, so the slot gets an empty text
        // instead of a read past the end.
        NumberImages[i]->Text = sprite < NumberSprites.size() ? NumberSprites[sprite] : std::string{};
        NumberImages[i]->GetNode().SetActive(true);
    }
}

// The release comes last: once pooled, the banner can be taken for another showing, so its
// particles and node must already be off.
void ComboStreak::Finish(int score) {
    TextAffirmations::Create(_spawnPosition, std::to_string(score), score, false);
    if (ParticlesObject != nullptr) {
        ParticlesObject->SetActive(false);
    }
    GetNode().SetActive(false);
    ComboStreakFactory::Release(*this);
}

} // namespace tenfold
