#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SmallFunction.h"
#include "presentation/WeaponMotion.h"

namespace zp {

class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;

// The feel of the held weapon: on a shot its shapes kick back and tip up
// for a moment and spring back, and the muzzle flash sprite shows for the
// first frames, turned anew every shot; while its energy bar is empty
// (`dry`) it dips, lowered on its side, and comes up again when it can
// fire; taken in hand it rises from below. A shot is the muzzle burst
// (`trigger`) starting again. Only shapes move, turned about `pivot` (the
// grip): the weapon's object, its muzzle point and whatever the battle reads
// stay where they are, and the turn of the flash comes from the count of
// shots, not from the game's random numbers. Every pose is worked out from
// the rest pose taken once, so no number of shots moves it off.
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
    float kickPitch = 0;                 // degrees the muzzle tips up at the height of the kick
    float kickSeconds = 0.1f;            // until it is back at rest
    float flashSeconds = 0.045f;
    Vector3 pivot;                       // the grip, in the weapon's frame: what the turns turn about
    SmallFunction<bool()> dry;           // the energy bar is empty: dip (none: never)
    float dipSeconds = 0.25f;            // to go down, and to come back up
    float raiseSeconds = 0;              // taken in hand, it rises for this long (0: it is there at once)

    // How far into the kick it is, 0 (at rest) to 1 (just fired): for tests.
    float kick() const { return kick_; }
    // How far it is dipped, 0 (in hand) to 1 (lowered): for tests.
    float dip() const { return dip_; }
    // The offset from rest the shapes show now.
    const HeldPose& pose() const { return pose_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Apply();

    std::vector<Vector3> rest_;
    std::vector<Quaternion> restTurns_;
    Vector3 bodyRest_;
    Quaternion bodyRestTurn_;
    bool restTaken_ = false;
    bool wasEmitting_ = false;
    float lastTime_ = 0;
    float kick_ = 0;
    float dip_ = 0;
    float sinceShot_ = 1e9f;
    float sinceTaken_ = 1e9f;
    HeldPose pose_;
    std::uint32_t shots_ = 0;
};

}  // namespace zp
