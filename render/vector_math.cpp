/*
 * Implements the vector and matrix operations. Component indexing goes through tables of pointers
 * to members, and matrices multiply column by column. The view and projection builders map
 * eye-space depth to the range -1 to 1, and normalize falls back to double when the float sum of
 * squares leaves the normal range.
 */
#include "vector_math.h"

#include <cmath>

namespace {

// Index i must be 0 to size minus 1, and these tables map it to the named member.
constexpr float Float2::* kFloat2Components[] = {&Float2::x, &Float2::y};
constexpr float Float3::* kFloat3Components[] = {&Float3::x, &Float3::y, &Float3::z};
constexpr float Float4::* kFloat4Components[] = {&Float4::x, &Float4::y, &Float4::z, &Float4::w};

}  // namespace

float& Float2::operator[](int i) { return this->*kFloat2Components[i]; }
float Float2::operator[](int i) const { return this->*kFloat2Components[i]; }
float& Float3::operator[](int i) { return this->*kFloat3Components[i]; }
float Float3::operator[](int i) const { return this->*kFloat3Components[i]; }
float& Float4::operator[](int i) { return this->*kFloat4Components[i]; }
float Float4::operator[](int i) const { return this->*kFloat4Components[i]; }

Float4x4::Float4x4(float scalar) {
    for (Float4& column : columns) column = {scalar, scalar, scalar, scalar};
}

Float4x4::Float4x4(Float4 c0, Float4 c1, Float4 c2, Float4 c3) : columns{c0, c1, c2, c3} {}

// The factor is pi / 180, so 180 degrees gives about 3.1415926.
float radians(float degrees) { return degrees * 0.017453292f; }

Float4x4 perspective(float fovy, float aspect, float nearPlane, float farPlane) {
    // g is the cotangent of half the field of view: fovy 90 gives e 1 and g 1, and aspect 2 then
    // puts 0.5 in the first column.
    const float e = static_cast<float>(std::tan(static_cast<double>(radians(0.5f * fovy))));
    const float g = 1.0f / e;
    const float depth = nearPlane - farPlane;
    // With near 1 and far 3, depth is -2, depthScale -2 and depthOffset -3. Eye-space z -1 gives
    // clip z -1 over w 1, and z -3 gives 3 over w 3, so the range maps to -1 to 1.
    const float depthScale = depth == 0.0f ? 0.0f : (nearPlane + farPlane) / depth;
    const float depthOffset = depth == 0.0f ? 0.0f : (2.0f * nearPlane * farPlane) / depth;
    return Float4x4({g / aspect, 0, 0, 0}, {0, g, 0, 0}, {0, 0, depthScale, -1}, {0, 0, depthOffset, 0});
}

Float4x4 translation(float x, float y, float z) {
    return Float4x4({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1});
}

Float4x4 translation(Float3 offset) { return translation(offset[0], offset[1], offset[2]); }

Float4x4 lookAt(Float3 eye, Float3 target, Float3 up) {
    const Float3 f = normalize(target - eye);
    const Float3 u0 = normalize(up);
    const Float3 s = cross(f, u0);
    const Float3 u = cross(s, f);
    // The rows are s, u and -f, so the view looks down -z. If up is parallel to target - eye, s
    // and u come out zero.
    const Float4x4 rotation({s.x, u.x, -f.x, 0}, {s.y, u.y, -f.y, 0}, {s.z, u.z, -f.z, 0}, {0, 0, 0, 1});
    return rotation * translation(-eye);
}

Float4x4 operator*(const Float4x4& a, const Float4x4& b) {
    Float4x4 result(0.0f);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Element [i][j] is row j of a times column i of b, so (a * b) * v applies b first; in
            // lookAt the translation to the eye applies before the rotation.
            for (int k = 0; k < 4; ++k) result[i][j] += a[k][j] * b[i][k];
        }
    }
    return result;
}

Float3 cross(Float3 a, Float3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float length(Float3 v) {
    const float squares = v.x * v.x + v.y * v.y + v.z * v.z;
    return static_cast<float>(std::sqrt(static_cast<double>(squares)));
}

Float3 normalize(Float3 v) {
    const float squares = v.x * v.x + v.y * v.y + v.z * v.z;
    if (std::isnormal(squares) && std::isfinite(squares)) return v / length(v);
    // The float sum of squares under- or overflowed, or v is zero or not
    // finite: measure in double, where no finite float overflows.
    const double size = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                                  static_cast<double>(v.z) * v.z);
    if (!(size > 0.0) || !std::isfinite(size)) return {0, 0, 0};
    // For example, (1e-30, 0, 0) has a float sum of squares of 0, but its double size of 1e-30
    // gives (1, 0, 0).
    return {static_cast<float>(v.x / size), static_cast<float>(v.y / size), static_cast<float>(v.z / size)};
}

bool isFinite(Float3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Float3 operator+(Float3 a, Float3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Float3 operator-(Float3 a, Float3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Float2 operator-(Float2 a, Float2 b) { return {a.x - b.x, a.y - b.y}; }
Float3 operator-(Float3 v) { return {-v.x, -v.y, -v.z}; }
Float3 operator*(Float3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
Float3 operator/(Float3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
