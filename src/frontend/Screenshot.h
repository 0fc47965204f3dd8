#pragma once

#include <string>

namespace zp {

// Writes what the current framebuffer shows (before the swap) as a PNG.
class Screenshot {
public:
    static bool Write(const std::string& path, int width, int height, std::string& error);
};

}  // namespace zp
