#include "game/ui/UIView.h"

namespace tenfold {

UIView::InteractionEvent UIView::UIInteractionEvent;

void UIView::LogUIInteraction(const std::string& uiName, UIViewAction uiAction, const std::string& placement,
                              UIViewType uiType, const AdditionalData* additionalData) {
    if (UIInteractionEvent.Count() == 0) {
        return;
    }
    const std::string actionName(UIViewActionName(uiAction));
    const std::string typeName(UIViewTypeName(uiType));
    UIInteractionEvent.Invoke(uiName, actionName, placement, typeName, additionalData);
}

void UIView::LogOwnInteraction(UIViewAction uiAction) const {
    const std::string name = GetUIName();
    LogUIInteraction(name, uiAction, name, UIViewType::popup);
}

} // namespace tenfold
