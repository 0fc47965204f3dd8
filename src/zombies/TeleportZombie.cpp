#include "zombies/TeleportZombie.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "zombies/ZombieZones.h"

namespace zp {
namespace {

void PlayAll(const std::vector<Ref<ParticleSystem>>& systems) {
    for (const Ref<ParticleSystem>& system : systems) {
        if (ParticleSystem* p = system.Get()) p->Play();
    }
}

void SetZone(Component* zone, bool active) {
    if (zone) zone->gameObject()->SetActive(active);
}

}  // namespace

void TeleportZombie::OnEnable() {
    Zombie::OnEnable();
    positions.clear();
    InitMovePosition();
    pointsLeft_ = kPointCount;
    StartCoroutine(StartMove());
    if (NavMeshAgent* a = agent.Get()) a->speed(0);
}

void TeleportZombie::OnDisable() {
    Zombie::OnDisable();
    positions.clear();
    pointsLeft_ = 0;
    StopAllCoroutines();
}

Vector3 TeleportZombie::GetMovePosition() {
    const float x = Random::Range(rect.x, rect.x + rect.width);
    const float z = Random::Range(rect.y, rect.y + rect.height);
    return {x, -1.0f, z};
}

int TeleportZombie::OnZSort(Vector3 x, Vector3 y) { return static_cast<int>(y.z - x.z); }

void TeleportZombie::InitMovePosition() {
    while (positions.size() < static_cast<std::size_t>(kPointCount)) {
        const Vector3 point = GetMovePosition();
        if (std::find(positions.begin(), positions.end(), point) != positions.end()) continue;
        positions.push_back(point);
    }
    // Nearest the post last. Ordered by exact z: OnZSort's unit-wide ties are
    // no strict order for a sort to rely on, and exact z is one of the orders
    // it allows.
    std::sort(positions.begin(), positions.end(), [](Vector3 a, Vector3 b) { return a.z > b.z; });
    positions.back().z = kLastPointZ;
}

Routine TeleportZombie::StartMove() {
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vector3 point = positions[i];
        co_await WaitSeconds(waitMoveTime);
        PlayHideEffect();
        co_await WaitSeconds(kHideEffectTime);
        Hide();
        co_await WaitSeconds(kHiddenTime);
        Move(point);
        co_await WaitSeconds(waitShowTime);
        PlayShowEffect();
        co_await WaitSeconds(kShowEffectTime);
        Show();
        --pointsLeft_;
    }
    // The strategy sets the speed; the destination was set when enabled.
    SetActionType(ActionType::Walk);
}

void TeleportZombie::Move(Vector3 item) {
    gameObject()->localPosition(item);
    // The agent carries on from the new place at the next step.
}

void TeleportZombie::Hide() {
    // Zones first: leaving an aura with them brings the ordinary look back,
    // and only then does the model go.
    SetZone(zombieBody.Get(), false);
    SetZone(zombieHead.Get(), false);
    if (MeshRenderer* renderer = meshRenderer.Get()) renderer->gameObject()->SetActive(false);
    HideHP();
}

void TeleportZombie::Show() {
    // The model first: an aura the zones arrive in may hide it again.
    if (MeshRenderer* renderer = meshRenderer.Get()) renderer->gameObject()->SetActive(true);
    SetZone(zombieBody.Get(), true);
    SetZone(zombieHead.Get(), true);
    if (Animator* animator = zombieAniamtor.Get()) animator->Play("Teleport");
}

void TeleportZombie::PlayHideEffect() { PlayAll(hideParticleSystems); }

void TeleportZombie::PlayShowEffect() { PlayAll(showParticleSystems); }

}  // namespace zp
