#include "app/StressField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "waves/MonsterManager.h"
#include "zombies/Zombie.h"

namespace zp {

int StressField::Spawn(int count) {
    auto& director = MonsterManager::Instance;
    if (count <= 0) return 0;
    // Rows across the road from z = 20 to 54, x from -8 to 8.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count) * 0.5f))));
    const int rows = (count + columns - 1) / columns;
    const float cellX = 16.0f / static_cast<float>(columns);
    const float cellZ = 34.0f / static_cast<float>(std::max(rows, 1));
    int placed = 0;
    for (int i = 0; i < count; ++i) {
        const Rect cell{-8.0f + cellX * static_cast<float>(i % columns), 20.0f + cellZ * static_cast<float>(i / columns),
                        cellX * 0.8f, cellZ * 0.8f};
        if (Zombie* zombie = director->CreateZombie(cell, 1)) {
            director->zombies.Add(zombie);
            ++placed;
        }
    }
    // They count towards the level's total as clones do, so that the battle
    // is still won once every zombie on the field is down.
    director->cloneTotal += placed;
    return placed;
}

int StressField::SpawnKinds() {
    auto& director = MonsterManager::Instance;
    // The near row puts a zombie beside each aura carrier, within its aura.
    constexpr int kKinds[] = {7, 14, 8, 15, 9, 16, 10, 2, 3, 4, 6, 11, 12, 13};
    constexpr int kPerRow = 7;
    int placed = 0;
    for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i) {
        // Seven places have six gaps, so dividing by kPerRow - 1 puts the ends at -7.5 and 7.5
        // with steps of 2.5. The tiny rectangle below pins the zombie to that point.
        const float x = -7.5f + 15.0f * static_cast<float>(i % kPerRow) / (kPerRow - 1);
        const float z = i < kPerRow ? 10.0f : 15.0f;
        if (Zombie* zombie = director->CreateZombie(Rect{x, z, 0.01f, 0.01f}, kKinds[i])) {
            director->zombies.Add(zombie);
            ++placed;
        }
    }
    return placed;
}

}  // namespace zp
