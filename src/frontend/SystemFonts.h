#pragma once

#include <string>

namespace zp {

// A font file of the system and the face within it (a collection holds several).
struct FontFile {
    std::string path;  // empty: none installed
    long index = 0;
};

// The fonts the window draws text with, the first installed of the Debian
// packages' files: DejaVu Sans for Latin text, WenQuanYi Micro Hei (or
// another Chinese font) for what DejaVu lacks.
FontFile LatinFontFile();
FontFile ChineseFontFile();

}  // namespace zp
