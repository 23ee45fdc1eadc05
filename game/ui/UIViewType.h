#pragma once

#include <string_view>

namespace tenfold {

// The kind of screen an interaction happened on. The enumerator names are the texts analytics receives.
enum class UIViewType {
    popup = 0,
};

constexpr std::string_view UIViewTypeName(UIViewType type) {
    switch (type) {
    case UIViewType::popup:
        return "popup";
    }
    return "";
}

} // namespace tenfold
