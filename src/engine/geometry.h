#pragma once
// Points, sizes and rectangles of the game's plane (y up), and the affine transform that carries one space into
// another.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace engine {

struct Point {
    float x = 0;
    float y = 0;

    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point operator*(Point a, float k) { return {a.x * k, a.y * k}; }
    friend constexpr Point operator*(float k, Point a) { return a * k; }
    friend constexpr bool operator==(Point, Point) = default;
    float length() const { return std::hypot(x, y); }
};

// Of an angle in degrees, as std::cos and std::sin of it in radians would give, zero's sign included. Most things
// stand upright, and for them these skip the library's work.
inline float cosineOfDegrees(float degrees) {
    constexpr float radians = std::numbers::pi_v<float> / 180;
    return degrees == 0 ? 1.f : std::cos(degrees * radians);
}
inline float sineOfDegrees(float degrees) {
    constexpr float radians = std::numbers::pi_v<float> / 180;
    return degrees == 0 ? degrees : std::sin(degrees * radians);
}

// Where a point in a space that has collapsed (a node at scale 0) lies: far from anything a finger can reach.
inline constexpr Point kNowhere{-1e9f, -1e9f};

struct Size {
    float width = 0;
    float height = 0;

    friend constexpr Size operator*(Size a, float k) { return {a.width * k, a.height * k}; }
    friend constexpr bool operator==(Size, Size) = default;
    constexpr Point centre() const { return {width / 2, height / 2}; }
};

struct Rect {
    Point origin;
    Size size;

    constexpr float left() const { return origin.x; }
    constexpr float bottom() const { return origin.y; }
    constexpr float right() const { return origin.x + size.width; }
    constexpr float top() const { return origin.y + size.height; }
    constexpr Point centre() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
    constexpr bool empty() const { return !(size.width > 0 && size.height > 0); }

    // Edges belong to the rectangle. An empty rectangle, such as the box of a node at scale 0, holds no point.
    constexpr bool contains(Point p) const {
        return !empty() && p.x >= left() && p.x <= right() && p.y >= bottom() && p.y <= top();
    }
    constexpr bool intersects(const Rect& other) const {
        return !empty() && !other.empty() && left() <= other.right() && other.left() <= right() &&
               bottom() <= other.top() && other.bottom() <= top();
    }
    constexpr Rect intersection(const Rect& other) const {
        float l = std::max(left(), other.left()), b = std::max(bottom(), other.bottom());
        float r = std::min(right(), other.right()), t = std::min(top(), other.top());
        return {{l, b}, {std::max(0.f, r - l), std::max(0.f, t - b)}};
    }
    static Rect around(std::initializer_list<Point> points);
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr float determinant() const { return a * d - b * c; }
    bool degenerate() const { return std::abs(determinant()) < 1e-12f || !std::isfinite(determinant()); }
    // The way back. A degenerate transform sends every point to kNowhere.
    Transform inverse() const;
    // The upright box around a carried rectangle.
    Rect boxAround(const Rect& r) const;
    // This transform after `inner`: (outer * inner).apply(p) == outer.apply(inner.apply(p)).
    friend constexpr Transform operator*(const Transform& outer, const Transform& inner) {
        return {outer.a * inner.a + outer.c * inner.b,
                outer.b * inner.a + outer.d * inner.b,
                outer.a * inner.c + outer.c * inner.d,
                outer.b * inner.c + outer.d * inner.d,
                outer.a * inner.tx + outer.c * inner.ty + outer.tx,
                outer.b * inner.tx + outer.d * inner.ty + outer.ty};
    }
};

inline Rect Rect::around(std::initializer_list<Point> points) {
    float l = points.begin()->x, r = l, b = points.begin()->y, t = b;
    for (Point p : points) {
        l = std::min(l, p.x), r = std::max(r, p.x), b = std::min(b, p.y), t = std::max(t, p.y);
    }
    return {{l, b}, {r - l, t - b}};
}

inline Transform Transform::inverse() const {
    if (degenerate()) {
        return {0, 0, 0, 0, kNowhere.x, kNowhere.y};
    }
    float k = 1 / determinant();
    return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}

inline Rect Transform::boxAround(const Rect& r) const {
    return Rect::around({apply(r.origin), apply(Point{r.right(), r.bottom()}), apply(Point{r.left(), r.top()}),
                         apply(Point{r.right(), r.top()})});
}

}  // namespace engine
