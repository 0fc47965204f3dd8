#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "zombies/Zombie.h"

namespace zp {

class ParticleSystem;

// The teleporting kind: from its spawn it jumps through four random points
// of `rect`, nearer the post each time (the last at z = 19), vanishing and
// appearing with its effects and untouchable in between, then walks. It
// controls its own actions: the wave director never switches it to Idle or
// Walk.
class TeleportZombie : public Zombie {
public:
    static constexpr int kPointCount = 4;
    static constexpr float kLastPointZ = 19.0f;
    static constexpr float kHideEffectTime = 0.45f;
    static constexpr float kHiddenTime = 0.3f;
    static constexpr float kShowEffectTime = 0.9f;

    Rect rect;                // where the points lie: x along world x, y along world z
    float waitMoveTime = 1.0f;  // s before each vanish
    float waitShowTime = 0.3f;  // s between arriving and the appear effect
    std::vector<Vector3> positions;  // this life's four points, nearest the post last
    std::vector<Ref<ParticleSystem>> hideParticleSystems;
    std::vector<Ref<ParticleSystem>> showParticleSystems;

    void InitMovePosition();
    Vector3 GetMovePosition();
    // Sorts by z descending; differences under 1 count as equal.
    static int OnZSort(Vector3 x, Vector3 y);
    Routine StartMove();
    void Move(Vector3 item);
    void Hide();
    void Show();
    void PlayHideEffect();
    void PlayShowEffect();
    // It keeps its own place: the death's stop and the props' holds leave it.
    void StopMove() override {}

    // Jumps still to come in this life, for the driver's report.
    int PointsLeft() const { return pointsLeft_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int pointsLeft_ = 0;
};

}  // namespace zp
