#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace zp {

class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;

// The feel of a shot on the held weapon: its shapes kick back and tip up
// for a moment and spring back, and the muzzle flash sprite shows for the
// first frames, turned anew every shot. A shot is the muzzle burst
// (`trigger`) starting again. Only shapes move: the weapon's object, its
// muzzle point and whatever the battle reads stay where they are, and the
// turn of the flash comes from the count of shots, not from the game's
// random numbers.
class WeaponRecoil : public Component {
public:
    static constexpr Ticks kTicks = Ticks::LateUpdate;

    Ref<ParticleSystem> trigger;
    Ref<MeshRenderer> body;              // the weapon's own shape, moved by its offset
    std::vector<Ref<GameObject>> parts;  // shapes moved with the body
    Ref<MeshRenderer> flash;             // the sprite at the muzzle
    Material* flashLook = nullptr;       // the sprite's own look, turned by its "_Style"
    float kickBack = 0.05f;              // m at the height of the kick
    float kickUp = 0.012f;               // m
    float kickSeconds = 0.1f;            // until it is back at rest
    float flashSeconds = 0.045f;

    // How far into the kick it is, 0 (at rest) to 1 (just fired): for tests.
    float kick() const { return kick_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Apply();

    std::vector<Vector3> rest_;
    Vector3 bodyRest_;
    bool restTaken_ = false;
    bool wasEmitting_ = false;
    float lastTime_ = 0;
    float kick_ = 0;
    float sinceShot_ = 1e9f;
    std::uint32_t shots_ = 0;
};

}  // namespace zp
