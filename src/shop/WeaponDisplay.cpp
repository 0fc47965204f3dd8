/*
 * Moves and switches the visuals of the weapon screen. Arrow clicks slide a row by one tween,
 * whose completion re-enables the buttons; a model turns each frame; and a changed index travels
 * through indexChanged to the child that should be visible.
 */
#include "shop/WeaponDisplay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"
#include "platform/ui/Button.h"

namespace zp {

void WeaponContentMove::OnEnable() {
    if (leftButton) WhileEnabled(leftButton->onClick.Connect([this] { LeftMove(); }));
    if (rightButton) WhileEnabled(rightButton->onClick.Connect([this] { RightMove(); }));
}

void WeaponContentMove::LeftMove() {
    const float x = gameObject()->localPosition().x;
    // The limit is tested before the step: a row at or below minX stays put and its button remains
    // usable.
    if (x <= minX) return;
    if (leftButton) leftButton->interactable = false;
    Tweens::DOLocalMoveX(gameObject(), x - moveLenth, moveDuration).OnComplete([this] { RecoverButton(); });
}

void WeaponContentMove::RightMove() {
    const float x = gameObject()->localPosition().x;
    if (x >= maxX) return;
    if (rightButton) rightButton->interactable = false;
    Tweens::DOLocalMoveX(gameObject(), x + moveLenth, moveDuration).OnComplete([this] { RecoverButton(); });
}

void WeaponContentMove::RecoverButton() {
    if (leftButton) leftButton->interactable = true;
    if (rightButton) rightButton->interactable = true;
}

void WeaponRotation::Update() {
    const Vector3 angles = gameObject()->localEulerAngles();
    // Scaling by deltaTime keeps the speed independent of frame rate: 90 degrees per second over
    // 0.02 s adds 1.8 degrees.
    gameObject()->localEulerAngles({angles.x, angles.y + rotateSpeed * scene().time().deltaTime, 0});
}

void WeaponShow::OnEnable() { WhileEnabled(indexChanged.Connect([this](int value) { ShowIndex(value); })); }

void WeaponShow::Index(std::int32_t value) {
    if (value == index) return;
    index = value;
    indexChanged.Raise(value);
}

void WeaponShow::ShowIndex(int value) {
    GameObject* self = gameObject();
    // An index that matches no child hides them all.
    for (std::size_t i = 0; i < self->childCount(); ++i) self->GetChild(i)->SetActive(static_cast<int>(i) == value);
}

}  // namespace zp
