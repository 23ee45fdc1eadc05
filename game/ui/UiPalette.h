#pragma once

#include "engine/core/Vector.h"
#include "game/config/Look.h"

namespace tenfold {

// The HUD's and the screens' names for the look's colours (game/config/Look.h holds the values), so
// everything on the canvas reads as one game.
struct UiPalette {
    static constexpr engine::Color TEXT = Look::Palette::TEXT;
    static constexpr engine::Color TEXT_MUTED = Look::Palette::TEXT_MUTED;
    static constexpr engine::Color ACCENT = Look::Palette::ACCENT;
    static constexpr engine::Color BUTTON = Look::Palette::SURFACE_RAISED;
    static constexpr engine::Color GREEN = Look::Palette::PRIMARY;
    static constexpr engine::Color GOLD = Look::Palette::GOLD;
    static constexpr engine::Color WARM = Look::Palette::WARM;
};

} // namespace tenfold
