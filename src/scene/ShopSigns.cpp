#include "scene/ShopSigns.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scene/ArtHash.h"
#include "scene/Shapes.h"
#include "scene/SurfaceTextures.h"

namespace zp {
namespace {

// The plaster between the ground floor's windows and the first floor's
// sills, where a shop hangs its board.
constexpr float kBoardY = 1.78f, kBoardHeight = 0.52f, kBoardDepth = 0.1f;
// A blade hangs higher, clear of the heads of whoever walks by the wall.
constexpr float kBladeY = 2.45f, kBladeHeight = 0.5f, kBladeReach = 0.85f, kBladeThickness = 0.06f;
constexpr float kLampClearance = 0.7f;  // along the road, from a post on the same side
constexpr float kMargin = 0.5f;         // from a front's ends

bool ClearOfLamps(float side, float z, float faceX, std::span<const Vector2> lamps) {
    for (const Vector2 lamp : lamps) {
        const bool sameSide = lamp.x * side > 0 && std::fabs(lamp.x) > faceX - kBladeReach - 0.3f;
        if (sameSide && std::fabs(lamp.y - z) < kLampClearance) return false;
    }
    return true;
}

// Board tints over the painted sign (a blue board, cream letters): as it is,
// maroon with orange letters, green, a dark one with tan letters.
Color PaletteTint(int palette) {
    static constexpr Color kTints[kSignPalettes] = {
        {1.0f, 1.0f, 1.0f, 1.0f}, {2.4f, 0.6f, 0.5f, 1.0f}, {0.65f, 1.35f, 0.75f, 1.0f}, {0.8f, 0.6f, 0.45f, 1.0f}};
    return kTints[palette % kSignPalettes];
}

}  // namespace

std::vector<SignPlace> PlaceShopSigns(std::span<const HouseFront> fronts, float faceX,
                                      std::span<const Vector2> lamps, std::uint32_t seed) {
    std::vector<SignPlace> signs;
    std::uint32_t n = 0;
    for (const HouseFront& front : fronts) {
        ++n;
        const float roll = Hash01(seed, n, 1);
        if (roll < 0.3f) continue;  // not every house is a shop
        const int palette = static_cast<int>(Hash01(seed, n, 2) * kSignPalettes) % kSignPalettes;
        const float room = front.length * 0.5f - kMargin;
        const bool blade = roll > 0.72f && front.height >= kBladeY + kBladeHeight;
        if (!blade) {
            const float length = roll > 0.5f ? 5.4f : 3.6f;
            const float slack = std::max(0.0f, room - length * 0.5f);
            const float z = front.z + slack * (2.0f * Hash01(seed, n, 3) - 1.0f);
            signs.push_back({{front.side * (faceX - kBoardDepth * 0.5f), kBoardY, z},
                             {kBoardDepth, kBoardHeight, length}, false, palette});
            continue;
        }
        // A blade: tried along the front until one is clear of the lamp posts.
        for (std::uint32_t attempt = 0; attempt < 8; ++attempt) {
            const float z = front.z + room * (2.0f * Hash01(seed, n, 4 + attempt) - 1.0f);
            if (!ClearOfLamps(front.side, z, faceX, lamps)) continue;
            signs.push_back({{front.side * (faceX - 0.12f - kBladeReach * 0.5f), kBladeY, z},
                             {kBladeReach, kBladeHeight, kBladeThickness}, true, palette});
            break;
        }
    }
    return signs;
}

void HangShopSigns(GameObject& street, const std::vector<SignPlace>& signs, float faceX) {
    GameObject* root = street.CreateChild("ShopSigns");
    const auto bracket = Paint("SignBracket", {0.18f, 0.18f, 0.2f, 1.0f});
    int n = 0;
    for (const SignPlace& sign : signs) {
        auto look = Paint("ShopSign" + std::to_string(n++), PaletteTint(sign.palette), "Surface");
        look->SetFloat("_Surface", static_cast<float>(Surface::ShopSign));
        look->SetFloat("_Mode", 2.0f);  // the picture fitted once over the board
        Shape(root, "Sign", MeshKind::Box, sign.centre, sign.size, look, Shadow::Cast);
        if (!sign.blade) continue;
        // The arm from the wall over the board, and the two rods it hangs by.
        const float side = sign.centre.x < 0 ? -1.0f : 1.0f;
        const float top = sign.centre.y + sign.size.y * 0.5f;
        const float reach = faceX - (std::fabs(sign.centre.x) - sign.size.x * 0.5f) + 0.1f;
        Shape(root, "SignArm", MeshKind::Box, {side * (faceX - reach * 0.5f), top + 0.12f, sign.centre.z},
              {reach, 0.04f, 0.04f}, bracket, Shadow::Cast);
        for (float end : {-0.35f, 0.35f}) {
            Shape(root, "SignRod", MeshKind::Box, {sign.centre.x + end * sign.size.x, top + 0.06f, sign.centre.z},
                  {0.015f, 0.12f, 0.015f}, bracket, Shadow::None);
        }
    }
}

}  // namespace zp
