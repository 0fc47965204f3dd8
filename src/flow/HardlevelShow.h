#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class GameObject;

// The badge of the hard levels: shown on levels 20, 25, 30 … (multiples of
// 5 above 15), hidden on all others.
class HardlevelShow : public Component {
public:
    static constexpr Ticks kTicks = Ticks::Update;
    Ref<GameObject> hardImage;

    static bool IsHard(int level) { return level > 15 && level % 5 == 0; }

protected:
    void Update() override;
};

}  // namespace zp
