/*
 * Takes prop and effect objects from ObjectPoolManager, places them and, for some, starts their
 * particles or schedules their return. A drop goes from CreateProp through the kind table to
 * FlyToPanel, which sends a collect effect to the panel and counts the prop in the flight's
 * callback. The Create methods share Place, which passes a null from the pool straight through, so
 * an empty pool yields no object instead of a crash. The pool must exist before a call here,
 * because its Instance is used unchecked, whereas UIManager may be absent.
 */
#include "props/PropManager.h"

#include <string_view>

#include "economy/Coin.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/MoveAnimation.h"
#include "props/PropTooltip.h"
#include "props/PropType.h"
#include "waves/ObjectPoolManager.h"

namespace zp {
namespace {

constexpr float kBoomTime = 2.0f;
constexpr float kDeathEffectTime = 1.5f;
constexpr float kBloodstainHeight = 0.5f;

// The kinds a drop table may name: the debug line and the panel operation
// that counts the prop when its flight arrives (none for the chest).
struct DropKind {
    int id;
    std::string_view logLine;
    // A pointer to the panel's method, so one flight routine serves the different kinds; null
    // means the kind has nothing to count.
    void (PropTooltip::*add)();
};

constexpr DropKind kDropKinds[] = {
    {101, "ID 101 黑洞弹", &PropTooltip::AddBlackHoleUI},
    {102, "ID 102 冰封弹", &PropTooltip::AddFrozenUI},
    {103, "ID 103 宝箱", nullptr},
    {104, "ID 104 沼泽", &PropTooltip::AddMarshUI},
    {105, "ID 105 燃油桶", &PropTooltip::AddMolotovUI},
    {107, "ID 107 电网", &PropTooltip::AddpowerGridUI},
    {108, "ID 108 铁栅栏", &PropTooltip::AddCylindricalPileUI},
};

// A linear search, fine for a table this short; the pointer stays valid because the table is
// static.
const DropKind* FindDropKind(int id) {
    for (const DropKind& kind : kDropKinds) {
        if (kind.id == id) return &kind;
    }
    return nullptr;
}

// A pooled object placed at `position`, or nullptr when the pool has none.
GameObject* Place(GameObject* object, Vector3 position) {
    if (object) object->position(position);
    return object;
}

Vector3 AtHeight(Vector3 position, float y) { return {position.x, y, position.z}; }

// Accepts null so that callers can hand over the result of Place directly, and searches the
// children too, since the particle system need not sit on the root.
void PlayParticles(GameObject* object) {
    if (!object) return;
    if (auto* particles = object->GetComponentInChildren<ParticleSystem>()) particles->Play();
}

}  // namespace

void PropManager::CreateProp(int id, Vector3 position) {
    // Counted before the id is looked up, so unknown ids and the chest are included in the total.
    ++propsCreated;
    const DropKind* kind = FindDropKind(id);
    if (!kind) {
        Log::Error("ID 错误 : {0}", id);
        return;
    }
    Log::Debug("{0}", kind->logLine);
    // For 103 `add` is null, so the drop ends with its log line; for 105 the flight ends in
    // AddMolotovUI.
    if (kind->add) FlyToPanel(position, kind->add);
}

void PropManager::FlyToPanel(Vector3 position, void (PropTooltip::*add)()) {
    GameObject* effect = CreatePropCollectEffect(position);
    auto* flight = effect ? effect->GetComponent<MoveAnimation>() : nullptr;
    if (!flight) return;
    UIManager* hub = UIManager::Instance;
    // The callback captures just `add` and looks the panel up again on arrival, because the hub or
    // panel found at the start may no longer be there. If either is null by then, the prop goes
    // uncounted.
    flight->StartMove(hub ? hub->propTooltiptransform.Get() : nullptr, [add] {
        UIManager* ui = UIManager::Instance;
        if (PropTooltip* panel = ui ? ui->propTooltip.Get() : nullptr) (panel->*add)();
    });
}

GameObject* PropManager::CreatePropCollectEffect(Vector3 position) {
    return Place(ObjectPoolManager::Instance->GetPropCollectEffect(), position);
}

GameObject* PropManager::CreateSkillIndicator(Vector3 position, PropType propType) {
    GameObject* indicator = ObjectPoolManager::Instance->GetSkillIndicator(propType);
    switch (propType) {
        case PropType::Rectangle:
            return Place(indicator, {kRoadLineX, 0.0f, position.z});
        case PropType::Circle:
            return Place(indicator, AtHeight(position, 0.0f));
    }
    // A type outside the two cases leaves the object as the pool gave it, unplaced.
    return indicator;
}

void PropManager::CreateBlackBullet(Vector3 position) {
    Place(ObjectPoolManager::Instance->GetBlackBullet(), AtHeight(position, kBlackHoleHeight));
}

void PropManager::CreateFrozenEffect(Vector3 position) {
    Place(ObjectPoolManager::Instance->FrozenEffect(), AtHeight(position, kFrozenHeight));
}

// Keeps the y it is given, unlike the other field effects here, which replace it with a fixed
// height.
void PropManager::CreateMarshEffect(Vector3 position) { Place(ObjectPoolManager::Instance->GetMarshBullet(), position); }

void PropManager::CreateMolotovEffect(Vector3 position) {
    Place(ObjectPoolManager::Instance->MolotovEffect(), AtHeight(position, 0.0f));
}

void PropManager::CreatePowerGridEffect(Vector3 position) {
    Place(ObjectPoolManager::Instance->PowerGridEffect(), AtHeight(position, 0.0f));
}

GameObject* PropManager::CreateCylindricalPileSkill() { return ObjectPoolManager::Instance->CreateCylindricalPileSkill(); }

GameObject* PropManager::CreateCylindricalBullet() { return ObjectPoolManager::Instance->GetCylindriacl(); }

void PropManager::CreateBoomEffect(Vector3 vector3) {
    auto& pool = ObjectPoolManager::Instance;
    GameObject* boom = Place(pool->CreateBoomEffect(), vector3);
    if (!boom) return;
    PlayParticles(boom);
    // This effect does not end itself here: the pool is asked to take it back after the delay, and
    // that is skipped when there was no object to place.
    pool->DelayedRecycle(boom, kBoomTime);
}

void PropManager::CreatGasBomb(Vector3 position) { Place(ObjectPoolManager::Instance->GetGasBomb(), position); }

void PropManager::CreatGasBombEffect(Vector3 position) {
    PlayParticles(Place(ObjectPoolManager::Instance->GetGasBombEffect(), position));
}

void PropManager::CreateProtectiveEffect(Vector3 position) {
    PlayParticles(Place(ObjectPoolManager::Instance->GetProtective(), AtHeight(position, 0.0f)));
}

void PropManager::CreatCloneEffect(Vector3 position, Vector3 scale) {
    auto& pool = ObjectPoolManager::Instance;
    GameObject* burst = Place(pool->GetCloneEffect(), AtHeight(position, 0.0f));
    if (!burst) return;
    burst->localScale(scale);
    PlayParticles(burst);
    // Its animation's end returns it (OnDeathAnimator on the template).
}

void PropManager::CreateDeathEffect(Vector3 position, Vector3 localScale) {
    auto& pool = ObjectPoolManager::Instance;
    // The offset is added to the given height instead of replacing it: a position with y 0.5 puts
    // the burst at 3.5.
    GameObject* burst = Place(pool->GetDeathEffect(), position + Vector3(0, 3, 0));
    if (!burst) return;
    // Set on each use, because a pooled copy may still have the scale of its previous use.
    burst->localScale(localScale);
    PlayParticles(burst);
    pool->DelayedRecycle(burst, kDeathEffectTime);
}

void PropManager::CreateBloodstain(Vector3 position) {
    auto& pool = ObjectPoolManager::Instance;
    // The stain's own Bloodstain returns it after its delay.
    Place(pool->GetBloodstain(), AtHeight(position, kBloodstainHeight));
}

Coin* PropManager::CreateCoin(Vector3 position) {
    GameObject* coin = Place(ObjectPoolManager::Instance->GetCoin(), AtHeight(position, kCoinHeight));
    // Null both when the pool has no coin and when the object lacks a Coin component, so callers
    // must check.
    return coin ? coin->GetComponent<Coin>() : nullptr;
}

}  // namespace zp
