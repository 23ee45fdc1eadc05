#pragma once

#include "engine/backend/sdl/Affine2.h"
#include "engine/core/Vector.h"
#include "engine/render/GlyphPlacement.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class DrawKind : uint8_t { Shape, Image, Text, Strip };

// One thing to draw, resolved from the scene into canvas reference pixels: Transform maps the item's local
// units (its centre at the local origin) to the canvas. Only the fields of its kind are read.
struct DrawCommand {
    DrawKind Kind = DrawKind::Shape;
    Affine2 Transform;
    Color Tint = Color::White();
    // A named sprite for Shape and Image; the text for Text.
    std::string Name;

    // When Clipped, nothing of it shows outside the canvas pixels from ClipMin to ClipMax.
    bool Clipped = false;
    Vec2 ClipMin;
    Vec2 ClipMax;

    // Shape and Image: the size in local units.
    SpriteShape Shape = SpriteShape::Rect;
    Vec2 Size;
    float CornerRadius = 0.f;
    float RingWidth = 0.f;
    float ShadowBlur = 0.f;
    FillMethod Fill = FillMethod::None;
    float FillAmount = 1.f;

    // Text: the size of the text's own units, before any <size=N> tag.
    float FontSize = 0.f;
    TextAlign Align = TextAlign::Center;
    bool Bold = false;
    // A range of the list's glyph placements, one per character (none: the text is drawn in whole runs).
    uint32_t FirstGlyph = 0;
    uint32_t GlyphCount = 0;

    // Strip: a range of the list's points (already in canvas pixels) and the width in canvas pixels.
    uint32_t FirstPoint = 0;
    uint32_t PointCount = 0;
    float Width = 0.f;
};

struct StripPoint {
    Vec2 Position;
    Color Tint;
};

// A frame's drawing, back to front.
class DrawList {
public:
    std::vector<DrawCommand> Commands;
    std::vector<StripPoint> Points;
    std::vector<GlyphPlacement> Glyphs;

    void Clear() {
        Commands.clear();
        Points.clear();
        Glyphs.clear();
    }
    // A hash of everything drawn: equal lists look the same, so an unchanged frame needs no new picture.
    uint64_t Fingerprint() const;
    // The same from the commands' keys (CommandKeys), so that a frame hashes each command once.
    static uint64_t Fingerprint(const std::vector<uint64_t>& keys);
    // CommandKey of every command, in order.
    void CommandKeys(std::vector<uint64_t>& keys) const;
    // A hash of one command with its points and glyph placements.
    uint64_t CommandKey(size_t index) const;
};

} // namespace engine
