#include "scene/PostHitReaction.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "player/Player.h"

namespace zp {

float PostHitReaction::Size(int blow, int maxHp) {
    if (blow <= 0) return 0.0f;
    const float share = static_cast<float>(blow) / static_cast<float>(std::max(1, maxHp));
    return std::clamp(0.35f + 2.0f * share, 0.35f, 1.0f);
}

void PostHitReaction::OnEnable() {
    lastHp_ = player ? player->HP() : 0;
    size_ = left_ = 0;
    Show();
}

void PostHitReaction::OnDisable() {
    size_ = left_ = 0;
    Show();
    ApplyJolt({});
}

void PostHitReaction::LateUpdate() {
    if (!player) return;
    const int hp = player->HP();
    if (hp < lastHp_) {
        // A second blow while one shows: the larger of the two, from the start.
        const float blow = Size(lastHp_ - hp, player->maxHp);
        size_ = left_ > 0 ? std::max(size_, blow) : blow;
        left_ = kSeconds;
    }
    lastHp_ = hp;
    left_ = std::max(0.0f, left_ - scene().time().unscaledDeltaTime);
    if (left_ <= 0) size_ = 0;
    Show();
    // Hard at once, gone within the jolt's time: a few sharp swings.
    const float since = kSeconds - left_;
    Vector3 jolt;
    if (size_ > 0 && since < kJoltSeconds) {
        const float fade = 1.0f - since / kJoltSeconds;
        const float phase = since * 110.0f;
        jolt = Vector3{std::sin(phase), -std::abs(std::cos(phase * 0.7f)), 0.0f} * (kJoltSize * size_ * fade * fade);
    }
    ApplyJolt(jolt);
}

void PostHitReaction::Show() {
    Image* image = vignette.Get();
    if (!image) return;
    const bool on = size_ > 0 && left_ > 0;
    if (image->enabled() != on) image->SetEnabled(on);
    // In at once, out along a curve.
    const float u = left_ / kSeconds;
    if (on) image->color.a = std::min(1.0f, size_ * u * (2.0f - u));
}

void PostHitReaction::ApplyJolt(Vector3 jolt) {
    Camera* camera = Camera::Main();
    if (!camera) return;
    // The HUD writes its own wobble into the same shake: take ours out only
    // if nobody wrote it since.
    const Vector3 base = camera->shakeOffset == written_ ? camera->shakeOffset - applied_ : camera->shakeOffset;
    camera->shakeOffset = base + jolt;
    applied_ = jolt;
    written_ = camera->shakeOffset;
}

}  // namespace zp
