/*
 * Rasterises shapes into a float RGBA buffer by means of distance functions. Each shape method
 * works out a bounding box and a signed distance in pixels, negative inside, and ends in Fill,
 * which turns distance into coverage and blends the colour over what is there. Shapes therefore
 * stack in the order of the calls. Rgba converts the result to bytes and leaves the buffer as it
 * is.
 */
#include "frontend/SpriteCanvas.h"

#include <algorithm>
#include <cmath>

namespace zp {
namespace {

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a;
    const Vector2 ba = b - a;
    const float len = Dot(ba, ba);
    // h is how far along the segment the nearest point lies, held to its ends. From (0, 0) to (10,
    // 0), the point (13, 4) gives 1.3, clamped to 1, and so distance 5 from the end. A segment of
    // no length counts as the point a.
    const float h = len > 0 ? std::clamp(Dot(pa, ba) / len, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h);
}

}  // namespace

SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height * 4), 0.0f) {}

template <typename Distance>
void SpriteCanvas::Fill(Vector2 min, Vector2 max, Color color, Distance distance) {
    // The box grows by a pixel because soft edges reach half a pixel outside the shape. Cutting it
    // to the canvas lets shapes hang over the border.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y - 1)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(max.x + 1)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(max.y + 1)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float d = distance(Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Measured at the pixel's centre: a distance of -0.5 or less covers it fully, 0 by
            // half, 0.5 or more not at all.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            const float a = color.a * coverage;
            float* px = &pixels_[static_cast<std::size_t>((y * width_ + x) * 4)];
            // The new colour is multiplied by its alpha as it is laid over the old. White at half
            // coverage on an empty pixel stores 0.5 in all four channels.
            px[0] = color.r * a + px[0] * (1.0f - a);
            px[1] = color.g * a + px[1] * (1.0f - a);
            px[2] = color.b * a + px[2] * (1.0f - a);
            px[3] = a + px[3] * (1.0f - a);
        }
    }
}

void SpriteCanvas::Circle(Vector2 c, float r, Color color) {
    Fill(c - Vector2{r, r}, c + Vector2{r, r}, color, [&](Vector2 p) { return Length(p - c) - r; });
}

void SpriteCanvas::Ring(Vector2 c, float r, float halfWidth, Color color) {
    // The band reaches halfWidth to both sides of r: 46 and 5 cover radii 41 to 51.
    const float outer = r + halfWidth;
    Fill(c - Vector2{outer, outer}, c + Vector2{outer, outer}, color,
         [&](Vector2 p) { return std::fabs(Length(p - c) - r) - halfWidth; });
}

void SpriteCanvas::RoundRect(Vector2 min, Vector2 max, float radius, Color color) {
    const Vector2 centre = (min + max) * 0.5f;
    const Vector2 half = (max - min) * 0.5f;
    // A radius beyond half the smaller side would turn the corners inside out, so it is capped
    // there.
    const float r = std::min({radius, half.x, half.y});
    Fill(min, max, color, [&](Vector2 p) {
        // For a 20 by 20 box at the origin with radius 5, the point (20, 10) gives q = (5, -5) and
        // distance 5 + 0 - 5 = 0, on the edge; the centre gives -10.
        const Vector2 q{std::fabs(p.x - centre.x) - half.x + r, std::fabs(p.y - centre.y) - half.y + r};
        const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
    });
}

void SpriteCanvas::Line(Vector2 a, Vector2 b, float halfWidth, Color color) {
    const Vector2 min{std::min(a.x, b.x) - halfWidth, std::min(a.y, b.y) - halfWidth};
    const Vector2 max{std::max(a.x, b.x) + halfWidth, std::max(a.y, b.y) + halfWidth};
    Fill(min, max, color, [&](Vector2 p) { return SegmentDistance(p, a, b) - halfWidth; });
}

void SpriteCanvas::Polygon(std::span<const Vector2> v, Color color) {
    if (v.size() < 3) return;
    Vector2 min = v[0], max = v[0];
    for (const Vector2& p : v) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    Fill(min, max, color, [&](Vector2 p) {
        float best = 1e9f;
        bool inside = false;
        // j trails i and starts at the last vertex, so the closing edge is tested too.
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            best = std::min(best, SegmentDistance(p, v[j], v[i]));
            // Even-odd crossing test.
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
                inside = !inside;
            }
        }
        return inside ? -best : best;
    });
}

void SpriteCanvas::Box(Vector2 centre, Vector2 half, float degrees, Color color) {
    const float a = degrees * kDeg2Rad;
    const Vector2 u{std::cos(a), std::sin(a)};
    const Vector2 v{-u.y, u.x};
    const Vector2 ex = u * half.x;
    const Vector2 ey = v * half.y;
    // The corners go round the box in order; swapping two would make the outline cross itself.
    Polygon({centre - ex - ey, centre + ex - ey, centre + ex + ey, centre - ex + ey}, color);
}

std::vector<std::uint8_t> SpriteCanvas::Rgba() const {
    std::vector<std::uint8_t> out(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        const float a = pixels_[i + 3];
        for (int k = 0; k < 3; ++k) {
            // Divides the alpha back out: the half-covered white pixel becomes 255 in each colour
            // with alpha 128. Almost empty pixels turn black, which avoids dividing by zero.
            const float straight = a > 1e-5f ? pixels_[i + static_cast<std::size_t>(k)] / a : 0.0f;
            out[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
        }
        out[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
    return out;
}

}  // namespace zp
