/*
 * Small value types for vectors, rotations and colours, with the scalar helpers they build on.
 * Angles are passed and returned in degrees and become radians only inside the calculations. A
 * Vec2 converts to a Vec3 by itself, with z at 0, and Quat rotates vectors through Vec3's cross
 * product. Equality compares the components exactly, so results that differ by rounding are
 * unequal.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

inline float clamp(float v, float lo, float hi) {
    // The upper bound is applied last, so if lo exceeds hi the result is hi.
    return std::min(std::max(v, lo), hi);
}
inline float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
inline float lerp(float a, float b, float t) {
    // A t outside 0 to 1 stops at the nearer end: lerp(2, 6, 1.5) gives 6.
    return a + (b - a) * clamp01(t);
}
inline float moveTowards(float current, float target, float maxDelta) {
    // Returns the target itself once it is within reach, so a step never passes it: from 9.5
    // towards 10 by 1 gives 10, not 10.5.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace Mathf

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    bool operator==(const Vec2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    Vec2 normalized() const {
        float m = magnitude();
        // A vector this short comes back as zero instead of being divided by almost nothing, so
        // callers can't count on a length of 1.
        return m > 1e-6f ? *this / m : Vec2{};
    }
    static float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
};

// Distances in from the four edges of a rectangle, such as the screen's safe insets.
struct Edges {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Edges&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    bool operator==(const Vec3&) const = default;

    Vec2 xy() const { return {x, y}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vec3 normalized() const {
        float m = magnitude();
        return m > 1e-6f ? *this / m : Vec3{};
    }
    static float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
    // The unsigned angle between two directions in degrees; 0 when either is (nearly) zero.
    static float angle(Vec3 a, Vec3 b) {
        // Multiplied as doubles, since a float would overflow: two vectors of length 1e10 have
        // squares of 1e20, and their product is 1e40.
        double root = std::sqrt(static_cast<double>(a.sqrMagnitude()) * b.sqrMagnitude());
        if (root < 1e-15) return 0;
        // Rounding can push the ratio for parallel vectors just past 1, where acos would give NaN.
        return static_cast<float>(std::acos(std::clamp(dot(a, b) / root, -1.0, 1.0)) *
                                  static_cast<double>(Mathf::Rad2Deg));
    }
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Mathf::clamp01(t); }
    static Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
        Vec3 d = target - current;
        float m = d.magnitude();
        // Within reach the target itself is returned, so repeated steps end exactly on it. The
        // second test keeps the division below from using a length of almost zero.
        if (m <= maxDelta || m < 1e-9f) return target;
        return current + d / m * maxDelta;
    }
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    bool operator==(const Vec4&) const = default;
};

// Rotation as a unit quaternion. Euler angles are in degrees and apply Z first, then X,
// then Y, so that a rotation about z alone spins an object in the pitch plane.
struct Quat {
    // The default is the identity, the rotation that changes nothing.
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static Quat identity() { return {}; }
    static Quat angleAxis(float degrees, Vec3 axis) {
        Vec3 a = axis.normalized();
        // A quaternion holds half the angle: 90 degrees about z gives roughly (0, 0, 0.707,
        // 0.707).
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    static Quat euler(float xDeg, float yDeg, float zDeg) {
        // In a product the right-hand factor acts first, so swapping these changes the Z, X, Y
        // order that eulerAngles relies on.
        return angleAxis(yDeg, {0, 1, 0}) * angleAxis(xDeg, {1, 0, 0}) * angleAxis(zDeg, {0, 0, 1});
    }
    static Quat euler(Vec3 e) { return euler(e.x, e.y, e.z); }

    Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vec3 operator*(Vec3 v) const {
        // Rotates with two cross products, which holds only for a unit quaternion. For 90 degrees
        // about z and v = (1, 0, 0), t is (0, 1.414, 0), t * w adds (0, 1, 0) and the last term
        // adds (-1, 0, 0), giving (0, 1, 0).
        Vec3 u{x, y, z};
        Vec3 t = Vec3::cross(u, v) * 2.0f;
        return v + t * w + Vec3::cross(u, t);
    }
    bool operator==(const Quat&) const = default;

    // The conjugate, which is the inverse only while the length is 1.
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        // Falls back to the identity when the length is too small to divide by.
        return m > 1e-9f ? Quat{x / m, y / m, z / m, w / m} : Quat{};
    }

    // Angles in [0, 360), the inverse of euler() for the Z, X, Y order.
    Vec3 eulerAngles() const {
        auto wrap = [](float deg) {
            float r = std::fmod(deg, 360.0f);
            if (r < 0) r += 360.0f;
            // A rounding error such as -0.0001 wraps to about 359.9999; it snaps to 0 so that an
            // unturned axis doesn't read as almost a full turn.
            return r >= 359.9995f ? 0.0f : r + 0.0f;  // never -0
        };
        // Read the angles off the rotated axes: forward = (cos x sin y, -sin x, cos x cos y).
        Vec3 f = *this * Vec3{0, 0, 1};
        Vec3 r = *this * Vec3{1, 0, 0};
        Vec3 u = *this * Vec3{0, 1, 0};
        // Never negative, so x comes out between -90 and 90 degrees before wrapping. Other inputs
        // return as an equal rotation with different angles: euler(120, 0, 0) reads back as (60,
        // 180, 180).
        float cosX = std::sqrt(f.x * f.x + f.z * f.z);
        float ex = std::atan2(-f.y, cosX);
        float ey, ez;
        // Below this, within about 0.006 degrees of straight up or down, f.x and f.z are too small
        // to give a heading.
        if (cosX > 1e-4f) {
            ey = std::atan2(f.x, f.z);
            // r.y is cos x sin z and u.y is cos x cos z; the shared positive factor doesn't affect
            // atan2.
            ez = std::atan2(r.y, u.y);
        } else {
            // Looking straight along y: z and y turn about the same axis; give it all to y.
            ey = std::atan2(-r.z, r.x);
            ez = 0;
        }
        return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color rgb8(int r, int g, int b, int a = 255) {
        // Maps 255 to 1 without clamping, so 510 gives 2.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    bool operator==(const Color&) const = default;
};

}  // namespace engine
