// The texture an atlas packs its pictures into: a square filtered linearly
// and clamped at its edges, so that a picture's border never samples the
// far side. The glyph atlas (one red channel) and the sprite book (RGBA)
// each start from one.
#pragma once

#include "frontend/GLApi.h"

namespace zp {

// Makes the texture, `size` pixels a side, and leaves it bound; what it
// holds is undefined until written.
GLuint MakeAtlasTexture(int size, GLint internalFormat, GLenum format);

}  // namespace zp
