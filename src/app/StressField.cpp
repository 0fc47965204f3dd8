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
    return placed;
}

}  // namespace zp
