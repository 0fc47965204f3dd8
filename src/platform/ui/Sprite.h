#pragma once

#include <string>

namespace zp {

// A named 2D picture of the UI. The game's pictures are drawn by our own
// code from their names, so a sprite is its name.
struct Sprite {
    std::string name;
    bool operator==(const Sprite&) const = default;
};

}  // namespace zp
