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
        // Where the shapes rest, taken once: the kick is always about these.
        rest_.clear();
        for (const Ref<GameObject>& part : parts) rest_.push_back(part ? part->localPosition() : Vector3::Zero());
        if (body) bodyRest_ = body->shapeOffset;
        restTaken_ = true;
    }
    kick_ = 0;
    sinceShot_ = 1e9f;
    wasEmitting_ = false;
    Apply();
}

void WeaponRecoil::OnDisable() {
    kick_ = 0;
    sinceShot_ = 1e9f;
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
    // Up at once, back along a smooth curve.
    const float t = std::clamp(sinceShot_ / kickSeconds, 0.0f, 1.0f);
    kick_ = (1.0f - t) * (1.0f - t);
    Apply();
}

void WeaponRecoil::Apply() {
    const Vector3 offset{0.0f, kickUp * kick_, -kickBack * kick_};
    if (restTaken_) {
        for (std::size_t i = 0; i < parts.size() && i < rest_.size(); ++i) {
            if (GameObject* part = parts[i].Get()) part->localPosition(rest_[i] + offset);
        }
        if (MeshRenderer* shape = body.Get()) shape->shapeOffset = bodyRest_ + offset;
    }
    if (MeshRenderer* sprite = flash.Get()) sprite->drawShape = sinceShot_ < flashSeconds;
}

}  // namespace zp
