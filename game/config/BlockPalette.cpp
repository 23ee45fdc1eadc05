#include "game/config/BlockPalette.h"

#include "game/config/Look.h"
#include "game/util/ColorContrast.h"

#include <array>

namespace tenfold {

namespace {

using engine::Color;

// Face colours, one per number from 1 to 64 (level targets stop at 64, so no block goes higher). Twelve
// hues ordered so that neighbours alternate light and dark as well as change hue; each lap of twelve
// shifts the lightness a little and adds a second cue (see CUES), so no two numbers a level can show
// (at most eleven in a row) look alike, and 17 never reads as 3.
constexpr size_t HUES_PER_LAP = 12;
constexpr std::array<unsigned, BlockPalette::NUMBER_COUNT> FACE_COLORS = {
    0xF9C74F, //  1
    0x2563EB, //  2
    0xF4845F, //  3
    0x0E7C7B, //  4
    0xA3D95B, //  5
    0x7B3FC4, //  6
    0x5CC8F2, //  7
    0xC81E3A, //  8
    0xF7A8C8, //  9
    0x1B7A43, // 10
    0xFF9F1C, // 11
    0x3D3B8E, // 12
    0xF8CF2F, // 13
    0x1239C2, // 14
    0xF27C3F, // 15
    0x0B5A61, // 16
    0x88D342, // 17
    0x692F9B, // 18
    0x3DAEF0, // 19
    0x9C1721, // 20
    0xF482A6, // 21
    0x155F3B, // 22
    0xFFAA00, // 23
    0x352E6F, // 24
    0xFABE5F, // 25
    0x1567E0, // 26
    0xF5846F, // 27
    0x0D7066, // 28
    0xB4DC68, // 29
    0x6337B2, // 30
    0x6BD9F3, // 31
    0xB41B42, // 32
    0xF9BBDA, // 33
    0x186E35, // 34
    0xFF922A, // 35
    0x353A80, // 36
    0xF7CC23, // 37
    0x1032A9, // 38
    0xF17333, // 39
    0x0A4E54, // 40
    0x82D138, // 41
    0x5C2987, // 42
    0x31A8EF, // 43
    0x88141D, // 44
    0xF2739B, // 45
    0x125333, // 46
    0xF3A200, // 47
    0x2F2861, // 48
    0xFAC165, // 49
    0x1361D4, // 50
    0xF68A75, // 51
    0x0C6960, // 52
    0xB7DD6D, // 53
    0x5E34A8, // 54
    0x72DBF4, // 55
    0xAA193E, // 56
    0xF9C3DE, // 57
    0x176832, // 58
    0xFF9530, // 59
    0x323779, // 60
    0xF8C23F, // 61
    0x1452DB, // 62
    0xF3784F, // 63
    0x0C6D6C, // 64
};

struct Cue {
    int Ring;
    bool Dots;
};
// Lap by lap: plain, a thin inner ring, a heavy ring, a thin ring and dots, a heavy ring and dots, dots.
constexpr std::array<Cue, 6> CUES = {{{0, false}, {1, false}, {2, false}, {1, true}, {2, true}, {0, true}}};

// The goal display's five kinds: faces far apart in hue and lightness.
constexpr std::array<unsigned, 5> GOAL_COLORS = {0xF9C74F, 0x2563EB, 0xC81E3A, 0xA3D95B, 0x7B3FC4};

Color Shade(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}
Color Tint(Color c, float amount) {
    return {c.r + (1.f - c.r) * amount, c.g + (1.f - c.g) * amount, c.b + (1.f - c.b) * amount, c.a};
}

BlockStyleInfo StyleFor(unsigned rgb, Cue cue) {
    const Color face = Color::Hex(rgb);
    BlockStyleInfo style;
    style.BlockColor = face;
    style.DepthColor = Shade(face, 0.72f);
    style.ShadowColor = Color(0.f, 0.f, 0.f, 0.22f);
    style.GlowColor = Tint(face, 0.45f);
    style.DigitColor = ColorContrast::BetterOn(face, Color::White(), Look::Palette::INK);
    style.CueRing = cue.Ring;
    style.CueDots = cue.Dots;
    return style;
}

} // namespace

BlockColorConfig MakeBlockColorConfig() {
    BlockColorConfig config;
    config.BlockInfos.reserve(FACE_COLORS.size());
    for (size_t i = 0; i < FACE_COLORS.size(); ++i) {
        config.BlockInfos.push_back(StyleFor(FACE_COLORS[i], CUES[(i / HUES_PER_LAP) % CUES.size()]));
    }
    for (const unsigned rgb : GOAL_COLORS) {
        config._shortListedStyles.push_back(StyleFor(rgb, CUES[0]));
    }
    return config;
}

} // namespace tenfold
