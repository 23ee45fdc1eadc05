/*
 * Turns draw commands into 64-bit keys and a list of keys into one fingerprint, so that pictures
 * can be compared without keeping the old commands. A command's key covers its own fields and then
 * the points and glyph placements its ranges refer to. The fingerprint hashes the keys in order,
 * so the same commands in another order give another value.
 */
#include "engine/backend/sdl/DrawList.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

// An xxHash64-style round per 64-bit word: a frame hashes a few hundred commands twice a frame, so it takes
// words, not bytes, and still spreads every bit of every field.
class Hasher {
public:
    void Add(uint64_t value) { _hash = std::rotl(_hash + value * PRIME_2, 31) * PRIME_1; }
    // Hashes the bit pattern, so 0 and -0 count as different although they compare equal.
    void Add(float value) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(value))); }
    void Add(Vec2 value) {
        Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(value.x)) |
            (static_cast<uint64_t>(std::bit_cast<uint32_t>(value.y)) << 32));
    }
    void Add(const Color& value) {
        Add(Vec2{value.r, value.g});
        Add(Vec2{value.b, value.a});
    }
    void Add(std::string_view text) {
        // The length goes in first, because the last partial word is padded with zeros: without it
        // "a" and "a" followed by a zero byte would hash alike.
        Add(static_cast<uint64_t>(text.size()));
        size_t at = 0;
        for (; at + sizeof(uint64_t) <= text.size(); at += sizeof(uint64_t)) {
            uint64_t word = 0;
            std::memcpy(&word, text.data() + at, sizeof(word));
            Add(word);
        }
        if (at < text.size()) {
            uint64_t word = 0;
            std::memcpy(&word, text.data() + at, text.size() - at);
            Add(word);
        }
    }
    // Mixes a copy and leaves _hash as it was, so reading the value does not disturb further
    // adding.
    uint64_t Value() const {
        uint64_t hash = _hash;
        hash ^= hash >> 33;
        hash *= PRIME_2;
        hash ^= hash >> 29;
        hash *= PRIME_3;
        return hash ^ (hash >> 32);
    }

private:
    static constexpr uint64_t PRIME_1 = 0x9E3779B185EBCA87ull;
    static constexpr uint64_t PRIME_2 = 0xC2B2AE3D27D4EB4Full;
    static constexpr uint64_t PRIME_3 = 0x165667B19E3779F9ull;
    uint64_t _hash = 0x27D4EB2F165667C5ull;
};

// A field of DrawCommand left out here could change without changing the key, and the change would
// go unnoticed. Fields are hashed whatever the command's kind.
void AddCommand(Hasher& hasher, const DrawCommand& command) {
    // Each of these has eight bits of the word to itself; a value above 255 would run into its
    // neighbour.
    hasher.Add(static_cast<uint64_t>(command.Kind) | (static_cast<uint64_t>(command.Shape) << 8) |
               (static_cast<uint64_t>(command.Clipped) << 16) | (static_cast<uint64_t>(command.Fill) << 24) |
               (static_cast<uint64_t>(command.Align) << 32) | (static_cast<uint64_t>(command.Bold) << 40));
    hasher.Add(command.Transform.Origin);
    hasher.Add(command.Transform.AxisX);
    hasher.Add(command.Transform.AxisY);
    hasher.Add(command.Tint);
    hasher.Add(command.Name);
    hasher.Add(command.Size);
    hasher.Add(command.CornerRadius);
    hasher.Add(command.RingWidth);
    hasher.Add(command.ShadowBlur);
    hasher.Add(command.ClipMin);
    hasher.Add(command.ClipMax);
    hasher.Add(command.FillAmount);
    hasher.Add(command.FontSize);
    // The start of a range counts as well as its contents, so a command whose glyphs or points
    // moved within the list gets a new key.
    hasher.Add(static_cast<uint64_t>(command.FirstGlyph) | (static_cast<uint64_t>(command.GlyphCount) << 32));
    hasher.Add(static_cast<uint64_t>(command.FirstPoint) | (static_cast<uint64_t>(command.PointCount) << 32));
    hasher.Add(command.Width);
}

} // namespace

uint64_t DrawList::Fingerprint() const {
    std::vector<uint64_t> keys;
    CommandKeys(keys);
    return Fingerprint(keys);
}

uint64_t DrawList::Fingerprint(const std::vector<uint64_t>& keys) {
    Hasher hasher;
    hasher.Add(static_cast<uint64_t>(keys.size()));
    for (const uint64_t key : keys) {
        hasher.Add(key);
    }
    return hasher.Value();
}

void DrawList::CommandKeys(std::vector<uint64_t>& keys) const {
    keys.resize(Commands.size());
    for (size_t i = 0; i < Commands.size(); ++i) {
        keys[i] = CommandKey(i);
    }
}

uint64_t DrawList::CommandKey(size_t index) const {
    const DrawCommand& command = Commands[index];
    Hasher hasher;
    AddCommand(hasher, command);
    // Cut to the points that exist, so a range reaching past the end hashes only what is there.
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
