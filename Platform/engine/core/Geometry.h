// Points, sizes, rectangles, colours and transforms of the design space, whose origin is at the bottom left.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float kPi = 3.14159265358979f;

constexpr float toRadians(float degrees) {
    return degrees * kPi / 180;
}
constexpr float toDegrees(float radians) {
    return radians * 180 / kPi;
}

struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    template <typename X, typename Y>
    constexpr Point(X px, Y py) : x(static_cast<float>(px)), y(static_cast<float>(py)) {}

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Point operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Point& operator+=(Point other) { return *this = *this + other; }
    constexpr Point& operator-=(Point other) { return *this = *this - other; }
    constexpr bool operator==(const Point&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distanceTo(Point other) const { return (other - *this).length(); }
    // Radians, anticlockwise from the x axis.
    float angle() const { return std::atan2(y, x); }
    Point normalized() const { return length() > 0 ? *this / length() : Point{}; }
    // Turned anticlockwise about the origin.
    Point rotated(float radians) const {
        const float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
};

template <typename T>
constexpr T mix(T from, T to, float share) {
    return from + (to - from) * share;
}

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    template <typename W, typename H>
    constexpr Size(W w, H h) : width(static_cast<float>(w)), height(static_cast<float>(h)) {}

    constexpr Point centre() const { return {width / 2, height / 2}; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    template <typename X, typename Y, typename W, typename H>
    constexpr Rect(X left, Y bottom, W w, H h) : Rect(Point(left, bottom), Size(w, h)) {}
    constexpr Rect(Point origin, Size size) : x(origin.x), y(origin.y), width(size.width), height(size.height) {}

    constexpr float right() const { return x + width; }
    constexpr float top() const { return y + height; }
    constexpr Point origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr Point centre() const { return {x + width / 2, y + height / 2}; }
    constexpr bool contains(Point p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= top(); }
    constexpr bool intersects(const Rect& other) const {
        return x <= other.right() && other.x <= right() && y <= other.top() && other.y <= top();
    }
};

// The whole design space is always visible: it is stretched to the window.
inline constexpr Size kDesignSize{1136, 640};
inline constexpr Rect kScreen{Point{}, kDesignSize};
inline constexpr Point kScreenCentre = kScreen.centre();

struct Color {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};

// A channel or an opacity on its way from one byte to another, rounded to the nearest.
constexpr uint8_t mixByte(uint8_t from, uint8_t to, float share) {
    return static_cast<uint8_t>(std::clamp(mix<float>(from, to, share) + 0.5f, 0.0f, 255.0f));
}

// An affine map: (x, y) becomes (a x + c y + tx, b x + d y + ty).
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // First `inner`, then this.
    constexpr Transform operator*(const Transform& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    constexpr float determinant() const { return a * d - b * c; }
    // A map that flattens the plane has no inverse; it gives one that sends everything far away.
    Transform inverse() const;
    // The upright rectangle around a mapped one.
    Rect bounds(const Rect& rect) const;
};

}  // namespace engine
