#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Material.h"

namespace zp {

class Button;
class GameObject;
class Image;
class WeaponNewGuidelines;

// Until the first battle's aiming guide is done, the start screen is dimmed
// but for a breathing circle around the start button, with a finger.
class NewGuidelinesCircleAnimation : public Component {
public:
    static constexpr float kDiameter = 150.0f;

    Ref<WeaponNewGuidelines> weaponNewGuidelines;  // kept in the scene, not read
    Ref<Image> image;   // the overlay
    Ref<Image> finger;
    Ref<Button> startGame;
    Ref<GameObject> halo;
    std::shared_ptr<Material> material;  // "_Center", "_Slider"
    float frequency = 0.5f;  // half period of the pulse, s

    Vector4 Center() const;
    void Center(Vector4 value);
    float CircleDiameter() const;
    void CircleDiameter(float value);

    // One physics step at a time, without end: the diameter shrinks by one
    // a step for `frequency` seconds, then grows for as long, and so on.
    Routine CirecleScaleAnimation();

    // Whether the highlight shows (for the state report).
    bool Shows() const;

protected:
    void OnEnable() override;
};

}  // namespace zp
