/*
 * Ties a click handler to the lifetime of the object that holds it. Bind replaces an earlier
 * subscription, and the destructor drops the last one.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"

#include <functional>
#include <utility>

namespace tenfold {

// One screen's subscription to one button's click, dropped safely even when the button went first.
class ButtonBinding {
public:
    ButtonBinding() = default;
    // A copy would hold the same token, and both destructors would try to remove it.
    ButtonBinding(const ButtonBinding&) = delete;
    ButtonBinding& operator=(const ButtonBinding&) = delete;
    ~ButtonBinding() { Unbind(); }

    void Bind(engine::Button* button, std::function<void()> onClick) {
        Unbind();
        // Binding null thus just clears the earlier subscription.
        if (button == nullptr) {
            return;
        }
        _button = engine::WeakRef<engine::Button>(button);
        _token = button->OnClick.Add(std::move(onClick));
    }
    void Unbind() {
        if (engine::Button* button = _button.Get()) {
            button->OnClick.Remove(_token);
        }
        _button.Reset();
        _token = 0;
    }
    // Turns false once the button is destroyed, even without an Unbind.
    bool IsBound() const { return _button.IsAlive(); }

private:
    engine::WeakRef<engine::Button> _button;
    engine::EventToken _token = 0;
};

} // namespace tenfold
