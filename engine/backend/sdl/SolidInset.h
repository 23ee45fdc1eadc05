#pragma once

namespace engine {

// How far in from each side a generated shape starts to be solid: every pixel from (X, Y) up to, not
// including, (width - X, height - Y) is fully opaque. Zero when no such middle is known.
struct SolidInset {
    int X = 0;
    int Y = 0;
    bool IsSolid() const { return X > 0 || Y > 0; }
};

} // namespace engine
