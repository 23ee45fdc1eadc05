#include "engine/backend/sdl/DrawList.h"

#include <algorithm>
#include <bit>
#include <string_view>

namespace engine {

namespace {

// FNV-1a over the fields, fed one value at a time.
class Hasher {
public:
    void Add(uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            _hash = (_hash ^ ((value >> (i * 8)) & 0xFFu)) * PRIME;
        }
    }
    void Add(float value) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(value))); }
    void Add(Vec2 value) {
        Add(value.x);
        Add(value.y);
    }
    void Add(const Color& value) {
        Add(value.r);
        Add(value.g);
        Add(value.b);
        Add(value.a);
    }
    void Add(std::string_view text) {
        Add(static_cast<uint64_t>(text.size()));
        for (const char c : text) {
            _hash = (_hash ^ static_cast<unsigned char>(c)) * PRIME;
        }
    }
    uint64_t Value() const { return _hash; }

private:
    static constexpr uint64_t PRIME = 1099511628211ull;
    uint64_t _hash = 14695981039346656037ull;
};

void AddCommand(Hasher& hasher, const DrawCommand& command) {
    hasher.Add(static_cast<uint64_t>(command.Kind));
    hasher.Add(command.Transform.Origin);
    hasher.Add(command.Transform.AxisX);
    hasher.Add(command.Transform.AxisY);
    hasher.Add(command.Tint);
    hasher.Add(command.Name);
    hasher.Add(static_cast<uint64_t>(command.Shape));
    hasher.Add(command.Size);
    hasher.Add(command.CornerRadius);
    hasher.Add(command.RingWidth);
    hasher.Add(command.ShadowBlur);
    hasher.Add(static_cast<uint64_t>(command.Clipped));
    hasher.Add(command.ClipMin);
    hasher.Add(command.ClipMax);
    hasher.Add(static_cast<uint64_t>(command.Fill));
    hasher.Add(command.FillAmount);
    hasher.Add(command.FontSize);
    hasher.Add(static_cast<uint64_t>(command.Align));
    hasher.Add(static_cast<uint64_t>(command.Bold));
    hasher.Add(static_cast<uint64_t>(command.FirstGlyph));
    hasher.Add(static_cast<uint64_t>(command.GlyphCount));
    hasher.Add(static_cast<uint64_t>(command.FirstPoint));
    hasher.Add(static_cast<uint64_t>(command.PointCount));
    hasher.Add(command.Width);
}

} // namespace

uint64_t DrawList::Fingerprint() const {
    Hasher hasher;
    hasher.Add(static_cast<uint64_t>(Commands.size()));
    for (const DrawCommand& command : Commands) {
        AddCommand(hasher, command);
    }
    for (const StripPoint& point : Points) {
        hasher.Add(point.Position);
        hasher.Add(point.Tint);
    }
    for (const GlyphPlacement& glyph : Glyphs) {
        hasher.Add(glyph.Offset);
        hasher.Add(glyph.Rotation);
    }
    return hasher.Value();
}

uint64_t DrawList::CommandKey(size_t index) const {
    const DrawCommand& command = Commands[index];
    Hasher hasher;
    AddCommand(hasher, command);
    const size_t lastPoint = std::min<size_t>(command.FirstPoint + command.PointCount, Points.size());
    for (size_t i = command.FirstPoint; i < lastPoint; ++i) {
        hasher.Add(Points[i].Position);
        hasher.Add(Points[i].Tint);
    }
    const size_t lastGlyph = std::min<size_t>(command.FirstGlyph + command.GlyphCount, Glyphs.size());
    for (size_t i = command.FirstGlyph; i < lastGlyph; ++i) {
        hasher.Add(Glyphs[i].Offset);
        hasher.Add(Glyphs[i].Rotation);
    }
    return hasher.Value();
}

} // namespace engine
