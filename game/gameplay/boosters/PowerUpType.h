#pragma once

#include <string_view>

namespace tenfold {

// The three boosters.
enum class PowerUpType {
    Propeller = 0,
    Hammer = 1,
    Swap = 2,
};

// "Propeller", "Hammer", "Swap": the name used in ad placements and stored keys.
constexpr std::string_view PowerUpTypeName(PowerUpType type) {
    switch (type) {
    case PowerUpType::Propeller:
        return "Propeller";
    case PowerUpType::Hammer:
        return "Hammer";
    case PowerUpType::Swap:
        return "Swap";
    }
    return "";
}

} // namespace tenfold
