/*
 * Turns an interaction on a screen into strings and raises it on an event held by the current
 * GameContext, so subscribers and senders must use the same context.
 */
#include "game/ui/UIView.h"

#include "game/core/GameContext.h"

namespace tenfold {

namespace {

struct UIViewState {
    UIView::InteractionEvent UIInteractionEvent;
};

UIViewState& GetState() {
    return GameContext::Current().Get<UIViewState>();
}

} // namespace

UIView::InteractionEvent& UIView::UIInteractionEvent() {
    return GetState().UIInteractionEvent;
}

void UIView::LogUIInteraction(const std::string& uiName, UIViewAction uiAction, const std::string& placement,
                              UIViewType uiType, const AdditionalData* additionalData) {
    InteractionEvent& event = UIInteractionEvent();
    // Without subscribers, the name strings are never built.
    if (event.Count() == 0) {
        return;
    }
    const std::string actionName(UIViewActionName(uiAction));
    const std::string typeName(UIViewTypeName(uiType));
    event.Invoke(uiName, actionName, placement, typeName, additionalData);
}

void UIView::LogOwnInteraction(UIViewAction uiAction) const {
    const std::string name = GetUIName();
    // The view's own name also serves as the placement, and the type is fixed to popup.
    LogUIInteraction(name, uiAction, name, UIViewType::popup);
}

} // namespace tenfold
