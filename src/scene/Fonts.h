#pragma once

namespace zp {

class Scene;

// The bitmap fonts of the floating damage numbers ("normal" and
// "headshot", the names the number's template gives its label), each
// filled from its description under resources/Fonts by a
// CustomFontImportor when the scene is made.
void BuildFonts(Scene& scene);

}  // namespace zp
