#pragma once

#include "platform/core/Math.h"

namespace zp {

class GameObject;
class Scene;

// A wide, open battlefield for measuring crowds: flat ground from x -100 to
// 100 and z -4 to 196 in front of the post, walkable and aimed at like a
// street ("Plane"), with a few crates. Not part of the game: benchmarks and
// tools add it to a built game scene, where it takes over from the street
// environments (their objects are switched off) and its mesh becomes the
// one every zombie walks on.
GameObject* BuildTestField(Scene& scene);

// Where zombies can stand on the test field without crowding: the far part
// of it, x along world x, y along world z.
inline constexpr Rect kTestFieldSpawnArea{-95.0f, 60.0f, 190.0f, 130.0f};

}  // namespace zp
