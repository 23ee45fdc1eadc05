/*
 * Pulses the warning's alpha while exactly one merge is left; _isPlaying keeps repeated checks
 * from starting a second fade over the first.
 */
#include "game/ui/HudWarningIndicator.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace tenfold {

void HudWarningIndicator::Check(int possibleMatchesOnBoard) {
    if (possibleMatchesOnBoard != 1) {
        Hide();
        return;
    }
    if (!_isPlaying) {
        Show();
    }
}

void HudWarningIndicator::Show() {
    GetNode().SetActive(true);
    if (Image != nullptr) {
        Image->Tint.a = _startAlpha;
        _tween = engine::Tweens::Fade(*Image, _endAlpha, _duration).SetLoops(-1, engine::LoopType::Yoyo);
    }
    _isPlaying = true;
}

void HudWarningIndicator::Hide() {
    // The fade loops without end, so it has to be killed here or it would outlast the warning.
    _tween.Kill();
    GetNode().SetActive(false);
    _isPlaying = false;
}

} // namespace tenfold
