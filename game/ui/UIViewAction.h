#pragma once

#include <string_view>

namespace tenfold {

// What the player did on a screen. The enumerator names are the texts analytics receives.
enum class UIViewAction {
    open = 0,
    button_press = 1,
    button_press_close = 2,
};

constexpr std::string_view UIViewActionName(UIViewAction action) {
    switch (action) {
    case UIViewAction::open:
        return "open";
    case UIViewAction::button_press:
        return "button_press";
    case UIViewAction::button_press_close:
        return "button_press_close";
    }
    return "";
}

} // namespace tenfold
