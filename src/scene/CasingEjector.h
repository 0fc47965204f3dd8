#pragma once

// Brass thrown from the held rifle: every shot (its muzzle burst starting
// again, as the recoil sees it) throws a small casing out to the right of
// the weapon, which tumbles, falls and is gone after a moment. The casings
// are made once and taken in turn, the oldest first, so a shot makes
// nothing. On the rifles only when the window draws them; presentation
// only, the battle never reads them.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "scene/ShotWatch.h"

namespace zp {

class GameObject;
class Material;
class ParticleSystem;

class CasingEjector : public Component {
public:
    static constexpr Ticks kTicks = Ticks::LateUpdate;
    static constexpr int kCasings = 8;
    static constexpr float kLife = 0.7f;  // s from the shot until it is gone

    Ref<ParticleSystem> trigger;  // the muzzle burst
    Ref<GameObject> port;         // where the casings leave the weapon

    // The casings (each made inactive until a shot throws it), for tests.
    GameObject* casing(int i) const { return casings_[static_cast<std::size_t>(i)].object.Get(); }
    int flying() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    struct Casing {
        Ref<GameObject> object;
        Vector3 velocity;
        Vector3 spinAxis;
        float age = kLife;
    };
    void Throw();
    void Fly(Casing& c, float seconds);

    std::array<Casing, kCasings> casings_;
    Ref<GameObject> root_;
    int next_ = 0;
    std::uint32_t shots_ = 0;
    ShotWatch watch_;
};

}  // namespace zp
