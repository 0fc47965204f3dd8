#pragma once

#include "platform/core/Math.h"

namespace zp {

class GameObject;
class Scene;

// A wide, open battlefield for measuring crowds: flat ground in front of the
// post, walkable and aimed at like a street ("Plane"), with a row of crates.
// Not part of the game: benchmarks and tools add it to a built game scene,
// where it takes over from the street environments (their objects are
// switched off) and its mesh becomes the one every zombie walks on.
//
// At `scale` 1 the ground runs from x -100 to 100 and z -4 to 196. A larger
// or smaller scale widens or narrows it and deepens or shortens it behind
// the spawn area's near edge (which stays 60 in front of the post), so that
// the spawn area grows with the square of the scale.
GameObject* BuildTestField(Scene& scene, float scale = 1.0f);

// Where zombies can stand on the test field of `scale` without crowding:
// the far part of it, x along world x, y along world z.
Rect TestFieldSpawnArea(float scale = 1.0f);

// The scale of the field that gives `zombies` the room 1,000 have on the
// field of scale 1 (a zombie every 25 square units of the spawn area), so
// that a crowd of any size stands as densely as any other.
float TestFieldScaleFor(int zombies);

}  // namespace zp
