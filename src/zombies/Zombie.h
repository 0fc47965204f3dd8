#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "zombies/ActionType.h"

namespace zp {

struct Template;

class Animator;
class BulletHit;
class GameObject;
class MeshRenderer;
class NavMeshAgent;
class Slider;
class ClonedZombie;
class Zombie;
class ZombieBody;
class ZombieBuff;
class ZombieHead;
struct ZombieConfig;

using HurtEvent = Event<Zombie, Vector3>;
using ZombieCloneEvent = Event<ClonedZombie>;

// The component on the root of every zombie: hit points, the walk to the
// post, actions, the hit-point bar, status effects and death. Zombies come
// from the pool and go back to it; they are never destroyed.
class Zombie : public Component {
public:
    static constexpr Ticks kTicks = Ticks::FixedUpdate;  // distance to the post, the aura check
    using ActionTypeChangeEvent = Event<Zombie, ActionType>;

    float moveSpeed = 0;
    std::int32_t level = 0;  // not read
    std::int32_t hurt = 0;   // hit points the player loses when this zombie reaches the post
    std::int32_t qiality = 0;
    std::int32_t hp = 0;
    Ref<ZombieBody> zombieBody;
    Ref<ZombieHead> zombieHead;
    Ref<Animator> zombieAniamtor;
    Ref<NavMeshAgent> agent;
    Ref<GameObject> particlePortal;  // spawn portal placed by the wave director
    Ref<Slider> hpSlider;            // none until the first damage, gone at death (kept for another zombie)
    std::int32_t lastHP = 0;         // hp when the bar was last shown
    ActionType actionType = ActionType::Null;
    Event<Zombie> deathEvent;
    Event<Zombie> halfEvent;
    HurtEvent hurtEvent;  // blasts, with the blast centre
    ActionTypeChangeEvent actionTypeChangeEvent;
    Ref<MeshRenderer> meshRenderer;  // shows the status looks
    Ref<GameObject> fire;            // optional
    Ref<GameObject> frozenEffect;
    Ref<GameObject> wetlandEffect;
    Ref<GameObject> speedUpEffect;  // optional
    Ref<GameObject> cloakEffect;    // optional: the shimmer of a cloaked zombie
    Ref<GameObject> powerGrid;
    Ref<GameObject> buffEntity;  // optional: active while the zombie has hit points
    Ref<GameObject> buffSource;  // the aura whose buff applies now
    std::int32_t totalHP = 0;
    Ref<GameObject> target;       // the nearest destination point
    Ref<GameObject> shootPositon;  // the main camera
    float distance = 0;           // from shootPositon, renewed every physics step
    ZombieBuff* zombieBuff;       // shared strategy, never owned; never null

    Zombie();

    std::int32_t CurHP() const { return hp; }
    // Hit points reaching 0 or less raise the death, once a life.
    void CurHP(std::int32_t value);
    // This life's death has been raised; false again when the pool hands it out.
    bool IsDead() const { return dead_; }
    // Which life of this pooled copy it is: a new number each time the pool
    // hands it out, so a holder can tell the zombie it caught from a later
    // one. No two lives of any zombies share a number.
    std::uint32_t Life() const { return life_; }
    // An exploding prop's blast reaches this zombie: raises hurtEvent with
    // the blast centre.
    void Blast(Vector3 centre) { hurtEvent.Raise(centre); }
    std::int32_t TotalHP() const { return totalHP; }
    void TotalHP(std::int32_t value) { totalHP = value; }
    ActionType GetActionType() const { return actionType; }
    // Actions in which a zombie stands where it is.
    static bool Stands(ActionType action) { return action == ActionType::Idle || action == ActionType::Attack; }
    void SetActionType(ActionType value);

    virtual void InitZombie(const ZombieConfig& zombieConfig, float HPAddition, float hurtAddition);
    void ChangeBuff(ZombieBuff& buff);
    virtual void Move();
    void OnHeadHurt(BulletHit& bullet);
    void OnBodyHurt(BulletHit& bullet);
    void OnHurt(Vector3 position);
    void OnActionChange(ActionType action);
    virtual void OnDeath();
    void Death();
    virtual void GoldFell();
    virtual void StopMove();
    GameObject* GetTarget();
    void InitAnimator();
    void ShowHP();
    // The look of the bar it gets at its first damage (null without a hub).
    const Template* HPBarLook() const;
    // The bar's look a zombie of `quality` wears (nullptr without the hub).
    static const Template* HPBarLookOf(int quality);
    void HideHP();
    void DeleteHPSlider();
    void Pause();
    void PauseMove();
    void PlayMove();
    void Play();
    void DelayPlay(float time);
    void DelayDeath(float time);
    void Frozen();
    void PowerGrid();
    void WetlandState();
    void FireZombie();
    virtual void NormalMode();
    void SpeedUpBuffMode();
    // A blow it survives: the ordinary look flashes white for a moment (a
    // status look stays as it is).
    void HitFlash();
    void InvincibleBuffMode();
    virtual void CloakingBuffMode();

    // Timed routines.
    Routine HPSliderFollowZombie();
    Routine RegularlyCheck();
    Routine ContinualSubHP(int subHP);
    Routine FireZombieAction();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    const Template* hpLook_ = nullptr;  // the look hpSlider's bar was taken for
    // Starts a bar routine unless it is running already.
    void EnsureRunning(RoutineHandle& handle, Routine (Zombie::*make)());
    // The walking speed back after a pause, a thaw or a swamp, for a zombie
    // that walks.
    void ResumeSpeed();

    // The bar routines of this life: none until the bar is first shown. A
    // coroutine cannot be restarted, so each is built when it is started.
    RoutineHandle hpFollowZombie;
    RoutineHandle regularlyCheck;
    bool barRoutinesReady_ = false;  // between enabling and disabling
    bool dead_ = false;
    float flashLeft_ = 0;  // s of the hit flash left
    std::uint32_t life_ = 0;
};

}  // namespace zp
