/*
 * Drives one goal's picture and its animated count. The count on display lives in one field that
 * the tween itself steps, and the tween's kill handler settles it on the target. SetUp and
 * UpdateCount share the same path: an unchanged count is drawn at once, a changed one is tweened.
 */
#include "game/ui/GameHudGoalBlock.h"

#include "engine/core/WeakRef.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <string>

namespace tenfold {

namespace {

void SetActive(engine::Component* component, bool active) {
    if (component != nullptr) {
        component->GetNode().SetActive(active);
    }
}

} // namespace

void GameHudGoalBlock::SetUp(const std::string& sprite, engine::Color ballColor, engine::Color shadowColor,
                             engine::Color highlightColor, int targetCount, std::optional<int> colorIndex) {
    // Kill first: its handler writes the old target into the count and would overwrite the new one
    // if it ran later.
    _tween.Kill();
    // Matching the count beforehand makes UpdateCount below take its direct branch, with no
    // animation.
    _previousCount = targetCount;
    const bool plain = sprite.empty();
    if (BlockColorImage != nullptr) {
        BlockColorImage->Sprite = sprite;
        BlockColorImage->Tint = plain ? ballColor : engine::Color::White();
    }
    if (BlockShadowImage != nullptr) {
        BlockShadowImage->Tint = shadowColor;
    }
    if (BlockHighlightImage != nullptr) {
        BlockHighlightImage->Tint = highlightColor;
    }
    SetActive(BlockShadowImage, plain);
    SetActive(BlockHighlightImage, plain);
    _colorIndex = colorIndex;
    UpdateCount(targetCount);
    GetNode().SetActive(true);
}

void GameHudGoalBlock::UpdateCount(int targetCount) {
    if (targetCount == _previousCount) {
        ShowCount(targetCount);
        ApplyDoneLook(targetCount);
        return;
    }
    // Killing a running count moves it to its own target, and the new one starts from there: a 10
    // to 8 run cut at 9 by a target of 7 goes on from 8.
    _tween.Kill();
    // At 0.08 seconds a unit, 10 down to 7 takes 0.24 seconds; a higher target makes the time
    // negative.
    const float seconds = AnimationDuration * static_cast<float>(_previousCount - targetCount);
    GameHudGoalBlock* self = this;
    const engine::WeakRef<GameHudGoalBlock> alive(this);
    _tween = engine::Tweens::To<int>(*this, _previousCount, targetCount, seconds)
                 .SetEase(engine::Ease::Linear)
                 .OnUpdate([self] { self->ShowCount(self->_previousCount); })
                 .OnKill([alive, targetCount] {
                     // The tick waits for this handler, since the steps above change only the
                     // number. The weak reference covers a block destroyed before the tween ends.
                     if (GameHudGoalBlock* live = alive.Get()) {
                         live->_previousCount = targetCount;
                         live->ShowCount(targetCount);
                         live->ApplyDoneLook(targetCount);
                     }
                 });
}

void GameHudGoalBlock::ShowCount(int count) {
    if (TargetCountText != nullptr) {
        TargetCountText->Text = std::to_string(count);
    }
}

void GameHudGoalBlock::ApplyDoneLook(int count) {
    if (TickImage != nullptr) {
        TickImage->SetActive(count <= 0);
    }
    SetActive(TargetCountText, count > 0);
}

void GameHudGoalBlock::OnDisable() {
    // The kill handler settles the count, so a block switched off in mid-count keeps its final
    // number.
    _tween.Kill();
}

} // namespace tenfold
