/*
 * Hands callers the listener registered in the current GameContext, or a do-nothing one while none
 * is set. Both sit in per-context state, so a listener set under one context is not seen under
 * another.
 */
#include "game/core/GameplayFeedback.h"

#include "game/core/GameContext.h"
#include "game/core/IGameplayFeedback.h"

namespace tenfold {

namespace {

class SilentFeedback final : public IGameplayFeedback {
public:
    void BlockPlaced() override {}
    void ShowComboFill(float /*value*/, engine::Color /*color*/) override {}
    void ShowNumberPreview(engine::Vec3 /*position*/, int /*count*/) override {}
    void HideNumberPreview() override {}
    void TouchFeedback(engine::Vec2 /*canvasPosition*/) override {}
};

struct FeedbackState {
    SilentFeedback Silent;
    IGameplayFeedback* Listener = nullptr;
};

} // namespace

IGameplayFeedback& GameplayFeedback::Get() {
    FeedbackState& state = GameContext::Current().Get<FeedbackState>();
    // Chosen afresh on each call; a reference kept across Set still points at the earlier choice.
    return state.Listener != nullptr ? *state.Listener : state.Silent;
}

void GameplayFeedback::Set(IGameplayFeedback* listener) {
    GameContext::Current().Get<FeedbackState>().Listener = listener;
}

} // namespace tenfold
