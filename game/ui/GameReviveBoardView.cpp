/*
 * Turns a press on the canvas into a peek at the board: pressing hides the pop-up and pauses its
 * countdown, releasing undoes both, with _canShow false in between.
 */
#include "game/ui/GameReviveBoardView.h"

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/GameReviveView.h"

namespace tenfold {

bool GameReviveBoardView::HitTest(const engine::Camera& camera, engine::Vec2 canvasPoint) const {
    (void)camera;
    return canvasPoint.x >= 0.f && canvasPoint.x <= engine::Camera::CANVAS_WIDTH && canvasPoint.y >= 0.f &&
           canvasPoint.y <= engine::Camera::CANVAS_HEIGHT;
}

void GameReviveBoardView::OnPointerDown(engine::Vec2 canvasPoint) {
    (void)canvasPoint;
    // A second press during a peek changes nothing.
    if (!_canShow) {
        return;
    }
    if (CanvasGroup != nullptr) {
        CanvasGroup->Alpha = 0.f;
    }
    _canShow = false;
    if (ReviveView != nullptr) {
        ReviveView->PauseReviveTimer();
    }
}

void GameReviveBoardView::OnPointerUp(engine::Vec2 canvasPoint) {
    (void)canvasPoint;
    if (CanvasGroup != nullptr) {
        CanvasGroup->Alpha = 1.f;
    }
    _canShow = true;
    // This is a request only: the revive view keeps its countdown paused while an ad holds it.
    if (ReviveView != nullptr) {
        ReviveView->ResumeReviveTimer();
    }
}

} // namespace tenfold
