#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace zp {

class GameObject;
class Scene;

// The battlefield: the environments levels take turns with, the destination
// points in front of the post, the spawn areas and the light.
struct BattlefieldParts {
    std::vector<Ref<GameObject>> environments;
    std::vector<Ref<GameObject>> destinations;
    Rect firstArea, secondArea, thirdArea, teleportArea;
    float idleTime = 2.0f;
};

BattlefieldParts BuildBattlefield(Scene& scene);

// Where the player's post stands and where the camera looks from.
inline constexpr Vector3 kPostPosition{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 kCameraPosition{0.0f, 2.6f, -2.2f};
inline constexpr Vector3 kCameraLookAt{0.0f, 0.9f, 20.0f};
// The house fronts (hedges, ruins) on both sides face the road at this x
// (and its negative), from the ground up: kSideWalls a side, each
// kSideWallLength long, their middles kSideWallSpacing apart from
// kFirstSideWallZ on, with alleys between them.
inline constexpr float kSideWallFace = 10.5f;
inline constexpr int kSideWalls = 6;
inline constexpr float kFirstSideWallZ = 4.0f;
inline constexpr float kSideWallSpacing = 10.0f;
inline constexpr float kSideWallLength = 8.5f;

}  // namespace zp
