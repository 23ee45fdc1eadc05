#pragma once

#include "engine/core/Vector.h"

namespace tenfold {

// The colours the HUD and the screens share, so everything on the canvas reads as one game: calm text
// on a dark slate, one green for going on, gold for goals, a warm red for losses.
struct UiPalette {
    static constexpr engine::Color TEXT = engine::Color::Hex(0xF4F1EA);
    static constexpr engine::Color TEXT_MUTED = engine::Color::Hex(0xA9B0C2);
    static constexpr engine::Color ACCENT = engine::Color::Hex(0x7FD1C7);
    static constexpr engine::Color BUTTON = engine::Color::Hex(0x3A4260);
    static constexpr engine::Color GREEN = engine::Color::Hex(0x3FB96B);
    static constexpr engine::Color GOLD = engine::Color::Hex(0xE9C46A);
    static constexpr engine::Color WARM = engine::Color::Hex(0xE07A5F);
};

} // namespace tenfold
