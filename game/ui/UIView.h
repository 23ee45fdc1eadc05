#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/ui/UIViewAction.h"
#include "game/ui/UIViewType.h"

#include <map>
#include <string>

namespace tenfold {

// Base of the game's screens: a configured name, and the report of what the player did on a screen,
// which analytics forwards.
class UIView : public engine::Component {
public:
    // Extra values of one interaction, by name.
    using AdditionalData = std::map<std::string, std::string>;
    // (UI name, action name, placement, type name, extra data or null).
    using InteractionEvent = engine::Event<const std::string&, const std::string&, const std::string&,
                                           const std::string&, const AdditionalData*>;

    // The run's: every screen reports here, whoever listens.
    static InteractionEvent& UIInteractionEvent();

    std::string UIName;

    virtual std::string GetUIName() const { return UIName; }

    // Raises UIInteractionEvent with the action's and the type's names; nothing when nobody listens.
    static void LogUIInteraction(const std::string& uiName, UIViewAction uiAction,
                                 const std::string& placement, UIViewType uiType,
                                 const AdditionalData* additionalData = nullptr);

protected:
    // The common report of a screen: its own name as name and placement, a pop-up, no extra data.
    void LogOwnInteraction(UIViewAction uiAction) const;
};

} // namespace tenfold
