#pragma once

#include "platform/core/Math.h"
#include "platform/core/SceneSingleton.h"

namespace zp {

class Coin;
class GameObject;
class PropTooltip;
enum class PropType : int;

// The single creator of prop and effect objects on the battlefield: each is
// taken from the pool and placed (x and z from the given point, a fixed
// height where one is named below).
class PropManager : public SceneSingleton<PropManager> {
public:
    // Height of the black hole over the ground, and of the freeze burst.
    static constexpr float kBlackHoleHeight = 2.76f;
    static constexpr float kFrozenHeight = 2.65f;
    // Rectangle indicators span the road on this line.
    static constexpr float kRoadLineX = -1.27f;
    static constexpr float kCoinHeight = 1.55f;

    // A dropped prop of kind `id` flies from `position` to the prop panel and
    // counts there when it arrives. 103 (the chest) only logs; an unknown id
    // logs "ID 错误 : {0}" and drops nothing.
    virtual void CreateProp(int id, Vector3 position);
    // The collect effect (it flies with its MoveAnimation), at `position`.
    GameObject* CreatePropCollectEffect(Vector3 position);
    // A collect effect from `position` to the prop panel, which counts the
    // prop with `add` when it arrives.
    void FlyToPanel(Vector3 position, void (PropTooltip::*add)());
    // The ground indicator of a drag: Rectangle at (-1.27, 0, z), Circle at
    // (x, 0, z); nothing for other types.
    GameObject* CreateSkillIndicator(Vector3 position, PropType propType);
    void CreateBlackBullet(Vector3 position);
    void CreateFrozenEffect(Vector3 position);
    void CreateMarshEffect(Vector3 position);
    void CreateMolotovEffect(Vector3 position);
    void CreatePowerGridEffect(Vector3 position);
    // The fence preview and the fence, unplaced.
    GameObject* CreateCylindricalPileSkill();
    GameObject* CreateCylindricalBullet();
    // The barrel's explosion, back to the pool after 2 s.
    void CreateBoomEffect(Vector3 vector3);
    // A gas bomb thrown from `position` at the player.
    void CreatGasBomb(Vector3 position);
    // The gas cloud of a gas bomb shot down.
    void CreatGasBombEffect(Vector3 position);
    // The shards of a broken shield, on the ground.
    void CreateProtectiveEffect(Vector3 position);
    // The split burst of a cloning zombie, scaled like it; its animation's
    // end takes it back.
    void CreatCloneEffect(Vector3 position, Vector3 scale);
    // The burst over a dead zombie, scaled like it, recycled after 1.5 s.
    void CreateDeathEffect(Vector3 position, Vector3 localScale);
    // The blood stain on the ground under a dead zombie (it goes by itself).
    void CreateBloodstain(Vector3 position);
    // A coin at (x, 1.55, z); it flies to the coin counter by itself.
    Coin* CreateCoin(Vector3 position);

    int propsCreated = 0;  // drops seen this run, for the driver's report
};

}  // namespace zp
