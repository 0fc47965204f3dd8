/*
 * Turns the zombie's state into bone matrices once a frame. Blows arrive through events and are
 * only noted; LateUpdate gathers the facts, changes the clip if needed, lays any flinch over it,
 * advances the player and writes the posed skeleton to the renderer. OnEnable must run first,
 * since it sizes the pose to the skeleton and clears what an earlier life left behind.
 */
#include "scene/ZombieBodyMotion.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "scene/BlackHoleWatch.h"
#include "scene/BloodLooks.h"
#include "scene/CameraKick.h"
#include "scene/ZombieSkeleton.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieZones.h"

namespace zp {
namespace {

// Thrown backwards faster than this (metres a second) is a knock-back.
constexpr float kKnockSpeed = 2.5f;

bool Active(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

void ZombieBodyMotion::OnEnable() {
    player_.Reset(skeleton ? skeleton->size() : 0);
    pose_.Reset(skeleton ? skeleton->size() : 0);
    clip_ = ZombieClip::Idle;
    lastBlow_ = pendingFlinch_ = zp::Blow::None;
    // Without this the first frame would measure speed from an old position and could show a false
    // knock-back.
    tracked_ = false;
    knockedFor_ = 0;
    Zombie* z = zombie.Get();
    if (!z) return;
    // After the zombie's own listeners: its hit points have changed when these run.
    if (ZombieHead* head = z->zombieHead.Get()) {
        WhileEnabled(head->headHurt.Connect([this](BulletHit&) { Blow(zp::Blow::Head); }));
    }
    if (ZombieBody* body = z->zombieBody.Get()) {
        WhileEnabled(body->bodyHurt.Connect([this](BulletHit&) { Blow(zp::Blow::Body); }));
    }
}

void ZombieBodyMotion::Blow(zp::Blow blow) {
    // The last blow is kept for the facts of later frames, while the pending one lasts until the
    // next LateUpdate. Of several blows in one frame, the latest counts.
    lastBlow_ = blow;
    pendingFlinch_ = blow;
}

MotionFacts ZombieBodyMotion::Facts(float seconds) {
    MotionFacts facts;
    const Zombie& z = *zombie.Get();
    const Animator* a = animator.Get();
    facts.state = a ? std::string_view(a->currentState()) : std::string_view();
    facts.walkVariant = a && a->HasParameter("Walk") ? a->GetFloat("Walk") : 0.0f;
    facts.frozen = Active(z.frozenEffect);
    facts.swamp = Active(z.wetlandEffect);
    facts.lastBlow = lastBlow_;
    // Mixes in the life number, so one copy can vary its motion from life to life.
    facts.seed = seed ^ (z.Life() * 0x9E3779B9u);
    // What the window sees of the body's own motion.
    const GameObject& self = *gameObject();
    const Vector3 position = self.position();
    facts.blackHole = BlackHoleWatch::Holds(z);
    if (tracked_ && seconds > 0 && !facts.blackHole && !z.IsDead()) {
        const Vector3 moved = (position - lastPosition_) / seconds;
        const Vector3 forward = self.rotation() * Vector3::Forward();
        // Moving 0.1 m backwards in 0.02 s is 5 m/s, above the limit. The half second restarts
        // with each such frame, so the clip outlasts a short push.
        if (Vector3::Dot(moved, forward) < -kKnockSpeed) knockedFor_ = 0.5f;
    }
    knockedFor_ = std::max(0.0f, knockedFor_ - seconds);
    facts.knockedBack = knockedFor_ > 0;
    // Stored even when the check is skipped, so the next frame compares with a fresh position.
    lastPosition_ = position;
    tracked_ = true;
    return facts;
}

void ZombieBodyMotion::LateUpdate() {
    SkinnedMeshRenderer* out = renderer.Get();
    if (!skeleton || !out || !zombie) return;
    const float seconds = scene().time().deltaTime;
    const MotionFacts facts = Facts(seconds);
    const ZombieClip next = BaseClip(facts);
    if (next != clip_ || !player_.current()) {
        // The first clip after a reset starts without a fade, as there is nothing to fade from.
        player_.Play(ZombieClipOf(next), player_.current() ? FadeSeconds(clip_, next) : 0.0f);
        if (next == ZombieClip::DeathHeadShot) {
            // Sits inside the change of clip, so burst and kick happen once per death and not
            // every frame.
            if (headBurst) PlayBurst(*headBurst.Get());
            CameraKick::Kick(2.5f);
        }
        clip_ = next;
    }
    if (pendingFlinch_ != zp::Blow::None && !IsDeath(clip_)) player_.Overlay(ZombieClipOf(FlinchClip(pendingFlinch_)));
    // Cleared even when a death swallowed the flinch, so it cannot show up later.
    pendingFlinch_ = zp::Blow::None;
    // A paused zombie holds its pose; a frozen one shivers in its own clip.
    const Animator* a = animator.Get();
    const float speed = clip_ == ZombieClip::Frozen ? 1.0f : (a ? a->speed : 1.0f);
    player_.Advance(seconds, speed);
    player_.Pose(pose_);
    SkinningTransforms(*skeleton, pose_, transforms_);
    out->bones.resize(transforms_.size());
    for (std::size_t i = 0; i < transforms_.size(); ++i) transforms_[i].Rows(out->bones[i].data());
    // Must follow the loop above, which would overwrite the head's matrix.
    if (clip_ == ZombieClip::DeathHeadShot) BurstHead();
}

void ZombieBodyMotion::BurstHead() {
    const Vector3 neck = transforms_[kHead].Apply(skeleton->bones[kHead].joint);
    // Rows of three zeros and a translation send every point bound to the head alone to the posed
    // neck joint, with whatever is worn there.
    renderer.Get()->bones[kHead] = {0, 0, 0, neck.x, 0, 0, 0, neck.y, 0, 0, 0, neck.z};
}

}  // namespace zp
