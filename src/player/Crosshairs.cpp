#include "player/Crosshairs.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"

namespace zp {

namespace {
constexpr float kIconJump = 20.0f;  // pixels

void SetLocalX(Image& image, float x) {
    GameObject* object = image.gameObject();
    Vector3 p = object->localPosition();
    p.x = x;
    object->localPosition(p);
}
}  // namespace

void Crosshairs::Show() { gameObject()->SetActive(true); }

void Crosshairs::Hide() {
    gameObject()->SetActive(false);
    crossLeft_ = 0;
    if (cross) cross->SetEnabled(false);
}

void Crosshairs::ShowRead() { RedPoint(); }
void Crosshairs::ShowNormal() { WhitePoint(); }

void Crosshairs::RedPoint() {
    if (point) point->color = Color::Red();
}

void Crosshairs::WhitePoint() {
    if (point) point->color = Color::White();
}

void Crosshairs::FireAnimation(float) {
    StartCrossFlash();
    IconMoveAnimation(jumpTime);
}

void Crosshairs::StartCrossFlash() {
    if (cross) cross->SetEnabled(true);
    crossLeft_ = twinkleTime;
}

void Crosshairs::Awake() {
    // Nothing has moved the marks yet: these are their places as built.
    if (iconLeft) restLeft_ = iconLeft->gameObject()->localPosition().x;
    if (iconRight) restRight_ = iconRight->gameObject()->localPosition().x;
}

void Crosshairs::IconMoveAnimation(float time) {
    // A shot while the marks are out starts a new jump from the same rest.
    iconTime_ = time;
    iconElapsed_ = 0;
}

void Crosshairs::Update() {
    const float dt = scene().time().deltaTime;
    if (crossLeft_ > 0) {
        crossLeft_ -= dt;
        if (crossLeft_ <= 0 && cross) cross->SetEnabled(false);
    }
    if (iconTime_ > 0) {
        iconElapsed_ += dt;
        const float t = std::min(iconElapsed_ / iconTime_, 1.0f);
        // Out in the first half, back in the second.
        const float offset = kIconJump * (1.0f - std::abs(2.0f * t - 1.0f));
        if (iconLeft) SetLocalX(*iconLeft, restLeft_ - offset);
        if (iconRight) SetLocalX(*iconRight, restRight_ + offset);
        if (t >= 1.0f) iconTime_ = 0;
    }
}

}  // namespace zp
