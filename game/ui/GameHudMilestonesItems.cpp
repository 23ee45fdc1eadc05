/*
 * Puts one milestone badge into its looks. Init locks the badge and fills in the art and number
 * for its index; each setter then records the look and has ShowOnly switch its child object on and
 * the others off. Since Init locks, a target or in-progress look has to be set after it. The
 * target flag, once set, stays and changes what SetInProgress shows.
 */
#include "game/ui/GameHudMilestonesItems.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/board/BlockColorConfig.h"

#include "game/config/Look.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tenfold {

namespace {

// Undoes the sRGB curve, which is a straight line near black and a power above it: a channel of
// 0.5 comes out at about 0.214.
float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float Luminance(engine::Color color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

// White or ink on the badge's face, whichever stands out more (WCAG contrast ratio).
engine::Color DigitOn(engine::Color face) {
    const float lit = Luminance(face);
    // White's luminance is 1, so its side of the ratio is 1 + 0.05. On a tie the digit is white.
    const float onWhite = 1.05f / (lit + 0.05f);
    const float onInk = (lit + 0.05f) / (Luminance(Look::Palette::INK) + 0.05f);
    return onWhite >= onInk ? Look::Palette::TEXT : Look::Palette::INK;
}

} // namespace

void GameHudMilestonesItems::Init(int numberIndex) {
    _index = numberIndex;
    SetLocked();
    if (BlockColorConfig != nullptr) {
        // A negative index borrows the first style, while the stored index and the number text
        // keep the value as given.
        const BlockStyleInfo& style = BlockColorConfig->GetStyleForIndex(std::max(numberIndex, 0));
        for (engine::Image* image : TargetImages) {
            if (image != nullptr) {
                image->Sprite = style.Sprite;
                // Without art the face colour tells the numbers apart.
                image->Tint = style.BlockColor;
            }
        }
        if (NumberText != nullptr) {
            NumberText->Tint = DigitOn(style.BlockColor);
        }
    }
    if (NumberText != nullptr) {
        NumberText->Text = std::to_string(numberIndex + 1);
        // The badge's digit reads on its face as on the board's blocks.
        if (BlockColorConfig != nullptr) {
            NumberText->Tint = BlockColorConfig->GetStyleForIndex(std::max(numberIndex, 0)).DigitColor;
        }
    }
}

// A null state matches no child, so all the wired ones go dark.
void GameHudMilestonesItems::ShowOnly(engine::Node* state) {
    for (engine::Node* look : {LockedState, InProgressState, CompletedState, TargetState}) {
        if (look != nullptr) {
            look->SetActive(look == state);
        }
    }
}

void GameHudMilestonesItems::SetLocked() {
    _selectionAnimation.Kill();
    _look = Look::Locked;
    ShowOnly(LockedState);
}

void GameHudMilestonesItems::SetInProgress() {
    _look = Look::InProgress;
    ShowOnly(InProgressState);
    // Has to follow ShowOnly, which has just switched the target mark off.
    if (_isTarget && TargetState != nullptr) {
        TargetState->SetActive(true);
    }
}

void GameHudMilestonesItems::SetCompleted() {
    _selectionAnimation.Kill();
    _look = Look::Completed;
    ShowOnly(CompletedState);
}

void GameHudMilestonesItems::SetTarget() {
    _selectionAnimation.Kill();
    _isTarget = true;
    _look = Look::Target;
    ShowOnly(TargetState);
}

void GameHudMilestonesItems::OnDisable() {
    _selectionAnimation.Kill();
}

} // namespace tenfold
