/*
 * Keeps a badge on screen above the zombie for as long as it lives. Enabling starts a coroutine
 * that creates the badge a frame later and then moves it once per frame. Death and disabling both
 * hand the badge back through ReturnBadge, and disabling also ends the coroutine.
 */
#include "zombies/BuffZombie.h"

#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenProjection.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/ZombieZones.h"

namespace zp {
namespace {
constexpr float kBadgeAboveHead = 5.0f;  // world units over the head zone
}  // namespace

const char* BuffTypeName(BuffZombie::BuffType type) {
    switch (type) {
        case BuffZombie::BuffType::AcceleratedBuff:
            return "AcceleratedBuff";
        case BuffZombie::BuffType::InvincibleBuff:
            return "InvincibleBuff";
        case BuffZombie::BuffType::InvisibleBuff:
            return "InvisibleBuff";
    }
    return "";
}

void BuffZombie::OnEnable() {
    Zombie::OnEnable();
    if (buffObject) buffObject->SetActive(true);
    StartCoroutine(InitBuffZombieUI());
}

void BuffZombie::OnDisable() {
    Zombie::OnDisable();
    // The badge coroutine loops without end, so it must be stopped here or the next enabling would
    // add a second one.
    StopAllCoroutines();
    // Recycled alive (the field cleared at a level's end) the badge goes too,
    // or it would stay on the panel where the zombie last stood.
    ReturnBadge();
}

void BuffZombie::OnDeath() {
    Zombie::OnDeath();
    ReturnBadge();
}

// May run twice in one life, at death and again at disabling. Clearing zombieUI makes the second
// call do nothing and lets the next life create its own badge.
void BuffZombie::ReturnBadge() {
    if (GameObject* badge = zombieUI.Get()) {
        // The manager is checked because it may already be gone when the zombie is disabled.
        if (ObjectPoolManager::Instance) ObjectPoolManager::Instance->RecycleZombie(badge);
    }
    zombieUI = nullptr;
}

Routine BuffZombie::InitBuffZombieUI() {
    co_await NextFrame();
    if (!zombieUI) {
        auto& ui = UIManager::Instance;
        GameObject* badge = nullptr;
        switch (buffType) {
            case BuffType::AcceleratedBuff:
                badge = ui->CreateAcceleratedBuffUI();
                break;
            case BuffType::InvincibleBuff:
                badge = ui->CreateInvincibleBuffUI();
                break;
            case BuffType::InvisibleBuff:
                badge = ui->CreateInvisibleBuffUI();
                break;
        }
        zombieUI = badge;
        if (badge) badge->localScale(Vector3::One());
    }
    for (;;) {
        GameObject* badge = zombieUI.Get();
        const Camera* camera = Camera::Main();
        // After death zombieUI is empty, so the loop idles here until the zombie is disabled. A
        // missing camera or head zone just leaves the badge where it was for that frame.
        if (badge && camera && zombieHead) {
            const Vector3 over = zombieHead->gameObject()->position() + Vector3::Up() * kBadgeAboveHead;
            const Vector3 screen = ScreenProjection::Of(*camera).WorldToScreenPoint(over);
            if (auto* rect = badge->GetComponent<RectTransform>()) {
                // A badge with a RectTransform is placed in screen coordinates through it; another
                // object takes the projected point as its position.
                rect->SetScreenPosition({screen.x, screen.y});
            } else {
                badge->position(screen);
            }
        }
        co_await NextFrame();
    }
}

}  // namespace zp
