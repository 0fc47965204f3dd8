#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace zp {

// A small picture painted by code: anti-aliased shapes laid over each other.
// Pixel units, origin bottom-left, y up; rows are kept bottom first, the way
// OpenGL reads textures.
class SpriteCanvas {
public:
    SpriteCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void Circle(Vector2 centre, float radius, Color color);
    void Ring(Vector2 centre, float radius, float halfWidth, Color color);
    void RoundRect(Vector2 min, Vector2 max, float radius, Color color);
    // A stroke with round ends.
    void Line(Vector2 a, Vector2 b, float halfWidth, Color color);
    // Any simple polygon, either winding.
    void Polygon(std::span<const Vector2> points, Color color);
    void Polygon(std::initializer_list<Vector2> points, Color color) {
        Polygon(std::span<const Vector2>(points.begin(), points.size()), color);
    }
    // A rotated box: centre, half sizes, angle in degrees.
    void Box(Vector2 centre, Vector2 half, float degrees, Color color);

    // Straight (not premultiplied) RGBA bytes, bottom row first.
    std::vector<std::uint8_t> Rgba() const;

private:
    template <typename Distance>
    void Fill(Vector2 min, Vector2 max, Color color, Distance distance);

    int width_;
    int height_;
    std::vector<float> pixels_;  // premultiplied RGBA
};

}  // namespace zp
