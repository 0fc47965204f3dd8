#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSingleton.h"

namespace zp {

class GameObject;
class ObjectPool;
struct AllZombieConfig;
enum class PropType : int;

// The game's one access point to the pool named "Zombie": it fixes the
// template name each kind of object is taken under and turns a zombie
// quality into one of its model templates. Its own object is the container
// of the pooled copies.
class ObjectPoolManager : public SceneSingleton<ObjectPoolManager> {
public:
    static constexpr const char* kPoolName = "Zombie";

    Ref<ObjectPool> objectPool;
    // Template names of qualities 1..16 (zombie101 is quality 1).
    std::vector<std::string> zombie101, zombie102, zombie103, zombie104, zombie105, zombie106, zombie107,
        zombie108, zombie109, zombie110, zombie111, zombie112, zombie113, zombie114, zombie115, zombie116;

    const AllZombieConfig& allZombieConfig() const;
    static std::string ByIDGetName(int zombieID);
    // Names list of a quality 1..16, nullptr outside.
    std::vector<std::string>* NamesOf(int quality);

    // Zombies by quality; quality 5 has no picking operation.
    GameObject* GetZombieOfQuality(int quality);
    GameObject* Get101Zombie() { return GetZombieOfQuality(1); }
    GameObject* Get102Zombie() { return GetZombieOfQuality(2); }
    GameObject* Get103Zombie() { return GetZombieOfQuality(3); }
    GameObject* Get104Zombie() { return GetZombieOfQuality(4); }
    GameObject* Get105Zombie();
    GameObject* Get106Zombie() { return GetZombieOfQuality(6); }
    GameObject* Get107Zombie() { return GetZombieOfQuality(7); }
    GameObject* Get108Zombie() { return GetZombieOfQuality(8); }
    GameObject* Get109Zombie() { return GetZombieOfQuality(9); }
    GameObject* Get110Zombie() { return GetZombieOfQuality(10); }
    GameObject* Get111Zombie() { return GetZombieOfQuality(11); }
    GameObject* Get112Zombie() { return GetZombieOfQuality(12); }
    GameObject* Get113Zombie() { return GetZombieOfQuality(13); }
    GameObject* Get114Zombie() { return GetZombieOfQuality(14); }
    GameObject* Get115Zombie() { return GetZombieOfQuality(15); }
    GameObject* Get116Zombie() { return GetZombieOfQuality(16); }
    std::string GetRandString(int quality);

    GameObject* GetCloneZombie() { return Take("Zombie12_Clone"); }
    GameObject* GetPortal() { return Take("effect_ruchang"); }
    GameObject* GetBullet() { return Take("Ballistic_01"); }
    GameObject* GetRepelBullet() { return Take("effect_jituiqiang"); }
    GameObject* GetBulletEntity() { return Take("Ballistic_Entity"); }
    GameObject* GetBulletRepelEntity() { return Take("Ballistic_RepelEntity"); }
    GameObject* GetShotgunBullte() { return Take("ShotgunBullte"); }
    GameObject* GetHit() { return Take("hit_02"); }
    GameObject* GetRepelHit() { return Take("effect_jituishouji"); }
    GameObject* GetAcceleratedBuffUI() { return Take("AcceleratedBuff"); }
    GameObject* GetInvisibleBuffUI() { return Take("InvisibleBuff"); }
    GameObject* GetInvincibleBuffUI() { return Take("InvincibleBuff"); }
    GameObject* GetZombieUI() { return Take("ThrowingZombieUI"); }
    GameObject* GetCoin() { return Take("CoinEffect"); }
    GameObject* GetTextTemplate() { return Take("TextTemplate"); }
    GameObject* GetNotPower(GameObject* parent);
    GameObject* GetSkillIndicator(PropType propType);
    GameObject* GetCylindriacl() { return Take("zhanlan 1"); }
    GameObject* CreateCylindricalPileSkill() { return Take("Fence"); }
    GameObject* CreateBoomEffect() { return Take("effect_youtongzha"); }
    GameObject* CreateMolotov() { return Take("molotovTemplate"); }
    GameObject* MolotovEffect() { return Take("barrel_01"); }
    GameObject* GetGasBomb() { return Take("DuQiPing"); }
    GameObject* GetGasBombEffect() { return Take("effect_huoyanpingbao"); }
    GameObject* GetBlackBullet() { return Take("effect_heidongdan"); }
    GameObject* GetBlackHole() { return Take("effect_heidongdan01"); }
    GameObject* GetFrozenBullet() { return Take("effect_bingdongdan01"); }
    GameObject* FrozenEffect() { return Take("effect_bingdongdan02"); }
    GameObject* GetMarshBullet() { return Take("effect_zhaoze_Bullte"); }
    GameObject* PowerGridEffect() { return Take("effect_dianwang"); }
    GameObject* GetProtective() { return Take("effect_pingzhangsui"); }
    GameObject* GetPropCollectEffect() { return Take("effect_daojusgouji01"); }
    GameObject* GetCloneEffect() { return Take("effect_fenlie"); }
    GameObject* GetDeathEffect() { return Take("effect_sui01"); }
    GameObject* GetBloodstain() { return Take("effect_xuehen"); }
    GameObject* GetFire() { return Take("effect_huiyan_jianshe"); }
    GameObject* GetBonfire() { return Take("effect_huoyandui"); }

    void RecycleZombie(GameObject* obj);
    void DelayedRecycle(GameObject* obj, float time);
    // Returns every active child of this manager's object.
    void RecycleAll();
    // Returns the active not-enough-power hints under the hub's container.
    void RecycleNotPower();
    // Every active copy that carries a T goes back to the pool (the gas
    // bombs in flight once their battle is decided).
    template <class T>
    void RecycleActiveWith() {
        RecycleActiveIf([](GameObject& copy) { return copy.GetComponent<T>() != nullptr; });
    }
    void RecycleActiveIf(const std::function<bool(GameObject&)>& which);

    // Has a bloodstain and a death effect waiting for each of `zombies`
    // zombies, so that their deaths take copies made ahead.
    void KeepDeathEffectsFor(std::size_t zombies);

    // Has `idle` copies of each model of zombie quality `quality`, and of a
    // splitter's half, waiting: made at a battle's start, so that its spawns
    // take copies made ahead.
    void KeepZombiesOfQuality(int quality, std::size_t idle);
    void KeepSplitHalves(std::size_t idle);
    // Copies ahead of a battle for everything else the pool makes (bullets,
    // effects, coins, texts, props): half again as many as were ever out at
    // once, and at least a couple of each (a rifle's rounds and what its
    // hits leave: as many as the first levels' battles have out at once).
    void KeepHeadroomForBattle();

    // Takes one copy of a template from the pool "Zombie".
    GameObject* Take(std::string_view templateName);

protected:
    void Awake() override;

private:
    ObjectPool* FetchPool();
};

}  // namespace zp
