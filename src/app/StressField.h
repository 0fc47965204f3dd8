#pragma once

namespace zp {

// For measuring: puts many zombies on the battlefield at once, through the
// wave director as a wave would (portal, a short idle, then the walk to the
// post), spread in a grid over the far half of the road.
class StressField {
public:
    // Returns how many were placed; needs the battle scene's wave director.
    static int Spawn(int count);
    // For pictures: one zombie of every kind (2 to 16, but the unused 5) in
    // two rows across the near road, as a wave would bring them.
    static int SpawnKinds();
};

}  // namespace zp
