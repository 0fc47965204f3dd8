#pragma once

// Noise that repeats: value noise on a lattice that wraps every `periodX`
// cells across and `periodY` down, so a texture made of it tiles with no
// seam. Coordinates are in cells of the first octave (0..period across the
// picture); unequal periods stretch it (bark, brushed metal).

#include <cstdint>

namespace zp {

class TileNoise {
public:
    TileNoise(std::uint32_t seed, int periodX, int periodY) : seed_(seed), periodX_(periodX), periodY_(periodY) {}
    TileNoise(std::uint32_t seed, int period) : TileNoise(seed, period, period) {}

    // Smooth noise in [0, 1].
    float Value(float x, float y) const { return ValueAt(x, y, 1, 0); }
    // Octaves of ever finer noise (each twice the cells, half the weight), in [0, 1].
    float Fractal(float x, float y, int octaves) const;
    // Distance to the nearest of one jittered point per cell (cracks, cobbles), in cells.
    float Cells(float x, float y) const;

private:
    // `scale`: the octave's cells per first-octave cell.
    float ValueAt(float x, float y, int scale, std::uint32_t octave) const;
    float Lattice(int x, int y, int scale, std::uint32_t octave) const;

    std::uint32_t seed_;
    int periodX_, periodY_;
};

}  // namespace zp
