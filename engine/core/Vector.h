/*
 * Small float value types for 2D and 3D vectors and RGBA colours. Operators take and return
 * copies, apart from +=, which changes its left side. Nothing here clamps or normalises, so
 * components and blend factors outside the usual range pass straight through.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Compares components exactly, with no tolerance, so values reached by different arithmetic
    // may differ in the last bit.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vec3() = default;
    // z defaults to 0, so a flat position can be given as two numbers.
    constexpr Vec3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 One() { return {1.f, 1.f, 1.f}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // Exact at t = 0 and t = 1.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a * (1.f - t) + b * t; }
};

// A default Color is opaque white, unlike the vectors, which start at zero.
struct Color {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
    // Colours are written as 0xRRGGBB in the configuration tables.
    static constexpr Color Hex(unsigned rgb, float alpha = 1.f) {
        // Each channel is one byte scaled to 0..1: 0xFF8000 gives r = 1, g = 128 / 255 (about
        // 0.502) and b = 0. Bits above the low 24 are ignored, so alpha comes only from its own
        // argument.
        return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.f,
                static_cast<float>((rgb >> 8) & 0xFFu) / 255.f, static_cast<float>(rgb & 0xFFu) / 255.f,
                alpha};
    }

    constexpr bool operator==(const Color&) const = default;
    // Blends all four channels independently, without weighting colour by alpha: White to Clear at
    // t = 0.5 gives 0.5 in each, so the colour darkens as it fades. A t outside 0..1 extrapolates.
    static constexpr Color Lerp(Color a, Color b, float t) {
        const float u = 1.f - t;
        return {a.r * u + b.r * t, a.g * u + b.g * t, a.b * u + b.b * t, a.a * u + b.a * t};
    }
};

} // namespace engine
