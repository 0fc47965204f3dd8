#include "presentation/WeaponRecoil.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace zp {

void WeaponRecoil::OnEnable() {
    if (!restTaken_) {
        // Where the shapes rest, taken once: every pose is about these.
        rest_.clear();
        restTurns_.clear();
        for (const Ref<GameObject>& part : parts) {
            rest_.push_back(part ? part->localPosition() : Vector3::Zero());
            restTurns_.push_back(part ? part->localRotation() : Quaternion::Identity());
        }
        if (body) {
            bodyRest_ = body->shapeOffset;
            bodyRestTurn_ = body->shapeRotation;
        }
        restTaken_ = true;
    }
    kick_ = 0;
    dip_ = 0;
    sinceShot_ = 1e9f;
    sinceTaken_ = 0;
    wasEmitting_ = false;
    pose_ = Raising(0, raiseSeconds);
    Apply();
}

void WeaponRecoil::OnDisable() {
    kick_ = 0;
    dip_ = 0;
    sinceShot_ = 1e9f;
    pose_ = {};
    Apply();
}

void WeaponRecoil::LateUpdate() {
    const float seconds = scene().time().deltaTime;
    if (seconds <= 0.0f) return;  // paused: the picture holds still
    bool shot = false;
    if (const ParticleSystem* burst = trigger.Get()) {
        const bool emitting = burst->isEmitting();
        // Started since the last frame, or started again (a fast gun plays it every frame).
        shot = emitting && (!wasEmitting_ || burst->time() <= lastTime_);
        wasEmitting_ = emitting;
        lastTime_ = burst->time();
    }
    if (shot) {
        sinceShot_ = 0;
        ++shots_;
        if (flashLook) flashLook->SetFloat("_Style", static_cast<float>(shots_ % 7) * 0.9f);
    } else {
        sinceShot_ += seconds;
    }
    sinceTaken_ += seconds;
    dip_ = DipToward(dip_, dry && dry(), seconds, dipSeconds);
    kick_ = KickLeft(sinceShot_, kickSeconds);
    pose_ = Kick(KickShape{kickBack, kickUp, kickPitch, kickSeconds}, sinceShot_) + Dipped(dip_) +
            Raising(sinceTaken_, raiseSeconds);
    Apply();
}

void WeaponRecoil::Apply() {
    if (restTaken_) {
        const Quaternion turn = pose_.Turn();
        // A shape at `rest` swung about the pivot and moved by the offset;
        // at rest both are nothing, so it is exactly where it rests.
        auto posed = [&](Vector3 rest) { return rest + (turn * (rest - pivot) - (rest - pivot)) + pose_.offset; };
        for (std::size_t i = 0; i < parts.size() && i < rest_.size(); ++i) {
            if (GameObject* part = parts[i].Get()) {
                part->localPosition(posed(rest_[i]));
                part->localRotation(turn * restTurns_[i]);
            }
        }
        if (MeshRenderer* shape = body.Get()) {
            shape->shapeOffset = posed(bodyRest_);
            shape->shapeRotation = turn * bodyRestTurn_;
        }
    }
    if (MeshRenderer* sprite = flash.Get()) sprite->drawShape = sinceShot_ < flashSeconds;
}

}  // namespace zp
