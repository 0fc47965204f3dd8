#pragma once

#include <string>
#include <utility>

#include "platform/core/Math.h"

namespace zp {

// A named 2D picture of the UI. The game's pictures are drawn by our own
// code from their names, so a sprite is its name, with the size the
// picture is made for (0 × 0: any size).
struct Sprite {
    Sprite() = default;
    Sprite(std::string name_, Vector2 size_ = {}) : name(std::move(name_)), size(size_) {}

    std::string name;
    Vector2 size;  // canvas pixels
    bool operator==(const Sprite&) const = default;
};

}  // namespace zp
