#pragma once

#include "engine/core/Vector.h"

#include <cmath>

namespace engine {

// How a tweened value type blends and adds (for relative tweens). Defined for float, int, Vec2, Vec3, Color.
template <class T> struct TweenMath;

template <> struct TweenMath<float> {
    // Written so that t = 0 and t = 1 give the end values exactly.
    static float Lerp(float a, float b, float t) { return a * (1.f - t) + b * t; }
    static float Add(float a, float b) { return a + b; }
};

template <> struct TweenMath<int> {
    static int Lerp(int a, int b, float t) {
        const double value = static_cast<double>(a) + static_cast<double>(b - a) * static_cast<double>(t);
        return static_cast<int>(std::lround(value));
    }
    static int Add(int a, int b) { return a + b; }
};

template <> struct TweenMath<Vec2> {
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a * (1.f - t) + b * t; }
    static Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
};

template <> struct TweenMath<Vec3> {
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
    static Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
};

template <> struct TweenMath<Color> {
    static Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
};

} // namespace engine
