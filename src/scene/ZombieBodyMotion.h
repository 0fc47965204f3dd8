#pragma once

// Poses a zombie's skinned body every frame from what the game says it is
// doing (ZombieMotion picks the clip, a ClipPlayer cross-fades to it), lays a
// flinch over it for every blow it survives, and hands the bone matrices to
// its SkinnedMeshRenderer. Built into zombies only when the window draws
// them; it reads the game and changes nothing of it.

#include <cstdint>

#include "platform/animation/ClipPlayer.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "scene/ZombieMotion.h"

namespace zp {

class Animator;
class GameObject;
class SkinnedMeshRenderer;
class Zombie;

class ZombieBodyMotion : public Component {
public:
    static constexpr Ticks kTicks = Ticks::LateUpdate;

    Ref<Zombie> zombie;
    Ref<Animator> animator;
    Ref<SkinnedMeshRenderer> renderer;
    const Skeleton* skeleton = nullptr;  // the body's, shared, outlives every zombie
    std::uint32_t seed = 0;              // the copy's own number
    Ref<GameObject> headBurst;           // plays when a head shot kills: the head bursts

    ZombieClip playing() const { return clip_; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    MotionFacts Facts(float seconds);
    // The head of a head-shot kill is gone: its bone shrinks to the neck.
    void BurstHead();
    void Blow(Blow blow);

    ClipPlayer player_;
    SkeletonPose pose_;
    std::vector<BoneTransform> transforms_;
    ZombieClip clip_ = ZombieClip::Idle;
    zp::Blow lastBlow_ = zp::Blow::None;
    zp::Blow pendingFlinch_ = zp::Blow::None;
    Vector3 lastPosition_;
    bool tracked_ = false;
    float knockedFor_ = 0;  // seconds the knock-back goes on showing
};

}  // namespace zp
