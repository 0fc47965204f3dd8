/*
 * Looks for usable fonts by probing fixed paths, one table for Latin and one for Chinese. Each
 * lookup walks its table from the top and returns the first entry that is a regular file, so table
 * order is preference order. When nothing matches, the result has an empty path.
 */
#include "frontend/SystemFonts.h"

#include <filesystem>

namespace zp {
namespace {

// System locations of the Debian font packages.
const char* const kLatinFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
};

struct ChineseFont {
    const char* path;
    long index;  // face within a collection: 2 is Simplified Chinese in Noto CJK
};
const ChineseFont kChineseFonts[] = {
    {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},
    {"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", 0},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
    {"/usr/share/fonts/truetype/arphic/uming.ttc", 0},
};

bool Exists(const char* path) {
    // With the error_code overload a failed query does not throw; the path just counts as absent.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

FontFile LatinFontFile() {
    for (const char* path : kLatinFonts) {
        if (Exists(path)) return {path, 0};
    }
    return {};
}

FontFile ChineseFontFile() {
    // The face index travels with the path, since it is meaningful for that collection alone.
    for (const ChineseFont& font : kChineseFonts) {
        if (Exists(font.path)) return {font.path, font.index};
    }
    return {};
}

}  // namespace zp
