#include "props/Shield.h"

#include "platform/core/GameObject.h"
#include "presentation/SoundManager.h"
#include "props/PropManager.h"

namespace zp {

void Shield::HP(int value) {
    hp = value;
    if (value > 0) return;
    SoundManager::Instance->PlayProtectiveScreenBroken();
    gameObject()->SetActive(false);
    PropManager::Instance->CreateProtectiveEffect(gameObject()->position());
}

void Shield::ShowNomarl() {
    if (nomarl) nomarl->SetActive(true);
    if (hurt) hurt->SetActive(false);
}

void Shield::PropEffect() {
    HP(hp - 1);
    if (nomarl) nomarl->SetActive(false);
    if (hurt) hurt->SetActive(true);
    PlayShieldShake();
}

void Shield::PlayShieldShake() {
    // A hit during a shake first puts the shield back, so shakes never add up
    // to a shield that has wandered off its place.
    if (shake_.IsActive()) shake_.Kill(true);
    GameObject* self = gameObject();
    shake_ = Tweens::DOLocalMoveZ(self, self->localPosition().z - distance, kShakeTime).OnComplete([this] {
        OnEndShieldShake();
    });
}

void Shield::OnEndShieldShake() {
    GameObject* self = gameObject();
    self->localPosition(self->localPosition() + Vector3(0, 0, distance));
    ShowNomarl();
}

void Shield::OnDisable() {
    // Broken mid-shake: it comes back in place with its zombie's next life.
    if (shake_.IsActive()) shake_.Kill(true);
    shake_ = {};
}

}  // namespace zp
