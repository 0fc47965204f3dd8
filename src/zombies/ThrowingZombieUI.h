#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class Image;
class Zombie;

// The attack bar over a throwing zombie: it fills towards the next throw and
// returns itself to the pool in the first frame its zombie is gone.
class ThrowingZombieUI : public Component {
public:
    static constexpr Ticks kTicks = Ticks::Update;

    Ref<Image> progressbar;  // filled 0..1 towards the next throw

    float AttackProgressBar() const;
    void AttackProgressBar(float value);
    // Links the bar to the life of `owner` it serves.
    void Follow(Zombie& owner);
    Zombie* zombie() const { return zombie_.Get(); }
    void Show();
    // Back to the pool.
    void Hide();

protected:
    void Update() override;

private:
    Ref<Zombie> zombie_;
    std::uint32_t life_ = 0;
};

}  // namespace zp
