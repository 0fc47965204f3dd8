#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"
#include "zombies/BulletHit.h"

namespace zp {

// The invisible hit bullet a weapon launches. Everything the zombie side
// needs is copied in at launch: the weapon's attack and range (BulletHit),
// and the point of the zone hit. It flies under its physics body and, every
// physics step, looks 15 units ahead along its flight line instead of
// waiting for contacts.
class Bullet : public Component, public BulletHit {
public:
    static constexpr Ticks kTicks = Ticks::FixedUpdate;  // flight and look-ahead
    struct Ray {
        Vector3 origin;
        Vector3 direction;
    };

    static constexpr float kLookAhead = 15.0f;
    static constexpr float kLifeTime = 2.0f;  // game seconds in flight before it retires itself

    Vector3 position;    // world point of the last zone hit
    Ray ray;             // this step's look-ahead: from the bullet along its forward axis

    void Show();
    // A pellet of a blast (it has a parent) is destroyed; a pooled bullet
    // goes back to the pool.
    void Hide() override;
    // The hit effect at `position`; the zombie side decides when it plays.
    void PlayParticle() override;
    Vector3 HitPoint() const override;

    void ZombieDetection();
    void PropDetection();
    void MonitorGasBullet(LayerMask mask);

    // Game seconds since this launch.
    float flightTime() const { return flightTime_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    // Per launch: a relaunched bullet never inherits the clock of its last flight.
    float flightTime_ = 0;
    LayerMask zombieMask_, propMask_, gasMask_;
};

}  // namespace zp
