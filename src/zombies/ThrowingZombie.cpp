/*
 * Runs a timed throw loop and an on-screen bar that shows its progress. Enabling resets the
 * counters and starts ZombieInit, which a frame later launches two endless coroutines: StartAttack
 * counts physics steps and throws, while UIFollowZombie places the bar each frame. They share
 * zombieUI, which may stay null; throwing works without it. Disabling stops both and gives up the
 * bar.
 */
#include "zombies/ThrowingZombie.h"

#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenProjection.h"
#include "props/PropManager.h"
#include "waves/MonsterManager.h"
#include "zombies/ThrowingZombieUI.h"
#include "zombies/ZombieZones.h"

namespace zp {

void ThrowingZombie::OnEnable() {
    Zombie::OnEnable();
    sum_ = 0;
    throws_ = 0;
    if (gasbomb) gasbomb->SetActive(false);
    StartCoroutine(ZombieInit());
}

void ThrowingZombie::OnDisable() {
    Zombie::OnDisable();
    StopAllCoroutines();
    if (gasbomb) gasbomb->SetActive(false);
    // The bar goes back with its zombie: one the end of a battle hid no
    // longer updates, so it would never see its zombie gone by itself.
    if (ThrowingZombieUI* bar = zombieUI.Get()) bar->Hide();
    // Cleared so the next life asks for a new bar; ZombieUIInit returns early while this is set.
    zombieUI = nullptr;
}

Routine ThrowingZombie::ZombieInit() {
    co_await NextFrame();
    StartCoroutine(StartAttack());
    // The player sees the next throw coming.
    ZombieUIInit();
    StartCoroutine(UIFollowZombie());
}

Routine ThrowingZombie::StartAttack() {
    // The wave director holding the field (the loser dialog, an offer) holds the throws too.
    auto held = [] { return MonsterManager::Instance && MonsterManager::Instance->isPause; };
    sum_ = 0;
    for (;;) {
        co_await NextPhysicsStep();
        if (held()) continue;
        // With attackCD 4 and a 0.02 s step this adds 0.005, so about 200 steps fill it. Nothing
        // is counted during kThrowDelay, which adds 0.45 s to each cycle.
        sum_ += Time::fixedDeltaTime / attackCD;
        if (ThrowingZombieUI* bar = zombieUI.Get()) bar->AttackProgressBar(sum_);
        if (sum_ < 1.0f) continue;
        SetActionType(ActionType::Attack);
        sum_ = 0;
        if (gasbomb) gasbomb->SetActive(true);
        co_await WaitSeconds(kThrowDelay);
        // A hold that began during the swing cancels this throw, and counting restarts from 0.
        // Going back to Idle matters: SetActionType ignores an unchanged value, so the next Attack
        // would otherwise raise no event.
        if (held()) {
            if (gasbomb) gasbomb->SetActive(false);
            SetActionType(ActionType::Idle);
            continue;
        }
        OnAttack();
    }
}

void ThrowingZombie::OnAttack() {
    // Without a hand bomb the throw starts at the zombie's own position.
    const Vector3 from = gasbomb ? gasbomb->position() : gameObject()->position();
    PropManager::Instance->CreatGasBomb(from);
    if (gasbomb) gasbomb->SetActive(false);
    ++throws_;
    // It stands where it threw.
    SetActionType(ActionType::Idle);
}

void ThrowingZombie::ZombieUIInit() {
    if (zombieUI) return;
    GameObject* bar = UIManager::Instance->CreateZombieUI();
    if (!bar) return;
    auto* ui = bar->GetComponent<ThrowingZombieUI>();
    if (!ui) return;
    ui->Follow(*this);
    ui->AttackProgressBar(0);
    bar->localScale(Vector3::One());
    zombieUI = ui;
}

Routine ThrowingZombie::UIFollowZombie() {
    for (;;) {
        ThrowingZombieUI* bar = zombieUI.Get();
        const Camera* camera = Camera::Main();
        if (bar && camera && zombieHead) {
            const Vector3 over = zombieHead->gameObject()->position() + Vector3::Up() * kBarAboveHead;
            const Vector3 screen = ScreenProjection::Of(*camera).WorldToScreenPoint(over);
            if (auto* rect = bar->gameObject()->GetComponent<RectTransform>()) {
                rect->SetScreenPosition({screen.x, screen.y});
            }
            // Shown only after placement, so it doesn't first appear at an old position.
            bar->Show();
        }
        co_await NextFrame();
    }
}

}  // namespace zp
