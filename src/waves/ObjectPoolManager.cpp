/*
 * Hands out and takes back a battle's pooled objects by template name. Awake turns each quality's
 * configured model numbers into names; a request by quality draws one of them at random and goes
 * through Take, which spawns the copy. Until Awake has run those lists are empty and such requests
 * give nullptr. The Keep methods ask the pool for idle copies ahead of need, and the Recycle
 * methods return copies to it. Most paths look the pool up afresh through FetchPool, which also
 * stores it in objectPool.
 */
#include "waves/ObjectPoolManager.h"

#include "data/ResourceManager.h"
#include "data/ZombieConfig.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "props/PropType.h"

namespace zp {

// Clearing first keeps a second run from doubling names, which would skew the draw. A quality
// without a config keeps an empty list and so yields no zombie.
void ObjectPoolManager::Awake() {
    for (int quality = 1; quality <= 16; ++quality) {
        std::vector<std::string>& names = *NamesOf(quality);
        names.clear();
        if (const ZombieConfig* config = allZombieConfig().GetZombie(quality)) {
            for (int model : config->zombieModeid) names.push_back(ByIDGetName(model));
        }
    }
}

const AllZombieConfig& ObjectPoolManager::allZombieConfig() const { return ResourceManager::GetAllZombieConfig(); }

// Pads to two digits to match the template names: 7 gives "Zombie07", 12 gives "Zombie12".
std::string ObjectPoolManager::ByIDGetName(int zombieID) {
    return (zombieID <= 9 ? "Zombie0" : "Zombie") + std::to_string(zombieID);
}

// The array is local, but the pointer returned is to a member list, so it stays valid as long as
// this object does.
std::vector<std::string>* ObjectPoolManager::NamesOf(int quality) {
    std::vector<std::string>* lists[] = {&zombie101, &zombie102, &zombie103, &zombie104, &zombie105, &zombie106,
                                         &zombie107, &zombie108, &zombie109, &zombie110, &zombie111, &zombie112,
                                         &zombie113, &zombie114, &zombie115, &zombie116};
    if (quality < 1 || quality > 16) return nullptr;
    return lists[quality - 1];
}

std::string ObjectPoolManager::GetRandString(int quality) {
    std::vector<std::string>* names = NamesOf(quality);
    if (!names || names->empty()) return {};
    // Relies on Range leaving out its upper bound, since size() is one past the last index.
    return (*names)[static_cast<std::size_t>(Random::Range(0, static_cast<int>(names->size())))];
}

// Callers must expect nullptr: for quality 5, for one outside 1..16, for an empty list and when
// the pool gives nothing.
GameObject* ObjectPoolManager::GetZombieOfQuality(int quality) {
    if (quality == 5) return Get105Zombie();
    std::string name = GetRandString(quality);
    if (name.empty()) return nullptr;
    return Take(name);
}

GameObject* ObjectPoolManager::Get105Zombie() {
    Log::Debug("暂时没有");
    return nullptr;
}

// Looks the pool up by name at each call instead of reusing the stored reference, so a pool
// replaced since the last call is picked up.
ObjectPool* ObjectPoolManager::FetchPool() {
    objectPool = ObjectPool::Find(kPoolName);
    return objectPool.Get();
}

GameObject* ObjectPoolManager::Take(std::string_view templateName) {
    ObjectPool* pool = FetchPool();
    if (!pool) {
        Log::Error("No pool named \"{0}\"", kPoolName);
        return nullptr;
    }
    return pool->Spawn(templateName);
}

GameObject* ObjectPoolManager::GetNotPower(GameObject* parent) {
    GameObject* hint = Take("NotEnoughPower");
    if (hint && parent) hint->SetParent(parent, false);
    return hint;
}

GameObject* ObjectPoolManager::GetSkillIndicator(PropType propType) {
    switch (propType) {
        case PropType::Rectangle:
            return Take("kuang01");
        case PropType::Circle:
            return Take("yuan");
    }
    return nullptr;
}

void ObjectPoolManager::KeepDeathEffectsFor(std::size_t zombies) {
    ObjectPool* pool = FetchPool();
    if (!pool) return;
    // A stain outlives its zombie by a few seconds and goes back by itself:
    // idle copies at least as many as the zombies alive are never short.
    pool->KeepIdle("effect_xuehen", zombies);
    pool->KeepIdle("effect_sui01", zombies);
}

// The count applies to each model, not to the quality as a whole: 4 idle copies of a quality with
// 3 models ask for 12 zombies.
void ObjectPoolManager::KeepZombiesOfQuality(int quality, std::size_t idle) {
    ObjectPool* pool = FetchPool();
    const std::vector<std::string>* names = NamesOf(quality);
    if (!pool || !names) return;
    for (const std::string& name : *names) pool->KeepIdle(name, idle);
}

void ObjectPoolManager::KeepSplitHalves(std::size_t idle) {
    if (ObjectPool* pool = FetchPool()) pool->KeepIdle("Zombie12_Clone", idle);
}

void ObjectPoolManager::KeepHeadroomForBattle() {
    ObjectPool* pool = FetchPool();
    if (!pool) return;
    // Gives the least number of copies for each template name: "Ballistic_01" gets 12, "hit_02" 8,
    // "Fence" 2. The "Zombie" prefix also covers "Zombie12_Clone", which KeepSplitHalves looks
    // after.
    pool->KeepHeadroom([](std::string_view name) -> std::size_t {
        // Zombies take the copies their level's waves ask for (MonsterManager),
        // beside what their earlier battles needed.
        if (name.starts_with("Zombie")) return 0;
        // A rifle's rounds in flight at once, and what its hits leave
        // (as many as the first levels' battles had out at once).
        for (std::string_view round : {"Ballistic_01", "Ballistic_Entity"}) {
            if (name == round) return 12;
        }
        for (std::string_view hit : {"hit_02", "TextTemplate", "CoinEffect", "effect_ruchang"}) {
            if (name == hit) return 8;
        }
        return 2;
    });
}

void ObjectPoolManager::RecycleZombie(GameObject* obj) {
    if (ObjectPool* pool = FetchPool()) pool->Despawn(obj);
}

void ObjectPoolManager::DelayedRecycle(GameObject* obj, float time) {
    if (ObjectPool* pool = FetchPool()) pool->DespawnAfter(obj, time);
}

void ObjectPoolManager::RecycleAll() {
    ObjectPool* pool = FetchPool();
    if (!pool) return;
    // Collect first: returning a copy changes the children.
    std::vector<GameObject*> active;
    for (std::size_t i = 0; i < gameObject()->childCount(); ++i) {
        GameObject* child = gameObject()->GetChild(i);
        // Looks at the whole parent chain, so copies under a switched-off parent do not count as
        // active.
        if (child->activeInHierarchy()) active.push_back(child);
    }
    for (GameObject* child : active) pool->Despawn(child);
}

// The predicate sees only active direct children, and runs for all of them before the first copy
// is returned. It must not add or remove children itself, as the loop walks them by index.
void ObjectPoolManager::RecycleActiveIf(const std::function<bool(GameObject&)>& which) {
    ObjectPool* pool = FetchPool();
    if (!pool) return;
    // Collect first: returning a copy changes the children.
    std::vector<GameObject*> chosen;
    for (std::size_t i = 0; i < gameObject()->childCount(); ++i) {
        GameObject* child = gameObject()->GetChild(i);
        if (child->activeInHierarchy() && which(*child)) chosen.push_back(child);
    }
    for (GameObject* copy : chosen) pool->Despawn(copy);
}

void ObjectPoolManager::RecycleNotPower() {
    auto& ui = UIManager::Instance;
    // Uses the reference left by the last FetchPool instead of looking the pool up, so before any
    // such call this does nothing.
    ObjectPool* pool = objectPool.Get();
    if (!ui->notPowerUI || !pool) return;
    std::vector<GameObject*> active;
    GameObject* container = ui->notPowerUI.Get();
    for (std::size_t i = 0; i < container->childCount(); ++i) {
        GameObject* child = container->GetChild(i);
        // Tests the hint's own flag, unlike the other sweeps, so hints are returned even while the
        // panel above them is hidden.
        if (child->activeSelf()) active.push_back(child);
    }
    for (GameObject* child : active) pool->Despawn(child);
}

}  // namespace zp
