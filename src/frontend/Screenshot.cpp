/*
 * Reads the back buffer into memory, drops its alpha, turns the rows over and hands the result to
 * stb_image_write as a PNG. The OpenGL context must be current and the frame not yet swapped; each
 * failure returns false with its reason in `error`.
 */
#include "frontend/Screenshot.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frontend/GLApi.h"

#include <stb_image_write.h>

namespace zp {

bool Screenshot::Write(const std::string& path, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "nothing to take a screenshot of";
        return false;
    }
    // RGBA: the one format OpenGL ES always reads the frame in.
    const std::size_t rgbaRow = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(rgbaRow * static_cast<std::size_t>(height));
    glFinish();
    // Rows must be packed without padding to fit `pixels`: with an alignment of 8, a width of 3
    // would take 16 bytes a row instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        error = "cannot read the frame back";
        return false;
    }
    // OpenGL's rows run bottom to top; PNG's top to bottom. The alpha goes.
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // With a height of 3, output row 0 comes from input row 2.
        const std::uint8_t* from = pixels.data() + rgbaRow * static_cast<std::size_t>(height - 1 - y);
        std::uint8_t* to = flipped.data() + row * static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x, from += 4, to += 3) std::copy_n(from, 3, to);
    }
    if (!stbi_write_png(path.c_str(), width, height, 3, flipped.data(), static_cast<int>(row))) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace zp
