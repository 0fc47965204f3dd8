// Draws the browser page's icon (home screen, install prompt) with the
// game's own picture code: a rifle under a sight on a dark badge.
//
//   make_web_icon SIZE OUT.png
//
// scripts/web.sh makes the page's icons with it.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <vector>

#include <stb_image_write.h>

#include "data/WeaponType.h"
#include "frontend/SpriteCanvas.h"
#include "frontend/SpritePictures.h"

namespace {

using zp::Color;
using zp::SpriteCanvas;
using zp::Vector2;

// `over` (straight alpha, bottom row first) laid on `under` with its
// bottom-left corner at (x, y).
void Compose(std::vector<std::uint8_t>& under, int width, const std::vector<std::uint8_t>& over, int overWidth,
             int overHeight, int x, int y) {
    for (int row = 0; row < overHeight; ++row) {
        for (int col = 0; col < overWidth; ++col) {
            const std::uint8_t* src = &over[static_cast<std::size_t>((row * overWidth + col) * 4)];
            std::uint8_t* dst = &under[static_cast<std::size_t>(((y + row) * width + x + col) * 4)];
            const float a = src[3] / 255.0f;
            for (int k = 0; k < 3; ++k) dst[k] = static_cast<std::uint8_t>(src[k] * a + dst[k] * (1 - a));
            dst[3] = static_cast<std::uint8_t>(std::min(255.0f, src[3] + dst[3] * (1 - a)));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 48 || size > 1024) {
        std::cerr << "usage: make_web_icon SIZE OUT.png (SIZE from 48 to 1024)\n";
        return 2;
    }
    const float s = static_cast<float>(size);
    SpriteCanvas badge(size, size);
    // Full bleed: the phone rounds or masks the corners itself.
    badge.RoundRect({0, 0}, {s, s}, s * 0.08f, Color{0.11f, 0.13f, 0.10f});
    badge.Circle({s * 0.5f, s * 0.56f}, s * 0.36f, Color{0.55f, 0.09f, 0.07f});
    badge.Circle({s * 0.5f, s * 0.56f}, s * 0.30f, Color{0.70f, 0.14f, 0.10f});
    const Color sight{0.96f, 0.93f, 0.85f};
    badge.Ring({s * 0.5f, s * 0.56f}, s * 0.22f, s * 0.022f, sight);
    badge.Line({s * 0.5f, s * 0.26f}, {s * 0.5f, s * 0.44f}, s * 0.018f, sight);
    badge.Line({s * 0.5f, s * 0.68f}, {s * 0.5f, s * 0.86f}, s * 0.018f, sight);
    badge.Line({s * 0.20f, s * 0.56f}, {s * 0.38f, s * 0.56f}, s * 0.018f, sight);
    badge.Line({s * 0.62f, s * 0.56f}, {s * 0.80f, s * 0.56f}, s * 0.018f, sight);
    badge.Circle({s * 0.5f, s * 0.56f}, s * 0.03f, sight);
    std::vector<std::uint8_t> pixels = badge.Rgba();

    const int gunWidth = size * 4 / 5;
    const int gunHeight = gunWidth * 2 / 5;
    SpriteCanvas gun(gunWidth, gunHeight);
    zp::SpritePictures::PaintWeapon(1, zp::WeaponType::Shoots, gun);
    Compose(pixels, size, gun.Rgba(), gunWidth, gunHeight, (size - gunWidth) / 2, size / 20);

    // The canvas keeps its bottom row first; PNG rows go top first.
    if (!stbi_write_png(argv[2], size, size, 4, pixels.data() + static_cast<std::ptrdiff_t>(size - 1) * size * 4,
                        -size * 4)) {
        std::cerr << "make_web_icon: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
