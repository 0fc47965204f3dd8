#pragma once

// The signs over the street's shops: on some house fronts a long board
// over the ground floor's windows, on others a blade sign on an arm that
// stands out over the pavement, read from down the street. Where each hangs,
// and in which colours, follows from the street's layout and its art seed
// alone (never the game's random numbers); blades keep clear of the lamp
// posts. Nothing of them collides.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace zp {

class GameObject;

// A house front facing the road: `side` -1 on the left (its face at
// x = -faceX, looking towards +x), +1 on the right; z its middle, `length`
// along the road, `height` of the house.
struct HouseFront {
    float side;
    float z;
    float length;
    float height;
};

struct SignPlace {
    Vector3 centre;  // of the board
    Vector3 size;    // of the board: x across the road, y up, z along it
    bool blade;      // stands out from the wall on an arm (else flat on the front)
    int palette;     // which of the sign colours
};

inline constexpr int kSignPalettes = 4;

// The signs of a street whose fronts stand at x = ±faceX; `lamps` are the
// posts (x, z) the blades keep clear of.
std::vector<SignPlace> PlaceShopSigns(std::span<const HouseFront> fronts, float faceX,
                                      std::span<const Vector2> lamps, std::uint32_t seed);
// Builds them under `street`, each its board (the painted shop sign, fitted
// to the board) and, for a blade, its arm.
void HangShopSigns(GameObject& street, const std::vector<SignPlace>& signs, float faceX);

}  // namespace zp
