#pragma once

#include <array>
#include <cmath>

#include "platform/core/Math.h"

namespace zp {

// Quaternion × vector worked out inline, the same arithmetic as the
// runtime's: the renderer does it thousands of times a frame.
inline Vector3 Rotate(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

// A column-major 4×4 matrix, as OpenGL takes it and as
// MeshRenderer::ShapeMatrix gives it.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    Mat4() = default;
    explicit Mat4(const std::array<float, 16>& values) : m(values) {}

    float& operator()(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float operator()(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c) {
            for (int row = 0; row < 4; ++row) {
                r(row, c) = (*this)(row, 0) * o(0, c) + (*this)(row, 1) * o(1, c) + (*this)(row, 2) * o(2, c) +
                            (*this)(row, 3) * o(3, c);
            }
        }
        return r;
    }

    // The product of two affine matrices (bottom row 0 0 0 1), as
    // operator* gives it but without the products by that row's zeros.
    Mat4 Affine(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 3; ++c) {
            for (int row = 0; row < 3; ++row) {
                r(row, c) = (*this)(row, 0) * o(0, c) + (*this)(row, 1) * o(1, c) + (*this)(row, 2) * o(2, c);
            }
        }
        for (int row = 0; row < 3; ++row) {
            r(row, 3) = (*this)(row, 0) * o(0, 3) + (*this)(row, 1) * o(1, 3) + (*this)(row, 2) * o(2, 3) +
                        (*this)(row, 3);
        }
        return r;
    }

    Vector3 Column(int c) const { return {(*this)(0, c), (*this)(1, c), (*this)(2, c)}; }
    void SetColumn(int c, Vector3 v) {
        (*this)(0, c) = v.x;
        (*this)(1, c) = v.y;
        (*this)(2, c) = v.z;
    }
    Vector3 TransformPoint(Vector3 p) const {
        return {(*this)(0, 0) * p.x + (*this)(0, 1) * p.y + (*this)(0, 2) * p.z + (*this)(0, 3),
                (*this)(1, 0) * p.x + (*this)(1, 1) * p.y + (*this)(1, 2) * p.z + (*this)(1, 3),
                (*this)(2, 0) * p.x + (*this)(2, 1) * p.y + (*this)(2, 2) * p.z + (*this)(2, 3)};
    }

    static Mat4 Translation(Vector3 t) {
        Mat4 r;
        r.SetColumn(3, t);
        return r;
    }
    static Mat4 Rotation(Quaternion q) {
        Mat4 r;
        r.SetColumn(0, Rotate(q, Vector3::Right()));
        r.SetColumn(1, Rotate(q, Vector3::Up()));
        r.SetColumn(2, Rotate(q, Vector3::Forward()));
        return r;
    }
    // Position, rotation, scale: scale first, as scene objects apply them.
    static Mat4 TRS(Vector3 t, Quaternion q, Vector3 s) {
        Mat4 r;
        r.SetColumn(0, Rotate(q, Vector3::Right()) * s.x);
        r.SetColumn(1, Rotate(q, Vector3::Up()) * s.y);
        r.SetColumn(2, Rotate(q, Vector3::Forward()) * s.z);
        r.SetColumn(3, t);
        return r;
    }
    // The inverse of TRS(t, q, s); a zero scale axis stays zero.
    static Mat4 InverseTRS(Vector3 t, Quaternion q, Vector3 s) {
        auto inv = [](float v) { return std::fabs(v) > 1e-8f ? 1.0f / v : 0.0f; };
        const Vector3 si{inv(s.x), inv(s.y), inv(s.z)};
        Mat4 r;
        // Rows of R^T scaled: (S^-1 R^-1) has row i = si[i] * (q * axis_i).
        const Vector3 axes[3] = {Rotate(q, Vector3::Right()), Rotate(q, Vector3::Up()), Rotate(q, Vector3::Forward())};
        const float scales[3] = {si.x, si.y, si.z};
        for (int row = 0; row < 3; ++row) {
            const Vector3 a = axes[row] * scales[row];
            r(row, 0) = a.x;
            r(row, 1) = a.y;
            r(row, 2) = a.z;
            r(row, 3) = -Vector3::Dot(a, t);
        }
        return r;
    }
    // A rotation about a point.
    static Mat4 RotationAbout(Vector3 pivot, Quaternion q) {
        return Translation(pivot).Affine(Rotation(q)).Affine(Translation(-pivot));
    }

    // Camera looking along its forward (+z) with y up: view space keeps
    // x right, y up, z forward.
    static Mat4 View(Vector3 position, Quaternion rotation) {
        const Vector3 r = rotation * Vector3::Right();
        const Vector3 u = rotation * Vector3::Up();
        const Vector3 f = rotation * Vector3::Forward();
        Mat4 v;
        const Vector3 rows[3] = {r, u, f};
        for (int row = 0; row < 3; ++row) {
            v(row, 0) = rows[row].x;
            v(row, 1) = rows[row].y;
            v(row, 2) = rows[row].z;
            v(row, 3) = -Vector3::Dot(rows[row], position);
        }
        return v;
    }
    // Perspective for a view space whose depth grows forward (+z): clip w = z.
    static Mat4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
        const float f = 1.0f / std::tan(verticalFovDegrees * kDeg2Rad * 0.5f);
        Mat4 p;
        p.m.fill(0.0f);
        p(0, 0) = f / aspect;
        p(1, 1) = f;
        p(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
        p(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
        p(3, 2) = 1.0f;
        return p;
    }
};

}  // namespace zp
