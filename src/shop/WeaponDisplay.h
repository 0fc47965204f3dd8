#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace zp {

class Button;
class GameObject;

// Small display pieces of the weapon screen.

// A row of weapon buttons scrolled by two arrow buttons, one step at a
// time, within its limits of local x.
class WeaponContentMove : public Component {
public:
    float moveLenth = 0;     // one step, local units
    float moveDuration = 0;  // seconds a step takes
    float maxX = 0, minX = 0;
    Ref<Button> leftButton, rightButton;

    void LeftMove();
    void RightMove();
    void RecoverButton();

protected:
    void OnEnable() override;
};

// A weapon model spinning on the spot about its up axis.
class WeaponRotation : public Component {
public:
    static constexpr Ticks kTicks = Ticks::Update;
    float rotateSpeed = 0;  // degrees per second

protected:
    void Update() override;
};

// Shows one of its children: the one at `Index`.
class WeaponShow : public Component {
public:
    std::int32_t selectID = 0;
    Event<WeaponShow, int> indexChanged;

    std::int32_t Index() const { return index; }
    // A different value is stored and raises indexChanged.
    void Index(std::int32_t value);
    void ShowIndex(int value);

protected:
    void OnEnable() override;

private:
    std::int32_t index = 0;
};

}  // namespace zp
