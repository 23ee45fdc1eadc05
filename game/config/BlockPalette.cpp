#include "game/config/BlockPalette.h"

#include <array>

namespace tenfold {

namespace {

using engine::Color;

// Face colours, one per number, chosen so that neighbouring numbers alternate light and dark as well as
// change hue: a player who cannot tell the hues apart still sees two neighbours differ, and the number is
// always drawn on the face. Fourteen entries; higher numbers wrap round the table.
constexpr std::array<unsigned, 14> FACE_COLORS = {
    0xF2C14E, // 1  saffron (light)
    0x2E6FB0, // 2  cobalt (dark)
    0xF4A38C, // 3  coral (light)
    0x2F4858, // 4  ink blue (dark)
    0xA7D46F, // 5  lime (light)
    0x7B3FA0, // 6  violet (dark)
    0x6CCFF6, // 7  sky (light)
    0xB83232, // 8  brick (dark)
    0xF7C8DA, // 9  blush (light)
    0x16796F, // 10 teal (dark)
    0xFFB04C, // 11 tangerine (light)
    0x4A4E69, // 12 slate (dark)
    0xBDE4D6, // 13 mint (light)
    0x6E2C55, // 14 plum (dark)
};

Color Shade(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}
Color Tint(Color c, float amount) {
    return {c.r + (1.f - c.r) * amount, c.g + (1.f - c.g) * amount, c.b + (1.f - c.b) * amount, c.a};
}

BlockStyleInfo StyleFor(unsigned rgb) {
    const Color face = Color::Hex(rgb);
    BlockStyleInfo style;
    style.BlockColor = face;
    style.DepthColor = Shade(face, 0.62f);
    style.ShadowColor = Color(0.f, 0.f, 0.f, 0.28f);
    style.GlowColor = Tint(face, 0.45f);
    return style;
}

} // namespace

BlockColorConfig MakeBlockColorConfig() {
    BlockColorConfig config;
    config.BlockInfos.reserve(FACE_COLORS.size());
    for (const unsigned rgb : FACE_COLORS) {
        config.BlockInfos.push_back(StyleFor(rgb));
    }
    // Goal kinds 0-4: five styles far apart in hue and lightness.
    for (const unsigned rgb : {0xF2C14Eu, 0x2E6FB0u, 0xB83232u, 0xA7D46Fu, 0x7B3FA0u}) {
        config._shortListedStyles.push_back(StyleFor(rgb));
    }
    return config;
}

} // namespace tenfold
