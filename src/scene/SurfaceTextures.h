#pragma once

// The surfaces of the three environments, painted by code with their mip
// chains: asphalt with cracks and a lane mark, brick, plaster, concrete, a
// shop sign, hedge leaves, bark, rust, metal, house fronts with their
// windows (dark and lit), and the held weapons' walnut, grip polymer and
// blued steel. Each repeats with no seam, and the same size gives the same
// picture every time. Made for the window only: a run without one
// paints nothing.

#include <vector>

#include "platform/render/Texture.h"

namespace zp {

enum class Surface {
    Asphalt, Brick, Plaster, Concrete, ShopSign, Hedge, Bark, Rust, Metal, Facade, FacadeLit,
    Wood, Polymer, GunMetal,
    Count
};

inline constexpr int kSurfaceCount = static_cast<int>(Surface::Count);
inline constexpr int kSurfaceSize = 256;

const char* SurfaceName(Surface surface);
// One surface, `size` pixels a side (a power of two, at least 16), with its mips.
Texture MakeSurface(Surface surface, int size = kSurfaceSize);
// Every surface, in the order of Surface.
std::vector<Texture> MakeSurfaces(int size = kSurfaceSize);

}  // namespace zp
