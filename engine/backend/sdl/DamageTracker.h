#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// Finds what of a picture must be painted again when the next frame's commands replace the last one's: the
// boxes of commands that appeared, went or changed their place in the order. Each command is known by a key
// that hashes everything about it, and by the box of output pixels it touches (looked up from the last
// frame when the key was drawn then, so that text is laid out only when it changes).
class DamageTracker {
public:
    // Output pixels from (X0, Y0) up to, not including, (X1, Y1).
    struct Box {
        int X0 = 0;
        int Y0 = 0;
        int X1 = 0;
        int Y1 = 0;

        bool IsEmpty() const { return X1 <= X0 || Y1 <= Y0; }
        int64_t Area() const { return IsEmpty() ? 0 : int64_t{X1 - X0} * int64_t{Y1 - Y0}; }
        bool Meets(const Box& other) const {
            return X0 < other.X1 && other.X0 < X1 && Y0 < other.Y1 && other.Y0 < Y1;
        }
        Box Intersection(const Box& other) const;
        Box Union(const Box& other) const;
        bool operator==(const Box&) const = default;
    };

    // The box a command had last frame, or nullptr.
    const Box* KnownBox(uint64_t key) const;
    // The frame's commands, back to front.
    void Add(uint64_t key, const Box& box);
    // The boxes to paint again (inside area, merged so that few remain; all of area when the last picture
    // cannot be kept or most of it changed); this frame becomes the last.
    const std::vector<Box>& Finish(const Box& area, bool repaintAll);
    // The boxes the next frame is compared against.
    const std::vector<Box>& Boxes() const { return _boxes; }

private:
    struct Entry {
        uint64_t Key = 0;
        Box Bounds;
    };

    void Merge();

    std::vector<Entry> _last;
    std::vector<Entry> _next;
    std::unordered_map<uint64_t, uint32_t> _lastIndex;
    // How often each key is drawn in the next frame.
    std::unordered_map<uint64_t, uint32_t> _seen;
    std::vector<Box> _boxes;
};

} // namespace engine
